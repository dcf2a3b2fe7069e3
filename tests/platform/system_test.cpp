/*
 * Exercises the system services: arithmetic, clock, random numbers, date texts, folders, child
 * processes, failure reports and notices. Much of what they use belongs to the whole process, such
 * as the clock source, the working folder, environment variables, the read limit and the error
 * sink. A test that replaces one of these therefore puts it back before it ends, or later tests
 * would run with it. Child programs are real ones found on PATH, and files live in temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/os/system.h"
#include "io_fixture.h"

namespace eg {
namespace {

using test::ScopedEnv;
using test::TempDir;
using test::WriteRaw;

TEST(Counters, SaturatingAddHoldsAtTheEndsOfInt) {
    // Both ends are reached from either argument. INT_MAX + INT_MIN is exactly -1 and must not be
    // clamped, as opposite signs cannot overflow.
    struct Case {
        int a, b, sum;
    } cases[] = {{117, INT_MAX, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MAX, 65, INT_MAX}, {INT_MIN, -1, INT_MIN},
                 {INT_MAX, INT_MIN, -1},  {40, -50, -10},         {INT_MAX - 1, 1, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(System, ClockCanBeDrivenByTests) {
    int a = Millisecs();
    EXPECT_GE(a, 0);
    EXPECT_GE(Millisecs(), a);
    int fake = 1000;
    // The source reads fake by reference, so it must be removed before fake goes out of scope. An
    // empty source brings the real clock back.
    SetMillisecsSource([&] { return fake; });
    EXPECT_EQ(Millisecs(), 1000);
    fake += 16;
    EXPECT_EQ(Millisecs(), 1016);
    SetMillisecsSource({});
    EXPECT_GE(Millisecs(), a);
    EXPECT_LT(Millisecs(), 1000000);  // counts from process start
}

TEST(System, RandomNumbersAreSeedableAndKeepTheirBounds) {
    SeedRnd(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Rand(0, 1000));
    SeedRnd(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Rand(0, 1000), first[i]);

    struct Case { int a, b; };
    // Both bounds are included and may come in either order. With at most 5 possible values, 500
    // draws all but surely hit each one, so the set's size can be compared exactly: -3 to -1 gives
    // 3.
    for (Case c : {Case{0, 4}, Case{4, 0}, Case{-3, -1}, Case{7, 7}}) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) seen.insert(Rand(c.a, c.b));
        int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        EXPECT_EQ(*seen.begin(), lo);
        EXPECT_EQ(*seen.rbegin(), hi);
        EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1);
    }
    EXPECT_GE(Rand(3), 1);
    // This range has 4294967296 values, one more than a 32-bit unsigned count can hold.
    EXPECT_LE(Rand(INT32_MIN, INT32_MAX), INT32_MAX);  // the full range does not overflow

    // Unlike Rand, the upper bound is left out: 5.0 and 2.0 give values from 2.0 up to but not
    // including 5.0.
    for (auto [a, b] : {std::pair{0.0, 1.0}, std::pair{5.0, 2.0}, std::pair{-1.0, -0.5}}) {
        for (int i = 0; i < 1000; ++i) {
            double r = Rnd(a, b);
            EXPECT_GE(r, std::min(a, b));
            EXPECT_LT(r, std::max(a, b));
        }
    }
    double r = Rnd();
    EXPECT_TRUE(r >= 0.0 && r < 1.0);
    // Equal bounds leave no room below the upper one, so the bound itself comes back.
    EXPECT_EQ(Rnd(3.0, 3.0), 3.0);
}

TEST(System, TrigonometryInDegrees) {
    struct Case { double deg, sin, cos; };
    // Pi has no exact double, so results such as the sine of 180 degrees are compared with a
    // tolerance.
    for (Case c : {Case{0, 0, 1}, Case{90, 1, 0}, Case{180, 0, -1}, Case{-90, -1, 0}, Case{30, 0.5, std::sqrt(3.0) / 2}}) {
        EXPECT_NEAR(Sin(c.deg), c.sin, 1e-12) << c.deg;
        EXPECT_NEAR(Cos(c.deg), c.cos, 1e-12) << c.deg;
    }
    EXPECT_NEAR(ATan2(1, 0), 90, 1e-12);
    // Y comes first. The signs of both arguments pick the quadrant; the quotient alone, 1, would
    // give 45.
    EXPECT_NEAR(ATan2(-1, -1), -135, 1e-12);
    EXPECT_NEAR(ATan(1), 45, 1e-12);
    EXPECT_NEAR(Pow(2, 10), 1024, 0);
    EXPECT_NEAR(Sqr(81), 9, 0);
}

TEST(System, DateAndTimeTexts) {
    EXPECT_TRUE(std::regex_match(CurrentDate(), std::regex(R"(\d\d (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4})")))
        << CurrentDate();
    EXPECT_TRUE(std::regex_match(CurrentTime(), std::regex(R"(\d\d:\d\d:\d\d)"))) << CurrentTime();
}

TEST(System, ProgramAndUserFolders) {
    EXPECT_EQ(StripDir(AppFile()), "platform_tests");
    EXPECT_EQ(AppDir(), ExtractDir(AppFile()));
    std::string here = CurrentDir();
    EnterAppDir();
    // Compared as real paths, since the same folder may be reached through a symbolic link.
    EXPECT_EQ(RealPath(CurrentDir()), RealPath(AppDir()));
    ChangeDir(here);

    TempDir t;
    {
        // The slash at the end of HOME must not show up in the result.
        ScopedEnv home("HOME", t.path + "/");
        EXPECT_EQ(HomeDir(), t.path);
        ScopedEnv xdg("XDG_CONFIG_HOME", t / "conf/deep");
        EXPECT_EQ(UserConfigDir(), t / "conf/deep");
        EXPECT_EQ(FileType(t / "conf/deep"), FILETYPE_DIR);  // made with its parents
        // An empty or relative XDG_CONFIG_HOME counts as unset, so the folder falls back to
        // .config under HOME.
        ScopedEnv empty("XDG_CONFIG_HOME", "");
        EXPECT_EQ(UserConfigDir(), t / ".config");
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/dir");
        EXPECT_EQ(UserConfigDir(), t / ".config");
    }
}

TEST(System, ChildProcessesGetTheirArgumentsAsGiven) {
    EXPECT_EQ(RunProcess("sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(RunProcess("true", {}), 0);
    // A program that cannot be started gives -1, apart from the exit codes 0 to 255.
    EXPECT_EQ(RunProcess("no-such-program-here", {}), -1);

    // A stand-in opener on PATH records what it was handed.
    TempDir t;
    std::string out = t / "args.txt";
    // Each argument gets its own bracketed line, so an address split at its spaces or run through
    // a shell would show.
    WriteRaw(t / "bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > " + out + "\n");
    ASSERT_EQ(RunProcess("chmod", {"+x", t / "bin/xdg-open"}), 0);
    ScopedEnv path("PATH", t / "bin" + ":" + std::string(std::getenv("PATH")));
    for (const char* refused : {"ftp://example.org/", "file:///etc/passwd", "javascript:alert(1)", "-x"})
        EXPECT_FALSE(OpenURL(refused)) << refused;
    const std::string url = "https://example.org/a b?x=1;rm -rf /";
    ASSERT_TRUE(OpenURL(url));
    // The opener runs beside the test; only one that never ran reaches the bound.
    for (int i = 0; i < 6000 && FileSize(out) <= 0; ++i) RunProcess("sleep", {"0.01"});
    EXPECT_EQ(test::ReadRaw(out), "[" + url + "]\n");
}

// A program the services run may change a folder whose listing the file layer holds, even within
// the folder's change time as it was read: the listings are forgotten once it has run.
TEST(System, WhatAProgramRunChangedIsSeenAtOnce) {
    TempDir t;
    WriteRaw(t / "d/old.txt", "x");
    // An hour-old change time makes the listing look settled, so the file layer has no reason of
    // its own to read it again.
    const auto long_ago = std::filesystem::last_write_time(t / "d") - std::chrono::hours(1);
    std::filesystem::last_write_time(t / "d", long_ago);
    ASSERT_EQ(FileType(t / "D/OLD.TXT"), FILETYPE_FILE);  // the listing of d is read, long after its change
    // The script saves the folder's time on a side file, adds new.txt and puts the time back. The
    // change time thus gives nothing away, and only dropping the listings lets the new file be
    // found. The second "sh" fills $0, so the folder is $1.
    ASSERT_EQ(RunProcess("sh", {"-c", "touch -r \"$1\" \"$1.when\" && touch \"$1/new.txt\" && touch -r \"$1.when\" \"$1\"",
                                "sh", t / "d"}),
              0);
    EXPECT_EQ(FileType(t / "D/NEW.TXT"), FILETYPE_FILE);
}

TEST(System, FailureLinesGoToStandardErrorUnlessTurnedOffAndReportsStillReachTheirTakers) {
    // A resource error and a read refused for its size, with the lines on and off, with and without
    // a sink: what standard error shows, what the sink took, and what FileFailure answers.
    static std::vector<std::string> taken;
    struct Case {
        bool lines;
        ResourceErrorSink sink;
    };
    const ResourceErrorSink keep = [](const std::string& m) { taken.push_back(m); };
    const Case cases[] = {{true, nullptr}, {true, keep}, {false, keep}, {false, nullptr}};
    TempDir t;
    const std::string big = t / "big.bin";
    WriteRaw(big, std::string(64, 'x'));
    const int64_t limit = FileReadLimit();
    SetFileReadLimit(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lines " << c.lines << ", sink " << (c.sink != nullptr));
        taken.clear();
        SetFailureLinesOnStderr(c.lines);
        SetResourceErrorSink(c.sink);
        testing::internal::CaptureStderr();
        ResourceError("cannot open zip archive 'a.zip'");
        EXPECT_FALSE(LoadBytes(big));
        // The refused read reaches standard error and FileFailure but not the sink, which takes
        // only the resource error. Turning the lines off silences standard error alone.
        const std::string refused = "cannot read '" + big + "': larger than the limit of 16 bytes";
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  c.lines ? "ERROR: cannot open zip archive 'a.zip'\nERROR: " + refused + "\n" : "");
        EXPECT_EQ(taken, c.sink ? std::vector<std::string>{"cannot open zip archive 'a.zip'"} : std::vector<std::string>{});
        EXPECT_EQ(FileFailure(big), refused);
    }
    // These settings are global, so they go back to what other tests expect.
    SetFileReadLimit(limit);
    SetFailureLinesOnStderr(true);
    SetResourceErrorSink(nullptr);
}

TEST(System, NoticesAndDialogsStayQuietWithoutADisplay) {
    testing::internal::CaptureStderr();
    Notify("Something to say", true);
    // Without a display the notice's text goes to standard error, with no prefix even when
    // serious.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Something to say\n");
    EXPECT_EQ(RequestFile("Save", "Text:txt", true, "a.txt"), "");
    DebugStop();  // no debugger attached: nothing happens
    testing::internal::CaptureStdout();
    PrintLine("out line");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out line\n");
}

}  // namespace
}  // namespace eg
