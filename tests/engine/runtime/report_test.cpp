// Error and warning lines, timed notices, the application log.
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/base/base_state.h"
#include "engine/runtime/runtime_state.h"

#include <regex>

using namespace eg;
using namespace runtimetest;

namespace {

using ReportTest = RuntimeTest;

// Calls the engine's reporting functions and reads back what they leave behind: console lines as
// one text, notices in the main loop's SpecialInfoList, and log files on disk. The fixture resets
// the console and notice lists before each test and drives the clock from g_clock, so a notice's
// end can be checked to the millisecond. The log tests use state in baseState, which they clear
// and put back themselves.
TEST_F(ReportTest, ErrorsAndWarningsAddTheirLines) {
    struct Case {
        std::function<void()> report;
        std::string line;
    };
    // One blank follows each word, the last included, so an empty message still gives "ERROR:" and
    // two blanks.
    const std::vector<Case> cases = {
        {[] { Error("abc"); }, "ERROR: abc \n"},
        {[] { Error(""); }, "ERROR:  \n"},  // the empty word of the trailing code
        {[] { Warning("b"); }, "WARNING: b \n"},
        {[] { Error_FileNotFound("x/y.txt"); }, "ERROR: Can't read 'x/y.txt' - File not found! \n"},
        {[] { Error_FileNotFound("p", "more"); }, "ERROR: Can't read 'p' - File not found! more \n"},
        {[] { Warning_FileNotFound("App.ini"); }, "WARNING: File 'App.ini' not found! \n"},
        {[] { Warning_GameObjectNotLoaded("Box"); }, "WARNING: Couldn't load game object 'Box'! \n"},
        {[] { Console::AddError("direct"); }, "ERROR: direct \n"},
    };
    for (auto& c : cases) {
        // GetLogFile returns the whole list as text, so a line left from the case before would
        // break the exact comparison.
        runtimeState.Console.LogList.Clear();
        c.report();
        EXPECT_EQ(Console::GetLogFile(), c.line);
    }
    runtimeState.Console.LogList.Clear();
    Error("abc");
    // The prefix and the message are separate words, each with its own colour: the prefix has red
    // 150, the message the darker 100.
    auto& words = runtimeState.Console.LogList.First()->Words;
    ASSERT_EQ(words.Count(), 2);
    EXPECT_EQ(words.First()->Rgb->r, 150);
    EXPECT_EQ(words.Last()->Rgb->r, 100);
    Warning("w");
    // New lines go to the front of LogList, so First() is now the warning and no longer "abc".
    EXPECT_EQ(runtimeState.Console.LogList.First()->Words.First()->Rgb->g, 150);
}

TEST_F(ReportTest, TextTagErrorsNameTheLanguageFile) {
    Error_TextTag(7, "Tag should start by '{'.");
    // The path holds no blank, so the message reads back exactly.
    EXPECT_EQ(Console::GetLogFile(), "ERROR: Syntax error in text file '" + baseState.AppLocalFolder +
                                         "txt/TaggedTexts.txt', line 7. Tag should start by '{'. \n");
}

TEST_F(ReportTest, MPrintPrintsNothing) {
    testing::internal::CaptureStdout();
    mPrint("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(runtimeState.Console.LogList.IsEmpty());
}

// A notice that records the heights it is drawn at.
class RecNotice : public TAppSpecialInfo {
public:
    // Belongs to the test and must be set before the first draw, since Draw uses it unchecked.
    std::vector<int>* ys = nullptr;
    int Draw(int y) override {
        ys->push_back(y);
        return TAppSpecialInfo::Draw(y);
    }
};

TEST_F(ReportTest, NoticesLastAThousandMillisecondsAndThirtyFiveACharacter) {
    struct Case {
        std::string text;
        int ms;
    };
    // 10 characters give 1000 + 10 * 35 = 1350, the 64 of the long text give 3240, and an empty
    // text keeps the base 1000.
    for (auto& c : {Case{"0123456789", 1350}, Case{"No windowed mode settings found for such a small display device!", 3240},
                    Case{"", 1000}}) {
        runtimeState.MainLoop.SpecialInfoList.Clear();
        int t = AppMilliSecs();
        auto n = CreateAppSpecialInfo(c.text, RedRGB);
        EXPECT_EQ(n->Time, t + c.ms);
        EXPECT_EQ(n->RGB, RedRGB);  // the caller's colour itself
        // Moves the clock exactly onto the notice's Time, where it must still be listed; one
        // millisecond more removes it.
        g_clock += c.ms;
        ASSERT_EQ(AppMilliSecs(), t + c.ms);
        MainLoop::DrawSpecialInfo();
        EXPECT_EQ(runtimeState.MainLoop.SpecialInfoList.Count(), 1) << c.text;
        g_clock += 1;
        AppMilliSecs();
        MainLoop::DrawSpecialInfo();
        EXPECT_EQ(runtimeState.MainLoop.SpecialInfoList.Count(), 0) << c.text;
    }
}

TEST_F(ReportTest, NoticesStackUpwardNewestLowest) {
    std::vector<int> ysOld, ysNew;
    // Does by hand what CreateAppSpecialInfo would do, so that the list holds a RecNotice with a
    // lifetime chosen here. AddFirst puts the newest in front.
    auto make = [](const std::string& text, int ms, std::vector<int>* ys) {
        auto n = New<RecNotice>();
        n->ys = ys;
        runtimeState.MainLoop.SpecialInfoList.AddFirst(n);
        n->SetText(text);
        n->RGB = RedRGB;
        n->Time = AppMilliSecs() + ms;
        return n;
    };
    auto older = make("older", 5000, &ysOld);
    auto newer = make("newer", 100, &ysNew);
    int h = static_cast<int>(newer->Text->height);
    // With a height of 0 both notices would be drawn at the same place and the stacking check
    // would show nothing.
    ASSERT_GT(h, 0);
    MainLoop::DrawSpecialInfo();
    // The lowest notice is drawn at 1080 - 8 = 1072 in design units, and the older one its
    // neighbour's height further up.
    EXPECT_EQ(ysNew, (std::vector<int>{1080 - 8}));
    EXPECT_EQ(ysOld, (std::vector<int>{1080 - 8 - h}));
    // The lower one expires: the other moves down in the same frame.
    g_clock += 200;
    AppMilliSecs();
    MainLoop::DrawSpecialInfo();
    // ysOld still holds the place from the first draw, so only its last entry tells where the
    // notice is now.
    EXPECT_EQ(ysOld.back(), 1080 - 8);
    EXPECT_EQ(runtimeState.MainLoop.SpecialInfoList.Count(), 1);

    // A text wider than the design width wraps onto more lines and so takes more room.
    std::string longText;
    for (int i = 0; i < 400; ++i) longText += "word ";
    auto wide = CreateAppSpecialInfo(longText, RedRGB);
    // h is the height of a short notice, so 2000 characters must take more than twice that.
    EXPECT_GT(wide->Text->height, 2.0f * static_cast<float>(h));
}

TEST_F(ReportTest, LogLinesCarryDateTimeAndText) {
    // regex_match needs the whole string to fit, so the line may not carry a newline of its own.
    std::regex form(R"(\d{2} [A-Z][a-z]{2} \d{4}-\d{2}:\d{2}:\d{2} : hello)");
    EXPECT_TRUE(std::regex_match(AppLogLine("hello"), form)) << AppLogLine("hello");
}

TEST_F(ReportTest, LogsStartAppendFinishAndTakeTheirEntries) {
    // Reads a log back without its time stamps: of each line it keeps what follows the first " :
    // ". The colons inside the time have no blanks around them and so do not match. A last line
    // without a newline would be left out.
    auto lines = [](const std::string& path) {
        std::vector<std::string> out;
        std::string all = LoadBytes(path).value_or(""), cur;
        for (char c : all) {
            if (c == '\n') {
                out.push_back(cur.substr(cur.find(" : ") + 3));
                cur.clear();
            } else {
                cur += c;
            }
        }
        return out;
    };
    // A log becomes the default only while there is none, so this must be null for the first one
    // started here to take the place.
    baseState.DefaultAppLog = nullptr;
    std::string a = Tmp("a.log"), b = Tmp("b.log");
    auto first = StartAppLog(a);
    ASSERT_TRUE(first);
    EXPECT_EQ(baseState.DefaultAppLog, first);
    auto second = StartAppLog(b);
    ASSERT_TRUE(second);
    EXPECT_EQ(baseState.DefaultAppLog, first);
    AddAppLog("to default");
    AddAppLog("to second", second);
    // Read while the log is still open: entries are in the file at once, not only after closing.
    EXPECT_EQ(lines(a), (std::vector<std::string>{"== LOG STARTED ==", "to default"}));
    CloseAppLogs();
    EXPECT_TRUE(baseState.TAppLog.AppLogsOpened.IsEmpty());
    EXPECT_EQ(lines(b), (std::vector<std::string>{"== LOG STARTED ==", "to second", "== LOG FINISHED =="}));
    // Starting again on the same file keeps the old section.
    auto again = StartAppLog(a);
    ASSERT_TRUE(again);
    again->Finish();
    EXPECT_EQ(lines(a), (std::vector<std::string>{"== LOG STARTED ==", "to default", "== LOG FINISHED ==",
                                                  "== LOG STARTED ==", "== LOG FINISHED =="}));
    // A path that cannot be opened as a log file gives null.
    EXPECT_EQ(StartAppLog(g_tmp), nullptr);  // a folder
    baseState.DefaultAppLog = nullptr;
}

TEST_F(ReportTest, NothingIsLoggedWhileLoggingIsOff) {
    baseState.DefaultAppLog = nullptr;
    auto log = StartAppLog(Tmp("off.log"));
    ASSERT_TRUE(log);
    auto s = New<TAppScreen>();
    s->Name = "S";
    SetScreen(s);
    MainLoop::ShowPopUpNow(nullptr);
    // The same calls run once with logging off and once with it on; this copy, taken in between,
    // shows that the first round wrote nothing.
    auto before = LoadBytes(Tmp("off.log")).value_or("");
    baseState.isAppLoggingEnabled = 1;
    SetScreen(s);
    MainLoop::ShowPopUpNow(nullptr);
    s->Lock(0);
    baseState.isAppLoggingEnabled = 0;
    auto after = LoadBytes(Tmp("off.log")).value_or("");
    EXPECT_NE(after.find(" : SetScreen S\n"), std::string::npos);
    EXPECT_NE(after.find(" : MainLoop.ShowPopUpNow NULL\n"), std::string::npos);
    EXPECT_NE(after.find(" : SCR S.Lock()\n"), std::string::npos);
    EXPECT_EQ(before.find("SetScreen"), std::string::npos);
    log->Finish();
    baseState.DefaultAppLog = nullptr;
}

}  // namespace
