// The number that takes the place of "!#" and the mask that replaces a label line: what the
// printed text holds, how the number advances, and what reaches "serial.dat".
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "core/serial_files.h"
#include "core/serial_numbers.h"
#include "harness/harness.h"
#include "kit/keys.h"
#include "serial/serial_write_back.h"
#include "shell/program_state.h"

namespace {

// Turns a slot number into a byte offset: slot 3 starts at 3 * record_size.
constexpr std::size_t record_size = core::serial_definition_record_size;

core::serial_definition definition(const char* mask, std::int32_t next, std::int32_t step,
                                   std::int16_t line) {
    core::serial_definition d;
    // strncpy fills the rest of the mask with NULs but leaves the last byte as serial_definition
    // sets it up, so a longer mask is cut. The padding matters where encoded records are compared
    // byte for byte.
    std::strncpy(d.mask, mask, sizeof d.mask - 1);
    d.next_value = next;
    d.increment = step;
    d.mask_line = line;
    return d;
}

// Works on the serial functions directly, without menus. The workspace is a member, so it exists
// before SetUp prepares the definitions file that the tests read through it. Tests choose a
// definition with use(), add use_slot() when its numbers should reach the file, and then take
// numbers.
class serial_numbers : public testing::Test {
  protected:
    harness::workspace ws;

    void SetUp() override {
        shell::state().serial.serial_names.resize(core::serial_file_slots);
        core::ensure_serial_definitions(shell::state().serial.serial_definition);
        // Starting a job lets a failed write-back show its message again, so each test begins with
        // that message still to come.
        serial::begin_serial_job();
    }
    // Changes the definition in memory only and names no slot, so numbers taken after this alone
    // are not written to the file.
    void use(const core::serial_definition& d) { shell::state().serial.serial_definition = d; }
    core::serial_definition& in_use() { return shell::state().serial.serial_definition; }
    // A number taken as a print job takes it: from the definition in memory, written back.
    std::string take_number() {
        // Taking the number returns the current value and advances next_value in memory. The
        // write-back has to follow, because the slot must hold the number after the one returned:
        // 100 is returned and 105 is stored.
        std::string number = core::take_serial_number(in_use());
        serial::write_back_number();
        return number;
    }
    // Gives the write-back its target. The flag and the slot number belong together, as after a
    // save or load through the menus.
    void use_slot(int slot) {
        shell::state().serial.serial_defined = true;
        shell::state().serial.serial_slot = slot;
    }
    std::string slot_bytes(int slot) const {
        return ws.read_file(core::serial_definitions_file).substr(slot * record_size, record_size);
    }
};

TEST_F(serial_numbers, marker_takes_the_next_number_once_per_text) {
    struct example {
        std::int32_t next, step;
        const char* text;
        const char* printed;
        std::int32_t after;
    };
    // A text with two markers gets the same number twice and uses up one step. In "!!##" the inner
    // pair is the marker, which leaves "!41#". A text without a marker keeps the number at 41, and
    // at either end of the 32-bit range the next value wraps to the other end.
    const example examples[] = {
        {41, 2, "No. !#", "No. 41", 43},
        {41, 2, "!# and !#", "41 and 41", 43},
        {41, 2, "no marker", "no marker", 41},
        {41, 2, "!!##", "!41#", 43},
        {-5, 3, "(!#)", "(-5)", -2},
        {std::numeric_limits<std::int32_t>::max(), 1, "!#", "2147483647",
         std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<std::int32_t>::min(), -1, "!#", "-2147483648",
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const example& e : examples) {
        SCOPED_TRACE(e.text);
        use(definition("", e.next, e.step, 1));
        std::string text = e.text;
        // The return value tells whether a marker was replaced. Converting one side to std::string
        // makes the comparison look at the characters, not the pointers.
        EXPECT_EQ(core::expand_serial_number(text, in_use()), e.printed != std::string(e.text));
        EXPECT_EQ(text, e.printed);
        EXPECT_EQ(shell::state().serial.serial_definition.next_value, e.after);
    }
}

TEST_F(serial_numbers, mask_replaces_only_its_line_when_that_is_one_to_six) {
    // For -1, 0, 7 and 8 no label line matches, so all lines must keep their own text.
    for (int line = -1; line <= 8; ++line) {
        SCOPED_TRACE(line);
        core::label_record label{};
        for (int i = 0; i < core::line_count; ++i)
            std::snprintf(label.lines[i], core::line_width, "line %d", i + 1);
        use(definition("No. !#", 1, 1, std::int16_t(line)));
        core::apply_serial_mask(label, in_use());
        for (int i = 0; i < core::line_count; ++i) {
            // The mask arrives with its "!#" unchanged: applying the mask takes no number, which
            // is left to the later expansion of the marker.
            const std::string expected = i + 1 == line ? "No. !#" : "line " + std::to_string(i + 1);
            EXPECT_EQ(label.lines[i], expected) << "line " << i + 1;
        }
    }
}

TEST_F(serial_numbers, mask_without_its_terminator_fills_the_line_to_thirty_nine_characters) {
    core::serial_definition d = definition("", 1, 1, 2);
    // Overwrites the last byte too, so no NUL ends the mask. A copy that looked for one would run
    // on into the fields behind it.
    std::memset(d.mask, 'M', sizeof d.mask);
    core::label_record label{};
    core::apply_serial_mask(label, d);
    // A label line has 40 bytes, so 39 characters fit before its own NUL.
    EXPECT_EQ(label.lines[1], std::string(39, 'M'));
}

TEST_F(serial_numbers, every_number_taken_from_a_slot_is_written_back_to_it_alone) {
    const std::string before = ws.read_file(core::serial_definitions_file);
    use(definition("No. !#", 100, 5, 2));
    use_slot(3);
    EXPECT_EQ(take_number(), "100");
    EXPECT_EQ(take_number(), "105");
    const std::string after = ws.read_file(core::serial_definitions_file);
    ASSERT_EQ(after.size(), 31 * record_size);
    // Two numbers at a step of 5 take 100 to 110. The whole record is written, mask and line
    // included, although this definition was never saved to the slot beforehand.
    EXPECT_EQ(after.substr(3 * record_size, record_size),
              core::encode_definition(definition("No. !#", 110, 5, 2)));
    // Slots 0 to 2 end where slot 3 begins, and slots 4 to 30 start right after it; neither part
    // may change.
    EXPECT_EQ(after.substr(0, 3 * record_size), before.substr(0, 3 * record_size));
    EXPECT_EQ(after.substr(4 * record_size), before.substr(4 * record_size));
}

TEST_F(serial_numbers, number_of_a_definition_from_no_slot_changes_no_file) {
    const std::string before = ws.read_file(core::serial_definitions_file);
    // use_slot() is left out on purpose: the number is still handed out, but there is no slot to
    // store the next one in.
    use(definition("!#", 7, 1, 1));
    EXPECT_EQ(take_number(), "7");
    EXPECT_EQ(ws.read_file(core::serial_definitions_file), before);
}

TEST_F(serial_numbers, fields_are_little_endian_at_their_offsets) {
    const std::string bytes = core::encode_definition(definition("AB", -2, 0x01020304, 6));
    ASSERT_EQ(bytes.size(), record_size);
    EXPECT_EQ(bytes.substr(0, 3), std::string("AB\0", 3));
    // The numbers follow the 40 mask bytes: -2 as FE FF FF FF at 40, the increment with its low
    // byte 04 first at 44, and the 16-bit line at 48, which makes 50 bytes. The length 10 is given
    // because the text contains a NUL.
    EXPECT_EQ(bytes.substr(40), std::string("\xFE\xFF\xFF\xFF\x04\x03\x02\x01\x06\x00", 10));
    const core::result<core::serial_definition> back = core::decode_definition(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->next_value, -2);
    EXPECT_EQ(back->increment, 0x01020304);
    EXPECT_EQ(back->mask_line, 6);
}

// Bytes short of a whole record hold no definition; bytes past it are not the definition's.
TEST_F(serial_numbers, decoding_takes_a_whole_record_and_reads_only_it) {
    const std::string record = core::encode_definition(definition("No. !#", 7, 3, 2));
    // The lengths cover no bytes, part of the mask, the mask without any numbers, and a record
    // that lacks just its last byte.
    for (std::size_t length : {std::size_t(0), std::size_t(1), std::size_t(40), record_size - 1}) {
        const core::result<core::serial_definition> cut =
            core::decode_definition(std::string_view(record).substr(0, length));
        // This must stop the test on failure, since error() may be read only when there is no
        // value.
        ASSERT_FALSE(cut.has_value()) << length;
        EXPECT_EQ(cut.error().kind, core::error_kind::bad_data) << length;
    }
    const core::result<core::serial_definition> longer =
        core::decode_definition(record + std::string(record_size, '\xFF'));
    ASSERT_TRUE(longer.has_value());
    // Encoding the result again compares all fields at once; any FF byte taken from the second
    // record would make it differ.
    EXPECT_EQ(core::encode_definition(*longer), record);
}

// A failed write-back shows its message once in a job and the numbering goes on in memory.
TEST_F(serial_numbers, write_back_that_fails_is_reported_once_per_job) {
    std::filesystem::remove(ws.dir() / core::serial_definitions_file);
    // A directory in the file's place makes each write-back fail, whatever the access rights are.
    std::filesystem::create_directory(ws.dir() / core::serial_definitions_file);
    use(definition("!#", 1, 1, 1));
    use_slot(0);
    int boxes = 0;  // each message waits for a key, which this answers
    // Runs while the program waits for input. It searches the 25 rows for the message, counts one
    // box however many rows match, and then presses Enter; without that key take_number() would
    // not return.
    ws.input.on_idle_wait = [&] {
        bool shown = false;
        for (int row = 0; row < 25; ++row)
            shown =
                shown || ws.text(row, 0, 80).find(serial::number_not_saved) != std::string::npos;
        boxes += shown;
        ws.input.push_key(kit::keys::enter);
    };
    EXPECT_EQ(take_number(), "1");
    // This write-back fails as well, but the job has already shown its message, so the count stays
    // at 1.
    EXPECT_EQ(take_number(), "2");
    EXPECT_EQ(boxes, 1);
    // A new job may report again, so the third failure raises the count to 2.
    serial::begin_serial_job();
    EXPECT_EQ(take_number(), "3");
    EXPECT_EQ(boxes, 2);
    // Three numbers were taken from 1 on, so memory stands at 4 although none of them reached the
    // disk.
    EXPECT_EQ(shell::state().serial.serial_definition.next_value, 4);
}

// A job keeps "serial.dat" open for its write-backs. When another file takes the name during
// the job, the job's end writes the last number to that file, so the number that stays on disk
// is the one the next job starts from.
TEST_F(serial_numbers, a_file_replaced_during_a_job_gets_the_last_number_at_its_end) {
    use(definition("!#", 1, 1, 1));
    use_slot(2);
    EXPECT_EQ(take_number(), "1");
    // Copied after the first number, so slot 2 holds 2 as its next number in the file put in place
    // below.
    const std::string copy = ws.read_file(core::serial_definitions_file);
    std::filesystem::remove(ws.dir() / core::serial_definitions_file);
    ws.write_file(core::serial_definitions_file, copy);
    EXPECT_EQ(take_number(), "2");
    EXPECT_EQ(take_number(), "3");
    serial::end_serial_job();
    // After 1, 2 and 3 the next number is 4. Had the end of the job not written to the new file,
    // it would still hold the 2 from the copy.
    EXPECT_EQ(slot_bytes(2), core::encode_definition(definition("!#", 4, 1, 1)));
}

}  // namespace
