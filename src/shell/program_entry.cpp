#include "shell/program_entry.h"

#include "kit/menu.h"
#include "kit/screen.h"
#include "printing/printer_setup.h"
#include "shell/main_screen.h"
#include "shell/menu_tree.h"
#include "shell/quit_program.h"

namespace shell {

kit::menu_tag main_loop() {
    for (;;) {
        build_menu();
        const kit::menu_tag tag = kit::menu_run();
        if (tag != -1) return tag;
    }
}

int program_main() {
    return run_program(every_buffer_available);
}

int run_program(const allocation_gate& buffer_available) {
    if (!start_up(buffer_available)) return 1;
    printing::load_printer_settings();
    build_main_screen();
    const int status = main_loop();
    // The bar menu's window gave back the row it covered when it closed: clear once more so
    // that the program ends on an empty screen.
    clear_to_exit_screen();
    kit::present_screen();
    return status;
}

}  // namespace shell
