#include "shell/credits.h"

#include "kit/keys.h"
#include "kit/window.h"
#include "ui/add_shadow.h"

namespace shell {

namespace {

constexpr kit::attribute window_attr = 0x78;
constexpr kit::attribute text_attr = 0x70;

struct credit_line {
    int row;
    const char* text;
};
constexpr credit_line credit_lines[] = {
    {0, "                  QUILBY V1.0"},
    {1, "                  -----------"},
    {5, "       Produced by the QUILBY project"},
    {6, "    Programmed by the QUILBY developers"},
};

}  // namespace

void show_credits() {
    kit::open_window(11, 15, 20, 65, kit::border_single, window_attr, window_attr);
    ui::add_shadow();
    for (const credit_line& line : credit_lines)
        kit::window_print(line.row, 1, text_attr, line.text);
    kit::get_key();
    kit::close_window();
}

}  // namespace shell
