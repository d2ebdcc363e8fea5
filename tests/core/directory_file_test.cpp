/*
 * Checks how the directory of slot names is read from dirs.qbp and written back. The fixture gives
 * each test an empty current directory, so a test can lay out the file byte by byte, load it into
 * the directory member and compare slots or raw bytes. Entries take 29 bytes in the file and are
 * terminated strings in memory. The last tests make the file unusable or the disk too small: a
 * failed rewrite has to leave what stood under the name.
 */
#include "core/directory_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core_scratch.h"
#include "support/file_size_limit.h"

namespace {

// 4 blanks, 21 characters and 4 blanks make the 29 bytes of an entry.
const std::string free_entry = "    UNUSED DIRECTORY SLOT    ";

// The name may have at most 29 characters: the subtraction is unsigned and would wrap for a longer
// one.
std::string padded(const std::string& name) {
    return name + std::string(29 - name.size(), ' ');
}

class directory_file : public core_test::scratch_directory {
  protected:
    std::string entry(int slot) const { return directory.at(std::size_t(slot)).data(); }
    void read_directory() { directory = core::read_directory(); }

    core::directory_names directory;
};

TEST_F(directory_file, the_first_use_creates_102_free_entries) {
    read_directory();
    const std::string bytes = read("dirs.qbp");
    // 102 entries of 29 bytes; in memory there are 101, the last an empty string after the 100
    // slots.
    ASSERT_EQ(bytes.size(), 2958u);
    for (int i = 0; i < 102; ++i)
        EXPECT_EQ(bytes.substr(i * 29, 29), free_entry) << i;
    ASSERT_EQ(directory.size(), 101u);
    for (int slot = 0; slot < 100; ++slot)
        EXPECT_EQ(entry(slot), free_entry) << slot;
    EXPECT_EQ(entry(100), "");
}

TEST_F(directory_file, the_first_rewrite_leaves_exactly_100_packed_entries) {
    read_directory();
    std::snprintf(directory[0].data(), 30, "%s", padded("Customers").c_str());
    // Stored without padding, yet expected in the file filled up to 29 bytes.
    std::snprintf(directory[1].data(), 30, "%s", "Short");
    ASSERT_TRUE(core::write_directory(directory).ok());
    const std::string bytes = read("dirs.qbp");
    // 100 x 29: the two entries beyond the slots are gone after a rewrite.
    ASSERT_EQ(bytes.size(), 2900u);
    EXPECT_EQ(bytes.substr(0, 29), padded("Customers"));
    EXPECT_EQ(bytes.substr(29, 29), padded("Short"));
    EXPECT_EQ(bytes.substr(58, 29), free_entry);
    EXPECT_FALSE(std::filesystem::exists("dirs.qbp.tmp"));
}

TEST_F(directory_file, names_are_read_slot_by_slot_29_bytes_apart) {
    std::string bytes;
    for (int slot = 0; slot < 100; ++slot)
        bytes += padded("Base " + std::to_string(slot));
    write("dirs.qbp", bytes);
    read_directory();
    EXPECT_EQ(entry(0), padded("Base 0"));
    EXPECT_EQ(entry(57), padded("Base 57"));
    EXPECT_EQ(entry(99), padded("Base 99"));
}

TEST_F(directory_file, slots_missing_from_a_short_file_read_as_free) {
    write("dirs.qbp", padded("First") + "Half a na");
    read_directory();
    EXPECT_EQ(entry(0), padded("First"));
    EXPECT_EQ(entry(1), padded("Half a na"));
    for (int slot = 2; slot < 100; ++slot)
        EXPECT_EQ(entry(slot), free_entry) << slot;
}

TEST_F(directory_file, an_empty_file_reads_as_all_free) {
    write("dirs.qbp", "");
    read_directory();
    for (int slot = 0; slot < 100; ++slot)
        EXPECT_EQ(entry(slot), free_entry) << slot;
}

TEST_F(directory_file, only_the_first_100_entries_of_a_longer_file_are_read) {
    std::string bytes;
    for (int slot = 0; slot < 130; ++slot) {
        const std::string number = std::to_string(slot);
        bytes += padded("N" + number);
    }
    write("dirs.qbp", bytes);
    read_directory();
    EXPECT_EQ(entry(99), padded("N99"));
    EXPECT_EQ(entry(100), "");
}

TEST_F(directory_file, line_breaks_end_entries_and_are_never_stored) {
    // A break right after the full 29 bytes of Gamma closes that entry and adds no empty one, so
    // Delta lands in slot 3. A carriage return with its line feed counts as one break too.
    write("dirs.qbp", "Alpha\nBeta\r\n" + padded("Gamma") + "\n" + "Delta");
    read_directory();
    EXPECT_EQ(entry(0), padded("Alpha"));
    EXPECT_EQ(entry(1), padded("Beta"));
    EXPECT_EQ(entry(2), padded("Gamma"));
    EXPECT_EQ(entry(3), padded("Delta"));
    EXPECT_EQ(entry(4), free_entry);
}

TEST_F(directory_file, a_nul_in_a_name_reads_as_a_blank) {
    // The length 5 keeps the NUL and what follows it; with the 24 blanks that makes 29 bytes.
    write("dirs.qbp", std::string("Ab\0cd", 5) + std::string(24, ' '));
    read_directory();
    EXPECT_EQ(entry(0), padded("Ab cd"));
}

TEST_F(directory_file, a_slot_is_free_by_its_first_25_characters_exactly) {
    EXPECT_TRUE(core::is_free_slot(free_entry.c_str()));
    // 4 blanks and 21 characters are the 25 compared, so the last four may be anything.
    EXPECT_TRUE(core::is_free_slot("    UNUSED DIRECTORY SLOTxyzw"));
    EXPECT_FALSE(core::is_free_slot("    unused directory slot    "));
    EXPECT_FALSE(core::is_free_slot("   UNUSED DIRECTORY SLOT     "));
}

TEST_F(directory_file, a_directory_that_is_not_a_file_reads_as_free_slots) {
    std::filesystem::create_directory("dirs.qbp");
    read_directory();
    for (int slot = 0; slot < 100; ++slot)
        EXPECT_EQ(entry(slot), free_entry) << slot;
    EXPECT_FALSE(core::write_directory(directory).ok());
    EXPECT_TRUE(std::filesystem::is_directory("dirs.qbp"));
}

TEST_F(directory_file, a_directory_file_that_cannot_be_opened_is_not_replaced) {
    // The link leads nowhere: opening fails although the name is taken, so the slots read as free
    // but a rewrite must not put a new file in its place.
    std::filesystem::create_symlink("names-on-a-lost-disk", "dirs.qbp");
    read_directory();
    for (int slot = 0; slot < 100; ++slot)
        EXPECT_EQ(entry(slot), free_entry) << slot;
    std::snprintf(directory[0].data(), 30, "%s", padded("Named").c_str());
    EXPECT_FALSE(core::write_directory(directory).ok());
    EXPECT_TRUE(std::filesystem::is_symlink("dirs.qbp"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("dirs.qbp.tmp")));
}

TEST_F(directory_file, a_failed_rewrite_leaves_the_old_file_whole) {
    read_directory();
    const std::string before = read("dirs.qbp");
    std::snprintf(directory[3].data(), 30, "%s", padded("Lost").c_str());
    bool written = true;
    {
        // The inner block ends the limit before the file is compared.
        const support::file_size_limit full_disk(100);  // the directory needs 2,900 bytes
        written = core::write_directory(directory).ok();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(read("dirs.qbp"), before);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("dirs.qbp.tmp")));
}

}  // namespace
