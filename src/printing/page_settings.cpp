// The page settings form, and the form feed command that starts a new page.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "kit/form.h"
#include "kit/window.h"
#include "printing/print_commands.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace printing {

namespace {

constexpr kit::attribute window_attr = 0x78;
constexpr kit::attribute heading_attr = 0x70;
constexpr kit::attribute field_attr = 0x70;
constexpr kit::attribute edit_attr = 0x03;
constexpr int field_col = 26;
constexpr char header_too_large[] = "Header lines value is too large!";

const ui::dialog page_form = {
    .top = 11,
    .left = 15,
    .bottom = 18,
    .right = 65,
    .border = kit::border_single,
    .attr = window_attr,
    .texts = {{0, 1, heading_attr, "                   Page Settings      "},
              {1, 1, heading_attr, "             -------------------------"},
              {3, 1, window_attr, " Paged output? [Y or N]: "},
              {4, 1, window_attr, " Form feed after line #: "},
              {5, 1, window_attr, "           Header Lines: "}},
    .title = "\xB4 Press F1 for help \xC3",  // "┤ Press F1 for help ├"
    .title_attr = window_attr};

// Each holds any 16-bit number; the form cuts it to its field.
struct page_texts {
    char paged[2] = {};
    char form_feed[8] = {};
    char header[8] = {};
};

bool run_page_form(page_texts& texts) {
    const printing_state& p = printing::state();
    const ui::dialog_window window = ui::open_dialog(page_form);
    std::snprintf(texts.paged, sizeof texts.paged, "%s", p.paged_output);
    std::snprintf(texts.form_feed, sizeof texts.form_feed, "%d", p.form_feed_line);
    std::snprintf(texts.header, sizeof texts.header, "%d", p.header_lines);
    kit::form_begin(field_attr, edit_attr);
    kit::form_field(3, field_col, texts.paged, "<YNyn>", kit::field_keep);
    kit::form_field(4, field_col, texts.form_feed, "%%%", kit::field_keep);
    kit::form_field(5, field_col, texts.header, "%%%", kit::field_keep);
    return kit::form_read() == 0;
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
        ui::refuse(header_too_large);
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
