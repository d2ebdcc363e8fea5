/*
 * Checks the file picker by its visible behaviour: the entries it lists for a path mask, how the
 * bar moves through directories, and the path or status it gives back. A test passes a fixture
 * lambda and a mask to picker_program; the program that comes out runs in a harness::session,
 * builds the files, opens the picker and fills a file_outcome. Meanwhile the test reads the screen
 * through listed and bar_row and presses keys. The outcome is shared by reference, so it is
 * declared before the session, and its result counts once the picker has returned. The closing
 * test calls has_matching_file directly, without a session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/dialogs.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kit::keys;

// The three attributes differ from one another, so a cell's attribute alone tells frame, text and
// bar apart; bar_row and the title test depend on that.
constexpr kit::attribute frame_attr = 0x1F;
constexpr kit::attribute text_attr = 0x70;
constexpr kit::attribute bar_attr = 0x07;

// The four numbers are the frame's own cells, so the inside is one smaller on each side: 18 rows
// of 20 - 9 - 1 = 10 cells. Names longer than ten bytes are therefore cut on the screen.
struct picker_box {
    int top = 2, left = 9, bottom = 21, right = 20;  // interior rows 3-20, columns 10-19
};

using fixture_maker = std::function<void(const fs::path& root)>;

// Written by the program, read by the test. The negative starting values stay in place until the
// picker returns, so a status of -2 means that it is still waiting for a key.
struct file_outcome {
    std::optional<std::string> result;
    int status = -2;
    fs::path root;
    std::string directory_before, directory_after;
    int drive_before = -1, drive_after = -1;
    fs::path process_directory_before, process_directory_after;
};

// The content hardly matters, since the tests look at names; the default just gives the file
// something to hold.
void make_file(const fs::path& path, const std::string& bytes = "x\n") {
    support::write_file_bytes(path, bytes);
}

// Builds the fixture in the session's directory (the current directory of drive 0), then
// runs the picker there and records what it gave and the current drive and directory
// around it.
std::function<int()> picker_program(fixture_maker fixture, std::string path_mask, file_outcome& out,
                                    picker_box box = {}, bool title = false) {
    // The fixture, mask and box are kept inside the returned function, but out is held by
    // reference and must outlive the session that runs it.
    return [fixture = std::move(fixture), path_mask = std::move(path_mask), &out, box, title] {
        platform::drives& disks = *kit::kit_services().disks;
        // The root is stored before the fixture runs, so that tests can build the expected
        // absolute paths from it and restore permissions below it later.
        out.root = disks.current_directory();
        fixture(out.root);
        // These are taken after the fixture, so anything the fixture itself changed is not
        // mistaken for a change made by the picker.
        out.directory_before = disks.current_directory();
        out.drive_before = disks.current();
        out.process_directory_before = fs::current_path();
        out.result = kit::pick_file({.window = {.top = box.top,
                                                .left = box.left,
                                                .bottom = box.bottom,
                                                .right = box.right,
                                                .border = kit::border_single,
                                                .border_attr = frame_attr,
                                                .text_attr = text_attr},
                                     .bar_attr = bar_attr,
                                     .title = title,
                                     .path_mask = path_mask});
        // The status is read right after the picker, ahead of the other calls, so that it is the
        // picker's own.
        out.status = kit::kit_status();
        out.directory_after = disks.current_directory();
        out.drive_after = disks.current();
        out.process_directory_after = fs::current_path();
        return 0;
    };
}

// The entries of a one-column list as the screen shows them, blanks at the end dropped.
std::vector<std::string> listed(const harness::session& s, picker_box box = {}) {
    // Reads the interior from the top and returns what is visible, not the whole list: with the
    // default box that is at most 18 entries, wherever the list is scrolled to.
    std::vector<std::string> rows;
    const int width = box.right - box.left - 1;
    for (int row = box.top + 1; row < box.bottom; ++row) {
        std::string text = s.text(row, box.left + 1, width);
        // For "Alpha/" in ten cells the last non-blank is at 5, so the erase starts at 6. In a
        // blank row the search gives npos, and npos + 1 wraps to 0, which empties the string.
        text.erase(text.find_last_not_of(' ') + 1);
        // The first blank row is taken as the end of the list, so an entry below a gap would not
        // be seen.
        if (text.empty()) break;
        rows.push_back(text);
    }
    return rows;
}

// The row counts from 0 at the first interior row, so it is also the index into what listed
// returns; -1 means that no row carries the bar. Looking at the leftmost cell is enough in a
// one-column list.
int bar_row(const harness::session& s, picker_box box = {}) {
    for (int row = box.top + 1; row < box.bottom; ++row) {
        if (s.attr(row, box.left + 1) == bar_attr) return row - box.top - 1;
    }
    return -1;
}

using names = std::vector<std::string>;

TEST(pick_file, lists_directories_first_then_matching_files_sorted_by_name) {
    file_outcome out;
    harness::session s(picker_program(
        [](const fs::path& root) {
            // Beside plain entries the fixture has names that must stay out of the list: a
            // directory and a file starting with a dot, and a link whose target does not exist. A
            // link to a file is expected among the files, a link to a directory among the
            // directories with a slash.
            fs::create_directory(root / "beta");
            fs::create_directory(root / "Alpha");
            fs::create_directory(root / ".hidden");
            for (const char* name : {"b.txt", "A.TXT", "c.dat", "noext", ".dotfile"}) {
                make_file(root / name);
            }
            // The link targets are relative, so they resolve against the directory holding the
            // link, whatever the current directory is.
            fs::create_symlink("b.txt", root / "link.txt");
            fs::create_symlink("nothing-there", root / "broken.txt");
            fs::create_directory_symlink("beta", root / "to-beta");
        },
        "*.*", out));
    EXPECT_EQ(listed(s), (names{"../", "Alpha/", "beta/", "to-beta/", "A.TXT", "b.txt", "c.dat",
                                "link.txt", "noext"}))
        << s.dump();
    // The bar starts on "../", the first row, before any key is pressed.
    EXPECT_EQ(bar_row(s), 0);
    s.press(keys::escape);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, std::nullopt);
    EXPECT_EQ(out.status, kit::status_escape);
}

// The files expected for one mask, in list order; the two directory entries are the same for each
// mask and are added by the test.
struct mask_listing {
    const char* mask;
    names files;
};

TEST(pick_file, lists_the_files_the_mask_matches_and_every_directory) {
    // The same eight files are tried against each mask. "*." takes just the name without an
    // extension, also with blanks after the dot; "h?.txt" takes h1.txt but not h12.txt, since the
    // question mark stands for a single character there; "*.txt" takes e.f.txt, so the last dot
    // starts the extension. Letter case makes no difference.
    const mask_listing cases[] = {
        {"*.*", {"a.txt", "b.TXT", "c.tx", "d", "e.f.txt", "g.text", "h1.txt", "h12.txt"}},
        {"*.txt", {"a.txt", "b.TXT", "e.f.txt", "h1.txt", "h12.txt"}},
        {"*.TXT", {"a.txt", "b.TXT", "e.f.txt", "h1.txt", "h12.txt"}},
        {"*.", {"d"}},
        {"*.   ", {"d"}},
        {"h?.txt", {"h1.txt"}},
        {"*.t?t", {"a.txt", "b.TXT", "e.f.txt", "h1.txt", "h12.txt"}},
        {"*.t*", {"a.txt", "b.TXT", "c.tx", "e.f.txt", "g.text", "h1.txt", "h12.txt"}},
        {"*.xyz", {}},
    };
    for (const mask_listing& c : cases) {
        file_outcome out;
        harness::session s(picker_program(
            [](const fs::path& root) {
                fs::create_directory(root / "subdir");
                for (const char* name :
                     {"a.txt", "b.TXT", "c.tx", "d", "e.f.txt", "g.text", "h1.txt", "h12.txt"}) {
                    make_file(root / name);
                }
            },
            c.mask, out));
        // "subdir/" is expected even for "*.xyz", which matches no file: a directory to walk into
        // is enough for the list to be shown, unlike in the status 24 test below.
        names expected{"../", "subdir/"};
        expected.insert(expected.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(listed(s), expected) << "mask \"" << c.mask << "\"";
    }
}

TEST(pick_file, lists_at_most_500_entries) {
    file_outcome out;
    harness::session s(picker_program(
        [](const fs::path& root) {
            for (int i = 0; i < 600; ++i) {
                char name[16];
                // Three digits with leading zeros make the order by name the same as the order by
                // number, so the last file kept can be predicted.
                std::snprintf(name, sizeof name, "f%03d.txt", i);
                make_file(root / name);
            }
        },
        "*.txt", out));
    EXPECT_EQ(listed(s).front(), "../");
    s.press(keys::end);
    // The limit of 500 counts the "../" entry, which leaves 499 files, f000 to f498. The box shows
    // just the end of the list here, hence the check on the last visible row.
    EXPECT_EQ(listed(s).back(), "f498.txt") << "\"..\" and the first 499 files";
    s.press(keys::enter);
    ASSERT_TRUE(out.result.has_value());
    EXPECT_EQ(*out.result, (out.root / "f498.txt").string());
}

TEST(pick_file, nothing_matching_gives_status_24) {
    file_outcome out;
    harness::session s(picker_program(
        [](const fs::path& root) {
            // Neither entry may be offered: the file fails the mask and the directory is hidden.
            // The parent directory alone does not keep the list open.
            make_file(root / "x.dat");
            fs::create_directory(root / ".hidden");
        },
        "*.txt", out));
    ASSERT_TRUE(s.finished()) << "no list is shown\n" << s.dump();
    EXPECT_EQ(out.result, std::nullopt);
    EXPECT_EQ(out.status, kit::status_no_match);
}

// Whether this run honours directory permissions at all (a superuser reads and searches
// everything).
bool permissions_enforced(const fs::path& locked) {
    // Two probes are needed. Opening the directory for listing takes read permission, while
    // looking up "." inside it takes search permission; a directory with read permission alone
    // passes the first and fails the second. The error codes keep either failure from throwing.
    std::error_code list_error, search_error;
    fs::directory_iterator probe(locked, list_error);
    (void)fs::status(locked / ".", search_error);
    return list_error || search_error;
}

TEST(pick_file, a_path_that_cannot_be_entered_gives_status_26) {
    // A directory that does not exist, a regular file used as a directory, and the same file with
    // an empty mask behind the slash all end the same way, before any key is read.
    const char* masks[] = {"missing/*.*", "x.dat/*.*", "x.dat/"};
    for (const char* mask : masks) {
        file_outcome out;
        harness::session s(
            picker_program([](const fs::path& root) { make_file(root / "x.dat"); }, mask, out));
        ASSERT_TRUE(s.finished()) << mask;
        EXPECT_EQ(out.result, std::nullopt) << mask;
        EXPECT_EQ(out.status, kit::status_path_not_entered) << mask;
    }
}

// The name is used both for the directory in the fixture and in the failure messages.
struct locked_case {
    const char* name;
    fs::perms perms;
};

// No permission at all, and read without search permission (names could be read, but the
// directory cannot be entered).
const locked_case locked_cases[] = {{"locked", fs::perms::none},
                                    {"unsearchable", fs::perms::owner_read}};

TEST(pick_file, an_unreadable_directory_gives_status_26) {
    for (const locked_case& c : locked_cases) {
        file_outcome out;
        // Written by the fixture inside the session, so it is declared before the session, as the
        // outcome is.
        bool enforced = true;
        harness::session s(picker_program(
            [&](const fs::path& root) {
                fs::create_directory(root / c.name);
                make_file(root / c.name / "inside.txt");
                // The permissions are taken away last; the file inside could not be created
                // afterwards.
                fs::permissions(root / c.name, c.perms);
                enforced = permissions_enforced(root / c.name);
            },
            std::string(c.name) + "/*.*", out));
        // Full access is given back before the skip and the assertion, because both leave the test
        // at once and a locked directory would stay behind that cannot be emptied.
        fs::permissions(out.root / c.name, fs::perms::owner_all);
        if (!enforced) GTEST_SKIP() << "directory permissions are not enforced for this user";
        ASSERT_TRUE(s.finished()) << c.name;
        EXPECT_EQ(out.status, kit::status_path_not_entered) << c.name;
        EXPECT_EQ(out.result, std::nullopt);
    }
}

TEST(pick_file, descending_into_a_directory_that_cannot_be_entered_gives_status_26) {
    file_outcome out;
    bool enforced = true;
    harness::session s(picker_program(
        [&](const fs::path& root) {
            fs::create_directory(root / "locked");
            // The locked directory lies inside the one being listed, so it still appears as an
            // entry; the failure is expected when the user enters it, not when the picker opens.
            fs::permissions(root / "locked", fs::perms::none);
            enforced = permissions_enforced(root / "locked");
        },
        "*.*", out));
    if (!enforced) {
        // The skip returns from the test, so this path needs its own restore.
        fs::permissions(out.root / "locked", fs::perms::owner_all);
        GTEST_SKIP() << "directory permissions are not enforced for this user";
    }
    EXPECT_EQ(listed(s), (names{"../", "locked/"}));
    // The directory must still be locked while these keys are handled, which is why the
    // permissions come back on the line after and not sooner.
    s.press({keys::down, keys::enter});
    fs::permissions(out.root / "locked", fs::perms::owner_all);
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, std::nullopt);
    EXPECT_EQ(out.status, kit::status_path_not_entered);
}

TEST(pick_file, walks_down_and_up_and_leaves_the_current_directory_alone) {
    file_outcome out;
    harness::session s(picker_program(
        [](const fs::path& root) {
            fs::create_directories(root / "sub" / "deeper");
            make_file(root / "sub" / "inner.txt");
            make_file(root / "top.txt");
        },
        "*.txt", out));
    EXPECT_EQ(listed(s), (names{"../", "sub/", "top.txt"}));
    // Down moves the bar from "../" to "sub/" and Enter walks into it. The listing there starts
    // with the bar on "../" again, so the next Enter goes straight back up.
    s.press({keys::down, keys::enter});
    EXPECT_EQ(listed(s), (names{"../", "deeper/", "inner.txt"}));
    EXPECT_EQ(bar_row(s), 0);
    s.press(keys::enter);
    EXPECT_EQ(listed(s), (names{"../", "sub/", "top.txt"}));
    EXPECT_EQ(bar_row(s), 1) << "the bar is on the directory just left";
    // No arrow key is needed: the bar is still on "sub/" after the way up, so Enter goes down a
    // second time.
    s.press(keys::enter);
    s.press({keys::end, keys::enter});
    ASSERT_TRUE(s.finished());
    ASSERT_TRUE(out.result.has_value());
    EXPECT_EQ(*out.result, (out.root / "sub" / "inner.txt").string());
    EXPECT_EQ(out.status, kit::status_ok);
    // Walking about is the picker's own affair. The drive's directory, the current drive and the
    // process's directory must be the same afterwards, although the chosen file lies in a
    // subdirectory.
    EXPECT_EQ(out.directory_after, out.directory_before);
    EXPECT_EQ(out.drive_after, out.drive_before);
    EXPECT_EQ(out.process_directory_after, out.process_directory_before);
}

TEST(pick_file, goes_up_above_the_starting_directory) {
    file_outcome out;
    harness::session s(picker_program(
        [](const fs::path& root) {
            fs::create_directory(root / "start");
            make_file(root / "start" / "in.txt");
            make_file(root / "above.txt");
        },
        "start/*.txt", out));
    EXPECT_EQ(listed(s), (names{"../", "in.txt"}));
    // Going up keeps the mask but drops the directory the caller named: "*.txt" is now applied to
    // the parent, where above.txt turns up, and the bar lands on "start/".
    s.press(keys::enter);
    EXPECT_EQ(listed(s), (names{"../", "start/", "above.txt"}));
    EXPECT_EQ(bar_row(s), 1);
    s.press({keys::end, keys::enter});
    ASSERT_TRUE(out.result.has_value());
    EXPECT_EQ(*out.result, (out.root / "above.txt").string());
}

// Only the directory the caller names can come up empty (status 24); a directory the user
// walks into with nothing to offer still lists "..", the way back.
TEST(pick_file, a_directory_walked_into_with_nothing_to_list_shows_the_way_back) {
    file_outcome out;
    harness::session s(picker_program(
        [](const fs::path& root) {
            fs::create_directory(root / "empty");
            fs::create_directory(root / "other");
            make_file(root / "other" / "x.dat");
            make_file(root / "top.txt");
        },
        "*.txt", out));
    EXPECT_EQ(listed(s), (names{"../", "empty/", "other/", "top.txt"}));
    // Entry 1 is truly empty, entry 2 holds a file that the mask leaves out; both must look the
    // same to the user. The entry number doubles as the count of Down keys and as the row the bar
    // returns to.
    for (int entry : {1, 2}) {
        for (int step = 0; step < entry; ++step)
            s.queue(keys::down);
        s.press(keys::enter);
        ASSERT_FALSE(s.finished()) << "entry " << entry;
        EXPECT_EQ(listed(s), names{"../"}) << "entry " << entry;
        s.press(keys::enter);
        EXPECT_EQ(listed(s), (names{"../", "empty/", "other/", "top.txt"}));
        EXPECT_EQ(bar_row(s), entry);
        // Back to row 0, so that the Down keys of the next round are counted from the top.
        s.press(keys::home);
    }
    s.press({keys::end, keys::enter});
    ASSERT_TRUE(s.finished());
    EXPECT_EQ(out.result, (out.root / "top.txt").string());
    EXPECT_EQ(out.status, kit::status_ok);
}

// Changes the letters a to z by subtracting 32, so 'a' (97) becomes 'A' (65), and leaves other
// bytes alone. No locale is involved.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char ch) { return (ch >= 'a' && ch <= 'z') ? char(ch - 32) : ch; });
    return text;
}

TEST(pick_file, the_title_is_the_upper_cased_directory_and_mask) {
    file_outcome out;
    // The frame spans columns 0 to 79, which leaves 78 cells of top border in columns 1 to 78 for
    // the title.
    const picker_box wide{2, 0, 21, 79};
    harness::session s(picker_program([](const fs::path& root) { make_file(root / "a.txt"); },
                                      "*.txt", out, wide, true));
    const std::string path = upper(out.root.string() + "/*.TXT");
    const std::string title = " " + path + " ";
    // A longer title would be shortened, and the search below would then fail for a reason that
    // has nothing to do with centring.
    ASSERT_LE(title.size(), 76u) << "the session directory is too long for this test";
    const std::string border = s.text(2, 1, 78);
    const std::size_t at = border.find(title);
    ASSERT_NE(at, std::string::npos) << s.dump();
    const int left_margin = int(at);
    const int right_margin = 78 - int(at + title.size());
    // A title of 40 leaves margins of 19 and 19, but one of 41 leaves 37 cells to share, 18 and
    // 19; hence the difference of one that is allowed.
    EXPECT_LE(std::abs(left_margin - right_margin), 1) << "centred";
    EXPECT_TRUE(
        s.rect_has_attr(2, 1 + left_margin, 2, left_margin + int(title.size()), frame_attr));
}

TEST(pick_file, a_title_too_long_for_the_border_keeps_its_end) {
    file_outcome out;
    const picker_box box{2, 9, 21, 40};
    const std::string deep = "aaaaaaaaaa/bbbbbbbbbb/cccccccccc/dddddddddd";
    harness::session s(picker_program(
        [&](const fs::path& root) {
            fs::create_directories(root / deep);
            make_file(root / deep / "last.txt");
        },
        deep + "/*.txt", out, box, true));
    const std::string border = s.text(2, 10, 30);
    // The front of the path gives way to dots and the end survives, because the last directory and
    // the mask say most about what is listed.
    EXPECT_NE(border.find(" ..."), std::string::npos) << border;
    EXPECT_NE(border.find("CCC/DDDDDDDDDD/*.TXT "), std::string::npos) << border;
    s.press({keys::end, keys::enter});
    ASSERT_TRUE(out.result.has_value());
    EXPECT_EQ(*out.result, (out.root / deep / "last.txt").string());
}

TEST(pick_file, names_of_any_bytes_are_shown_as_their_bytes_and_returned_whole) {
    file_outcome out;
    // The hex escape ends at the dot, which is no hex digit, so the name starts with exactly two
    // bytes, 0x01 and 0xFF. It is not valid UTF-8.
    const std::string odd = "\x01\xff.txt";
    const std::string with_newline = "a\nb.txt";
    const std::string long_name = "a-rather-long-file-name.txt";
    const std::string long_directory = "a-long-directory-name";
    harness::session s(picker_program(
        [&](const fs::path& root) {
            make_file(root / odd);
            make_file(root / with_newline);
            make_file(root / long_name);
            fs::create_directory(root / long_directory);
        },
        "*.txt", out));
    // Ten cells are available. The directory is cut to nine bytes so that its slash still fits,
    // the file to ten. The order goes by byte: 0x01 first, then the newline in "a\nb.txt", which
    // is lower than the hyphen.
    EXPECT_EQ(listed(s), (names{"../", "a-long-di/", odd, "a\nb.txt", "a-rather-l"})) << s.dump();
    // Row 5 is the third interior row, after "../" and the directory; the two odd bytes must
    // arrive in the cells unchanged.
    EXPECT_EQ(s.cell(5, 10).ch, 0x01);
    EXPECT_EQ(s.cell(5, 11).ch, 0xFF);
    s.press({keys::end, keys::enter});
    ASSERT_TRUE(out.result.has_value());
    EXPECT_EQ(*out.result, (out.root / long_name).string()) << "the whole name, not the shown one";
}

TEST(pick_file, a_file_with_odd_bytes_can_be_chosen) {
    file_outcome out;
    const std::string odd = "\x01\xff.txt";
    harness::session s(
        picker_program([&](const fs::path& root) { make_file(root / odd); }, "*.*", out));
    // Down passes from "../" to the one file; its bytes must come back in the path exactly as they
    // are on disk.
    s.press({keys::down, keys::enter});
    ASSERT_TRUE(out.result.has_value());
    EXPECT_EQ(*out.result, (out.root / odd).string());
}

}  // namespace

namespace {

TEST(has_matching_file, only_files_the_picker_would_offer_count) {
    // The text in what names the case when the check fails.
    struct case_ {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> directories;
        const char* mask;
        bool expected;
    };
    // Directories never make the answer true, not even one called "other.txt"; this differs from
    // the picker, which opens for a directory alone. Hidden files do not count either, and the
    // mask ignores case, so "*.DAT" finds a.dat.
    const case_ cases[] = {
        {"empty directory", {}, {}, "*.*", false},
        {"sub-directories only", {}, {"sub", "other.txt"}, "*.*", false},
        {"a hidden file only", {".profile"}, {}, "*.*", false},
        {"a file", {"notes"}, {}, "*.*", true},
        {"a file the mask leaves out", {"notes.txt"}, {}, "*.DAT", false},
        {"a file the mask takes", {"notes.txt", "a.dat"}, {}, "*.DAT", true},
    };
    for (const case_& c : cases) {
        // A fresh workspace for each case, so no files are left over from the one before.
        harness::workspace ws;
        const fs::path dir = ws.dir() / "listed";
        fs::create_directory(dir);
        for (const std::string& file : c.files)
            make_file(dir / file);
        for (const std::string& directory : c.directories)
            fs::create_directory(dir / directory);
        EXPECT_EQ(kit::has_matching_file(dir.string() + "/" + c.mask), c.expected) << c.what;
    }
    harness::workspace ws;
    EXPECT_FALSE(kit::has_matching_file((ws.dir() / "missing/*.*").string())) << "no directory";
}

}  // namespace
