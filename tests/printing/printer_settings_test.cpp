// "label.prt" and the printer set-up form: the factory record on a first run, the codes as
// three-digit groups, what the form stores, and a settings file that cannot be written.
#include <filesystem>

#include "print_session.h"

namespace {

using namespace printing_test;

constexpr int form_row = 6, form_col = 11;  // the set-up window's interior
constexpr int code_col = form_col + 23;
constexpr char bar[] = "\xB3";  // '│' between the groups

std::string groups(std::initializer_list<const char*> shown) {
    std::string text;
    for (const char* group : shown) {
        if (!text.empty()) text += bar;
        text += group;
    }
    return text;
}

std::string factory_record() {
    const std::string z(1, '\0');
    auto code = [&](std::string bytes, std::size_t width) {
        return bytes + std::string(width - bytes.size(), '\0');
    };
    std::string bytes = code("\x1b\x45", 7) + code("\x1b\x46", 7) + code("\x0e", 7) +
                        code("\x14", 7) + code("\x1b\x78\x01", 7) + code("\x1b\x78\xff", 7) +
                        code("\x1b\x34", 7) + code("\x1b\x35", 7) + code("", 11) + code("", 11);
    bytes += std::string("\x28\0\x06\0\x01\0\0\0\0\0\0\0", 12);
    bytes += std::string(8, '\0');
    for (int line = 1; line <= 6; ++line)
        bytes += std::string("OLNR*\0\0\0", 8);
    return bytes;
}

class printer_settings_file : public print_session {
  protected:
    void open_setup() { printing_item('u'); }
    std::string code_shown(int row, int groups_shown = 5) {
        return s().text(form_row + row, code_col, groups_shown * 4 - 1);
    }
    std::string settings() { return s().read_file("label.prt"); }
};

TEST_F(printer_settings_file, first_run_sends_the_reset_and_writes_the_factory_record) {
    start();
    EXPECT_EQ(s().printers().port_bytes(0), reset_bytes);
    const std::string expected = factory_record();
    ASSERT_EQ(expected.size(), 146u);
    EXPECT_EQ(settings(), expected);

    // A second run reads the file and changes nothing.
    start({{"label.prt", expected}});
    EXPECT_EQ(settings(), expected);
}

TEST_F(printer_settings_file, a_printer_that_is_not_ready_is_reported_before_the_main_screen) {
    start({}, [] {
        static_cast<harness::fake_printers*>(kit::kit_services().printers)
            ->set_status(0, platform::printer_not_busy);
    });
    EXPECT_TRUE(screen_shows("Printer not selected. Please turn on-line.")) << s().dump();
    EXPECT_FALSE(screen_shows("F1-Help"));
    s().press(keys::enter);
    EXPECT_TRUE(screen_shows("F1-Help")) << s().dump();
    EXPECT_EQ(s().printers().port_bytes(0), "");
}

TEST_F(printer_settings_file, the_form_shows_each_code_byte_as_a_group) {
    start();
    open_setup();
    EXPECT_EQ(s().text(form_row, form_col + 1, 21), "           Bold  on :");
    EXPECT_EQ(code_shown(0), groups({"027", "069", "   ", "   ", "   "}));
    EXPECT_EQ(code_shown(5), groups({"027", "120", "000", "   ", "   "}));
    EXPECT_EQ(code_shown(8, 9),
              groups({"   ", "   ", "   ", "   ", "   ", "   ", "   ", "   ", "   "}));
    EXPECT_EQ(s().text(form_row + 11, code_col, 2), "40");
    EXPECT_EQ(s().text(form_row + 11, form_col + 52, 2), "6 ");
    EXPECT_EQ(s().text(form_row + 13, code_col, 1), "1");  // port 0, shown one-based
    s().press(keys::escape);
}

TEST_F(printer_settings_file, typed_groups_are_stored_as_the_bytes_they_name) {
    struct typed_code {
        const char* typed;
        std::string stored;  // the 7 bytes of bold_on
        std::string shown;
    };
    const typed_code cases[] = {
        // 000 is the stored zero; the groups after it keep their places.
        {"027069000065", std::string("\x1b\x45\xff\x41\0\0\0", 7),
         groups({"027", "069", "000", "065", "   "})},
        // A blank second group ends the code; the group after it is stored all the same.
        {"027   065", std::string("\x1b\0\x41\0\0\0\0", 7),
         groups({"027", "   ", "065", "   ", "   "})},
        // The low eight bits of 299; 256 is a zero for the printer, not the code's end.
        {"299256001", std::string("\x2b\xff\x01\0\0\0\0", 7),
         groups({"043", "000", "001", "   ", "   "})},
    };
    for (const typed_code& c : cases) {
        SCOPED_TRACE(c.typed);
        start();
        open_setup();
        s().type(c.typed);
        s().press(keys::ctrl_enter);
        EXPECT_EQ(settings().substr(0, 7), c.stored);
        EXPECT_EQ(settings().substr(7), factory_record().substr(7));
        open_setup();
        EXPECT_EQ(code_shown(0), c.shown);
        s().press(keys::escape);
    }
}

TEST_F(printer_settings_file, port_2_is_stored_as_1_and_shown_as_2) {
    start();
    open_setup();
    for (int field = 0; field < 14; ++field)
        s().press(keys::tab);
    s().type("2");
    s().press(keys::ctrl_enter);
    EXPECT_EQ(settings().substr(86, 2), std::string("\x01\0", 2));
    EXPECT_EQ(state().printing.printer_settings.printer_port, 1);
    open_setup();
    EXPECT_EQ(s().text(form_row + 13, code_col, 1), "2");
    s().press(keys::escape);
}

TEST_F(printer_settings_file, esc_in_the_form_discards_every_edit) {
    start();
    open_setup();
    s().type("001002003");
    s().press(keys::escape);
    EXPECT_EQ(settings(), factory_record());
    EXPECT_EQ(state().printing.printer_settings.bold_on[0], 27);
}

TEST_F(printer_settings_file, a_90_byte_file_gives_the_codes_and_numbers_and_no_styles) {
    start({{"label.prt", factory_record().substr(0, 90)}});
    const core::printer_settings& loaded = state().printing.printer_settings;
    EXPECT_EQ(loaded.label_width, 40);
    EXPECT_EQ(loaded.letter_quality_off[2], char(0xFF));
    for (int line = 0; line <= 6; ++line)
        EXPECT_EQ(std::string(loaded.line_styles[line], 8), std::string(8, '\0')) << line;
    EXPECT_EQ(settings().size(), 90u);  // read, not rewritten
}

TEST_F(printer_settings_file, a_settings_file_that_cannot_be_written_is_reported_once) {
    // A directory under the file's name: start-up cannot read it and leaves it alone.
    start({}, [] { std::filesystem::create_directory("label.prt"); });
    EXPECT_FALSE(error_shown());
    EXPECT_EQ(state().printing.printer_settings.label_width, 40);  // the factory settings
    open_setup();
    s().type("001");
    s().press(keys::ctrl_enter);
    expect_refusal("DISK ERROR! Printer settings not saved.");
    EXPECT_FALSE(error_shown()) << s().dump();
    EXPECT_EQ(state().printing.printer_settings.bold_on[0], 1);  // kept in memory

    // Moving onto Style settings saves twice, and "change All" six times: one message each.
    s().press({keys::escape, keys::escape, key_for('p'), key_for('s')});
    expect_refusal("DISK ERROR! Line styles not saved.");
    s().press({key_for('a'), key_for('a')});
    expect_refusal("DISK ERROR! Line styles not saved.");
    EXPECT_FALSE(error_shown()) << s().dump();
    EXPECT_EQ(state().printing.printer_settings.line_styles[6][0], 'B');
    EXPECT_TRUE(std::filesystem::is_directory(s().dir() / "label.prt"));
}

}  // namespace
