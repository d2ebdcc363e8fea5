/*
 * Sets the print engine and the Background speed in the shared printing state. The engine number
 * arrives as an argument and its name goes to the info window; the speed is picked from a pop-up
 * list, and a text made from it is kept in the state too.
 */
#include "printing/print_engines.h"

#include <cstdio>

#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "printing/printing_state.h"
#include "ui/info_window.h"
#include "ui/messages.h"

namespace printing {

namespace {

// Always 16 characters, so that a shorter name leaves nothing of a longer one behind.
constexpr const char* engine_names[] = {"Normal          ", "Background      ", "Memory resident "};
// Entry n stands for speed n + 1, so these strings and slowest_speed must change together.
constexpr const char* speed_items[] = {"  Speed 1  ", "  Speed 2  ", "  Speed 3  ", "  Speed 4  ",
                                       nullptr};
constexpr int slowest_speed = 4;

}  // namespace

void choose_engine(int engine) {
    // The number also indexes engine_names, so one outside the range changes nothing.
    if (engine < engine_normal || engine > engine_memory_resident) return;
    printing::state().print_engine = engine;
    ui::show_info_value(ui::info_engine, engine_names[engine]);
}

void choose_speed() {
    printing_state& p = printing::state();
    // The list counts from 0, the speed from 1: speed 3 starts on entry 2, and a stored speed
    // outside 1-4 starts on the first entry.
    const int current = (p.background_speed >= 1 && p.background_speed <= slowest_speed)
                            ? p.background_speed - 1
                            : 0;
    const int chosen = kit::pick_list({.window = {.top = 11,
                                                  .left = 28,
                                                  .bottom = 16,
                                                  .right = -1,
                                                  .border = kit::border_single,
                                                  .border_attr = kit::palette::pop_up,
                                                  .text_attr = kit::palette::pop_up},
                                       .bar_attr = kit::palette::list_bar,
                                       .strings = speed_items,
                                       .first = current,
                                       .open = ui::add_shadow});
    // A negative result leaves both the speed and its text as they were.
    if (chosen < 0) return;
    p.background_speed = chosen + 1;
    std::snprintf(p.speed_text, sizeof p.speed_text, "backround Speed: %c",
                  char('0' + p.background_speed));
    kit::stuff_key(kit::keys::down);
    kit::stuff_key(kit::keys::up);
}

}  // namespace printing
