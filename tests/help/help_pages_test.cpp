// The help file the build makes: every menu item and every screen that pushes a help
// category finds its own page; every cross-reference leads to a section; every page fits the
// help window as written.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "help_samples.h"
#include "shell/menu_tree.h"
#include "support/file_bytes.h"
#include "ui/help_categories.h"
#include "ui/help_file.h"
#include "ui/help_file_format.h"
#include "ui/help_page_layout.h"
#include "ui/help_text_line.h"

namespace {

using namespace help_test;
namespace format = ui::help_format;

std::string built_help_file() {
    return support::file_bytes(QUILBY_HELP_FILE);
}

// The first row of a section's first page: the page's title.
std::string section_title(const std::string& file, kit::help_category category) {
    const ui::help_lookup section = ui::find_help_section(file, category);
    if (section.status != ui::help_lookup_status::found) return {};
    const ui::help_page_lines lines = ui::read_help_page(file, section.offset, 1);
    return lines.empty() ? std::string{} : std::string(lines.front());
}

struct menu_walk {
    shell::menu_id menu;
    std::vector<char> path;  // hot characters typed from the bar to open it
};

// Every menu of the tree with the keys that open it, the bar first.
std::vector<menu_walk> every_menu(const shell::menu_tree& tree) {
    std::vector<menu_walk> menus{{shell::menu_id::bar, {}}};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (const shell::menu_row& row : tree[int(menus[i].menu)].rows) {
            if (row.submenu == shell::menu_id::none) continue;
            std::vector<char> path = menus[i].path;
            path.push_back(char(std::tolower(std::uint8_t(row.hot))));
            menus.push_back({row.submenu, path});
        }
    }
    return menus;
}

TEST(help_pages, every_menu_item_shows_its_own_page) {
    const std::string file = built_help_file();
    ASSERT_FALSE(file.empty()) << QUILBY_HELP_FILE;
    const shell::menu_tree tree = shell::main_menu_tree();
    std::map<std::string, kit::help_category> titles;
    for (const menu_walk& walk : every_menu(tree)) {
        auto run = run_with_help(file);
        for (char hot : walk.path)
            run->press(harness::key_for(hot));
        const kit::key_code next = walk.path.empty() ? keys::right : keys::down;
        for (const shell::menu_row& row : tree[int(walk.menu)].rows) {
            SCOPED_TRACE(testing::Message() << row.text << ", category " << row.help);
            const std::string title = section_title(file, row.help);
            ASSERT_FALSE(title.empty());
            auto [seen, first] = titles.emplace(title, row.help);
            EXPECT_EQ(seen->second, row.help) << "two categories share the title " << title;
            run->press(keys::f1);
            EXPECT_EQ(page_line(*run, 0), title) << run->dump();
            run->press(keys::escape);
            run->press(next);
        }
    }
}

TEST(help_pages, every_pushed_category_has_a_page) {
    const std::string file = built_help_file();
    for (kit::help_category category : ui::help_categories::pushed) {
        EXPECT_EQ(ui::find_help_section(file, category).status, ui::help_lookup_status::found)
            << category;
    }
}

// The import's three screens push their categories: F1 on each shows its page, and so does F1
// in the mask form that the file picker opens (its field has no category of its own).
TEST(help_pages, the_import_screens_show_their_own_pages) {
    const std::string file = built_help_file();
    auto run = run_with_help(file);
    std::string directory = "Customers" + std::string(20, ' ');
    for (int slot = 1; slot < 100; ++slot)
        directory += "    UNUSED DIRECTORY SLOT    ";
    run->write_file("dirs.qbp", directory);
    run->write_file("labdb0.ldb", "");
    run->write_file("names.txt", "John\r\nSmith\r\n");
    run->press({keys::ctrl_l, keys::enter, harness::key_for('f'), harness::key_for('i')});
    namespace categories = ui::help_categories;
    struct screen_step {
        const char* name;
        kit::help_category category;
        std::vector<kit::key_code> after;  // the keys that lead on to the next screen
    };
    const screen_step steps[] = {
        {"file picker", categories::import_file_picker, {harness::key_for('m')}},
        {"mask form",
         categories::import_file_picker,
         {keys::escape, harness::key_for('N'), keys::enter}},
        {"record length", categories::import_record_length, {keys::enter}},
        {"field mapping", categories::import_field_mapping, {keys::escape}},
    };
    for (const screen_step& step : steps) {
        run->press(keys::f1);
        EXPECT_EQ(page_line(*run, 0), section_title(file, step.category))
            << step.name << run->dump();
        run->press(keys::escape);
        for (kit::key_code key : step.after)
            run->press(key);
    }
    EXPECT_EQ(run->read_file("labdb0.ldb"), "");  // nothing imported
}

// The program's own folders push categories either as named in help_categories.h (checked
// above) or as a number, which must have a page too.
TEST(help_pages, every_category_the_sources_push_has_a_page) {
    const std::string file = built_help_file();
    const std::regex push(R"(help_push\(\s*([^)]*)\))");
    const std::regex number(R"(\s*-?\d+\s*)");
    for (const char* folder :
         {"shell", "ui", "database", "search", "import", "printing", "serial", "macros"}) {
        const std::filesystem::path dir = std::filesystem::path(QUILBY_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const std::string source = support::file_bytes(entry.path());
            for (std::sregex_iterator it(source.begin(), source.end(), push), end; it != end;
                 ++it) {
                const std::string argument = (*it)[1];
                SCOPED_TRACE(testing::Message()
                             << entry.path() << ": help_push(" << argument << ")");
                if (std::regex_match(argument, number)) {
                    EXPECT_EQ(ui::find_help_section(file, std::stoi(argument)).status,
                              ui::help_lookup_status::found);
                } else {
                    EXPECT_NE(argument.find("help_categories::"), std::string::npos)
                        << "name the category in ui/help_categories.h";
                }
            }
        }
    }
}

// What a section shows on all its pages, each line as the help window shows it.
std::string section_text(const std::string& file, kit::help_category category) {
    const ui::help_lookup section = ui::find_help_section(file, category);
    if (section.status != ui::help_lookup_status::found) return {};
    std::string text;
    for (std::size_t page : ui::find_help_pages(file, section.offset)) {
        for (std::string_view line : ui::read_help_page(file, page, format::page_rows))
            text += ui::parse_help_line(line).shown + "\n";
    }
    return text;
}

// A command's page tells what the command shows: its messages as the program writes them, and
// the marks of the lists it opens.
TEST(help_pages, a_commands_page_tells_what_the_command_shows) {
    const std::string file = built_help_file();
    struct shown_case {
        kit::help_category category;
        const char* text;
    };
    const shown_case cases[] = {
        {2, "\"DISK ERROR! Database cannot be opened.\""},
        {2, "\"This database is read-only.\""},
        {6, "\"This database is read-only.\""},
        {6, "\"This database is full.\""},
        {9, "\"This database is read-only.\""},
        {9, "\"This database is full.\""},
        {10, "\"This database is read-only.\""},
        {11, "\"This database is read-only.\""},
        {100, "with a / after their"},
        {100, "\"Drive not ready\""},
        {206, "\"DISK ERROR! Database cannot be opened.\""},
    };
    for (const shown_case& c : cases) {
        EXPECT_TRUE(section_text(file, c.category).find(c.text) != std::string::npos)
            << "category " << c.category << ": " << c.text;
    }
    // Texts that would mislead: the file list marks directories with a slash, and no command
    // shows "DISK ERROR!!!!!".
    for (const char* stale : {"with a \\ after", "DISK ERROR!!!!!"}) {
        EXPECT_EQ(file.find(stale), std::string::npos) << stale;
    }
}

// From every category the program uses, following cross-references: each leads to a section,
// and each page shows as written (no line wraps, no row is left out).
TEST(help_pages, every_cross_reference_leads_to_a_section_and_every_page_fits) {
    const std::string file = built_help_file();
    std::vector<std::size_t> to_visit;
    std::set<std::size_t> visited;
    for (const shell::menu_spec& menu : shell::main_menu_tree()) {
        for (const shell::menu_row& row : menu.rows)
            to_visit.push_back(ui::find_help_section(file, row.help).offset);
    }
    for (kit::help_category category : ui::help_categories::pushed)
        to_visit.push_back(ui::find_help_section(file, category).offset);
    while (!to_visit.empty()) {
        const std::size_t section = to_visit.back();
        to_visit.pop_back();
        if (!visited.insert(section).second) continue;
        for (std::size_t page : ui::find_help_pages(file, section)) {
            const ui::help_page_lines lines = ui::read_help_page(file, page, 1000);
            EXPECT_LE(lines.size(), std::size_t(format::page_rows));
            const ui::help_screen_page laid =
                ui::lay_out_help_page(lines, format::page_columns, format::page_rows);
            EXPECT_EQ(laid.rows.size(), lines.size()) << lines.front();
            for (const ui::help_reference& reference : laid.references) {
                const ui::help_lookup target = ui::find_help_section(file, reference.text);
                ASSERT_EQ(target.status, ui::help_lookup_status::found) << reference.text;
                to_visit.push_back(target.offset);
            }
        }
    }
}

}  // namespace
