/*
 * Checks the conversion between a label in memory and the 283 bytes it takes in a label file. A
 * table of offsets and widths, written out here apart from the code under test, says where
 * encode_label must put a field and where decode_label must find it. Reading stops at a field's
 * NUL and clears the rest, so encoding a label just read gives cleared bytes;
 * clear_after_terminators must reach that same result directly on the stored bytes.
 */
#include "core/label_record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "database/label_samples.h"

namespace {

using core::label_bytes;
using core::label_record;

// The width includes the NUL, so a field holds at most width - 1 characters.
struct field_place {
    std::size_t offset;
    std::size_t width;
};
// The label file layout: four keys, six lines, copies.
constexpr field_place layout[] = {{0, 10},   {10, 10},  {20, 10},  {30, 10},  {40, 40}, {80, 40},
                                  {120, 40}, {160, 40}, {200, 40}, {240, 40}, {280, 3}};

TEST(label_record_layout, each_field_lands_at_its_offset_with_its_nul) {
    label_record label{};
    auto fields = core::label_fields(label);
    // The loops below index the fields and the table together, so label_fields must give its
    // fields in file order; a different count stops the test here.
    ASSERT_EQ(fields.size(), std::size(layout));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Fill each field to its full width: width - 1 characters, then the NUL.
        std::memset(fields[i].data(), 'a' + static_cast<int>(i), fields[i].size() - 1);
    }
    label_bytes bytes{};
    core::encode_label(label, bytes);
    for (std::size_t i = 0; i < std::size(layout); ++i) {
        const auto [offset, width] = layout[i];
        // Field i is filled with its own letter, from a to k, so a field at a wrong offset shows
        // as a wrong letter.
        EXPECT_EQ(std::string(bytes.begin() + offset, bytes.begin() + offset + width - 1),
                  std::string(width - 1, char('a' + i)))
            << "field " << i;
        EXPECT_EQ(bytes[offset + width - 1], 0) << "field " << i;
    }
}

TEST(label_record_layout, reading_takes_each_field_up_to_its_nul) {
    label_bytes bytes{};
    bytes.fill('#');  // what follows a terminator means nothing
    for (const auto [offset, width] : layout) {
        // Even the narrowest field, copies with 3 bytes, has room for the x and its NUL.
        bytes[offset] = 'x';
        bytes[offset + 1] = '\0';
    }
    label_record label{};
    core::decode_label(bytes, label);
    for (auto field : core::label_fields(label)) {
        EXPECT_STREQ(field.data(), "x");
        for (std::size_t i = 1; i < field.size(); ++i)
            EXPECT_EQ(field[i], '\0');
    }
}

TEST(label_record_layout, a_damaged_record_without_nuls_is_cut_at_each_width) {
    label_bytes bytes{};
    bytes.fill('Q');
    label_record label{};
    core::decode_label(bytes, label);
    // The last byte of a field gives way to a NUL: 10 stored bytes read as 9 characters, 40 as 39
    // and 3 as 2.
    EXPECT_EQ(std::string(label.keys[0]), std::string(9, 'Q'));
    EXPECT_EQ(std::string(label.keys[3]), std::string(9, 'Q'));
    EXPECT_EQ(std::string(label.lines[0]), std::string(39, 'Q'));
    EXPECT_EQ(std::string(label.lines[5]), std::string(39, 'Q'));
    EXPECT_EQ(std::string(label.copies), "QQ");
}

// Wherever a field's terminator lies, and whatever bytes surround it (bytes of 128 and more
// too), reading takes the field up to it and clears the rest.
TEST(label_record_layout, reading_finds_the_terminator_at_every_place_in_a_field) {
    for (const char filler : {'x', '\x80', '\xFF', '\x01'}) {
        for (std::size_t place = 0; place < std::size_t(core::line_width); ++place) {
            label_bytes stored{};
            stored.fill(std::uint8_t(filler));
            // In shorter fields the place is held at the last byte: for a 10-byte key, places 9 to
            // 39 all put the NUL at 9.
            for (const auto [offset, width] : layout)
                stored[offset + std::min(place, width - 1)] = '\0';
            label_record label{};
            core::decode_label(stored, label);
            // The record is read at the file's offsets, which needs its fields to lie in the same
            // order with no gaps.
            const auto* bytes = reinterpret_cast<const char*>(&label);
            for (const auto [offset, width] : layout) {
                const std::size_t length = std::min(place, width - 1);
                EXPECT_EQ(std::string(bytes + offset, length), std::string(length, filler))
                    << place;
                EXPECT_EQ(std::string(bytes + offset + length, width - length),
                          std::string(width - length, '\0'))
                    << place;
            }
        }
    }
}

TEST(label_record_layout, a_record_read_and_written_again_keeps_its_text) {
    const label_record label = database_test::sample_label(7);
    label_bytes bytes{};
    core::encode_label(label, bytes);
    label_record again{};
    core::decode_label(bytes, again);
    EXPECT_STREQ(again.keys[0], "K7");
    EXPECT_STREQ(again.keys[3], "Z7");
    EXPECT_STREQ(again.lines[0], "Name 7");
    EXPECT_STREQ(again.lines[5], "Town 7");
    EXPECT_STREQ(again.copies, "01");
    EXPECT_TRUE(database_test::same_label(label, again));
}

TEST(label_record_layout, clearing_after_the_terminators_writes_what_reading_and_writing_does) {
    // Records as files may hold them: cleared, bytes after the terminators, no terminator at
    // all, a terminator in a field's last byte or at its start.
    label_bytes after_terminators{};
    after_terminators.fill('#');
    // In the copies field, 3 bytes wide, this is the last byte, so nothing follows the NUL there.
    for (const auto [offset, width] : layout)
        after_terminators[offset + 2] = '\0';
    label_bytes last_byte{};
    last_byte.fill('L');
    for (const auto [offset, width] : layout)
        last_byte[offset + width - 1] = '\0';
    label_bytes first_byte{};
    first_byte.fill('F');
    for (const auto [offset, width] : layout)
        first_byte[offset] = '\0';
    label_bytes no_terminator{};
    no_terminator.fill('Q');
    label_bytes written{};
    core::encode_label(database_test::sample_label(3), written);
    for (const label_bytes& stored :
         {label_bytes{}, after_terminators, last_byte, first_byte, no_terminator, written}) {
        label_record label{};
        // Reading and encoding again gives the reference. For the record filled with Q this turns
        // the last byte of each field into a NUL, although none was stored.
        core::decode_label(stored, label);
        label_bytes expected{};
        core::encode_label(label, expected);
        label_bytes cleared = stored;
        core::clear_after_terminators(cleared);
        EXPECT_EQ(cleared, expected);
    }
}

}  // namespace
