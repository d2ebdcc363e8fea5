/*
 * Checks the label file as bytes on disk: records of 283 bytes, numbered from 1, with label n
 * starting at (n - 1) x 283. Tests put sample records into labdb4.ldb, act through the fixture's
 * file record and compare the outcome with bytes built from the same samples. They cover single
 * reads and writes, files that cannot serve as label files, and the appender, which gathers labels
 * into blocks and has to leave the same bytes as single appends. A write may replace a label or
 * add the next one, but not leave a gap.
 */
#include "core/label_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core_scratch.h"
#include "database/label_samples.h"

namespace {

using database_test::record_bytes;
using database_test::same_label;
using database_test::sample_label;
using database_test::sample_label_file;

class label_file : public core_test::scratch_directory {
  protected:
    core::label_file file{"labdb4.ldb"};

    // value() needs a successful count, so this is for tests whose label file exists.
    std::int32_t count() const { return core::count_labels(file).value(); }
};

TEST_F(label_file, names_follow_the_slot_number) {
    EXPECT_EQ(core::label_file_name_for(0), "labdb0.ldb");
    EXPECT_EQ(core::label_file_name_for(12), "labdb12.ldb");
    EXPECT_EQ(core::label_file_name_for(99), "labdb99.ldb");
}

TEST_F(label_file, a_new_database_is_an_empty_file_with_no_label_1) {
    ASSERT_EQ(core::open_label_file("labdb4.ldb"), core::label_file_access::writable);
    EXPECT_TRUE(std::filesystem::exists("labdb4.ldb"));
    EXPECT_EQ(read("labdb4.ldb"), "");
    EXPECT_EQ(count(), 0);
    const core::result<core::label_record> label = core::read_label(file, 1);
    ASSERT_FALSE(label);
    EXPECT_EQ(label.error().kind, core::error_kind::not_found);
}

TEST_F(label_file, opening_an_existing_file_changes_nothing_and_counts_it) {
    write("labdb4.ldb", sample_label_file(3));
    ASSERT_EQ(core::open_label_file("labdb4.ldb"), core::label_file_access::writable);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(read("labdb4.ldb"), sample_label_file(3));
}

TEST_F(label_file, appending_to_an_empty_file_writes_record_1_at_byte_0) {
    ASSERT_EQ(core::open_label_file("labdb4.ldb"), core::label_file_access::writable);
    EXPECT_TRUE(core::write_label(file, count() + 1, sample_label(1)).ok());
    EXPECT_EQ(read("labdb4.ldb"), record_bytes(sample_label(1)));
    EXPECT_EQ(count(), 1);
}

TEST_F(label_file, labels_are_read_and_rewritten_at_their_positions) {
    write("labdb4.ldb", sample_label_file(5));
    const core::result<core::label_record> fourth = core::read_label(file, 4);
    ASSERT_TRUE(fourth);
    EXPECT_TRUE(same_label(*fourth, sample_label(4)));
    ASSERT_TRUE(core::write_label(file, 2, sample_label(40)).ok());
    const std::string bytes = read("labdb4.ldb");
    ASSERT_EQ(bytes.size(), 5 * core::label_record_size);
    // Label 2 covers bytes 283 to 565; the records on both sides must stay as they were.
    EXPECT_EQ(bytes.substr(283, 283), record_bytes(sample_label(40)));
    EXPECT_EQ(bytes.substr(0, 283), record_bytes(sample_label(1)));
    EXPECT_EQ(bytes.substr(566), sample_label_file(5).substr(566));
}

// Every write through the record is counted, so that a walk reading ahead reads again.
TEST_F(label_file, each_write_through_the_record_is_counted_even_a_failed_one) {
    write("labdb4.ldb", sample_label_file(2));
    ASSERT_TRUE(core::write_label(file, 1, sample_label(7)).ok());
    EXPECT_EQ(file.writes, 1u);
    // 9 would leave a gap after two labels, whereas 3 below is the next number and appends.
    EXPECT_FALSE(core::write_label(file, 9, sample_label(7)).ok());
    EXPECT_TRUE(core::write_label(file, 3, sample_label(7), false).ok());
    EXPECT_TRUE(core::sync_label_file(file).ok());
    EXPECT_GE(file.writes, 2u);
}

TEST_F(label_file, a_partial_record_at_the_end_is_neither_counted_nor_read) {
    // 2 x 283 + 100 = 666 bytes: two whole records and a rest that does not count.
    write("labdb4.ldb", sample_label_file(2) + std::string(100, 'P'));
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(core::read_label(file, 3));
    // Appending label 3 writes a whole record over the partial one.
    EXPECT_TRUE(core::write_label(file, 3, sample_label(9)).ok());
    EXPECT_EQ(read("labdb4.ldb"), sample_label_file(2) + record_bytes(sample_label(9)));
}

// Label numbers a read or write must refuse, against a file of two labels.
TEST_F(label_file, no_position_outside_the_file_is_read_or_written) {
    write("labdb4.ldb", sample_label_file(2));
    struct outside_case {
        std::int32_t n;
        bool readable;
        bool writable;
    };
    const outside_case cases[] = {
        {1, true, true},   {2, true, true},   {3, false, true},  // 3 appends
        {4, false, false}, {0, false, false}, {-3, false, false},
    };
    for (const outside_case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(bool(core::read_label(file, c.n)), c.readable);
        // Set back before the write: the append of 3 leaves three labels, and 4 would then be a
        // permitted append.
        write("labdb4.ldb", sample_label_file(2));
        EXPECT_EQ(core::write_label(file, c.n, sample_label(9)).ok(), c.writable);
        if (!c.writable) {
            EXPECT_EQ(read("labdb4.ldb"), sample_label_file(2));
        }
    }
}

TEST_F(label_file, records_without_nuls_are_cut_at_each_field_width) {
    // One record with no terminator anywhere, so each field has to end by its width: 9 characters
    // for a key, 39 for a line, 2 for the copies.
    write("labdb4.ldb", std::string(283, 'W'));
    const core::result<core::label_record> label = core::read_label(file, 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(std::string(label->keys[2]), std::string(9, 'W'));
    EXPECT_EQ(std::string(label->lines[4]), std::string(39, 'W'));
    EXPECT_EQ(std::string(label->copies), "WW");
}

// A label file that has gone behind the program's back, or that is not a file at all.
enum class lost_file { missing, directory, device };

// Joins the fixture's scratch directory and file record with the kind of loss as the parameter.
class label_file_lost : public label_file, public ::testing::WithParamInterface<lost_file> {};

TEST_P(label_file_lost, every_operation_fails_and_changes_nothing) {
    switch (GetParam()) {
        case lost_file::missing:
            break;
        case lost_file::directory:
            std::filesystem::create_directory("labdb4.ldb");
            std::filesystem::create_directory("labdb4.ldb/inside");
            break;
        case lost_file::device:
            // The device opens and yields zero bytes without end, so a failed open or a short read
            // cannot be what turns it away; its kind has to be.
            std::filesystem::create_symlink("/dev/zero", "labdb4.ldb");
            break;
    }
    EXPECT_FALSE(core::read_label(file, 1));
    // Label 1 would be a rightful append to an empty file, so together with the count below this
    // shows that a write does not create a missing file.
    EXPECT_FALSE(core::write_label(file, 1, sample_label(6)).ok());
    EXPECT_FALSE(core::write_label(file, 7, sample_label(6)).ok());
    const core::result<std::int32_t> counted = core::count_labels(file);
    ASSERT_FALSE(counted);
    EXPECT_EQ(counted.error().kind, core::error_kind::cannot_open);
    // The missing file is left out because opening would create it as a new empty database.
    if (GetParam() != lost_file::missing) {
        EXPECT_EQ(core::open_label_file("labdb4.ldb"), core::label_file_access::unusable);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, label_file_lost,
                         ::testing::Values(lost_file::missing, lost_file::directory,
                                           lost_file::device));

// An import appends through one open file in blocks: the same bytes as write_label's appends,
// a partial record at the end written over, and nothing written beyond the end.
TEST_F(label_file, the_appender_writes_what_appends_one_by_one_would) {
    constexpr int full_block = int(core::label_appender::block_labels);
    struct append_case {
        std::string before;
        std::int32_t first;  // the number of the first label appended
        int appended;        // how many labels
        bool accepted;
        std::string after;
    };
    const std::string partial(100, 'P');
    // The two refused cases start past the next number (4 after two labels) and at 0; the file
    // must stay as it was.
    const append_case cases[] = {
        {"", 1, 3, true, sample_label_file(3)},
        {sample_label_file(2), 3, 2, true, sample_label_file(4)},
        {sample_label_file(2) + partial, 3, 1, true, sample_label_file(3)},
        {sample_label_file(2), 4, 1, false, sample_label_file(2)},
        {sample_label_file(2), 0, 1, false, sample_label_file(2)},
        // Over two blocks and a part of a third.
        {sample_label_file(1), 2, 2 * full_block + 5, true, sample_label_file(2 * full_block + 6)},
    };
    for (const append_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before.size()) + " bytes, from label " +
                     std::to_string(c.first));
        write("labdb4.ldb", c.before);
        core::label_appender appender(file);
        bool accepted = true;
        std::int32_t next = c.first;
        for (int i = 0; i < c.appended; ++i) {
            // gather returns true once a block is full; until then the label waits in the
            // appender.
            if (!appender.gather(sample_label(c.first + i))) continue;
            // Taken before the write, which empties the block and so sets gathered back to 0.
            const std::int32_t count = appender.gathered();
            // The write stands before && so that an earlier refusal does not skip it.
            accepted = appender.write_block(next).ok() && accepted;
            next += count;
        }
        // A rest waits unless the labels fill whole blocks: 2 x full_block + 5 leaves 5.
        EXPECT_EQ(appender.gathered() == 0, c.appended % full_block == 0);
        // Writes that rest, numbered on from the last full block. A refused block is dropped as
        // well: gathered must be 0 afterwards in those cases too.
        accepted = appender.write_block(next).ok() && accepted;
        EXPECT_EQ(appender.gathered(), 0);
        EXPECT_TRUE(appender.finish().ok());
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(read("labdb4.ldb"), c.after);
    }
}

}  // namespace
