#pragma once
// A two-level menu tree for the menu tests, in the shape of the program's own: a bar at row 0
// with two pull-downs and a Quit item, and a log of what the tree's functions saw.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "harness/harness.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/window.h"
#include "menu_records.h"

namespace menu_test {

// Screen layout of the tree (outer corners; interiors start one cell inside).
//   bar:    row 0, columns 0-79, no border; items "Files" at 2, "Labels" at 11, "Quit" at 22
//   Files:  rows 1-6, columns 1-20, interior rows 2-5, columns 2-19 (18 cells)
//   Labels: rows 1-8, columns 10-30, interior rows 2-7, columns 11-29 (19 cells)
constexpr attribute files_border_attr = 0x71, files_grey_attr = 0x78;
constexpr int files_row = 2, files_col = 2;
constexpr int labels_row = 2, labels_col = 11;

struct tree_options {
    int files_type = kit::menu_pull_down | kit::menu_remember;
    int files_bar_width = 18;
    int files_text_position = 0;
    int files_border = kit::border_single;
    int bar_border = kit::border_none;
    // "Load" waits for a key (kit::wait_key) and logs it.
    bool load_waits = false;
    // A window under the menus (rows 4-12, columns 10-40, attribute 0x1F) that "Erase" raises
    // and leaves on top.
    bool erase_raises_other = false;
    // F1 bound by help_define to a display that logs "F1 <current category>".
    bool define_help = false;
    // Mouse mode 2: clicks point at menu items (needs a session with a mouse).
    bool point_and_shoot = false;
};

// Everything the tree's functions saw; read by the test while the program waits for a key.
struct tree_log {
    std::vector<std::string> events;
    // For each select or open function: the help state and the active window's corner.
    std::map<std::string, std::string> context;
    char type_text[16] = "Type [AND]";

    void add(const std::string& event) { events.push_back(event); }
    std::string joined() const {
        std::string out;
        for (const std::string& e : events)
            out += (out.empty() ? "" : " ") + e;
        return out;
    }
};

inline std::string describe_context() {
    std::string stack;
    for (kit::help_category c : kit::help_stack()) {
        if (!stack.empty()) stack += ',';
        stack += std::to_string(c);
    }
    const kit::window_geometry g = kit::active_window_geometry();
    const std::string category = std::to_string(kit::current_help_category());
    const std::string top = std::to_string(g.top);
    const std::string left = std::to_string(g.left);
    return "help " + category + " stack [" + stack + "] window " + top + "," + left;
}

inline kit::action logs(tree_log& log, std::string name) {
    return [&log, name] {
        log.context[name] = describe_context();
        log.add(name);
    };
}

constexpr attribute other_attr = 0x1F;

inline void build_tree(tree_log& log, const tree_options& options = {},
                       kit::window_handle other = 0) {
    using namespace kit;
    menu_begin(bar_window(options.bar_border));

    menu_item({.row = 0,
               .col = 2,
               .text = "Files",
               .hot_char = 'F',
               .tag = 1,
               .flags = item_has_pull_down,
               .help = 1});
    menu_item_hooks(logs(log, "+Files"), logs(log, "-Files"));
    menu_begin({.top = 1,
                .left = 1,
                .bottom = 6,
                .right = 20,
                .border = options.files_border,
                .border_attr = files_border_attr,
                .text_attr = text_attr},
               logs(log, "open Files"));
    action load = logs(log, "load");
    if (options.load_waits) {
        load = [&log] {
            log.context["load"] = describe_context();
            std::uint8_t typed = wait_key();
            log.add(std::string("load got ") + char(typed));
        };
    }
    menu_item({.row = 0,
               .col = 0,
               .text = "Load",
               .hot_char = 'L',
               .tag = 10,
               .select = load,
               .hot_key = keys::ctrl_l,
               .help = 2});
    menu_item_hooks(logs(log, "+Load"), logs(log, "-Load"));
    action erase = logs(log, "erase");
    if (other) {
        erase = [&log, other] {
            activate_window(other);
            log.context["erase"] = describe_context();
            log.add("erase");
        };
    }
    menu_item({.row = 1,
               .col = 0,
               .text = "Erase",
               .hot_char = 'E',
               .tag = 11,
               .select = erase,
               .help = 3});
    menu_item_hooks(logs(log, "+Erase"), logs(log, "-Erase"));
    menu_item({.row = 2,
               .col = 0,
               .text = "Grey",
               .hot_char = 'G',
               .tag = 12,
               .flags = item_not_selectable,
               .select = logs(log, "grey"),
               .hot_key = keys::function_key(9),
               .help = 4});
    menu_item({.row = 3, .col = 0, .text = "Quit menu", .hot_char = 'Q', .tag = 14, .help = 7});
    menu_end({.initial = 10,
              .type = options.files_type,
              .bar_width = options.files_bar_width,
              .text_position = options.files_text_position,
              .text_attr = text_attr,
              .hot_attr = hot_attr,
              .not_selectable_attr = files_grey_attr,
              .bar_attr = bar_attr});

    menu_item({.row = 0,
               .col = 11,
               .text = "Labels",
               .hot_char = 'L',
               .tag = 2,
               .flags = item_has_pull_down,
               .help = 8});
    menu_item_hooks(logs(log, "+Labels"), logs(log, "-Labels"));
    menu_begin(single_window({.top = 1, .left = 10, .bottom = 8, .right = 30}));
    menu_item({.row = 0,
               .col = 0,
               .text = "Add label (F2)",
               .hot_char = 'A',
               .tag = 20,
               .select = logs(log, "add"),
               .hot_key = keys::function_key(2),
               .help = 9});
    menu_item({.row = 1,
               .col = 0,
               .text = "oh Open",
               .hot_char = 'O',
               .tag = 21,
               .select = logs(log, "open"),
               .help = 10});
    menu_item({.row = 2,
               .col = 0,
               .text = "Mouse",
               .hot_char = 'H',
               .tag = 22,
               .select = logs(log, "mouse"),
               .hot_key = keys::ctrl_l,
               .help = 11});
    menu_item({.row = 3,
               .col = 0,
               .text = "Done",
               .hot_char = 'D',
               .tag = 23,
               .flags = item_close_after_select,
               .select = logs(log, "done"),
               .help = 12});
    menu_item({.row = 4,
               .col = 0,
               .text = log.type_text,
               .hot_char = 'T',
               .tag = 24,
               .select =
                   [&log] {
                       std::strcpy(log.type_text, "Type [OR]");
                       log.add("type");
                       // The program's way of making the menu redraw a rewritten item.
                       stuff_key(keys::down);
                       stuff_key(keys::up);
                   },
               .help = 13});
    menu_item({.row = 5, .col = 0, .text = "Quit menu", .hot_char = 'Q', .tag = 29, .help = 7});
    menu_end(pull_down_settings(20));

    menu_item({.row = 0,
               .col = 22,
               .text = "Quit",
               .hot_char = 'Q',
               .tag = 4,
               .flags = item_close_after_select,
               .select = logs(log, "quit"),
               .help = 90});
    menu_end(bar_settings(1));
}

// A session whose program builds the tree and runs it; the program's result is menu_run's.
struct tree_session {
    tree_log log;
    harness::session session;

    explicit tree_session(tree_options options = {}, harness::session_options session_options = {})
        : session(
              [this, options] {
                  kit::window_handle other = 0;
                  if (options.erase_raises_other) {
                      other = kit::open_window(single_window(
                          {.top = 4, .left = 10, .bottom = 12, .right = 40}, other_attr));
                  }
                  if (options.define_help) {
                      kit::help_define({.file_name = "quilby.hlp",
                                        .help_key = kit::keys::f1,
                                        .window_attr = 0x70,
                                        .text_attr = 0x70,
                                        .xref_attr = 0x74,
                                        .xref_bar_attr = 0x0F});
                      kit::set_help_display([this] {
                          log.add("F1 " + std::to_string(kit::current_help_category()));
                      });
                  }
                  if (options.point_and_shoot) {
                      kit::mouse_start();
                      kit::mouse_key_emulation(2);
                  }
                  build_tree(log, options, other);
                  int result = kit::menu_run();
                  log.add("status " + std::to_string(kit::kit_status()));
                  return result;
              },
              session_options) {}
};

// Which of the rows first_row, first_row + 1, ... shows the selection bar at the column
// (-1: none).
inline int bar_row(const harness::session& s, int first_row, int col, int rows) {
    for (int i = 0; i < rows; ++i) {
        if (s.attr(first_row + i, col) == bar_attr) return i;
    }
    return -1;
}
inline int files_bar(const harness::session& s) {
    return bar_row(s, files_row, files_col, 4);
}
inline int labels_bar(const harness::session& s) {
    return bar_row(s, labels_row, labels_col, 6);
}
// The bar item under the selection bar: 0 Files, 1 Labels, 2 Quit.
inline int top_bar(const harness::session& s) {
    const int cols[] = {2, 11, 22};
    for (int i = 0; i < 3; ++i) {
        if (s.attr(0, cols[i]) == bar_attr) return i;
    }
    return -1;
}
// Whether a pull-down's top-left corner is on the screen.
inline bool files_open(const harness::session& s) {
    return s.cell(1, 1).ch == 0xDA;
}
inline bool labels_open(const harness::session& s) {
    return s.cell(1, 10).ch == 0xDA;
}

// The text and attribute of a run of cells.
inline void expect_cells(const harness::session& s, int row, int col, std::string_view text,
                         attribute attr) {
    SCOPED_TRACE(s.dump());
    EXPECT_EQ(s.text(row, col, int(text.size())), text) << "row " << row << " col " << col;
    for (int i = 0; i < int(text.size()); ++i) {
        EXPECT_EQ(s.attr(row, col + i), attr) << "row " << row << " col " << col + i;
    }
}

inline void expect_attrs(const harness::session& s, int row, int col, int count, attribute attr) {
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(s.attr(row, col + i), attr) << "row " << row << " col " << col + i << s.dump();
    }
}

}  // namespace menu_test
