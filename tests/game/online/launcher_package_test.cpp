// "launcher.dat" and the launcher's package: every loader error, the number rules, the icons and
// banners it yields, the package folders and when the launcher runs at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/online/launcher_fixture.h"
#include "engine/base/base_state.h"
#include "game/online/online_state.h"

namespace {

using launchertest::Dat;
using launchertest::FakeImage;
using launchertest::Icon;
using launchertest::Join;
using launchertest::LauncherTest;

// The counts give the lines that belong to a block: three for an icon (APPID, URL, GFX), four for
// a banner, which adds SHOWIFBUY, and three for an alternative banner.
const std::vector<std::string> kCounts = {"VERSION|2", "ICONVARS|3", "BANERVARS|4", "ALTBANERVARS|3"};

// The description comes in as text and the pictures through FakeImage, so these tests need no
// package on disk.
int Read(eg::TLauncher& l, const std::string& text) { return eg::ReadLauncherDescription(l, text, "pkg/", FakeImage); }

// A failure has to undo what was read before it. The icon and banner rows read VERSION|2 from
// kCounts first and must still end with version 0, so a broken package never reports a usable
// version.
TEST(LauncherDat, EachFailureGivesItsErrorAndACorruptedVersionZero) {
    struct Case {
        const char* what;
        std::string text;
        int error;
    };
    const std::vector<std::string> banner = {"<BANER>", "APPID|x", "URL|u", "GFX|b.png", "SHOWIFBUY|0"};
    // The rows follow the error numbers. HEADERVARS counts its own line: with 4 the reader wants
    // three more lines, finds one and gives 5, while with 1 it reads none and later misses
    // VERSION, which gives 10. The huge count must stop at the end of the text. ICONVARS|0 is a
    // valid number, but the block then has no lines and so no picture, hence 12. Picture names
    // that leave the package or enter a subfolder end in the same error as a missing picture.
    const std::vector<Case> cases = {
        {"no header marker", "<HEADR>\nHEADERVARS|2\nVERSION|1\n", 2},
        {"an empty file", "", 2},
        {"line 2 in three parts", "<HEADER>\nHEADERVARS|2|3\nVERSION|1\n", 3},
        {"line 2 without a bar", "<HEADER>\nHEADERVARS 2\n", 3},
        {"another key on line 2", "<HEADER>\nHEADERS|2\nVERSION|1\n", 4},
        {"a count of 0", "<HEADER>\nHEADERVARS|0\nVERSION|1\n", 4},
        {"a count without digits", "<HEADER>\nHEADERVARS|many\nVERSION|1\n", 4},
        {"a header line without a bar", "<HEADER>\nHEADERVARS|2\nVERSION 1\n", 5},
        {"fewer header lines than counted", "<HEADER>\nHEADERVARS|4\nVERSION|1\n", 5},
        {"a huge count", "<HEADER>\nHEADERVARS|2000000000\nVERSION|1\n", 5},
        {"ICONVARS not a number", Dat({"VERSION|1", "ICONVARS|three"}, {}), 6},
        {"BANERVARS not a number", Dat({"VERSION|1", "BANERVARS|"}, {}), 7},
        {"ALTBANERVARS not a number", Dat({"VERSION|1", "ALTBANERVARS|x3"}, {}), 8},
        {"VERSION not a number", Dat({"VERSION|abc"}, {}), 9},
        {"a count of 1 reads no header", "<HEADER>\nHEADERVARS|1\nVERSION|5\n", 10},
        {"no VERSION", Dat({"ICONVARS|3"}, {}), 10},
        {"VERSION -1", Dat({"VERSION|-1"}, {}), 10},
        {"an icon line in three parts", Dat(kCounts, {"<ICON>", "APPID|a", "URL|a|b", "GFX|i.png"}), 11},
        {"a file ending inside an icon", Dat(kCounts, {"<ICON>", "APPID|a"}), 11},
        {"an icon without its picture", Dat(kCounts, {"<ICON>", "APPID|a", "URL|u", "GFX|missing.jpg"}), 12},
        {"an icon count of 0", Dat({"VERSION|1", "ICONVARS|0"}, {"<ICON>"}), 12},
        {"an icon picture outside the package", Dat(kCounts, Icon("a", "../outside.png")), 12},
        {"an icon picture in a subfolder", Dat(kCounts, Icon("a", "sub/icon.png")), 12},
        {"a banner line without a bar", Dat(kCounts, {"<BANER>", "APPID|x", "URL u", "GFX|b.png", "SHOWIFBUY|0"}), 13},
        {"SHOWIFBUY not a number", Dat(kCounts, {"<BANER>", "APPID|x", "URL|u", "GFX|b.png", "SHOWIFBUY|yes"}), 14},
        {"a banner without its picture", Dat(kCounts, {"<BANER>", "APPID|x", "URL|u", "GFX|b.bmp", "SHOWIFBUY|0"}), 15},
        {"an alternative banner line in three parts",
         Dat(kCounts, {"<BANER>", "APPID|copperFenCards3", "URL|u", "GFX|b.png", "SHOWIFBUY|0", "<ALTBANER>",
                       "APPID|y", "URL|u|v", "GFX|c.png"}),
         16},
        {"an alternative banner without its picture",
         Dat(kCounts, {"<BANER>", "APPID|copperFenCards3", "URL|u", "GFX|b.png", "SHOWIFBUY|0", "<ALTBANER>",
                       "APPID|y", "URL|u", "GFX|..\\c.png"}),
         17},
    };
    for (const Case& c : cases) {
        eg::TLauncher l;
        // This must equal the APPID in the last two rows. An alternative banner is read only after
        // the game's own banner with SHOWIFBUY|0, so with another id errors 16 and 17 could not
        // come up.
        l.appId = "copperFenCards3";
        EXPECT_EQ(Read(l, c.text), c.error) << c.what;
        // The expected text comes from the same function the loader's message is compared with, so
        // this checks the number behind it. The wording is pinned after the loop.
        EXPECT_EQ(l.loadError, eg::LauncherLoaderMessage(c.error)) << c.what;
        EXPECT_EQ(l.version, 0) << c.what;
        EXPECT_EQ(l.corrupted, 1) << c.what;
    }
    // These strings are compared letter for letter, and the one for error 4 is worded differently
    // from the one for 17.
    EXPECT_EQ(eg::LauncherLoaderMessage(4), "loder error4");
    EXPECT_EQ(eg::LauncherLoaderMessage(17), "loader error17");
}

// Blanks before the number are skipped and reading stops at the first character that does not fit.
// A dollar sign starts a hexadecimal number and a percent sign a binary one: $1F is 1 * 16 + 15 =
// 31, and %101 is 4 + 1 = 5. A plain "0" is a number, but "00" is refused just like text without
// digits.
TEST(LauncherDat, NumbersReadAsTheIntegerAtTheirStart) {
    struct Case {
        const char* version;
        int error;
        int read;
    };
    for (Case c : {Case{"7abc", 0, 7}, Case{"  12", 0, 12}, Case{"0", 0, 0}, Case{"$1F", 0, 31}, Case{"%101", 0, 5},
                   Case{"abc", 9, 0}, Case{"00", 9, 0}, Case{"", 9, 0}}) {
        eg::TLauncher l;
        EXPECT_EQ(Read(l, Dat({std::string("VERSION|") + c.version}, {})), c.error) << c.version;
        EXPECT_EQ(l.version, c.read) << c.version;
    }
    // A key given twice takes its last value; keys of other names are skipped.
    eg::TLauncher l;
    // COLOUR still takes up one of the counted header lines, though its value is ignored.
    EXPECT_EQ(Read(l, Dat({"VERSION|4", "COLOUR|blue", "VERSION|6"}, {})), 0);
    EXPECT_EQ(l.version, 6);
    EXPECT_EQ(l.corrupted, 0);
}

TEST(LauncherDat, IconsBannersAndTheGamesOwnEntries) {
    eg::TLauncher l;
    l.appId = "me";
    // Size and space together set the step from one icon to the next: 100 + 50 = 150. iconsX goes
    // in as the middle of the row and is moved by the read.
    l.iconsSize = 100;
    l.iconsSpace = 50;
    l.iconsX = 512;
    // The order of the blocks matters. The early alternative comes before any banner of the game
    // itself, so it is skipped like the loose line. The banner of "other" is taken first, then the
    // game's own one with SHOWIFBUY|0 asks for an alternative, and the alternative that follows is
    // what remains.
    const std::string text =
        Dat(kCounts, Join({Icon("a"), Icon("me"), Icon("b"), {"loose line", "<ALTBANER>", "APPID|early"},
                           {"<ICON>", "APPID|c", "URL|$UTMSOURCE$/$UTMSOURCE$", "GFX|c.png"},
                           {"<BANER>", "APPID|other", "URL|x?$UTMSOURCE$", "GFX|b1.png", "SHOWIFBUY|0"},
                           {"<BANER>", "APPID|me", "URL|mine", "GFX|b2.png", "SHOWIFBUY|0"},
                           {"<ALTBANER>", "APPID|alt", "URL|alt-url", "GFX|b3.png"}}));
    ASSERT_EQ(Read(l, text), 0) << l.loadError;
    std::vector<std::string> ids;
    std::vector<int> nrs;
    // The comma joins both calls into one statement, so the unbraced loop runs the two together
    // and the lists stay in step.
    for (auto& icon : l.icons) ids.push_back(icon->appId), nrs.push_back(icon->nr);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"})) << "the game's own icon is left out";
    EXPECT_EQ(nrs, (std::vector<int>{0, 1, 2})) << "the icons after it follow without a gap";
    // Both markers in the address are replaced by appId, not just the first.
    EXPECT_EQ(l.icons.Last()->url, "me/me");
    EXPECT_EQ(l.icons.First()->gfx->handleX, 50) << "an icon hangs from the middle of its top edge";
    EXPECT_EQ(l.icons.First()->gfx->handleY, 0);
    // Asserted, since the checks below go through the pointer.
    ASSERT_TRUE(l.baner);
    EXPECT_EQ(l.baner->appId, "alt") << "the game's own banner asks for the alternative";
    EXPECT_EQ(l.baner->x, 512);
    EXPECT_EQ(l.baner->y, 670);
    // Three icons have two steps of 150 between them. Half of that is 150, and 512 + 150 = 662.
    EXPECT_EQ(l.iconsX, 662) << "three icons are centred on 512";

    // Bought: the game's own banner itself, and later alternatives are skipped.
    eg::TLauncher bought;
    bought.appId = "me";
    ASSERT_EQ(Read(bought, Dat(kCounts, {"<BANER>", "APPID|me", "URL|mine", "GFX|b2.png", "SHOWIFBUY|1", "<ALTBANER>",
                                         "APPID|alt", "URL|alt-url", "GFX|b3.png"})),
              0);
    ASSERT_TRUE(bought.baner);
    // The alternative's address would be "alt-url", so "mine" shows that the game's own banner was
    // kept.
    EXPECT_EQ(bought.baner->url, "mine");

    // Two banners of other games: the later; a banner address stays as written.
    eg::TLauncher two;
    ASSERT_EQ(Read(two, Dat(kCounts, {"<BANER>", "APPID|p", "URL|first", "GFX|b.png", "SHOWIFBUY|0", "<BANER>",
                                      "APPID|q", "URL|x?$UTMSOURCE$", "GFX|b.png", "SHOWIFBUY|0"})),
              0);
    EXPECT_EQ(two.baner->url, "x?$UTMSOURCE$");

    // Without ICONVARS every icon block is loose lines: an empty row, no error.
    eg::TLauncher none;
    none.iconsX = 512;
    // Leaving ICONVARS out is not the same as setting it to 0, which fails with error 12 in the
    // table above.
    ASSERT_EQ(Read(none, Dat({"VERSION|1"}, Icon("a"))), 0);
    EXPECT_TRUE(none.icons.IsEmpty());
    // With no icons there is nothing to centre, so the middle stays where it was set.
    EXPECT_EQ(none.iconsX, 512);
}

TEST_F(LauncherTest, TheShippedPackageReadsWithoutError) {
    eg::TLauncher& l = Init();
    EXPECT_EQ(l.corrupted, 0) << l.loadError;
    EXPECT_EQ(l.version, 1);
    EXPECT_EQ(l.icons.Count(), 4);
    ASSERT_TRUE(l.baner);
    EXPECT_TRUE(l.baner->gfx);
    for (auto& icon : l.icons) {
        EXPECT_TRUE(icon->gfx) << icon->appId;
        EXPECT_NE(icon->url.find("utm_source=copperFenCards3"), std::string::npos) << icon->url;
    }
    // Plain pointers are enough for the loop, as the launcher keeps owning its buttons.
    for (auto* b : {l.bLeft.get(), l.bRight.get(), l.bPlay.get(), l.bBack.get()}) EXPECT_TRUE(b->gfx);
    EXPECT_TRUE(l.background);
    EXPECT_TRUE(l.moreGames);
    // The slide buttons sit outside the row: right edge at 132, left edge at 892.
    EXPECT_EQ(l.bLeft->x + l.bLeft->gfx->width / 2, 132);
    // A button's x is the middle of its picture, so half the width is taken off to get its edge.
    // Checking edges keeps the test independent of how wide the pictures are. The two edges lie
    // evenly about the centre: (132 + 892) / 2 = 512.
    EXPECT_EQ(l.bRight->x - l.bRight->gfx->width / 2, 892);
    EXPECT_EQ(l.bPlay->x, 512);
    EXPECT_EQ(l.bPlay->y, 548);
    EXPECT_EQ(l.loading, 0);
}

TEST_F(LauncherTest, ThreeIconsAreCentredOn512) {
    WriteIcons(3);
    eg::TLauncher& l = Init();
    ASSERT_EQ(l.corrupted, 0) << l.loadError;
    EXPECT_EQ(l.iconsX, 662);
    std::vector<float> xs;
    for (auto& icon : l.icons) {
        // No frame of the screen runs here, so the test has the positions worked out itself.
        l.UpdateIconPosition(icon);
        xs.push_back(icon->x);
        EXPECT_EQ(icon->y, 90);
    }
    // The centres are 150 apart with the middle one on 512, and the last equals iconsX. They are
    // whole numbers, which a float holds exactly, so comparing for equality is sound.
    EXPECT_EQ(xs, (std::vector<float>{362, 512, 662}));
}

TEST_F(LauncherTest, TheUsersPackageIsMadeOnceFromTheShippedOne) {
    // First run: made and filled, then read.
    eg::TLauncher& first = Init();
    EXPECT_EQ(eg::FileType(user + "launcher/package/launcher.dat"), eg::FILETYPE_FILE);
    EXPECT_EQ(eg::FileType(user + "launcher/package/prismBayBanner.png"), eg::FILETYPE_FILE);
    EXPECT_EQ(first.corrupted, 0);

    // A folder that exists is never refilled, even when empty.
    std::filesystem::remove_all(user + "launcher/package");
    // The folder itself is what marks the package as already made, so an empty one has to be left
    // empty.
    eg::CreateDir(user + "launcher/package");
    eg::TLauncher& empty = Init();
    // Error 1 is missing from the table of texts above because it stands for a launcher.dat that
    // is not there to be read.
    EXPECT_EQ(empty.loadError, "loader error1");
    EXPECT_EQ(empty.corrupted, 1);
    EXPECT_EQ(empty.version, 0);
    EXPECT_TRUE(eg::ReadDir(user + "launcher/package").empty());
}

TEST_F(LauncherTest, LocalMarkerReadsTheShippedPackage) {
    egtest::TempDir data("launcher-data");
    const std::string bdir = data.Str() + "/";
    // The marker is written into the data folder, so the test works on a copy and leaves the real
    // one as it is.
    std::filesystem::copy("DataFolder/Branding", bdir + "Branding", std::filesystem::copy_options::recursive);
    eg::baseState.BDir = bdir;
    eg::SaveText("", bdir + "localLauncher.txt");
    // The user's package differs in both things checked below: version 9 against 1, and no icons
    // against 4.
    WritePackage(Dat({"VERSION|9"}, {}));
    eg::TLauncher& l = Init();
    EXPECT_EQ(l.corrupted, 0) << l.loadError;
    EXPECT_EQ(l.version, 1) << "the shipped package, not the user's version 9";
    EXPECT_EQ(l.icons.Count(), 4);
}

TEST_F(LauncherTest, TheLauncherRunsOnlyWithItsFolderAndWithoutTheOffMarker) {
    struct Case {
        const char* what;
        bool folder, offMarker;
        int available;
    };
    // An available launcher is reported as the file type of its folder, FILETYPE_DIR, and not as a
    // plain 1.
    for (Case c : {Case{"folder", true, false, eg::FILETYPE_DIR}, Case{"no folder", false, false, 0},
                   Case{"folder and NoLauncher.txt", true, true, 0}}) {
        egtest::TempDir data("launcher-data"), work("launcher-work");
        const std::string bdir = data.Str() + "/";
        if (c.folder)
            std::filesystem::copy("DataFolder/Branding", bdir + "Branding", std::filesystem::copy_options::recursive);
        // The off marker goes into the working folder, while the launcher's folder is looked for
        // under BDir. The two are kept apart here so that neither can stand in for the other.
        if (c.offMarker) eg::SaveText("", work.Str("NoLauncher.txt"));
        // The working folder belongs to the whole process. It is put back right after the start-up
        // call, before the checks and before the temporary folder goes away.
        const std::string here = eg::CurrentDir();
        eg::baseState.BDir = bdir;
        eg::baseState.AppFolder = user;
        // Cleared first, so that a launcher found afterwards can only have been made by the
        // start-up call in this round.
        eg::onlineState.launcher.reset();
        eg::ChangeDir(work.Str());
        eg::InitLauncherAtStart("copperFenCards3", "http://127.0.0.1:1/launcher/launcher.php");
        eg::ChangeDir(here);
        EXPECT_EQ(eg::onlineState.isLauncherAvailable, c.available) << c.what;
        EXPECT_EQ(eg::onlineState.launcher != nullptr, c.available != 0) << c.what;
        if (eg::onlineState.launcher) {
            EXPECT_EQ(eg::onlineState.launcher->corrupted, 0) << c.what << ": " << eg::onlineState.launcher->loadError;
        }
        // The package made in this round is removed, so the next one begins as a first run again.
        std::filesystem::remove_all(user + "launcher");
    }
    // This flag is global too, and the last round is not relied on to leave it at 0.
    eg::onlineState.isLauncherAvailable = 0;
}

TEST_F(LauncherTest, TheBackgroundIsTheDataFoldersJpegAndElseAPng) {
    struct Case {
        const char* what;
        bool jpeg, png;
        int width;  // of the background read; 0: none
    };
    egtest::TempDir data("launcher-data");
    const std::string bdir = data.Str() + "/";
    const std::string fixed = bdir + "Branding/Launcher/";
    std::filesystem::copy("DataFolder/Branding", bdir + "Branding", std::filesystem::copy_options::recursive);
    ASSERT_EQ(eg::FileType(fixed + "background.jpg"), eg::FILETYPE_FILE) << "the build ships the JPEG";
    // The copy lies outside the Branding folder, because each round deletes the JPEG there and may
    // need it back.
    const std::string shipped = dir.Str("background.jpg");
    ASSERT_TRUE(eg::CopyFile(fixed + "background.jpg", shipped));
    // The width is read from the picture, so the test does not depend on its size. The PNG made
    // below is 40 wide, which is how the two are told apart.
    const int shippedWidth = eg::LoadPixmap(shipped)->width;
    eg::baseState.BDir = bdir;
    for (Case c : {Case{"the JPEG", true, false, shippedWidth}, Case{"the JPEG before a PNG", true, true, shippedWidth},
                   Case{"a PNG alone", false, true, 40}, Case{"neither", false, false, 0}}) {
        SCOPED_TRACE(c.what);
        // Both files go before each round, so nothing is left from the row before. Removing a file
        // that does not exist is no error.
        std::filesystem::remove(fixed + "background.jpg");
        std::filesystem::remove(fixed + "background.png");
        if (c.jpeg) { ASSERT_TRUE(eg::CopyFile(shipped, fixed + "background.jpg")); }
        if (c.png) { ASSERT_TRUE(eg::SavePixmapPNG(*eg::CreatePixmap(40, 30), fixed + "background.png")); }
        eg::TLauncher& l = Init();
        EXPECT_EQ(l.corrupted, 0) << "the fixed pictures are no part of the package";
        // A width of 0 stands for no background. Then the pointer must be null, and the rest of
        // the round is skipped.
        ASSERT_EQ(l.background != nullptr, c.width != 0);
        if (!l.background) continue;
        EXPECT_EQ(l.background->width, c.width);
        // The same 171 is expected of the PNG that is 40 wide, so the handle is a fixed value and
        // does not follow from the picture's width.
        EXPECT_EQ(l.background->handleX, 171);
        EXPECT_EQ(l.background->handleY, 0);
        EXPECT_EQ(l.background->flags & eg::MASKEDIMAGE, 0) << "not masked";
    }
}

TEST_F(LauncherTest, ThePackageAddressIsTheServerSettingWithTheLauncherPath) {
    EXPECT_EQ(eg::LauncherPackageAddress(), "http://127.0.0.1:8740/launcher/launcher.php");
}

}  // namespace
