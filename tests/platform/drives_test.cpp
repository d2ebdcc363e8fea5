// Drive letters for the mounted file systems.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/mounted_drives.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Mixed in on purpose for the tests below: kernel file systems, an escaped blank (octal 040 is
// 32), a mount on a file, a line with too few fields and two mounts on /home.
constexpr const char* sample_mounts =
    "proc /proc proc rw,relatime 0 0\n"
    "sysfs /sys sysfs rw,relatime 0 0\n"
    "devtmpfs /dev devtmpfs rw,relatime,mode=755 0 0\n"
    "tmpfs /dev/shm tmpfs rw,relatime 0 0\n"
    "/dev/vda / ext4 rw,relatime 0 0\n"
    "tmpfs /run tmpfs rw,nosuid 0 0\n"
    "tmpfs /tmp tmpfs rw,nosuid 0 0\n"
    "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
    "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
    "/dev/vda /etc/hosts ext4 rw 0 0\n"
    "broken line\n"
    "/dev/sdc1 /home ext4 rw 0 0\n"
    "/dev/sdc2 /home ext4 rw 0 0\n";

TEST(mount_table, parses_fields_and_undoes_escapes) {
    std::vector<platform::mount_entry> mounts = platform::parse_mounts(sample_mounts);
    ASSERT_EQ(mounts.size(), 12u);  // the line with two fields is skipped
    EXPECT_EQ(mounts[4].device, "/dev/vda");
    EXPECT_EQ(mounts[4].mount_point, "/");
    EXPECT_EQ(mounts[4].type, "ext4");
    EXPECT_EQ(mounts[8].mount_point, "/media/usb stick");
}

// Of the 12 entries four remain. The type alone does not decide, since /tmp stays while the tmpfs
// on /run and /dev/shm go. /etc/hosts falls to the directory check, and /home, mounted twice,
// gives one drive.
TEST(mount_table, drives_are_the_users_file_systems_in_mount_order) {
    std::set<std::string> not_directories = {"/etc/hosts"};
    std::vector<std::string> roots =
        platform::drive_roots(platform::parse_mounts(sample_mounts),
                              [&](const std::string& dir) { return !not_directories.count(dir); });
    EXPECT_EQ(roots, (std::vector<std::string>{"/", "/tmp", "/media/usb stick", "/home"}));
}

// The table has no entry for the root, yet it comes out first, as drive 0.
TEST(mount_table, the_root_is_always_a_drive) {
    std::vector<std::string> roots =
        platform::drive_roots(platform::parse_mounts("/dev/sdb1 /data ext4 rw 0 0\n"),
                              [](const std::string&) { return true; });
    EXPECT_EQ(roots, (std::vector<std::string>{"/", "/data"}));
}

// A root matches only up to a slash or the path's end: /homework begins with /home but belongs to
// drive 0, and /home/user/diskette goes to /home, not to /home/user/disk. The result is the root's
// index in the list.
TEST(mount_table, the_drive_holding_a_path_has_the_longest_root_of_whole_names) {
    std::vector<std::string> roots = {"/", "/home", "/home/user/disk", "/media/usb stick"};
    struct case_ {
        const char* path;
        int drive;
    };
    constexpr case_ cases[] = {
        {"/", 0},
        {"/etc", 0},
        {"/home", 1},
        {"/home/user", 1},
        {"/homework", 0},
        {"/home/user/disk/x", 2},
        {"/home/user/diskette", 1},
        {"/media/usb stick/labels", 3},
    };
    for (const case_& c : cases) {
        EXPECT_EQ(platform::drive_holding(roots, c.path), c.drive) << c.path;
    }
}

// Each drive remembers its own current directory, as on DOS.
TEST(mounted_drives, each_drive_keeps_its_current_directory) {
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end, before scratch goes out of scope; otherwise later tests would start from the temporary
    // directory.
    fs::path start = fs::current_path();
    support::temp_directory scratch;
    const fs::path& root = scratch.path();
    fs::create_directories(root / "sub");
    fs::current_path(root / "sub");
    {
        platform::mounted_drives drives({"/", root.string()});
        EXPECT_EQ(drives.count(), 2);
        // Both roots hold the current directory; the longer one wins, so the start is drive 1.
        EXPECT_EQ(drives.current(), 1);
        EXPECT_EQ(drives.current_directory(), (root / "sub").string());

        EXPECT_TRUE(drives.set_current(0));
        EXPECT_EQ(drives.current(), 0);
        EXPECT_EQ(drives.current_directory(), "/");
        // The relative name is resolved from drive 0's own directory, giving /tmp, which is still
        // set after the visit to drive 1.
        EXPECT_TRUE(drives.set_current_directory("tmp"));

        EXPECT_TRUE(drives.set_current(1));
        EXPECT_EQ(drives.current_directory(), (root / "sub").string());
        EXPECT_TRUE(drives.set_current(0));
        EXPECT_EQ(drives.current_directory(), "/tmp");

        // With two drives the valid numbers are 0 and 1. A refused drive or directory leaves the
        // current one as it was.
        EXPECT_FALSE(drives.set_current(2));
        EXPECT_FALSE(drives.set_current_directory((root / "missing").string()));
        EXPECT_EQ(drives.current_directory(), "/tmp");
    }
    fs::current_path(start);
}

// Mounts differ between machines, so only relations that do not depend on them are checked.
TEST(mounted_drives, the_real_mount_table_gives_a_drive_for_the_current_directory) {
    platform::mounted_drives drives;
    ASSERT_GE(drives.count(), 1);
    EXPECT_LT(drives.current(), drives.count());
    EXPECT_EQ(drives.current_directory(), fs::current_path().string());
}

}  // namespace
