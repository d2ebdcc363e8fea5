/*
 * Rebuilds the menu tree before every run until a run ends with a tag other than -1.
 */
#include "shell/main_loop.h"

#include "kit/menu.h"
#include "shell/menu_tree.h"

namespace shell {

kit::menu_tag main_loop() {
    for (;;) {
        build_menu();
        const kit::menu_tag tag = kit::menu_run();
        if (tag != -1) return tag;
    }
}

}  // namespace shell
