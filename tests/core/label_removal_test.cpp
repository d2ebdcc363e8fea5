/*
 * Checks that removing a label by its number, counted from 1, drops exactly its record from a
 * label file. The removal writes the remaining bytes to TEMP.QBP beside the label file and then
 * puts that copy in its place, so a failure before the exchange must leave the labels as they
 * were. The tests set up the files, run the removal, reduce its status to an error kind and
 * compare what is on disk.
 */
#include "core/label_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "core/label_file.h"
#include "core_scratch.h"
#include "database/label_samples.h"
#include "support/file_size_limit.h"

namespace {

using database_test::record_bytes;
using database_test::sample_label;
using database_test::sample_label_file;

// The relative names given to write and read and those given to std::filesystem must mean the same
// files, so the tests need the scratch directory to be the current one.
class label_removal : public core_test::scratch_directory {
  protected:
    core::label_file file{"labdb0.ldb"};
};

// What a removal reports: nothing when the label was removed, else the kind of its error.
using removal_result = std::optional<core::error_kind>;
constexpr removal_result removed{};
constexpr removal_result cannot_open_label_file = core::error_kind::cannot_open;
constexpr removal_result cannot_create_scratch_file = core::error_kind::cannot_create;
constexpr removal_result not_replaced = core::error_kind::cannot_write;

removal_result outcome(const core::status& status) {
    // The error is read only once the status is known to be a failure.
    if (status) return removed;
    return status.error().kind;
}

// Records 1 to count one after another, without the one numbered left_out.
std::string labels_without(int count, int left_out) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
        if (n != left_out) bytes += record_bytes(sample_label(n));
    }
    return bytes;
}

TEST_F(label_removal, exactly_the_record_is_left_out) {
    // The first, a middle and the last record. The file is written afresh each time, as a removal
    // leaves four labels.
    for (int n : {1, 3, 5}) {
        write("labdb0.ldb", sample_label_file(5));
        ASSERT_EQ(outcome(core::remove_label_from_file(file, n)), removed) << n;
        EXPECT_EQ(read("labdb0.ldb"), labels_without(5, n)) << n;
        EXPECT_FALSE(std::filesystem::exists("TEMP.QBP"));
    }
}

TEST_F(label_removal, the_only_label_leaves_an_empty_file) {
    write("labdb0.ldb", sample_label_file(1));
    ASSERT_EQ(outcome(core::remove_label_from_file(file, 1)), removed);
    EXPECT_TRUE(std::filesystem::exists("labdb0.ldb"));
    EXPECT_EQ(read("labdb0.ldb"), "");
}

TEST_F(label_removal, a_partial_record_at_the_end_is_kept) {
    // Four bytes are less than a record of 283, so they belong to no label and are copied as they
    // are.
    write("labdb0.ldb", sample_label_file(3) + "tail");
    ASSERT_EQ(outcome(core::remove_label_from_file(file, 2)), removed);
    EXPECT_EQ(read("labdb0.ldb"), labels_without(3, 2) + "tail");
}

TEST_F(label_removal, a_missing_label_file_is_reported_and_nothing_is_created) {
    EXPECT_EQ(outcome(core::remove_label_from_file(file, 1)), cannot_open_label_file);
    EXPECT_FALSE(std::filesystem::exists("labdb0.ldb"));
    EXPECT_FALSE(std::filesystem::exists("TEMP.QBP"));
}

TEST_F(label_removal, a_scratch_file_that_cannot_be_created_leaves_the_labels) {
    write("labdb0.ldb", sample_label_file(4));
    // A directory of that name keeps a file from being created there.
    std::filesystem::create_directory("TEMP.QBP");
    EXPECT_EQ(outcome(core::remove_label_from_file(file, 2)), cannot_create_scratch_file);
    EXPECT_EQ(read("labdb0.ldb"), sample_label_file(4));
}

TEST_F(label_removal, a_copy_that_cannot_be_written_leaves_the_label_file_as_it_was) {
    write("labdb0.ldb", sample_label_file(4));
    removal_result result = removed;
    {
        // The limit ends with this block, before the checks; the result is declared outside so
        // that it outlives it.
        const support::file_size_limit full_disk(100);  // the copy needs 3 * 283 bytes
        result = outcome(core::remove_label_from_file(file, 2));
    }
    EXPECT_EQ(result, not_replaced);
    EXPECT_EQ(read("labdb0.ldb"), sample_label_file(4));
    // symlink_status does not follow links, so a link left under the name would be found even if
    // its target were gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("TEMP.QBP")));
}

// A link planted under the scratch name is never written through: the file it points to
// stays as it was, and so do the labels.
TEST_F(label_removal, a_link_under_the_scratch_name_is_not_written_through) {
    write("labdb0.ldb", sample_label_file(4));
    write("precious.txt", "precious");
    std::filesystem::create_symlink("precious.txt", "TEMP.QBP");
    EXPECT_EQ(outcome(core::remove_label_from_file(file, 2)), cannot_create_scratch_file);
    EXPECT_EQ(read("precious.txt"), "precious");
    EXPECT_EQ(read("labdb0.ldb"), sample_label_file(4));
}

// The label file is a link to a file on another file system: the file is replaced where it
// lies, with its scratch copy beside it (a copy made here could not be renamed there), and the
// link stays a link.
TEST_F(label_removal, a_label_file_behind_a_link_is_replaced_where_it_lies) {
    const std::filesystem::path other = "/dev/shm";
    if (!std::filesystem::is_directory(other)) GTEST_SKIP() << "no second file system";
    // Other processes share this directory, so a random number keeps runs apart.
    const std::filesystem::path labels =
        other / ("quilby-removal-" + std::to_string(std::random_device{}()));
    write(labels.string(), sample_label_file(3));
    std::filesystem::create_symlink(labels, "labdb0.ldb");
    const removal_result result = outcome(core::remove_label_from_file(file, 1));
    // The file lies outside the scratch directory, so the test removes it itself, after taking
    // what the checks need.
    const std::string after = read(labels.string());
    const bool scratch_left_there = std::filesystem::exists(other / "TEMP.QBP");
    std::filesystem::remove(labels);
    EXPECT_EQ(result, removed);
    EXPECT_EQ(after, labels_without(3, 1));
    EXPECT_TRUE(std::filesystem::is_symlink("labdb0.ldb"));
    EXPECT_FALSE(std::filesystem::exists("TEMP.QBP"));
    EXPECT_FALSE(scratch_left_there);
}

}  // namespace
