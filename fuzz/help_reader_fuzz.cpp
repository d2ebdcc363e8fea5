// Feeds arbitrary bytes to the help file reader as a help file: every lookup, every page of a
// section found and its layout on the help window must stay inside the bytes and the window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "ui/help_file.h"
#include "ui/help_file_format.h"
#include "ui/help_page_layout.h"

namespace {

namespace format = ui::help_format;

// The section's pages, as the display lays them out one after another.
void show_section(std::string_view file, std::size_t offset) {
    require(offset <= file.size());
    constexpr std::size_t page_limit = 64;  // enough to walk the pages of any sample
    std::size_t shown = 0;
    for (std::size_t at : ui::find_help_pages(file, offset)) {
        require(at <= file.size());
        if (++shown > page_limit) break;
        const ui::help_page_lines lines = ui::read_help_page(file, at, format::page_rows);
        require(lines.size() <= std::size_t(format::page_rows));
        const ui::help_screen_page page =
            ui::lay_out_help_page(lines, format::page_columns, format::page_rows);
        require(page.rows.size() <= std::size_t(format::page_rows));
        for (const std::string& row : page.rows)
            require(row.size() <= std::size_t(format::page_columns));
        for (const ui::help_reference& reference : page.references) {
            require(reference.row >= 0 && reference.row < int(page.rows.size()));
            require(reference.col >= 0 && reference.col < format::page_columns);
            require(reference.length >= 0);
            const long last_cell =
                long(reference.row) * format::page_columns + reference.col + reference.length;
            require(last_cell <= long(page.rows.size()) * format::page_columns);
            const ui::help_lookup target = ui::find_help_section(file, reference.text);
            if (target.status == ui::help_lookup_status::found)
                require(target.offset <= file.size());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // The categories the program uses, and one the bytes themselves name.
    const int from_bytes = size >= 2 ? std::int16_t(data[size - 2] | data[size - 1] << 8) : 0;
    for (int category : {1, 7, 90, 100, from_bytes}) {
        const ui::help_lookup found = ui::find_help_section(file, category);
        if (found.status == ui::help_lookup_status::found) show_section(file, found.offset);
    }
    const ui::help_lookup by_name = ui::find_help_section(file, std::string_view("Files"));
    if (by_name.status == ui::help_lookup_status::found) show_section(file, by_name.offset);
    return 0;
}
