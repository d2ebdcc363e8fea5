#pragma once
// The set of platform services the kit and the program use; the real ones in the binary,
// fakes in the tests.
#include "platform/clock.h"
#include "platform/command_runner.h"
#include "platform/drives.h"
#include "platform/input.h"
#include "platform/printer_port.h"
#include "platform/speaker.h"
#include "platform/terminal.h"

namespace platform {

struct services {
    terminal* screen = nullptr;
    input_source* input = nullptr;
    clock* time = nullptr;
    speaker* sound = nullptr;
    printer_ports* printers = nullptr;
    command_runner* commands = nullptr;
    drives* disks = nullptr;
};

}  // namespace platform
