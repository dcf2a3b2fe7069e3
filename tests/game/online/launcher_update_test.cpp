// The package update against a real HTTP server on 127.0.0.1: the version question, the download
// and the installation, every failure leaving the installed package, and no poll holding the frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/online/launcher_update.h"
#include "game/online/online_state.h"
#include "tests/game/online/launcher_fixture.h"
#include "tests/game/online/launcher_zip.h"
#include "tests/support/loopback_http_server.h"

namespace {

using egtest::LoopbackHttpServer;
using launchertest::LauncherTest;
using launchertest::WriteZip;
using launchertest::ZipMember;

// Drives eg::LauncherUpdate through its whole course against a scripted local server. A test
// installs an old package, queues the server's replies in the order they will be asked for, first
// the version offer and then the archive, polls until the update ends, and judges it by its
// outcome string and the files on disk. The limits live in the shared onlineState, so SetUp saves
// them and TearDown puts them back. Installed must run before ExpectOldPackage, which compares
// against the bytes it recorded.
class LauncherUpdateTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        savedLimits = eg::onlineState.launcherLimits;
        icon = eg::LoadBytes(launchertest::kShipped + "lanternLane.png").value_or("");
        package = user + "launcher/package";
    }
    void TearDown() override {
        eg::onlineState.launcherLimits = savedLimits;
        LauncherTest::TearDown();
    }
    // The installed package of that version.
    void Installed(int version) {
        WritePackage(launchertest::Dat({"VERSION|" + std::to_string(version), "ICONVARS|3"},
                                       launchertest::Icon("old")));
        installed = eg::LoadBytes(package + "/launcher.dat").value_or("");
    }
    // Each call writes served.zip anew, so only the returned bytes outlast the next call. The
    // check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    std::string Archive(const std::vector<ZipMember>& members) {
        const std::string path = dir.Str("served.zip");
        EXPECT_TRUE(WriteZip(path, members));
        return eg::LoadBytes(path).value_or("");
    }
    // Version 3 and the single icon with the id new are what the tests look for after an
    // installation, so a change here must be carried into their expectations.
    std::string NewPackage() {
        return Archive({{"launcher.dat", "<HEADER>\nHEADERVARS|3\nVERSION|3\nICONVARS|3\n<ICON>\nAPPID|new\n"
                                         "URL|https://games.example/new\nGFX|icon.png\n"},
                        {"icon.png", icon}});
    }
    // The body is one line of three fields parted by bars: the tag, the version and the archive's
    // address. Offer(3, url) gives VelmoraLauncherPackage|3| followed by the url.
    static std::string Offer(int version, const std::string& url) {
        return LoopbackHttpServer::HttpReply(200, "VelmoraLauncherPackage|" + std::to_string(version) + "|" + url);
    }
    // Polls as the frame loop would until the update ends. The work runs beside the frames, so a
    // poll that waited on the server would hang on the silent ones; the bound is reached only by a
    // hang.
    void Run(eg::LauncherUpdate& update) {
        // ASSERT_LT leaves only this function, so after a hang the caller goes on and its check of
        // the outcome runs too.
        for (int poll = 0; update.Poll(); ++poll) {
            ASSERT_LT(poll, 3000000) << "the update never ended";
            std::this_thread::yield();
        }
    }
    std::string Update(int version, LoopbackHttpServer& server) {
        eg::LauncherUpdate update;
        update.Start(server.Url("/launcher/launcher.php"), version, package);
        Run(update);
        return update.outcome();
    }
    // The last check belongs to the archives that climb out: the package lies at launcher/package
    // under the user folder, so ../../evil.png from there would land in the user folder itself.
    void ExpectOldPackage(const std::string& what) {
        EXPECT_EQ(eg::LoadBytes(package + "/launcher.dat").value_or(""), installed) << what;
        EXPECT_EQ(eg::FileType(package + ".new"), eg::FILETYPE_NONE) << what;
        EXPECT_EQ(eg::FileType(user + "evil.png"), eg::FILETYPE_NONE) << what;
    }

    eg::LauncherLimits savedLimits;
    std::string icon, package, installed;
};

TEST_F(LauncherUpdateTest, ANewerPackageIsDownloadedUnpackedAndShownAtTheNextStart) {
    Installed(2);
    LoopbackHttpServer server;
    server.Then(LoopbackHttpServer::Reply(Offer(3, server.Url("/launcher/package.zip"))));
    server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, NewPackage())));
    EXPECT_EQ(Update(2, server), "installed");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("GET /launcher/launcher.php HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_EQ(requests[1].rfind("GET /launcher/package.zip HTTP/1.1\r\n", 0), 0u) << requests[1];
    EXPECT_EQ(eg::FileType(package + ".zip"), eg::FILETYPE_FILE) << "the archive is kept beside the package";
    eg::TLauncher& next = Init();
    EXPECT_EQ(next.corrupted, 0) << next.loadError;
    EXPECT_EQ(next.version, 3);
    ASSERT_EQ(next.icons.Count(), 1);
    EXPECT_EQ(next.icons.First()->appId, "new");
}

TEST_F(LauncherUpdateTest, NoDownloadUnlessTheOfferIsNewerAndWellFormed) {
    struct Case {
        const char* what;
        std::string body;
        const char* outcome;
    };
    Installed(2);
    LoopbackHttpServer server;
    // A real address on this server, so a download started by mistake would arrive here and raise
    // the request count.
    const std::string zip = server.Url("/launcher/package.zip");
    const std::vector<Case> cases = {
        {"the same version", "VelmoraLauncherPackage|2|" + zip, "not newer"},
        {"an older version", "VelmoraLauncherPackage|1|" + zip, "not newer"},
        {"the tag in other case", "VELMORALAUNCHERPACKAGE|3|" + zip, "bad reply"},
        {"a letter before the version", "VelmoraLauncherPackage|x3|" + zip, "bad reply"},
        {"an error page", "<html>Not here</html>", "bad reply"},
        {"an address that is no web address", "VelmoraLauncherPackage|3|file:///etc/passwd", "bad reply"},
    };
    for (const Case& c : cases) {
        server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, c.body)));
        // One server serves all six cases, so its count grows from case to case: 0 to 1 in the
        // first, 5 to 6 in the last.
        const size_t before = server.Requests().size();
        EXPECT_EQ(Update(2, server), c.outcome) << c.what;
        EXPECT_EQ(server.Requests().size(), before + 1) << c.what << ": only the question was asked";
        ExpectOldPackage(c.what);
    }
}

TEST_F(LauncherUpdateTest, ACorruptedPackageCountsAsVersionZero) {
    WritePackage("<HEADER>\nbroken\n");
    eg::TLauncher& l = Init();
    ASSERT_EQ(l.corrupted, 1);
    ASSERT_EQ(l.version, 0);
    LoopbackHttpServer server;
    // Version 1 is enough to beat the 0 of a broken package; against an installed version 2 it
    // would be refused as not newer.
    server.Then(LoopbackHttpServer::Reply(Offer(1, server.Url("/p.zip"))));
    server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, NewPackage())));
    l.packageUrl = server.Url("/launcher/launcher.php");
    l.Request();
    // Request started the shared update, not one of the test's own, so that is the one to poll.
    Run(eg::LauncherPackageUpdate());
    EXPECT_EQ(eg::LauncherPackageUpdate().outcome(), "installed");
    // The version comes from the archive's launcher.dat, which says 3, not from the offer, which
    // said 1.
    EXPECT_EQ(Init().version, 3);
}

TEST_F(LauncherUpdateTest, FailedDownloadsLeaveTheInstalledPackage) {
    struct Case {
        const char* what;
        LoopbackHttpServer::Step archive;
        const char* outcome;
    };
    Installed(2);
    // The slow server sends one byte every 50 ms, so about 8 bytes come through in 400 ms, not
    // even a whole status line.
    eg::onlineState.launcherLimits.archiveMs = 400;
    eg::onlineState.launcherLimits.archiveBytes = 64 * 1024;
    const std::string whole = NewPackage();
    // The two cut downloads differ in where they fail. With a Content-Length the missing half
    // shows during the download; without one the closing of the connection is a regular end of the
    // body, so the half archive counts as downloaded and fails only as an archive.
    const std::vector<Case> cases = {
        {"a 404", LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(404, "no such file")), "download failed"},
        {"a 500 with an archive", LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(500, whole)),
         "download failed"},
        {"a cut download",
         LoopbackHttpServer::Reply("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(whole.size()) + "\r\n\r\n" +
                                   whole.substr(0, whole.size() / 2)),
         "download failed"},
        {"a cut download without a length",
         LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, whole.substr(0, whole.size() / 2), false)),
         "bad archive"},
        {"a slow server", LoopbackHttpServer::Trickle(LoopbackHttpServer::HttpReply(200, whole),
                                                      std::chrono::milliseconds(50)),
         "download failed"},
        {"a closed connection", LoopbackHttpServer::CloseAtOnce(), "download failed"},
        {"an archive past the size limit",
         LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, std::string(100 * 1024, 'z'))),
         "download failed"},
    };
    for (const Case& c : cases) {
        // A fresh server for each case starts its script from the beginning, so a step that one
        // case left unused cannot answer the next.
        LoopbackHttpServer server;
        server.Then(LoopbackHttpServer::Reply(Offer(3, server.Url("/p.zip"))));
        server.Then(c.archive);
        EXPECT_EQ(Update(2, server), c.outcome) << c.what;
        ExpectOldPackage(c.what);
    }
}

TEST_F(LauncherUpdateTest, ASilentOrAbsentServerEndsTheQuestionQuietly) {
    Installed(2);
    eg::onlineState.launcherLimits.replyMs = 300;
    {
        LoopbackHttpServer server(LoopbackHttpServer::Silent());
        EXPECT_EQ(Update(2, server), "no reply");
    }
    eg::LauncherUpdate update;
    update.Start("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusedPort()) + "/launcher/launcher.php", 2,
                 package);
    Run(update);
    EXPECT_EQ(update.outcome(), "no reply");
    ExpectOldPackage("no server");
}

TEST_F(LauncherUpdateTest, HostileArchivesFromTheServerAreRefusedWhole) {
    struct Case {
        const char* what;
        // For the link a third value gives the Unix mode, and the bytes are then the link's target
        // instead of file contents.
        ZipMember member;
        const char* outcome;
    };
    Installed(2);
    // The big member holds 307200 bytes against this limit of 204800. A run of one letter deflates
    // to well under 1 KB, so the archive is small on the wire and it is the unpacked size that
    // trips the check.
    eg::onlineState.launcherLimits.memberBytes = 200 * 1024;
    for (const Case& c : {Case{"an absolute name", {"/tmp/evil.png", "x"}, "hostile member"},
                          Case{"a parent folder", {"../../evil.png", "x"}, "hostile member"},
                          Case{"a backslash", {"..\\..\\evil.png", "x"}, "hostile member"},
                          Case{"a link", {"evil.png", "../../evil.png", 0120777}, "hostile member"},
                          Case{"a member past the size limit", {"big.png", std::string(300 * 1024, 'x')},
                               "too large"}}) {
        LoopbackHttpServer server;
        server.Then(LoopbackHttpServer::Reply(Offer(3, server.Url("/p.zip"))));
        // A good launcher.dat goes first, so the refusal must cover the whole archive, the members
        // before the bad one included.
        server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(
            200, Archive({{"launcher.dat", "<HEADER>\nHEADERVARS|2\nVERSION|3\n"}, c.member}))));
        EXPECT_EQ(Update(2, server), c.outcome) << c.what;
        ExpectOldPackage(c.what);
    }
}

TEST_F(LauncherUpdateTest, StartUpAsksOnlyWhenTheLauncherRunsAndTheFrameLoopCompletesIt) {
    LoopbackHttpServer server;
    // Not available: no question at all.
    eg::onlineState.isLauncherAvailable = 0;
    eg::LauncherAppInitiation();
    for (int i = 0; i < 5; ++i) runtimetest::RunFrame();
    EXPECT_EQ(server.Accepted(), 0);

    // A package that does not read: no screen, and the question still goes out with version 0,
    // answered while the game's frames run.
    WritePackage("<HEADER>\n");
    eg::TLauncher& l = Init();
    l.packageUrl = server.Url("/launcher/launcher.php");
    server.Then(LoopbackHttpServer::Reply(Offer(1, server.Url("/p.zip"))));
    server.Then(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, NewPackage())));
    eg::onlineState.isLauncherAvailable = 1;
    // The frame counter is taken just before the call; if it is unchanged afterwards, no frame ran
    // inside it.
    const int frame = eg::InputFrame();
    eg::LauncherAppInitiation();
    EXPECT_EQ(eg::InputFrame(), frame) << "the launcher showed nothing";
    // Nothing here calls Poll: the update must be carried forward by RunFrame, as the game's own
    // frames would do it.
    for (int frame = 0; eg::LauncherPackageUpdate().state() != eg::LauncherUpdate::State::Finished; ++frame) {
        ASSERT_LT(frame, 1000000) << "the update never ended";
        runtimetest::RunFrame(0);
        std::this_thread::yield();
    }
    eg::onlineState.isLauncherAvailable = 0;
    EXPECT_EQ(eg::LauncherPackageUpdate().outcome(), "installed");
    EXPECT_EQ(Init().version, 3);
}

}  // namespace
