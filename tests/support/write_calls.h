#pragma once
// Work the process has asked of the system so far, as Linux counts it in /proc/self/io: a
// figure that does not depend on how busy the machine is.
#include <fstream>
#include <string>

namespace support {

// The write calls (write, pwrite, writev ...) this process has made; -1 when not counted.
inline long write_calls() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = 0;
    while (io >> name >> value) {
        if (name == "syscw:") return value;
    }
    return -1;
}

}  // namespace support
