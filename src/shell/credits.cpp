#include "shell/credits.h"

#include "kit/keys.h"
#include "kit/window.h"
#include "ui/dialog.h"

namespace shell {

namespace {

constexpr kit::attribute window_attr = 0x78;
constexpr kit::attribute text_attr = 0x70;

const ui::dialog credits = {
    .top = 11,
    .left = 15,
    .bottom = 20,
    .right = 65,
    .border = kit::border_single,
    .attr = window_attr,
    .texts = {{0, 1, text_attr, "                  QUILBY V1.0"},
              {1, 1, text_attr, "                  -----------"},
              {5, 1, text_attr, "       Produced by the QUILBY project"},
              {6, 1, text_attr, "    Programmed by the QUILBY developers"}}};

}  // namespace

void show_credits() {
    const ui::dialog_window window = ui::open_dialog(credits);
    kit::get_key();
}

}  // namespace shell
