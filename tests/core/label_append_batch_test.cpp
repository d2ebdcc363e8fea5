#include "core/label_append_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core_scratch.h"
#include "database/label_samples.h"

namespace {

namespace fs = std::filesystem;
using database_test::sample_label_file;

class label_append_batch : public core_test::scratch_directory {
  protected:
    bool journal_left(const std::string& label_file = "labdb0.ldb") {
        return fs::exists(fs::symlink_status(core::append_journal_name(label_file)));
    }
};

// A batch cut short by a crash is cut off at the next start, in any slot; a finished one stays.
TEST_F(label_append_batch, an_unfinished_batch_is_cut_off_and_a_finished_one_kept) {
    write("labdb0.ldb", sample_label_file(2));
    write("labdb42.ldb", sample_label_file(1));
    ASSERT_TRUE(core::begin_append_batch("labdb0.ldb"));
    ASSERT_TRUE(core::begin_append_batch("labdb42.ldb"));
    write("labdb0.ldb", sample_label_file(5));
    write("labdb42.ldb", sample_label_file(3));
    ASSERT_TRUE(core::finish_append_batch("labdb42.ldb"));
    core::recover_torn_appends();
    EXPECT_EQ(read("labdb0.ldb"), sample_label_file(2));
    EXPECT_EQ(read("labdb42.ldb"), sample_label_file(3));
    EXPECT_FALSE(journal_left());
    EXPECT_FALSE(journal_left("labdb42.ldb"));
}

// What a crash may leave under a journal's name without an append after it: a journal cut
// short while it was written, or a link somebody put there. Neither cuts anything.
TEST_F(label_append_batch, a_journal_that_is_not_whole_cuts_nothing) {
    struct leftover_case {
        const char* what;
        std::string bytes;
        bool link;
    };
    const leftover_case cases[] = {
        {"empty", "", false},
        {"cut short", std::string(5, '\0'), false},
        {"link", "", true},
    };
    for (const leftover_case& c : cases) {
        SCOPED_TRACE(c.what);
        write("labdb0.ldb", sample_label_file(3));
        write("kept.txt", std::string(8, '\0'));
        if (c.link)
            fs::create_symlink("kept.txt", "labdb0.ldb.undo");
        else
            write("labdb0.ldb.undo", c.bytes);
        core::recover_torn_appends();
        EXPECT_EQ(read("labdb0.ldb"), sample_label_file(3));
        EXPECT_EQ(read("kept.txt"), std::string(8, '\0'));
        EXPECT_FALSE(journal_left());
    }
}

// A journal already there (planted, say) is never written through: the batch does not start.
TEST_F(label_append_batch, a_batch_does_not_start_over_a_name_that_is_taken) {
    write("labdb0.ldb", sample_label_file(1));
    write("kept.txt", "kept");
    fs::create_symlink("kept.txt", "labdb0.ldb.undo");
    EXPECT_FALSE(core::begin_append_batch("labdb0.ldb"));
    EXPECT_EQ(read("kept.txt"), "kept");
    EXPECT_FALSE(core::begin_append_batch("labdb9.ldb"));  // no label file at all
    EXPECT_FALSE(journal_left("labdb9.ldb"));
}

}  // namespace
