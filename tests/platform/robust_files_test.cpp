// Saves that fail leave the old file as it was; whole-file reads refuse what is larger than the
// read limit, whatever kind of file gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io_fixture.h"
#include "platform/files/files.h"
#include "platform/files/files_internal.h"
#include "platform/os/system.h"

namespace eg {
namespace {

using platform_internal::FailSavesAt;
using platform_internal::SaveStep;
using test::ReadRaw;
using test::TempDir;
using test::WriteRaw;

// Longer than the 4096 bytes a full disk takes before refusing.
std::string Content(char fill) { return std::string(10000, fill) + "end"; }

class FailingSaves : public testing::Test {
protected:
    void TearDown() override { FailSavesAt(SaveStep::None); }
};

TEST_F(FailingSaves, LeaveTheOldFileAsItWasAndNoTemporaryFileBehind) {
    struct Case {
        SaveStep step;
        const char* name;
    } cases[] = {
        {SaveStep::Create, "no temporary file"},
        {SaveStep::Write, "disk full while writing"},
        {SaveStep::Sync, "flush to disk fails"},
        {SaveStep::Rename, "rename fails"},
    };
    for (const Case& c : cases) {
        TempDir t;
        const std::string old = Content('o'), target = t / "log.txt";
        WriteRaw(target, old);
        FlushPathCache();
        FailSavesAt(c.step);
        EXPECT_FALSE(SaveText(Content('n'), target)) << c.name;
        EXPECT_FALSE(SaveText(Content('n'), t / "fresh.txt")) << c.name;
        FailSavesAt(SaveStep::None);
        EXPECT_EQ(ReadRaw(target), old) << c.name;
        EXPECT_EQ(ReadDir(t.path), std::vector<std::string>{"log.txt"}) << c.name;
        std::string why = FileFailure(target);
        EXPECT_NE(why.find(target), std::string::npos) << c.name << ": " << why;
        // The same save goes through once the disk is well again, and the failure is forgotten.
        EXPECT_TRUE(SaveText(Content('n'), target)) << c.name;
        EXPECT_EQ(ReadRaw(target), Content('n')) << c.name;
        EXPECT_EQ(FileFailure(target), "");
    }
}

TEST_F(FailingSaves, KeepPermissionsAndWriteThroughLinks) {
    namespace fs = std::filesystem;
    TempDir t;
    WriteRaw(t / "real.txt", "old");
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(t / "real.txt", perms);
    fs::create_symlink("real.txt", t / "link.txt");
    FlushPathCache();
    ASSERT_TRUE(SaveBytes("new", t / "link.txt"));
    EXPECT_EQ(ReadRaw(t / "real.txt"), "new");
    EXPECT_TRUE(fs::is_symlink(t / "link.txt")) << "the link was replaced by a file";
    EXPECT_EQ(fs::status(t / "real.txt").permissions(), perms);
    EXPECT_EQ(ReadDir(t.path), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// A small file system whose inodes are used up (made only where mounting is allowed: as root on
// a machine that lets the tests mount).
class NoInodes : public testing::Test {
protected:
    void SetUp() override {
        if (RunProcess("mount", {"-t", "tmpfs", "-o", "size=1m,nr_inodes=8", "eg-test", t.path}) != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here; the injected failures cover the save";
        mounted = true;
        FlushPathCache();
    }
    void TearDown() override {
        if (mounted) RunProcess("umount", {t.path});
    }
    TempDir t;
    bool mounted = false;
};

TEST_F(NoInodes, SaveLeavesTheOldFileAsItWas) {
    const std::string target = t / "ExtractLog.txt", old = Content('o');
    ASSERT_TRUE(SaveText(old, target));
    int fillers = 0;
    while (SaveBytes("x", t / ("filler" + std::to_string(fillers)))) ASSERT_LT(++fillers, 100);
    EXPECT_FALSE(SaveText(Content('n'), target));
    EXPECT_EQ(ReadRaw(target), old);
    EXPECT_NE(FileFailure(target).find(target), std::string::npos);
    for (const std::string& name : ReadDir(t.path)) EXPECT_EQ(name.find(".tmp~"), std::string::npos) << name;
}

class ReadLimit : public testing::Test {
protected:
    void TearDown() override { SetFileReadLimit(int64_t(64) << 20); }
};

TEST_F(ReadLimit, FilesDevicesAndPipesAboveTheLimitAreRefused) {
    EXPECT_EQ(FileReadLimit(), int64_t(64) << 20);
    SetFileReadLimit(0);  // ignored
    EXPECT_EQ(FileReadLimit(), int64_t(64) << 20);

    TempDir t;
    SetFileReadLimit(1000);
    WriteRaw(t / "fits.txt", std::string(1000, 'a'));
    WriteRaw(t / "over.txt", std::string(1001, 'a'));
    FlushPathCache();
    auto fits = LoadBytes(t / "fits.txt");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->size(), 1000u);
    EXPECT_EQ(FileFailure(t / "fits.txt"), "");

    for (const std::string& path : {t / "over.txt", std::string("/dev/zero")}) {
        EXPECT_FALSE(LoadBytes(path)) << path;
        EXPECT_FALSE(LoadText(path)) << path;
        std::string why = FileFailure(path);
        EXPECT_NE(why.find("'" + path + "'"), std::string::npos) << why;
        EXPECT_NE(why.find("1000 bytes"), std::string::npos) << why;
    }
    // A missing file is no such failure.
    EXPECT_FALSE(LoadBytes(t / "none.txt"));
    EXPECT_EQ(FileFailure(t / "none.txt"), "");

    // A pipe that nobody writes to reads as empty rather than waiting for a writer.
    ASSERT_EQ(RunProcess("mkfifo", {t / "pipe"}), 0);
    FlushPathCache();
    auto pipe = LoadBytes(t / "pipe");
    ASSERT_TRUE(pipe);
    EXPECT_EQ(*pipe, "");
}

}  // namespace
}  // namespace eg
