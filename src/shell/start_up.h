#pragma once
// The program's first steps, before anything is drawn: first values, the memory tables, the
// macro and serial-number files, the Ctrl-F macro keys.
#include <functional>

namespace shell {

// Asked before each table buffer is allocated; false stands for memory running out. The
// program passes one that always agrees (a real shortage shows as std::bad_alloc); tests
// pass one that gives out after a number of buffers.
using allocation_gate = std::function<bool()>;
bool every_buffer_available();

constexpr const char* out_of_memory_message = "Can't allocate enough memory.\n";

// False when memory ran out: the message has gone to the console and the program must end
// with exit status 1, before the screen is touched.
bool start_up(const allocation_gate& buffer_available);

}  // namespace shell
