// Writing a label file anew in another order, a window of labels at a time: whatever the
// window, the new file holds the labels asked for in the order asked, each as the program
// writes a label, and a label file that cannot give them all is left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/label_record_layout.h"
#include "labels_tool/label_rewrite.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Label n as a file may hold it: its first line "Label n", bytes after the terminators that
// the program does not keep, and a copies field "01".
core::label_bytes stored_label(int n) {
    core::label_bytes bytes{};
    bytes.fill(std::uint8_t('x'));
    const std::string line = "Label " + std::to_string(n);
    const std::size_t line1 = 4 * 10;
    for (std::size_t i = 0; i <= line.size(); ++i)
        bytes[line1 + i] = i < line.size() ? std::uint8_t(line[i]) : 0;
    for (std::size_t key = 0; key < 4; ++key)
        bytes[key * 10] = 0;
    for (std::size_t other = 1; other < 6; ++other)
        bytes[line1 + other * 40] = 0;
    const std::size_t copies = line1 + 6 * 40;
    bytes[copies] = '0';
    bytes[copies + 1] = '1';
    bytes[copies + 2] = 'x';
    return bytes;
}

std::string as_text(const core::label_bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Label n as the program writes it, its copies field `copies`.
std::string written_label(int n, const char* copies = "01") {
    core::label_record record;
    core::decode_label(stored_label(n), record);
    std::snprintf(record.copies, sizeof record.copies, "%s", copies);
    core::label_bytes bytes{};
    core::encode_label(record, bytes);
    return as_text(bytes);
}

class label_rewrite : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string bytes;
        for (int n = 1; n <= labels; ++n)
            bytes += as_text(stored_label(n));
        support::write_file_bytes(name(), bytes);
    }
    std::string name() const { return (dir_.path() / "labdb0.ldb").string(); }
    core::status rewrite(const std::vector<std::int32_t>& order,
                         const std::vector<labels_tool::copies_change>& changes,
                         std::size_t window_labels) {
        std::int64_t last_progress = 0;
        const core::status done = labels_tool::rewrite_labels(
            {name()}, order, changes, [&](std::int64_t n) { last_progress = n; },
            window_labels * core::label_record_size);
        EXPECT_LE(last_progress, std::int64_t(order.size()));
        return done;
    }
    static constexpr int labels = 7;
    support::temp_directory dir_;
};

TEST_F(label_rewrite, gives_the_labels_in_the_order_asked_whatever_the_window) {
    const std::vector<std::int32_t> order = {5, 2, 7, 1, 3, 6, 4};
    std::string expected;
    for (std::int32_t n : order)
        expected += written_label(n, n == 3 ? "12" : "01");
    // One label a window, windows that end inside the order, one window for all.
    for (std::size_t window : {1, 2, 3, 7, 100}) {
        SCOPED_TRACE("window of " + std::to_string(window));
        SetUp();
        ASSERT_TRUE(rewrite(order, {{3, 12}}, window));
        EXPECT_EQ(support::file_bytes(name()), expected);
        EXPECT_FALSE(fs::exists(name() + ".tmp"));
    }
}

TEST_F(label_rewrite, leaves_labels_out_and_keeps_a_window_within_its_part_of_the_file) {
    const std::vector<std::int32_t> kept = {1, 2, 4, 6, 7};
    std::string expected;
    for (std::int32_t n : kept)
        expected += written_label(n, n == 4 ? "03" : "01");
    ASSERT_TRUE(rewrite(kept, {{4, 3}}, 2));
    EXPECT_EQ(support::file_bytes(name()), expected);
}

TEST_F(label_rewrite, a_label_past_the_end_of_the_file_changes_nothing) {
    const std::string before = support::file_bytes(name());
    for (std::size_t window : {1, 3, 100}) {
        SCOPED_TRACE("window of " + std::to_string(window));
        EXPECT_FALSE(rewrite({2, 1, labels + 1, 3}, {}, window));
        EXPECT_EQ(support::file_bytes(name()), before);
        EXPECT_FALSE(fs::exists(name() + ".tmp"));
    }
}

}  // namespace
