// The page settings form, and the form feed command that starts a new page.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "database/refusal.h"
#include "kit/form.h"
#include "kit/window.h"
#include "printing/print_commands.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "ui/add_shadow.h"

namespace printing {

namespace {

constexpr kit::attribute window_attr = 0x78;
constexpr kit::attribute heading_attr = 0x70;
constexpr kit::attribute field_attr = 0x70;
constexpr kit::attribute edit_attr = 0x03;
constexpr int field_col = 26;
constexpr char header_too_large[] = "Header lines value is too large!";
constexpr char help_title[] = "\xB4 Press F1 for help \xC3";  // "┤ Press F1 for help ├"

// Each holds any 16-bit number; the form cuts it to its field.
struct page_texts {
    char paged[2] = {};
    char form_feed[8] = {};
    char header[8] = {};
};

bool run_page_form(page_texts& texts) {
    const printing_state& p = printing::state();
    kit::open_window(11, 15, 18, 65, kit::border_single, window_attr, window_attr);
    ui::add_shadow();
    kit::window_title(help_title, kit::title_centre, window_attr);
    kit::window_print(0, 1, heading_attr, "                   Page Settings      ");
    kit::window_print(1, 1, heading_attr, "             -------------------------");
    kit::window_print(3, 1, window_attr, " Paged output? [Y or N]: ");
    kit::window_print(4, 1, window_attr, " Form feed after line #: ");
    kit::window_print(5, 1, window_attr, "           Header Lines: ");
    std::snprintf(texts.paged, sizeof texts.paged, "%s", p.paged_output);
    std::snprintf(texts.form_feed, sizeof texts.form_feed, "%d", p.form_feed_line);
    std::snprintf(texts.header, sizeof texts.header, "%d", p.header_lines);
    kit::form_begin(field_attr, edit_attr);
    kit::form_field(3, field_col, texts.paged, "<YNyn>", kit::field_keep);
    kit::form_field(4, field_col, texts.form_feed, "%%%", kit::field_keep);
    kit::form_field(5, field_col, texts.header, "%%%", kit::field_keep);
    const bool accepted = kit::form_read() == 0;
    kit::close_window();
    return accepted;
}

}  // namespace

void page_settings() {
    printing_state& p = printing::state();
    page_texts texts;
    if (!run_page_form(texts)) return;
    p.paged_output[0] = texts.paged[0];
    p.form_feed_line = std::int16_t(std::atoi(texts.form_feed));
    p.header_lines = std::int16_t(std::atoi(texts.header));
    if (p.header_lines >= p.form_feed_line) {
        database::refuse(header_too_large);
        p.header_lines = 0;
        p.paged_output[0] = 'N';
    }
    p.paged_output[0] = char(std::toupper(std::uint8_t(p.paged_output[0])));
}

void send_form_feed() {
    if (print_job::running()) return;
    print_job job;
    print_out(page_break);
    printing::state().page_line = 1;
    job.finish();
}

}  // namespace printing
