// The macro files read and written by the core alone: what missing and short files give, and
// what a rewrite leaves on disk.
#include "core/macro_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core_scratch.h"

namespace {

// Adds nothing to the scratch directory it starts in: the first test counts on neither macro file
// being there yet.
class macro_files : public core_test::scratch_directory {};

// Stops at the first NUL, so whatever follows it in the buffer takes no part in the comparisons.
std::string name_of(const core::name_buffer& buffer) {
    return buffer.data();
}

TEST_F(macro_files, missing_files_are_created_with_free_slots_and_empty_lists) {
    const std::vector<core::name_buffer> names = core::read_macro_names();
    ASSERT_EQ(names.size(), 31u);
    for (const core::name_buffer& name : names)
        EXPECT_EQ(name_of(name), core::free_macro_name);
    // The read above has made this file: 31 slots of 30 bytes, 930 in all.
    EXPECT_EQ(read("macronam.qbp").size(), 31u * 30u);
    const std::vector<core::macro_key_list> lists = core::read_macro_key_lists();
    ASSERT_EQ(lists.size(), 31u);
    for (const core::macro_key_list& keys : lists)
        EXPECT_EQ(keys, core::macro_key_list{});
    EXPECT_EQ(read("macros.dat"), std::string(31 * 200, '\0'));
}

TEST_F(macro_files, short_files_give_what_they_hold_whole) {
    // 8 letters and 22 NULs fill one 30-byte slot; the 4 bytes after it are no whole slot, so
    // names[1] comes back free.
    std::string names_bytes = "Greeting" + std::string(22, '\0') + "Half";  // a second cut short
    write("macronam.qbp", names_bytes);
    // Each key is two bytes, low byte first: 41 1E reads as 0x1E41. With the 196 zeros this is one
    // whole list of 200 bytes.
    std::string keys_bytes = std::string("\x41\x1E\x0D\x1C", 4) + std::string(196, '\0');
    // These two bytes would make a key, but a list that is not whole is dropped entirely, so
    // lists[1] is empty.
    keys_bytes += std::string("\x42\x30", 2);  // the second list cut short
    write("macros.dat", keys_bytes);
    const std::vector<core::name_buffer> names = core::read_macro_names();
    EXPECT_EQ(name_of(names[0]), "Greeting");
    EXPECT_EQ(name_of(names[1]), core::free_macro_name);
    const std::vector<core::macro_key_list> lists = core::read_macro_key_lists();
    EXPECT_EQ(lists[0][0], 0x1E41);
    EXPECT_EQ(lists[0][1], 0x1C0D);
    EXPECT_EQ(lists[0][2], 0);
    EXPECT_EQ(lists[1], core::macro_key_list{});
    EXPECT_EQ(read("macros.dat"), keys_bytes);  // a file that is there is never rewritten
}

TEST_F(macro_files, a_rewrite_gives_30_names_a_free_31st_and_31_lists) {
    std::vector<core::name_buffer> names = core::read_macro_names();
    std::strcpy(names[2].data(), "Address");
    // Index 30 is the 31st slot, which the write fills with the free name whatever the caller put
    // there.
    std::strcpy(names[30].data(), "never written");
    ASSERT_TRUE(core::write_macro_names(names).ok());
    const std::string bytes = read("macronam.qbp");
    ASSERT_EQ(bytes.size(), 31u * 30u);
    // Slot 2 starts at 2 * 30. The shorter name was copied over a free name whose tail is still in
    // the buffer, so the NULs here show that the write clears what follows the name.
    EXPECT_EQ(bytes.substr(60, 30), "Address" + std::string(23, '\0'));
    EXPECT_EQ(bytes.substr(900, 30), std::string(core::free_macro_name) + '\0');
    std::vector<core::macro_key_list> lists(2);  // the lists not given are written empty
    lists[1][0] = 0x3B00;
    ASSERT_TRUE(core::write_macro_key_lists(lists).ok());
    const std::string keys = read("macros.dat");
    ASSERT_EQ(keys.size(), 31u * 200u);
    // The length is given because the literal begins with a NUL and would otherwise make an empty
    // string.
    EXPECT_EQ(keys.substr(200, 2), std::string("\x00\x3B", 2));
    EXPECT_EQ(core::read_macro_key_lists()[1][0], 0x3B00);
}

TEST_F(macro_files, a_slot_is_free_by_its_mark_anywhere_in_the_name) {
    // The bare words are not enough without the blanks around them, and case counts.
    const struct {
        const char* name;
        bool free;
    } cases[] = {
        {core::free_macro_name, true}, {"  UNUSED MACRO   x", true}, {"UNUSED MACRO", false},
        {"unused macro      ", false}, {"Greeting", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::is_free_slot_name(c.name), c.free) << c.name;
}

}  // namespace
