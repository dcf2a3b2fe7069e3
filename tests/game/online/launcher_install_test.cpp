// The package update's local half: the server's reply and when it asks for a download, and the
// unpacking of an archive into a folder beside the package, checked before it is swapped in.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/online/launcher_update.h"
#include "game/online/online_state.h"
#include "platform/files/files.h"
#include "tests/game/online/launcher_fixture.h"
#include "tests/game/online/launcher_zip.h"

namespace {

using launchertest::LauncherTest;
using launchertest::WriteZip;
using launchertest::ZipMember;

// Each body goes through ParseLauncherReply and the table pins the format: parts split at the bar,
// a tag that must match in case, and at least three parts. The number may follow blanks and be
// followed by text, so "6beta" reads as 6, but "v3" makes the whole reply invalid. Parts after the
// third are dropped, and the address keeps a trailing line break.
TEST(LauncherReply, ItsFormDecidesWhatIsOffered) {
    struct Case {
        const char* what;
        std::string body;
        bool valid;
        int version;
        std::string url;
    };
    const std::vector<Case> cases = {
        {"the plain form", "VelmoraLauncherPackage|3|http://h/p.zip", true, 3, "http://h/p.zip"},
        {"parts after the third", "VelmoraLauncherPackage|4|http://h/p.zip|extra|more", true, 4, "http://h/p.zip"},
        {"blanks before the number", "VelmoraLauncherPackage|  \t5|u", true, 5, "u"},
        {"a number then text", "VelmoraLauncherPackage|6beta|u", true, 6, "u"},
        {"a line break after the address", "VelmoraLauncherPackage|3|http://h/p.zip\n", true, 3, "http://h/p.zip\n"},
        {"a letter first", "VelmoraLauncherPackage|v3|u", false, 0, ""},
        {"the tag in other case", "velmoralauncherpackage|3|u", false, 0, ""},
        {"two parts", "VelmoraLauncherPackage|3", false, 0, ""},
        {"an error page", "<html><body>404 Not Found</body></html>", false, 0, ""},
        {"not UTF-8", std::string("VelmoraLauncherPackage|3|http://h/\xff.zip"), false, 0, ""},
        {"empty", "", false, 0, ""},
    };
    for (const Case& c : cases) {
        const eg::LauncherOffer offer = eg::ParseLauncherReply(c.body);
        EXPECT_EQ(offer.valid, c.valid) << c.what;
        // For a refused reply the 0 and "" in the table are fillers, so version and address go
        // uncompared.
        if (!c.valid) continue;
        EXPECT_EQ(offer.version, c.version) << c.what;
        EXPECT_EQ(offer.archiveUrl, c.url) << c.what;
    }
}

TEST(LauncherReply, OnlyWebAddressesAreFetched) {
    for (const char* url : {"http://a/p.zip", "https://a/p.zip", "HTTPS://A/P.ZIP"}) EXPECT_TRUE(eg::IsWebAddress(url)) << url;
    for (const char* url : {"file:///etc/passwd", "ftp://a/p.zip", "/tmp/p.zip", "gopher://a", "", "http:/a"})
        EXPECT_FALSE(eg::IsWebAddress(url)) << url;
}

class LauncherInstall : public LauncherTest {
protected:
    // The base fixture goes first, because Init and the paths below build on the user folder it
    // sets up. The limits are saved here, before a test can lower them.
    void SetUp() override {
        LauncherTest::SetUp();
        // The installed package: the shipped one, version 1.
        Init();
        // Version 1 is what lets the tests tell the old package from the new one, which NewDat
        // marks as version 3.
        ASSERT_EQ(eg::onlineState.launcher->version, 1);
        package = user + "launcher/package";
        // Kept as raw bytes, so ExpectOldPackage can show that the file is untouched and not
        // merely still readable.
        installed = eg::LoadBytes(package + "/launcher.dat").value_or("");
        archive = package + ".zip";
        icon = eg::LoadBytes(launchertest::kShipped + "lanternLane.png").value_or("");
        savedLimits = eg::onlineState.launcherLimits;
    }
    void TearDown() override {
        // The limits live in the global online state, so a lowered one would carry over into the
        // next test.
        eg::onlineState.launcherLimits = savedLimits;
        LauncherTest::TearDown();
    }
    // HEADERVARS counts its own line, so 3 covers VERSION and ICONVARS. ICONVARS|3 likewise
    // matches the three lines below the icon marker. Passing another gfx makes a description that
    // reads well but names a picture the archive lacks.
    static std::string NewDat(const std::string& gfx = "icon.png") {
        return "<HEADER>\nHEADERVARS|3\nVERSION|3\nICONVARS|3\n<ICON>\nAPPID|new\nURL|https://games.example/new\nGFX|" +
               gfx + "\n";
    }
    // Repeats one icon block n times. The blocks share a picture, so a single icon.png in the
    // archive serves any count and the number of icons is what varies.
    static std::string Icons(int n) {
        std::vector<std::vector<std::string>> icons(static_cast<size_t>(n), launchertest::Icon("g"));
        return launchertest::Dat({"VERSION|3", "ICONVARS|3"}, launchertest::Join(icons));
    }
    // The smallest archive these tests expect to install. launcher.dat must stay first, because
    // the damage test works out a byte offset from that member's name.
    std::vector<ZipMember> Good() const { return {{"launcher.dat", NewDat()}, {"icon.png", icon}}; }
    // The installed package as it was, and nothing left beside it or outside it.
    void ExpectOldPackage(const std::string& what) {
        EXPECT_EQ(eg::LoadBytes(package + "/launcher.dat").value_or(""), installed) << what;
        // The new package is unpacked beside the old one, so a refusal must also clear away
        // whatever was already written there.
        EXPECT_EQ(eg::FileType(package + ".new"), eg::FILETYPE_NONE) << what;
        EXPECT_EQ(eg::FileType(package + ".old"), eg::FILETYPE_NONE) << what;
        // This is where "../evil.png" would land if it were followed from a folder beside the
        // package. "images/../../../evil.png" climbs one level more and would end in the user
        // folder, which the next check covers.
        EXPECT_EQ(eg::FileType(user + "launcher/evil.png"), eg::FILETYPE_NONE) << what;
        EXPECT_EQ(eg::FileType(user + "evil.png"), eg::FILETYPE_NONE) << what;
    }
    std::string package, installed, archive, icon;
    eg::LauncherLimits savedLimits;
};

TEST_F(LauncherInstall, AGoodArchiveReplacesThePackageAndIsReadAtTheNextStart) {
    // The modes are octal Unix modes. 040755 marks a directory, so the archive carries a folder
    // entry with no data, and that folder must exist after the install.
    ASSERT_TRUE(WriteZip(archive, {{"images/", "", 040755}, {"launcher.dat", NewDat()}, {"icon.png", icon}}));
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::Installed);
    EXPECT_EQ(eg::FileType(package + "/images"), eg::FILETYPE_DIR);
    // The shipped package has this picture and the archive does not. Its absence shows that the
    // folder was replaced as a whole, not written over file by file.
    EXPECT_EQ(eg::FileType(package + "/lanternLane.png"), eg::FILETYPE_NONE) << "the old package is gone";
    EXPECT_EQ(eg::FileType(package + ".new"), eg::FILETYPE_NONE);
    EXPECT_EQ(eg::FileType(package + ".old"), eg::FILETYPE_NONE);
    // Init reads the package folder again, so the version and the icon below come from the files
    // just installed.
    eg::TLauncher& next = Init();
    EXPECT_EQ(next.corrupted, 0) << next.loadError;
    EXPECT_EQ(next.version, 3);
    ASSERT_EQ(next.icons.Count(), 1);
    EXPECT_EQ(next.icons.First()->appId, "new");
}

TEST_F(LauncherInstall, EveryBadOrHostileArchiveLeavesTheOldPackage) {
    struct Case {
        const char* what;
        std::vector<ZipMember> members;
        eg::LauncherInstall result;
    };
    // Appends one member to a package that would install by itself, so the refusal can be put down
    // to that member.
    auto with = [&](ZipMember extra) {
        auto m = Good();
        m.push_back(std::move(extra));
        return m;
    };
    // The first rows are about a member's name or kind. 0120777 is the mode of a symbolic link and
    // 010644 that of a named pipe. "ICON.png" counts as a repeat of "icon.png", since the two
    // would be one file on a system that ignores case. The later rows unpack without trouble and
    // fail when the package is read, so they end in BadPackage.
    const std::vector<Case> cases = {
        {"an absolute name", with({"/tmp/evil.png", "x"}), eg::LauncherInstall::HostileMember},
        {"a parent folder", with({"../evil.png", "x"}), eg::LauncherInstall::HostileMember},
        {"a parent folder inside", with({"images/../../../evil.png", "x"}), eg::LauncherInstall::HostileMember},
        {"a backslash", with({"..\\evil.png", "x"}), eg::LauncherInstall::HostileMember},
        {"a drive letter", with({"C:evil.png", "x"}), eg::LauncherInstall::HostileMember},
        {"a link", with({"evil.png", "/etc/passwd", 0120777}), eg::LauncherInstall::HostileMember},
        {"a pipe", with({"evil.png", "", 010644}), eg::LauncherInstall::HostileMember},
        {"the same name twice", with({"ICON.png", icon}), eg::LauncherInstall::HostileMember},
        {"a member past the size limit", with({"big.png", std::string(300 * 1024, 'x')}),
         eg::LauncherInstall::TooLarge},
        {"a package that does not read", {{"launcher.dat", "<HEADER>\nHEADERVARS|0\n"}, {"icon.png", icon}},
         eg::LauncherInstall::BadPackage},
        {"a picture it names is missing", {{"launcher.dat", NewDat("gone.png")}, {"icon.png", icon}},
         eg::LauncherInstall::BadPackage},
        {"a picture that is no picture", {{"launcher.dat", NewDat()}, {"icon.png", "not a png"}},
         eg::LauncherInstall::BadPackage},
        {"no launcher.dat", {{"icon.png", icon}}, eg::LauncherInstall::BadPackage},
        // Pictures that all decode, but more of them than the launcher shows.
        {"65 icons", {{"launcher.dat", Icons(65)}, {"icon.png", icon}}, eg::LauncherInstall::BadPackage},
        {"launcher.dat in a subfolder", {{"pkg/launcher.dat", NewDat()}, {"pkg/icon.png", icon}},
         eg::LauncherInstall::BadPackage},
    };
    // With the limit at 256 KiB the 300 KiB member is over it, and the archive can stay small.
    eg::onlineState.launcherLimits.memberBytes = 256 * 1024;
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteZip(archive, c.members)) << c.what;
        // The rows share one installed package. That works because each refusal has to leave it as
        // it was, which is checked before the next row starts.
        EXPECT_EQ(eg::InstallLauncherPackage(archive, package), c.result) << c.what;
        ExpectOldPackage(c.what);
    }
    // Too many members, and too much in all.
    eg::onlineState.launcherLimits = savedLimits;
    // Good() has two members, which just fits, and the extra one makes three.
    eg::onlineState.launcherLimits.members = 2;
    ASSERT_TRUE(WriteZip(archive, with({"extra.txt", "x"})));
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::TooLarge);
    ExpectOldPackage("too many members");
    eg::onlineState.launcherLimits = savedLimits;
    // The picture alone would fit exactly, so the bytes of launcher.dat push the sum over. The
    // limit per member is back at its saved value, which leaves the total as the cause.
    eg::onlineState.launcherLimits.unpackedBytes = icon.size();
    ASSERT_TRUE(WriteZip(archive, Good()));
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::TooLarge);
    ExpectOldPackage("too much in all");
    eg::onlineState.launcherLimits = savedLimits;

    // Not an archive at all, a cut one, and none.
    eg::SaveString("PK\x03\x04 this is no archive", archive);
    // The file begins with the signature of a zip's first local header, so a look at the opening
    // bytes is not enough to refuse it.
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::BadArchive);
    ExpectOldPackage("not an archive");
    ASSERT_TRUE(WriteZip(archive, Good()));
    std::string whole = eg::LoadBytes(archive).value_or("");
    // A zip keeps its central directory at the end, so the first half has member data but no
    // directory to find it by.
    eg::SaveString(whole.substr(0, whole.size() / 2), archive);
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::BadArchive);
    ExpectOldPackage("a cut archive");
    EXPECT_EQ(eg::InstallLauncherPackage(user + "nothing.zip", package), eg::LauncherInstall::BadArchive);
    ExpectOldPackage("no archive");
}

// Together with the refused row of 65 icons this pins the cap from both sides: 64 is the last
// count that installs.
TEST_F(LauncherInstall, APackageAtTheIconCapIsInstalled) {
    ASSERT_TRUE(WriteZip(archive, {{"launcher.dat", Icons(64)}, {"icon.png", icon}}));
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::Installed);
    EXPECT_EQ(Init().icons.Count(), 64);
}

TEST_F(LauncherInstall, AnArchiveWhoseBytesDoNotMatchIsRefused) {
    ASSERT_TRUE(WriteZip(archive, Good()));
    std::string bytes = eg::LoadBytes(archive).value_or("");
    // Damage the compressed bytes of the first member (its data begins after the 30-byte local
    // header and the name).
    const size_t at = 30 + std::string("launcher.dat").size() + 4;
    // The offset is 30 + 12 + 4 = 46, the fifth byte of the member's data. The bound is asserted
    // because the next line writes at that index.
    ASSERT_LT(at, bytes.size());
    // An XOR with a value other than zero always changes the byte. The file's length, its headers
    // and its directory stay intact, so the damage shows up only when the member's data is
    // unpacked and checked.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    eg::SaveString(bytes, archive);
    EXPECT_EQ(eg::InstallLauncherPackage(archive, package), eg::LauncherInstall::BadArchive);
    ExpectOldPackage("damaged bytes");
}

}  // namespace
