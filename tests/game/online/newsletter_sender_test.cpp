// The sign-up request against a real server on 127.0.0.1, the judging of its answers, and the
// newsletter's saved state.
#include "core/state_records.h"
#include "game/online/newsletter_sender.h"
#include "game/online/online_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/folders.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"

namespace {

using namespace eg;
using egtest::LoopbackHttpServer;

// The sender runs on the driven clock. A poll that waited on the network would never come back
// from a server that stays silent, so such a fault shows as a hang that the test's time-out ends.
class NewsletterSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStateRecords();
        // The clock reads this fixture's now, so time stands still unless a test moves it. The
        // lambda holds this, which is why TearDown must remove it before the fixture is gone.
        SetMillisecsSource([this] { return now; });
    }
    void TearDown() override {
        ResetStateRecords();
        SetMillisecsSource({});
    }
    // Dropping the sender makes the next send start with a new one, under the settings just
    // written. The guard against quick sends outlives this, so a test that sends again must also
    // move the clock.
    static void PointAt(int port, int exchangeMs = 20000) {
        onlineState.server.host = "127.0.0.1";
        onlineState.server.port = port;
        onlineState.server.limits.exchangeMs = exchangeMs;
        onlineState.sender.reset();
    }
    // Polls once a frame until the sign-up ends. The clock moves by frameMs a poll: 0 (the
    // default) holds it for a server that answers; the sign-up's own limit needs it moving. The
    // bound is reached only by a hang.
    SignUp RunToEnd(int frameMs = 0) {
        SignUp s = SignUp::Sending;
        for (int frame = 0; frame < 600000 && s == SignUp::Sending; ++frame) {
            std::this_thread::yield();
            // With 16 a poll, a limit of 1500 ms is passed on poll 94 (94 x 16 = 1504), however
            // long the polls really take.
            now += frameMs;
            s = PollNewsletterSend();
        }
        return s;
    }
    int now = 50000;
};

TEST_F(NewsletterSenderTest, TheRequestCarriesNameAddressAndTheTrueFlag) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, "Thanks")));
    PointAt(server.Port());
    ASSERT_EQ(SendToNewsletter("Ann", "ann@ex.com"), "");
    EXPECT_EQ(RunToEnd(), SignUp::Subscribed);
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string r = server.LastRequest();
    EXPECT_EQ(r.rfind("POST http://127.0.0.1/newsletter/subscribe HTTP/1.0\r\n", 0), 0u);
    // 352 is the length of the whole form for exactly these values, so a field, header or boundary
    // that grows or shrinks moves it and must be matched here.
    EXPECT_NE(r.find("\r\nContent-Length: 352\r\n"), std::string::npos);
    EXPECT_NE(r.find("name=\"name\"\r\n\r\nAnn\r\n"), std::string::npos);
    EXPECT_NE(r.find("name=\"email\"\r\n\r\nann@ex.com\r\n"), std::string::npos);
    EXPECT_NE(r.find("name=\"boolean\"\r\n\r\ntrue\r\n"), std::string::npos);
    EXPECT_EQ(onlineState.sender->Detail(), "Thanks");
}

TEST_F(NewsletterSenderTest, EachAnswerOfTheServerHasItsOutcome) {
    using LS = LoopbackHttpServer;
    struct Case {
        const char* what;
        LS::Step step;
        SignUp outcome;
        int exchangeMs;
        const char* detail = nullptr;  // checked when given
    };
    // Chunk sizes are hexadecimal: 9 is the length of "Thank you", and 16 means 22, the length of
    // "Invalid email address." with its full stop. The word nine starts with no hex digit, hence
    // the malformed chunk.
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The framing counts before the text does. A thank-you is accepted only when the reply is
    // whole by its Content-Length, by its last chunk or, with neither, by the close of the
    // connection. So 9 bytes of an announced 100 fail although they read like a success. The
    // oversized body has 66560 bytes before its last line, over the 65536 allowed, and the
    // 20971520 line feeds are stopped by the count of lines.
    const Case cases[] = {
        {"a thank-you", LS::Reply(LS::HttpReply(200, "Thank you for signing up.")), SignUp::Subscribed, 20000},
        {"a thank-you ending in a line break", LS::Reply("HTTP/1.0 200 OK\r\n\r\nThank you\r\n"), SignUp::Subscribed, 20000},
        {"a rejected address", LS::Reply(LS::HttpReply(200, "Invalid email address.")), SignUp::InvalidAddress, 20000},
        {"a rejected address and a break", LS::Reply(LS::HttpReply(200, "Invalid email address.\n")), SignUp::InvalidAddress, 20000},
        {"missing fields", LS::Reply(LS::HttpReply(200, "Some fields are missing.\r\n")), SignUp::FieldsMissing, 20000},
        {"an error status", LS::Reply(LS::HttpReply(500, "Thank you")), SignUp::Failed, 20000},
        {"no HTTP at all", LS::Reply("Thank you\n"), SignUp::Failed, 20000},
        {"an empty answer", LS::Reply(""), SignUp::Failed, 20000},
        {"headers and no body", LS::Reply("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"), SignUp::Failed, 20000},
        {"a close without a word", LS::CloseAtOnce(), SignUp::Failed, 20000},
        {"no answer at all", LS::Silent(), SignUp::Failed, 1500},
        {"one byte a second", LS::Trickle(LS::HttpReply(200, "Thank you")), SignUp::Failed, 2500},
        {"a chunked thank-you", LS::Reply(chunked + "9\r\nThank you\r\n0\r\n\r\n"), SignUp::Subscribed, 20000,
         "Thank you"},
        // The size line of the last chunk is no line of the body.
        {"a chunked refusal", LS::Reply(chunked + "16\r\nInvalid email address.\r\n0\r\n\r\n"),
         SignUp::InvalidAddress, 20000},
        {"a whole reply on a connection left open", LS::Reply(LS::HttpReply(200, "Thank you"), false),
         SignUp::Subscribed, 20000},
        {"a reply cut short of its length", LS::Reply("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nThank you"),
         SignUp::Failed, 20000, "the reply was cut short"},
        {"chunks cut short", LS::Reply(chunked + "9\r\nThank you\r\n"), SignUp::Failed, 20000,
         "the reply was cut short"},
        {"a malformed chunk", LS::Reply(chunked + "nine\r\nThank you\r\n0\r\n\r\n"), SignUp::Failed, 20000,
         "a malformed chunk"},
        {"a body past 64 KB", LS::Reply(LS::HttpReply(200, std::string(65 * 1024, 'x') + "\nThank you")),
         SignUp::Failed, 20000, "the reply is larger than 65536 bytes"},
        {"20 MB of bare line feeds", LS::Reply("HTTP/1.0 200 OK\r\n\r\n" + std::string(20 << 20, '\n')),
         SignUp::Failed, 30000, "the reply has more than 1000 lines"},
    };
    for (const Case& c : cases) {
        LS server(c.step);
        PointAt(server.Port(), c.exchangeMs);
        now += 2000;  // past the send guard of the case before
        ASSERT_EQ(SendToNewsletter("Ann", "ann@ex.com"), "") << c.what;
        // Only the sign-up's own limit ends the silent and the trickling servers (the cases with a
        // short limit); the others are held to the server's own framing.
        EXPECT_EQ(RunToEnd(c.exchangeMs < 20000 ? 16 : 0), c.outcome) << c.what;
        if (c.detail) {
            EXPECT_EQ(onlineState.sender->Detail(), c.detail) << c.what;
        }
        EXPECT_EQ(PollNewsletterSend(), SignUp::None) << c.what << ": an outcome is taken once";
    }
}

TEST_F(NewsletterSenderTest, ARefusedConnectionFails) {
    PointAt(LoopbackHttpServer::RefusedPort());
    const std::string started = SendToNewsletter("Ann", "ann@ex.com");
    // A refusal may show at once, so that SendToNewsletter returns a reason and there is nothing
    // to poll, or only on a later poll. The test takes either course, and the detail must be the
    // same in both.
    if (started.empty()) {
        EXPECT_EQ(RunToEnd(), SignUp::Failed);
    }
    EXPECT_EQ(onlineState.sender->Detail(), "no connection");
}

TEST_F(NewsletterSenderTest, ASecondSendWithinASecondIsTooFast) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, "Thanks")));
    PointAt(server.Port());
    ASSERT_EQ(SendToNewsletter("Ann", "ann@ex.com"), "");
    EXPECT_EQ(SendToNewsletter("Ann", "ann@ex.com"), "Too Fast") << "while the first is under way";
    ASSERT_EQ(RunToEnd(), SignUp::Subscribed);
    // RunToEnd held the clock, so this is 999 ms after the first send, one short of the second.
    now += 999;
    EXPECT_EQ(SendToNewsletter("Ann", "ann@ex.com"), "Too Fast");
    // Exactly 1000 ms is enough. It also shows that a refused send does not restart the wait:
    // counted from the attempt at 999, only 1 ms would have passed.
    now += 1;
    EXPECT_EQ(SendToNewsletter("Ann", "ann@ex.com"), "");
    EXPECT_EQ(RunToEnd(), SignUp::Subscribed);
    EXPECT_TRUE(server.WaitForRequests(2));
    // Four sends were tried and two requests came, so the refused ones did not reach the server.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(NewsletterSenderTest, TypedValuesLoseControlCharactersAndAreCapped) {
    struct Case { std::string in; int max; std::string out; };
    // The cap counts characters and not bytes: two of the three é are kept, which is 4 bytes in
    // UTF-8. Control characters are cut out with nothing in their place, so the text on both sides
    // of a line break joins. The second literal is split after \x1B because the c would otherwise
    // be read as another hex digit of the escape.
    const Case cases[] = {
        {"Ann\r\nContent-Disposition: x", 100, "AnnContent-Disposition: x"},
        {"a\tb\x1B" "c\x7F", 100, "abc"},
        {"Zoë", 100, "Zoë"},
        {std::string(300, 'a'), 254, std::string(254, 'a')},
        {"ééé", 2, "éé"},
    };
    for (const Case& c : cases) EXPECT_EQ(TNewsletterSender::CleanValue(c.in, c.max), c.out) << c.in;

    LoopbackHttpServer server;
    PointAt(server.Port());
    ASSERT_EQ(SendToNewsletter("Ann\r\n--x", "a@b.c"), "");
    RunToEnd();
    ASSERT_TRUE(server.WaitForRequests(1));
    // With its line break left in, --x would begin a line of the form, where two hyphens introduce
    // a boundary.
    EXPECT_NE(server.LastRequest().find("\r\n\r\nAnn--x\r\n"), std::string::npos);
}

TEST_F(NewsletterSenderTest, TheLastNonEmptyLineOfTheBodyIsJudged) {
    using L = std::vector<std::string>;
    struct Case { L lines; SignUp outcome; std::string detail; };
    // The lines come as received: status line, headers, an empty line, body. In the first case
    // Hello is passed over for Thank you, the last line with text; in the fourth a line of two
    // blanks counts as empty. A 201 is accepted like a 200, while the 404 fails whatever its body
    // says and its status line goes into the detail.
    const Case cases[] = {
        {{"HTTP/1.1 200 OK", "X: y", "", "Hello", "Thank you", ""}, SignUp::Subscribed, "Thank you"},
        {{"HTTP/1.0 201 Created", "", "Invalid email address.", "", ""}, SignUp::InvalidAddress, "Invalid email address."},
        {{"HTTP/1.0 404 Not Found", "", "Thank you"}, SignUp::Failed, "the server answered HTTP/1.0 404 Not Found"},
        {{"HTTP/1.0 200 OK", "", "  ", ""}, SignUp::Failed, "an empty answer"},
        {{}, SignUp::Failed, "an empty answer"},
        {{""}, SignUp::Failed, "an empty answer"},
    };
    for (const Case& c : cases) {
        std::string detail;
        EXPECT_EQ(TNewsletterSender::Judge(c.lines, &detail), c.outcome) << c.detail;
        EXPECT_EQ(detail, c.detail);
    }
}

TEST_F(NewsletterSenderTest, TheServerSettingsAreReadWithDefaultsForWhatIsMissingOrWrong) {
    egtest::TempDir dir("server");
    // Path is missing and ExchangeMs is 0, so both must fall back: a limit of 0 is taken as wrong,
    // not as no time at all.
    ASSERT_TRUE(SaveText("Server{\n\tHost = \"news.example\"\n\tPort = 8080\n\tExchangeMs = 0\n}\n", dir.Str("Server.txt")));
    NewsletterServer s = LoadNewsletterServer(dir.Str("Server.txt"));
    EXPECT_EQ(s.host, "news.example");
    EXPECT_EQ(s.port, 8080);
    EXPECT_EQ(s.path, "/newsletter/subscribe");
    EXPECT_EQ(s.limits.exchangeMs, NetLimits().exchangeMs);
    EXPECT_EQ(LoadNewsletterServer(dir.Str("none.txt")).host, "127.0.0.1");
}

// Adds a per-user folder inside a temporary one to the sender's fixture, and puts the former
// folder settings back afterwards. The folder is named but not made, so a test can tell whether
// the code creates it; MakeDirs makes it when a file has to be there first.
class NewsletterStateTest : public NewsletterSenderTest {
protected:
    void SetUp() override {
        NewsletterSenderTest::SetUp();
        savedFolder = baseState.AppFolder;
        savedTitle = baseState.AppFolderTitle;
        baseState.AppFolder = dir.Str("config/EmberGlassPuzzles") + "/";
        baseState.AppFolderTitle = "EmberGlassPuzzles";
        onlineState.NewsLetterOn = 1;
    }
    void TearDown() override {
        baseState.AppFolder = savedFolder;
        baseState.AppFolderTitle = savedTitle;
        NewsletterSenderTest::TearDown();
    }
    void MakeDirs() { CreateDir(dir.Str("config")); CreateDir(dir.Str("config/EmberGlassPuzzles")); }
    egtest::TempDir dir{"nlstate"};
    std::string savedFolder, savedTitle;
};

TEST_F(NewsletterStateTest, LoadingReadsTheStateFileAndWritesAMissingOneFromTheCurrentValues) {
    const std::string folder = dir.Str("config/EmberGlassPuzzles");
    const std::string mine = "NewsLetter {\n\tSubscribed = 0\n\tEmberGlassPuzzles {\n\t\tMinutes = 3\n\t}\n\n}\n\n";
    // Subscribed stands outside the games' groups and is shared by them; the 12 minutes belong to
    // OtherGame and must not be taken over, so Minutes loads as 0.
    const std::string others = "NewsLetter {\n\tSubscribed = 1\n\tOtherGame {\n\t\tMinutes = 12\n\t}\n\n}\n\n";
    const std::string fromCurrent = "NewsLetter {\n\tSubscribed = 0\n\tEmberGlassPuzzles {\n\t\tSeconds = 0\n"
                                    "\t\tMinutes = 7\n\t\tHowManyTimes = 0\n\t}\n\n}\n\n";
    struct Case {
        const char* what;
        std::string before;  // the state file before loading; "": none (and no folder without the marker)
        bool marker;
        std::string after;
        int minutes, subscribed, dontShow;
    };
    const std::vector<Case> cases = {
        {"a missing file, written with its folders, then read", "", false, fromCurrent, 7, 0, 0},
        {"a missing file beside the refusal marker", "", true, fromCurrent, 7, 0, 1},
        {"this game's file, read as it is", mine, false, mine, 3, 0, 0},
        {"another game's file, read as it is", others, false, others, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no config folder at all, so in the first one loading has to make
        // both levels itself.
        std::filesystem::remove_all(dir.Str("config"));
        if (!c.before.empty() || c.marker) MakeDirs();
        if (!c.before.empty()) { ASSERT_TRUE(SaveText(c.before, folder + "/Newsletter.dat")); }
        if (c.marker) { ASSERT_TRUE(SaveText("Dont show newsletter in this game", folder + "/DontShowMeNewsLetter.txt")); }
        onlineState.Reset();
        onlineState.NewsLetterOn = 1;
        // 7 is the value in memory before loading. A missing file is written with it, this game's
        // file replaces it by 3, and a file without this game's group sets it to 0 instead of
        // leaving it.
        onlineState.Newsletter_Minutes = 7;
        LoadNewsLetter();
        auto file = LoadText(folder + "/Newsletter.dat");
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, c.after);
        EXPECT_EQ(onlineState.Newsletter_Minutes, c.minutes);
        EXPECT_EQ(onlineState.Newsletter_Zapisany, c.subscribed);
        EXPECT_EQ(onlineState.Newsletter_NiePokazujWiecej, c.dontShow);
        EXPECT_TRUE(onlineState.NewsLetterFile) << "the loaded file is kept for the next save";
    }
}

TEST_F(NewsletterStateTest, ASaveKeepsOtherGamesAndTheMarkerRecordsTheRefusal) {
    MakeDirs();
    ASSERT_TRUE(SaveText("NewsLetter {\n\tSubscribed = 1\n\tOtherGame {\n\t\tMinutes = 12\n\t}\n\n}\n\n",
                         dir.Str("config/EmberGlassPuzzles/Newsletter.dat")));
    LoadNewsLetter();
    EXPECT_EQ(onlineState.Newsletter_Zapisany, 1) << "the flag another game set";
    EXPECT_EQ(onlineState.Newsletter_Minutes, 0) << "no group of this game";
    onlineState.Newsletter_Seconds = 5;
    onlineState.Newsletter_IleRazy = 4;
    onlineState.Newsletter_NiePokazujWiecej = 1;
    SaveNewsLetter();
    // The other game's group stays in front untouched and this game's is added behind it; the
    // refusal has no entry in this text.
    EXPECT_EQ(*LoadText(dir.Str("config/EmberGlassPuzzles/Newsletter.dat")),
              "NewsLetter {\n\tSubscribed = 1\n\tOtherGame {\n\t\tMinutes = 12\n\t}\n\n\tEmberGlassPuzzles {\n"
              "\t\tSeconds = 5\n\t\tMinutes = 0\n\t\tHowManyTimes = 4\n\t}\n\n}\n\n");
    EXPECT_EQ(*LoadText(dir.Str("config/EmberGlassPuzzles/DontShowMeNewsLetter.txt")), "Dont show newsletter in this game");
    // After the reset the values can come only from the two files, and the refusal only from the
    // marker.
    onlineState.Reset();
    onlineState.NewsLetterOn = 1;
    LoadNewsLetter();
    EXPECT_EQ(onlineState.Newsletter_NiePokazujWiecej, 1);
    EXPECT_EQ(onlineState.Newsletter_Seconds, 5);
    EXPECT_EQ(onlineState.Newsletter_IleRazy, 4);
}

TEST_F(NewsletterStateTest, TheGamesKeyReplacesHyphensAndBlanks) {
    baseState.AppFolderTitle = "Ember-Glass Puzzles";
    onlineState.Newsletter_IleRazy = 2;
    // Nothing made the folders here, so the save has to. The title changes only the group's name,
    // Ember-Glass Puzzles becoming Ember_Glass_Puzzles; the file stays under AppFolder.
    SaveNewsLetter();
    EXPECT_EQ(onlineState.MyAppName, "Ember_Glass_Puzzles");
    EXPECT_NE(LoadText(dir.Str("config/EmberGlassPuzzles/Newsletter.dat"))->find("\tEmber_Glass_Puzzles {\n"),
              std::string::npos);
}

TEST_F(NewsletterStateTest, NothingIsSavedWithoutAPerUserFolderOrWhileTheOfferIsOff) {
    baseState.AppFolder = "";
    SaveNewsLetter();
    LoadNewsLetter();
    EXPECT_EQ(FileType("/Newsletter.dat"), FILETYPE_NONE);
    baseState.AppFolder = dir.Str("config/EmberGlassPuzzles") + "/";
    // The folder is named again, so the offer's switch alone has to stop the save. Not even the
    // parent folder may appear.
    onlineState.NewsLetterOn = 0;
    SaveNewsLetter();
    LoadNewsLetter();
    EXPECT_EQ(FileType(dir.Str("config")), FILETYPE_NONE);
}

}  // namespace
