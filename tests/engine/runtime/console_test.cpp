// The developer console: the backquote key, typing, every command's lines, colour codes and
// wrapping, the log cap, and texts reported before the console starts.
#include "tests/engine/runtime/runtime_fixture.h"

#include <functional>
#include <tuple>

#include "core/text.h"
#include "engine/runtime/runtime_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Compares by value, which lets lists of words and colours be checked with one equality.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// The colours behind the codes used in the texts below: 1 brown, 2 dark red, 3 blue, 4 green, 5
// orange and 7 white. Black is what text has without a code.
const Rgb kBlack{0, 0, 0}, kBrown{100, 50, 0}, kDarkRed{150, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 150, 0},
    kOrange{255, 150, 0}, kWhite{255, 255, 255};

// Copies the words of a line with their colours into plain values, because the line itself holds
// references that would compare by object.
std::vector<std::pair<std::string, Rgb>> Words(const Ref<TConsoleLine>& line) {
    std::vector<std::pair<std::string, Rgb>> out;
    for (auto& w : line->Words) out.push_back({w->txt, {w->Rgb->r, w->Rgb->g, w->Rgb->b}});
    return out;
}

// The log, oldest line first, as plain text lines (without the trailing blank and line feed).
std::vector<std::string> LogLines() {
    std::vector<std::string> out;
    // GetLogFile returns the log oldest line first, the reverse of LogList, whose First is the
    // newest.
    std::string all = Console::GetLogFile(), cur;
    for (char c : all) {
        if (c == '\n') {
            // Removes one trailing blank, the one that the log puts after the last word of a line.
            // Blanks beyond that would stay visible to the test.
            if (!cur.empty() && cur.back() == ' ') cur.pop_back();
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

using ConsoleTest = RuntimeTest;

TEST_F(ConsoleTest, CommandsAddTheirExactLines) {
    int flag = 0;
    // Variables are registered by address, so a command writes straight into these locals, and
    // they are listed under upper-case names.
    Register_BoolVar(&flag, "FPSCounterOn");
    int profiles = 6;
    Register_IntVar(&profiles, "MaxProfiles");
    float speed = 1.5f;
    Register_FloatVar(&speed, "Speed");
    struct Case {
        std::string line;
        std::vector<std::string> log;
    };
    // The cases run in order and share the variables, so the listing has to come before the
    // commands that change them. A line that matches no command is echoed twice before its error,
    // a known command once, and a blank line leaves nothing. Names are matched without regard to
    // case, and $10 is read as hexadecimal 16.
    const std::vector<Case> cases = {
        {"cls", {}},
        {"CLS and more words", {}},
        {"foo bar", {"foo bar", "foo bar", "ERROR: Unknown command \"foo\" !"}},
        {"   ", {}},
        {"FPS a b", {"FPS a b", "ERROR: Function 'FPS' needs 1  parameters instead of 2 !"}},
        {"fps", {"fps", "ERROR: Function 'FPS' needs 1  parameters instead of 0 !"}},
        {"ShowGlobalVars", {"ShowGlobalVars", "FPSCOUNTERON = false", "MAXPROFILES = 6", "SPEED = 1.50000000"}},
        {"setglobalvar maxprofiles $10", {"setglobalvar maxprofiles $10", "MAXPROFILES = 16"}},
        {"SetGlobalVar FPSCounterOn true", {"SetGlobalVar FPSCounterOn true", "FPSCOUNTERON = true"}},
        {"SetGlobalVar FPSCounterOn 7", {"SetGlobalVar FPSCounterOn 7", "FPSCOUNTERON = true"}},
        {"SetGlobalVar FPSCounterOn false", {"SetGlobalVar FPSCounterOn false", "FPSCOUNTERON = false"}},
        {"setglobalvar Nothing 3", {"setglobalvar Nothing 3", "ERROR: Unknown variable 'Nothing'!"}},
        {"SetGlobalVar x", {"SetGlobalVar x", "ERROR: Missing parameters! Requires: 'GlobalVarName' and 'Value'"}},
        {"SetGlobalVar a b c",
         {"SetGlobalVar a b c", "ERROR: Too many function parameters! Requires: 'GlobalVarName' and 'Value'"}},
    };
    for (auto& c : cases) {
        // Empties the log first, so that each case sees its own lines alone.
        runtimeState.Console.LogList.Clear();
        Console::Execute(c.line);
        EXPECT_EQ(LogLines(), c.log) << c.line;
    }
    // The variables themselves must have changed, not just the text in the log: $10 left 16, and
    // the last command for the flag was false.
    EXPECT_EQ(profiles, 16);
    EXPECT_EQ(flag, 0);

    // FPS with one parameter sets the frame-rate flag and empties the log.
    Console::AddText("something");
    Console::Execute("FPS 0");
    EXPECT_EQ(runtimeState.MainLoop.isShowingFPS, 1);
    EXPECT_TRUE(runtimeState.Console.LogList.IsEmpty());
}

TEST_F(ConsoleTest, ARegisteredFunctionRunsWhenNoCommandMatches) {
    int runs = 0;
    RegisterFunction([&] { return ++runs + 40; }, "DoIt");
    // The function's result is handed back by Execute: the first run gives 1 + 40 = 41. Case does
    // not matter in the name, and the extra word is ignored.
    EXPECT_EQ(Console::Execute("doit now"), 41);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"doit now", "doit now", "Executing Registered Function 'DOIT'"}));
}

TEST_F(ConsoleTest, CommandColoursShowNamesBlueEqualsGreenValuesBrown) {
    int v = 3;
    Register_IntVar(&v, "Three");
    Console::Execute("ShowGlobalVars");
    // First is the newest line of the log.
    auto line = runtimeState.Console.LogList.First();
    EXPECT_EQ(Words(line), (std::vector<std::pair<std::string, Rgb>>{{"THREE", kBlue}, {"=", kGreen}, {"3", kBrown}}));
    Console::Execute("SetGlobalVar three 4");
    // The answer of SetGlobalVar carries no colour codes, so the same three words come out black.
    EXPECT_EQ(Words(runtimeState.Console.LogList.First()),
              (std::vector<std::pair<std::string, Rgb>>{{"THREE", kBlack}, {"=", kBlack}, {"4", kBlack}}));
}

TEST_F(ConsoleTest, ExtractLogSavesTheLogOrReportsWhereItCouldNot) {
    Error("abc");
    Warning("b");
    std::string path = Tmp("log.txt");
    // The first word after the command is the path; further words are dropped.
    Console::Execute("ExtractLog " + path + " ignored");
    auto saved = LoadBytes(path);
    ASSERT_TRUE(saved);
    // The echo of the command is in the saved file, so it is logged before the file is written.
    // Each line ends in a blank and a line feed.
    EXPECT_EQ(*saved, "ERROR: abc \nWARNING: b \nExtractLog " + path + " ignored \n");

    Console::AddText("\xC5\x81\xC3\xB3\x64\xC5\xBA");  // a character above 255 makes the file UTF-16
    Console::Execute("ExtractLog " + path);
    saved = LoadBytes(path);
    ASSERT_TRUE(saved && saved->size() > 2);
    // These two bytes are the byte order mark of little-endian UTF-16. The size check above makes
    // sure that text follows them.
    EXPECT_EQ(saved->substr(0, 2), "\xFF\xFE");

    // The folders in this path do not exist, so the file cannot be created and the command has to
    // report it.
    std::string bad = Tmp("no/such/folder/log.txt");
    Console::Execute("ExtractLog " + bad);
    EXPECT_EQ(LogLines().back(), "ERROR: Couldn't save log file at location: '" + bad + "'");
    // The path in the message is the last word, keeps its quotes and is blue.
    EXPECT_EQ(Words(runtimeState.Console.LogList.First()).back(), (std::pair<std::string, Rgb>{"'" + bad + "'", kBlue}));
}

TEST_F(ConsoleTest, ColourCodesAndQuotesColourTheWords) {
    using W = std::vector<std::pair<std::string, Rgb>>;
    struct Case {
        std::string text;
        W words;
    };
    // A code colours the words after it until another one comes. Double quotes colour their
    // content brown, and what follows them is black even after an earlier green. A code before a
    // blank leaves an empty word, a backslash before a blank stands for itself, and unknown codes
    // such as x or 0 vanish without changing the colour. Two blanks part words once, and a tab
    // does not part them.
    const std::vector<Case> cases = {
        {"\\2ERROR: \\1abc", {{"ERROR:", kDarkRed}, {"abc", kBrown}}},
        {"x \\3y z", {{"x", kBlack}, {"y", kBlue}, {"z", kBlue}}},
        {"\\4x \"a b c\" d", {{"x", kGreen}, {"\"a", kBrown}, {"b", kBrown}, {"c\"", kBrown}, {"d", kBlack}}},
        {"\\7first second", {{"first", kWhite}, {"second", kWhite}}},
        {"\\ shown", {{"\\", kBlack}, {"shown", kBlack}}},
        {"\\3a \\2 b", {{"a", kBlue}, {"", kDarkRed}, {"b", kDarkRed}}},
        {"\\3a \\xb c", {{"a", kBlue}, {"b", kBlue}, {"c", kBlue}}},
        {"\\5w \\0k", {{"w", kOrange}, {"k", kOrange}}},
        {"a  b\tc", {{"a", kBlack}, {"b\tc", kBlack}}},
    };
    for (auto& c : cases) {
        runtimeState.Console.LogList.Clear();
        Console::AddText(c.text);
        ASSERT_EQ(runtimeState.Console.LogList.Count(), 1) << c.text;
        EXPECT_EQ(Words(runtimeState.Console.LogList.First()), c.words) << c.text;
    }
    runtimeState.Console.LogList.Clear();
    // Text of blanks and tabs has no words, so it adds no line; the cutter answers null for such
    // text instead of an empty list.
    Console::AddText(" \t ");
    EXPECT_TRUE(runtimeState.Console.LogList.IsEmpty());
    EXPECT_EQ(CutTextIntoConsoleLines("   "), nullptr);
}

TEST_F(ConsoleTest, LinesWrapAtTheConsoleWidth) {
    // Measures in the default font, the one the expected widths below are worked out for.
    SetImageFont(nullptr);
    int cw = static_cast<int>(TextWidth("m"));
    ASSERT_GT(cw, 0);
    const int limit = 1920 - 8;
    // Words of n characters; how many fit on one line follows from the word and gap widths.
    for (int n : {1, 7, 40}) {
        int w = static_cast<int>(TextWidth(std::string(n, 'm')));
        // Words of width w with gaps of 12 fit while k * w + (k - 1) * 12 stays within the limit.
        // For w = 100 that gives 1 + 1812 / 112 = 17 words, 1892 wide; an eighteenth would need
        // 2004.
        int perLine = 1 + (limit - w) / (w + 12);
        std::string text;
        // One word more than fits must open exactly one second line.
        for (int i = 0; i < perLine + 1; ++i) text += std::string(n, 'm') + " ";
        auto lines = CutTextIntoConsoleLines(text);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->Count(), 2) << n;
        EXPECT_EQ(lines->First()->Words.Count(), perLine) << n;
        EXPECT_LE(lines->First()->Width, limit);
        // The width counts gaps between words alone, with none after the last.
        EXPECT_EQ(lines->First()->Width, perLine * w + (perLine - 1) * 12);
    }
    // A word wider than the console stands alone, unbroken.
    std::string wide(limit / cw + 10, 'm');
    auto lines = CutTextIntoConsoleLines("a " + wide + " b");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->Count(), 3);
    EXPECT_EQ(lines->ValueAtIndex(1)->Words.First()->txt, wide);
    // Lines of one text read top to bottom in their order: the log holds them newest first.
    Console::AddText("a " + wide + " b");
    EXPECT_EQ(runtimeState.Console.LogList.First()->GetText(), "b \n");
}

TEST_F(ConsoleTest, BackquoteTogglesOnlyWhenTheConsoleIsAvailable) {
    struct Case {
        int available;
        int visibleAfter;
    };
    // Availability 0 blocks the key; both 1 and 2 let it open the console.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
        runtimeState.Console.isAvailable = c.available;
        runtimeState.Console.isVisible = 0;
        // Drops keys left over from the previous case, which could otherwise toggle the console
        // again.
        FlushKeys();
        int f = NextInputFrame();
        // A real key press brings both the key event and its character, and the release follows a
        // frame later. Both forms are scripted because the toggle reads one and the input line the
        // other.
        Script(f, InputEvent::KeyPress, KEY_BACKQUOTE);
        Script(f, InputEvent::Char, '`');
        Script(f + 1, InputEvent::KeyRelease, KEY_BACKQUOTE);
        RunFrame();  // the key reaches the loop in this frame's poll
        RunFrame();
        RunFrame();
        EXPECT_EQ(runtimeState.Console.isVisible, c.visibleAfter) << c.available;
        EXPECT_EQ(runtimeState.Console.Enter, "");  // the backquote itself never reaches the input line
    }
}

TEST_F(ConsoleTest, TypedLinesRunOnReturnOneCharacterAFrame) {
    runtimeState.Console.isAvailable = 1;
    runtimeState.Console.isVisible = 1;
    int f = NextInputFrame();
    // Six characters are queued for a single frame: c, l, x, Backspace, s and Return. The console
    // takes one of them per frame, so the tests below can look at the line between two characters.
    for (char c : std::string("clx")) Script(f, InputEvent::Char, c);
    Script(f, InputEvent::Char, 8);  // Backspace
    Script(f, InputEvent::Char, 's');
    Script(f, InputEvent::Char, 13);
    // Gives cls something to clear.
    Console::AddText("old line");
    RunFrame();  // delivered by this frame's poll, read from the next frame on
    // Five frames read c, l, x, Backspace and s, which leaves "cls". Return is still waiting and
    // runs the line in the sixth.
    for (int i = 0; i < 5; ++i) RunFrame();
    EXPECT_EQ(runtimeState.Console.Enter, "cls");
    RunFrame();
    EXPECT_EQ(runtimeState.Console.Enter, "");
    EXPECT_TRUE(runtimeState.Console.LogList.IsEmpty());
    runtimeState.Console.Enter.clear();
    Console::UpdateEnter();  // nothing typed: nothing happens
    // Backspace on an empty line must leave it empty. The first frame delivers the character and
    // the second reads it.
    Script(NextInputFrame(), InputEvent::Char, 8);
    RunFrame();
    RunFrame();
    EXPECT_EQ(runtimeState.Console.Enter, "");
}

TEST_F(ConsoleTest, TheLogKeepsOnlyItsNewestLines) {
    // Each unknown command adds three lines, two echoes and an error, so the cap is passed many
    // times over. The echoes between the errors also keep these from being folded into a count.
    for (int i = 0; i < Console::MaxLogLines + 50; ++i) Console::Execute("line" + std::to_string(i));
    EXPECT_EQ(runtimeState.Console.LogList.Count(), Console::MaxLogLines);
    auto lines = LogLines();
    // Lines are dropped from the old end, so the error of the last command, number MaxLogLines +
    // 49, is still there.
    EXPECT_EQ(lines.back(), "ERROR: Unknown command \"line" + std::to_string(Console::MaxLogLines + 49) + "\" !");
}

TEST_F(ConsoleTest, TextsReportedBeforeTheConsoleStartsAreShownWhenItDoes) {
    // Puts the console back to the state before its start, in which reports wait outside the log.
    runtimeState.Console.isStarted = false;
    Warning_FileNotFound("App.ini");
    Error("early");
    EXPECT_TRUE(runtimeState.Console.LogList.IsEmpty());
    Console::Init();
    // Init moves the waiting reports into the log in the order they were made.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"WARNING: File 'App.ini' not found!", "ERROR: early"}));
}

TEST_F(ConsoleTest, ReportsAlikeInARowAreShownUpToThreeAndCountedOnOneLine) {
    // Returns a function that makes n reports, passing each its index. It captures by value
    // because it runs after this call has ended, when n and report would no longer exist.
    const auto many = [](int n, const std::function<void(int)>& report) {
        return [=] {
            for (int i = 0; i < n; ++i) report(i);
        };
    };
    // Reports count as alike when they differ only in quoted names and numbers. The first three
    // are shown and the rest counted: 5 gives "2 more" and 100000 gives "99,997 more". Other
    // words, another severity, a text in between or a cleared log end the run. The apostrophe in
    // "Can't" must not open a quoted name, or "read" and "find" would be hidden in it and the
    // reports would wrongly look alike.
    struct Case {
        const char* what;
        std::function<void()> reports;
        std::vector<std::string> log;
    } cases[] = {
        {"three", many(3, [](int) { Error("same"); }), {"ERROR: same", "ERROR: same", "ERROR: same"}},
        {"four", many(4, [](int) { Error("same"); }),
         {"ERROR: same", "ERROR: same", "ERROR: same", "(and 1 more like it)"}},
        {"other names and numbers",
         many(100000,
              [](int i) { Error("Can't read 'gfx/p" + std::to_string(i) + ".png' - line " + std::to_string(i)); }),
         {"ERROR: Can't read 'gfx/p0.png' - line 0", "ERROR: Can't read 'gfx/p1.png' - line 1",
          "ERROR: Can't read 'gfx/p2.png' - line 2", "(and 99,997 more like it)"}},
        {"other files", many(5, [](int i) { Error_FileNotFound("gfx/" + std::string(1, char('a' + i)) + ".png"); }),
         {"ERROR: Can't read 'gfx/a.png' - File not found!", "ERROR: Can't read 'gfx/b.png' - File not found!",
          "ERROR: Can't read 'gfx/c.png' - File not found!", "(and 2 more like it)"}},
        {"other words after an apostrophe", many(4, [](int i) { Error(i % 2 ? "Can't read 'x'" : "Can't find 'x'"); }),
         {"ERROR: Can't find 'x'", "ERROR: Can't read 'x'", "ERROR: Can't find 'x'", "ERROR: Can't read 'x'"}},
        {"other texts", many(5, [](int i) { Warning(i % 2 ? "odd" : "even"); }),
         {"WARNING: even", "WARNING: odd", "WARNING: even", "WARNING: odd", "WARNING: even"}},
        {"an error and a warning", many(4, [](int i) { i % 2 ? Warning("x") : Error("x"); }),
         {"ERROR: x", "WARNING: x", "ERROR: x", "WARNING: x"}},
        {"a text between",
         [] {
             // Five reports show three and count two. The text after them closes this run, so the
             // next four start afresh with three shown and one counted.
             for (int i = 0; i < 5; ++i) Error("same");
             Console::AddText("between");
             for (int i = 0; i < 4; ++i) Error("same");
         },
         {"ERROR: same", "ERROR: same", "ERROR: same", "(and 2 more like it)", "between", "ERROR: same", "ERROR: same",
          "ERROR: same", "(and 1 more like it)"}},
        {"the log cleared between",
         [] {
             for (int i = 0; i < 5; ++i) Error("same");
             // Clearing removes the count line as well, so the next report must appear in full and
             // not as a higher count.
             Console::Execute("cls");
             Error("same");
         },
         {"ERROR: same"}},
    };
    for (auto& c : cases) {
        runtimeState.Console.LogList.Clear();
        // This text ends the run of the case before, which would otherwise go on if its reports
        // were alike.
        Console::AddText("start");
        c.reports();
        auto log = LogLines();
        // The line is taken out only if it is still there, since one case clears the log.
        if (!log.empty() && log.front() == "start") log.erase(log.begin());
        EXPECT_EQ(log, c.log) << c.what;
    }
    // Before the console starts, the early texts are folded the same way.
    runtimeState.Console.LogList.Clear();
    runtimeState.Console.isStarted = false;
    // The reports are folded while they wait: 50000 - 3 = 49,997 are counted, and Init has four
    // lines to show.
    for (int i = 0; i < 50000; ++i) Warning_FileNotFound("gfx/p" + std::to_string(i) + ".png");
    Console::Init();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"WARNING: File 'gfx/p0.png' not found!",
                                                    "WARNING: File 'gfx/p1.png' not found!",
                                                    "WARNING: File 'gfx/p2.png' not found!", "(and 49,997 more like it)"}));
}

TEST_F(ConsoleTest, ALineShowsItsSpacesAsGapsBetweenItsWords) {
    // The newest line, read from the pixels: runs of ink columns parted by gaps wider than a glyph's
    // own spacing are the words a player sees.
    struct Case {
        std::string text;
        size_t words;
    };
    const Case cases[] = {{"ab cd ef", 3}, {"abcdef", 1}, {"Console line 18: the", 4}, {"x   y", 2}};
    // Draws at half and at full size of the 1920 by 1080 design, because gaps shrink with the
    // scale and could disappear at the smaller one.
    for (auto [w, h] : {std::pair{960, 540}, {1920, 1080}}) {
        ASSERT_TRUE(Graphics(w, h));
        SetVirtualResolution(1920, 1080);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text + " at " + std::to_string(w));
            runtimeState.Console.LogList.Clear();
            runtimeState.Console.isAvailable = 1;
            runtimeState.Console.isVisible = 1;
            runtimeState.Console.Enter.clear();
            Console::AddText(c.text);
            // Wipes the picture of the previous case so that its ink is not counted again.
            Cls();
            Console::Draw();
            // The newest line stands 30 units above the middle of the design height.
            const int top = (540 - 31) * h / 1080, rows = 14 * h / 1080 + 2, cols = 700 * w / 1920;
            auto pm = GrabPixmap(0, top, cols, rows);
            ASSERT_TRUE(pm);
            std::vector<bool> ink(size_t(cols), false);
            // A column has ink if one of its pixels is dark, judged by bits 8 to 15 being below
            // 110. The first two columns are left out.
            for (int y = 0; y < rows; ++y)
                for (int x = 2; x < cols; ++x) ink[size_t(x)] = ink[size_t(x)] || ((pm->ReadPixel(x, y) >> 8) & 255) < 110;
            size_t words = 0;
            // Starts wide so that the first ink column already begins a word.
            int gap = 1000;
            for (int x = 2; x < cols; ++x) {
                // A new word begins after a gap of at least half the scaled word gap plus 2: 12 /
                // 2 + 2 = 8 pixels at full size and 6 / 2 + 2 = 5 at half. Narrower gaps are taken
                // as spacing between letters.
                if (ink[size_t(x)] && gap >= 12 * w / 1920 / 2 + 2) ++words;
                gap = ink[size_t(x)] ? 0 : gap + 1;
            }
            EXPECT_EQ(words, c.words);
        }
    }
    runtimeState.Console.isVisible = 0;
    // The loop has replaced the display, so the one the other tests expect is opened again.
    OpenTestDisplay();
}

TEST_F(ConsoleTest, TheOverlayDrawsOnlyWhenAvailableAndVisible) {
    // Drawing the panel changes the drawing colour; not drawing leaves it.
    for (auto [available, visible, drawn] : {std::tuple{0, 1, false}, {1, 0, false}, {1, 1, true}}) {
        runtimeState.Console.isAvailable = available;
        runtimeState.Console.isVisible = visible;
        // An unusual colour serves as a marker: if it can still be read back after Draw, the panel
        // was not drawn.
        SetColor(1, 2, 3);
        Console::Draw();
        int r, g, b;
        GetColor(r, g, b);
        EXPECT_EQ(r != 1 || g != 2 || b != 3, drawn);
    }
}

}  // namespace
