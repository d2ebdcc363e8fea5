// The Style settings menu: the letters the style items write, the words the label window
// shows for each line, and the styles saved in "label.prt".
#include <cstring>
#include <filesystem>

#include "print_session.h"

namespace {

using namespace printing_test;

// Chooses style items through the menu and checks each choice twice, in the eight bytes stored for
// the line in label.prt and in the words of the label window. style_items reaches the submenu from
// wherever the last call ended, stored_style and shown read back the file and the screen, and
// words cuts the expected text to what the submenu leaves visible. Tests that need an unusual
// style to begin with start from a settings file that already holds it. The last two tests alter
// or replace the file behind the running program to show when the styles are saved.
constexpr std::size_t styles_offset = 90;
const std::string default_style("OLNR*\0\0\0", 8);

class line_styles : public print_session {
  protected:
    // Opens Style settings, then the submenu of the line ('1'-'6', or 'a' for all), and runs
    // the style items.
    void style_items(char line, const std::string& items) {
        // Tests call this several times in a row, so the escapes first close the menus that the
        // previous call left open.
        s().press({keys::escape, keys::escape, keys::escape, keys::escape, key_for('p'),
                   key_for('s'), key_for(line)});
        for (char item : items)
            s().press(key_for(item));
    }
    std::string stored_style(int line) {
        return s().read_file("label.prt").substr(styles_offset + line * 8, 8);
    }
    // The style submenu covers the right part of the label window's rows of lines 1 and 2.
    std::string shown(int line) {
        return s().text(label_row + 3 + line, label_col + 8, line <= 2 ? 30 : 41);
    }
    std::string words(const std::string& text, int line) {
        return padded(text, 41).substr(0, line <= 2 ? 30 : 41);
    }
};

TEST_F(line_styles, bold_face_on_line_3_is_stored_and_described) {
    start();
    style_items('3', "a");
    EXPECT_EQ(stored_style(3), std::string("BLNR*\0\0\0", 8));
    EXPECT_EQ(shown(3), padded("BOLD LEFT SINGLE DRAFT NON-ITALIC ", 41));
    EXPECT_EQ(shown(2), words("NORMAL LEFT SINGLE DRAFT NON-ITALIC ", 2));
    for (int line : {1, 2, 4, 5, 6})
        EXPECT_EQ(stored_style(line), default_style) << line;
    // Entry 0 must stay untouched, since it lies in the saved record although no menu item leads
    // to it.
    EXPECT_EQ(stored_style(0), std::string(8, '\0'));
}

TEST_F(line_styles, each_item_writes_its_letter_at_its_place) {
    struct item_case {
        char item;
        const char* style;
        const char* words;
    };
    // The style has a fixed place for each choice: weight, justification, width, quality, italics.
    // Items b, c, g, j and l write the letters of the default, so their cases expect no change.
    const item_case cases[] = {
        {'b', "OLNR*", "NORMAL LEFT SINGLE DRAFT NON-ITALIC "},
        {'c', "OLNR*", "NORMAL LEFT SINGLE DRAFT NON-ITALIC "},
        {'d', "OINR*", "NORMAL RIGHT SINGLE DRAFT NON-ITALIC "},
        {'e', "OCNR*", "NORMAL CENTRE SINGLE DRAFT NON-ITALIC "},
        {'f', "OLDR*", "NORMAL LEFT DOUBLE DRAFT NON-ITALIC "},
        {'g', "OLNR*", "NORMAL LEFT SINGLE DRAFT NON-ITALIC "},
        {'i', "OLNQ*", "NORMAL LEFT SINGLE NLQ NON-ITALIC "},
        {'j', "OLNR*", "NORMAL LEFT SINGLE DRAFT NON-ITALIC "},
        {'k', "OLNRT", "NORMAL LEFT SINGLE DRAFT ITALIC "},
        {'l', "OLNR*", "NORMAL LEFT SINGLE DRAFT NON-ITALIC "},
    };
    start();
    for (const item_case& c : cases) {
        SCOPED_TRACE(c.item);
        style_items('6', {c.item});
        EXPECT_EQ(stored_style(6), std::string(c.style) + std::string(3, '\0'));
        EXPECT_EQ(shown(6), padded(c.words, 41));
        style_items('6', "bcgjl");  // back to the default
    }
}

TEST_F(line_styles, all_lines_take_right_justify) {
    start();
    style_items('a', "d");
    for (int line = 1; line <= 6; ++line) {
        EXPECT_EQ(stored_style(line), std::string("OINR*\0\0\0", 8)) << line;
        EXPECT_EQ(shown(line), words("NORMAL RIGHT SINGLE DRAFT NON-ITALIC ", line)) << line;
    }
    // Choosing all lines leaves 99 as the target in place of a line number.
    EXPECT_EQ(state().printing.style_target, 99);
}

TEST_F(line_styles, user_defined_toggles_on_each_line_by_itself) {
    start();
    style_items('1', "h");
    EXPECT_EQ(stored_style(1), std::string("OLNR*U\0\0", 8));
    EXPECT_EQ(shown(1), words("NORMAL LEFT SINGLE DRAFT NON-ITALIC UD", 1));
    style_items('1', "h");
    EXPECT_EQ(stored_style(1), default_style);

    start({{"label.prt",
            settings_file([](core::printer_settings& s) { s.line_styles[2][5] = 'U'; })}});
    style_items('a', "h");
    EXPECT_EQ(stored_style(2), default_style);
    for (int line : {1, 3, 4, 5, 6})
        EXPECT_EQ(stored_style(line), std::string("OLNR*U\0\0", 8)) << line;
}

TEST_F(line_styles, an_empty_style_ends_at_its_first_place) {
    start({{"label.prt",
            settings_file([](core::printer_settings& s) { s.line_styles[4][0] = '\0'; })}});
    // The zero in the first place hides the letters behind it but does not remove them, so b only
    // has to write its O to bring the whole style back.
    EXPECT_EQ(state().printing.printer_settings.line_styles[4][1], 'L');
    style_items('4', "b");
    EXPECT_EQ(stored_style(4), std::string("OLNR*\0\0\0", 8));

    start({{"label.prt", settings_file([](core::printer_settings& s) {
                std::memset(s.line_styles[4], 0, 8);
            })}});
    // The items write to places 2, 3 and 4 even behind a zero. The window reads up to the first
    // zero and so shows nothing until item a fills the first place; the fifth place stays zero, so
    // no word for italics appears.
    style_items('4', "cfi");
    EXPECT_EQ(stored_style(4), std::string("\0LDQ\0\0\0\0", 8));
    EXPECT_EQ(shown(4), blanks(41));
    style_items('4', "a");
    EXPECT_EQ(stored_style(4), std::string("BLDQ\0\0\0\0", 8));
    EXPECT_EQ(shown(4), padded("BOLD LEFT DOUBLE NLQ ", 41));
}

TEST_F(line_styles, moving_onto_style_settings_rewrites_the_styles_and_leaving_shows_the_label) {
    start_loaded({make_label({"Ann Smith"})});
    const std::string record = s().read_file("label.prt");
    // Overwrites all seven entries, 7 * 8 = 56 bytes, so that only a fresh save from memory can
    // restore the record.
    s().write_file("label.prt", record.substr(0, styles_offset) + std::string(56, 'x'));
    s().press({keys::escape, keys::escape, key_for('p'), keys::down, keys::down, keys::down});
    EXPECT_EQ(s().read_file("label.prt"), record);
    EXPECT_EQ(shown(1), words("NORMAL LEFT SINGLE DRAFT NON-ITALIC ", 1));
    s().press(keys::up);
    EXPECT_EQ(shown(1), words("Ann Smith", 1));
}

// A save that fails is reported once each time the user comes onto Style settings.
TEST_F(line_styles, a_failed_save_is_reported_again_on_the_next_visit_to_style_settings) {
    start_loaded({make_label({"Ann Smith"})}, {});
    // A directory under the file's name cannot be opened for writing, which makes the save fail.
    std::filesystem::remove(s().dir() / "label.prt");
    std::filesystem::create_directory(s().dir() / "label.prt");
    s().press({keys::escape, keys::escape, key_for('p'), keys::down, keys::down, keys::down});
    expect_refusal("DISK ERROR! Line styles not saved.");
    EXPECT_FALSE(error_shown()) << s().dump();
    s().press({keys::up, keys::down});
    expect_refusal("DISK ERROR! Line styles not saved.");
    EXPECT_FALSE(error_shown()) << s().dump();
}

}  // namespace
