// QUILBY: keeps databases of address labels and prints them. It takes no arguments.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "kit/kit.h"
#include "platform/directory_lock.h"
#include "platform/real_services.h"
#include "shell/program_entry.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quilby %s\n", QUILBY_VERSION);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "quilby takes no arguments (quilby --version shows its version)\n");
        return 2;
    }
    // Two programs in one directory would overwrite each other's files. A directory that
    // cannot be locked at all (one that cannot be read, say) is no reason to refuse.
    platform::directory_lock lock;
    if (lock.take(".") == platform::directory_lock::outcome::in_use) {
        if (platform::lock_holder_name(".") == "quilby-labels")
            std::fprintf(stderr,
                         "quilby-labels is working in this directory; start QUILBY "
                         "when it has finished.\n");
        else
            std::fprintf(stderr, "QUILBY is already running in this directory.\n");
        return 1;
    }
    std::string error;
    std::unique_ptr<platform::real_services> services = platform::make_real_services(error);
    if (!services) {
        std::fprintf(stderr, "quilby: %s\n", error.c_str());
        return 1;
    }
    kit::kit_start(services->table());
    int status = shell::program_main();
    services.reset();  // the terminal is put back before the program ends
    return status;
}
