#pragma once
// The small data files that start-up makes sure of: a file that is present is read as it is
// and never rewritten; a missing one is created with its defaults.
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The bytes of the data file, creating it with `defaults` first when no file of that name
// exists. Empty when the name is taken by something that cannot be read as a file (a
// directory, say); the caller then keeps its defaults in memory.
std::optional<std::string> read_or_create(const std::string& name, std::string_view defaults);

}  // namespace files
