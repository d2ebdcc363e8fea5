// The page settings form, and the form feed command that starts a new page.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/page_accounting.h"
#include "kit/form.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "printing/print_commands.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace printing {

namespace {

// The prompts start at column 1 and are 25 characters long, so the fields begin at 1 + 25 = 26.
constexpr int field_col = 26;
constexpr char header_too_large[] = "Header lines value is too large!";

const ui::dialog page_form = {
    .top = 11,
    .left = 15,
    .bottom = 18,
    .right = 65,
    .border = kit::border_single,
    .attr = kit::palette::pop_up_quiet,
    .texts = {{0, 1, kit::palette::pop_up, "                   Page Settings      "},
              {1, 1, kit::palette::pop_up, "             -------------------------"},
              {3, 1, kit::palette::pop_up_quiet, " Paged output? [Y or N]: "},
              {4, 1, kit::palette::pop_up_quiet, " Form feed after line #: "},
              {5, 1, kit::palette::pop_up_quiet, "           Header Lines: "}},
    .title = "\xB4 Press F1 for help \xC3",  // "┤ Press F1 for help ├"
    .title_attr = kit::palette::pop_up_quiet};

// Each holds any 16-bit number; the form cuts it to its field.
struct page_texts {
    char paged[2] = {};
    char form_feed[8] = {};
    char header[8] = {};
};

// Edits copies of the settings in texts and leaves the state alone, so a form that ends with a
// nonzero result changes nothing. The field buffers belong to the caller and outlive the form.
bool run_page_form(page_texts& texts) {
    const printing_state& p = printing::state();
    const ui::dialog_window window = ui::open_dialog(page_form);
    std::snprintf(texts.paged, sizeof texts.paged, "%s", p.paged_output);
    std::snprintf(texts.form_feed, sizeof texts.form_feed, "%d", p.form_feed_line);
    std::snprintf(texts.header, sizeof texts.header, "%d", p.header_lines);
    kit::form_begin(kit::palette::pop_up, kit::palette::editing);
    kit::form_field({.row = 3,
                     .col = field_col,
                     .buffer = texts.paged,
                     .picture = "<YNyn>",
                     .mode = kit::field_keep});
    kit::form_field({.row = 4,
                     .col = field_col,
                     .buffer = texts.form_feed,
                     .picture = "%%%",
                     .mode = kit::field_keep});
    kit::form_field({.row = 5,
                     .col = field_col,
                     .buffer = texts.header,
                     .picture = "%%%",
                     .mode = kit::field_keep});
    return kit::form_read() == 0;
}

}  // namespace

void page_settings() {
    printing_state& p = printing::state();
    page_texts texts;
    if (!run_page_form(texts)) return;
    p.paged_output[0] = texts.paged[0];
    // atoi gives 0 for a blank field, so two blank fields end in the refusal below, as 0 >= 0.
    p.form_feed_line = std::int16_t(std::atoi(texts.form_feed));
    p.header_lines = std::int16_t(std::atoi(texts.header));
    if (p.header_lines >= p.form_feed_line) {
        ui::refuse(header_too_large);
        p.header_lines = 0;
        p.paged_output[0] = 'N';
    }
    // The picture lists small letters too, and the state keeps a capital. The cast is needed
    // because toupper is not defined for negative char values.
    p.paged_output[0] = char(std::toupper(std::uint8_t(p.paged_output[0])));
}

// Runs as a print job of its own, so it does nothing while another job is running. After the page
// break page_line goes back to 1, to agree with the new page.
void send_form_feed() {
    if (print_job::running()) return;
    print_job job;
    print_out(core::page_break);
    printing::state().page_line = 1;
    job.finish();
}

}  // namespace printing
