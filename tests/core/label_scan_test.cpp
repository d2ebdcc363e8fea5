#include "core/label_scan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/label_file.h"
#include "core/label_removal.h"
#include "core_scratch.h"
#include "database/label_samples.h"

namespace {

using database_test::record_bytes;
using database_test::sample_label;
using database_test::sample_label_file;

// More labels than one block holds, so that walks cross blocks both ways.
constexpr int labels = 2500;

class label_scan : public core_test::scratch_directory {
  protected:
    void SetUp() override {
        scratch_directory::SetUp();
        write("labdb0.ldb", sample_label_file(labels));
    }
    core::label_file file{"labdb0.ldb"};
    // What the walk gives for label n, as bytes ("" when nothing).
    static std::string bytes_of(core::label_scan& scan, std::int32_t n) {
        const core::label_bytes* record = scan.record(n);
        return record ? std::string(record->begin(), record->end()) : std::string();
    }
};

TEST_F(label_scan, every_label_forwards_and_backwards_and_nothing_outside_the_file) {
    core::label_scan forwards(file);
    for (int n = 1; n <= labels; ++n)
        ASSERT_EQ(bytes_of(forwards, n), record_bytes(sample_label(n))) << n;
    core::label_scan backwards(file);
    for (int n = labels; n >= 1; --n)
        ASSERT_EQ(bytes_of(backwards, n), record_bytes(sample_label(n))) << n;
    for (std::int32_t outside : {0, -1, labels + 1, labels + 300})
        EXPECT_EQ(forwards.record(outside), nullptr) << outside;
}

TEST_F(label_scan, a_partial_record_at_the_end_is_no_label) {
    write("labdb0.ldb", sample_label_file(3) + std::string(100, 'x'));
    core::label_scan scan(file);
    EXPECT_EQ(bytes_of(scan, 3), record_bytes(sample_label(3)));
    EXPECT_EQ(scan.record(4), nullptr);
}

// What the program writes itself is seen at once, even inside a block already read.
TEST_F(label_scan, a_label_the_program_writes_is_read_as_written) {
    core::label_scan scan(file);
    ASSERT_EQ(bytes_of(scan, 10), record_bytes(sample_label(10)));
    ASSERT_TRUE(core::write_label(file, 11, sample_label(9999)).ok());
    EXPECT_EQ(bytes_of(scan, 11), record_bytes(sample_label(9999)));
}

// Delete renames a shorter copy over the label file: the walk reads the new file.
TEST_F(label_scan, a_label_file_replaced_by_delete_is_read_anew) {
    core::label_scan scan(file);
    ASSERT_EQ(bytes_of(scan, 5), record_bytes(sample_label(5)));
    ASSERT_TRUE(core::remove_label_from_file(file, 6).ok());
    EXPECT_EQ(bytes_of(scan, 6), record_bytes(sample_label(7)));
    EXPECT_EQ(scan.record(labels), nullptr);
}

// Between blocks the name is looked at again: another file under it is opened, and a file
// taken away leaves nothing to read.
TEST_F(label_scan, a_new_block_comes_from_the_file_that_has_the_name_then) {
    core::label_scan scan(file);
    ASSERT_EQ(bytes_of(scan, 1), record_bytes(sample_label(1)));
    write("other.ldb", sample_label_file(labels - 1) + record_bytes(sample_label(4242)));
    std::filesystem::rename("other.ldb", "labdb0.ldb");
    EXPECT_EQ(bytes_of(scan, labels), record_bytes(sample_label(4242)));
    std::filesystem::remove("labdb0.ldb");
    EXPECT_EQ(scan.record(1), nullptr);
}

}  // namespace
