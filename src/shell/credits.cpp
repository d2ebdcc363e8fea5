/*
 * Keeps the credits as a constant dialog description and shows them until a key is pressed.
 */
#include "shell/credits.h"

#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "ui/dialog.h"

namespace shell {

namespace {

const ui::dialog credits = {
    .top = 11,
    .left = 15,
    .bottom = 20,
    .right = 65,
    .border = kit::border_single,
    .attr = kit::palette::pop_up_quiet,
    .texts = {{0, 1, kit::palette::pop_up, "                  QUILBY V1.0"},
              {1, 1, kit::palette::pop_up, "                  -----------"},
              {5, 1, kit::palette::pop_up, "       Produced by the QUILBY project"},
              {6, 1, kit::palette::pop_up, "    Programmed by the QUILBY developers"}}};

}  // namespace

void show_credits() {
    // The window object is held in a named variable so that it lives through the wait and is
    // destroyed only after the key has been read.
    const ui::dialog_window window = ui::open_dialog(credits);
    kit::get_key();
}

}  // namespace shell
