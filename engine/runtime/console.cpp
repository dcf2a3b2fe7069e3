/*
 * Runs the drop-down console: it collects log lines, folds repeated reports, reads a command line
 * and draws the panel over the upper half of the screen. Texts pass through AddLines, which cuts
 * them into lines at the front of LogList, or parks them in EarlyTexts until the display is open
 * and Init has run. Update edits the entry and passes a finished line to Execute, which looks for
 * a console command and then for a registered function. All state lives in runtimeState.Console.
 */
#include "engine/runtime/console.h"

#include <cctype>

#include "engine/runtime/consolecommands.h"
#include "engine/base/clock.h"
#include "engine/services/display.h"
#include "engine/data/specialtext.h"
#include "engine/scene/registry.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/runtime/runtime_state.h"

namespace eg {

int AppInit_Console() { return Console::Init(); }

namespace {
// What alike reports share: the text with every quoted part and every number set aside, so that
// "Can't read 'a1.png'" and "Can't read 'b22.png'" are one kind of report. A quote opens a part
// only where no letter or digit stands before it (the apostrophe of "Can't" opens none) and closes
// it only where none follows.
std::string Likeness(bool isError, const std::string& text) {
    // A position past the end counts as no letter, so a quote at the very end of the text can
    // close. The cast is needed because std::isalnum is undefined for negative char values.
    auto alnum = [&](size_t i) { return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])) != 0; };
    // The prefix keeps an error and a warning of the same wording apart. It also means a key is
    // never empty and cannot match the cleared foldKey.
    std::string key = isError ? "E:" : "W:";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '\'' || c == '"') && (i == 0 || !alnum(i - 1))) {
            size_t close = text.find(c, i + 1);
            while (close != std::string::npos && alnum(close + 1)) close = text.find(c, close + 1);
            // The quoted part shrinks to its two quotes, so "Can't read 'a1.png'" as an error
            // gives "E:Can't read ''". Without a closing quote the character is copied like any
            // other.
            if (close != std::string::npos) {
                key += c;
                key += c;
                i = close;
                continue;
            }
        }
        if (c >= '0' && c <= '9') {
            while (i + 1 < text.size() && ((text[i + 1] >= '0' && text[i + 1] <= '9') || text[i + 1] == ',')) ++i;
            // Digits and the commas after them become one mark: "49,999" gives "#", and "1.5"
            // gives "#.#".
            key += '#';
            continue;
        }
        key += c;
    }
    return key;
}

// 49999 as "49,999".
std::string Grouped(int n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 49999 has three left at index
        // 2. The test on i keeps 100 from starting with one. The number must not be negative, as
        // the sign would be counted as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void EndFold() {
    runtimeState.Console.foldKey.clear();
    runtimeState.Console.foldCount = 0;
    runtimeState.Console.foldTail = nullptr;
    runtimeState.Console.foldEarly = 0;
}
}  // namespace

int Console::Init() {
    // Has to be set before the early texts are added, or AddLines would park them again.
    runtimeState.Console.isStarted = true;
    EndFold();
    // Reports made before the display was open could not be measured then; they are added now.
    auto early = std::move(runtimeState.Console.EarlyTexts);
    // The texts were moved out first because, with the display still closed, AddText puts them
    // back into EarlyTexts, which must not be the container being walked.
    runtimeState.Console.EarlyTexts.clear();
    for (auto& t : early) AddText(t);
    return 0;
}

int Console::GetWidth() { return static_cast<int>(GetGraphicsWidth()) - 4; }

// Ordinary text ends a run of alike reports. AddReport calls AddLines directly, since going
// through here would reset its own count.
int Console::AddText(const std::string& text) {
    EndFold();
    return AddLines(text);
}

int Console::AddLines(const std::string& text) {
    if (!GraphicsInitialized() || !runtimeState.Console.isStarted) {
        // The limit counts whole texts; those beyond it are lost.
        if (runtimeState.Console.EarlyTexts.size() < static_cast<size_t>(MaxLogLines)) runtimeState.Console.EarlyTexts.push_back(text);
        return 0;
    }
    auto lines = CutTextIntoConsoleLines(text);
    if (!lines) return 0;
    // Each line goes to the front, so the list runs from newest to oldest and the last line of a
    // text comes first. Trimming therefore takes from the back.
    for (auto& l : *lines) runtimeState.Console.LogList.AddFirst(l);
    while (runtimeState.Console.LogList.Count() > MaxLogLines) runtimeState.Console.LogList.Erase(std::prev(runtimeState.Console.LogList.end()));
    return 0;
}

int Console::AddError(const std::string& text) { return AddText("\\2ERROR: \\1" + text); }
int Console::AddWarning(const std::string& text) { return AddText("\\5WARNING: \\1" + text); }

// The first kShownAlike alike reports of a run appear in full. The next one adds "(and 1 more like
// it)", and each one after that replaces this line with a higher count, so a flood of reports does
// not push the rest out of the log.
int Console::AddReport(bool isError, const std::string& text) {
    std::string key = Likeness(isError, text);
    const bool early = !GraphicsInitialized() || !runtimeState.Console.isStarted;
    // A run goes on only while its newest line is still the log's newest: no other text came
    // between, and the log was not cleared.
    const bool goesOn = key == runtimeState.Console.foldKey && (early ? runtimeState.Console.foldEarly > 0 && runtimeState.Console.foldEarly == runtimeState.Console.EarlyTexts.size()
                                                    : runtimeState.Console.foldTail && !runtimeState.Console.LogList.IsEmpty() && runtimeState.Console.LogList.First() == runtimeState.Console.foldTail);
    if (!goesOn) {
        EndFold();
        runtimeState.Console.foldKey = std::move(key);
    }
    const int inRun = ++runtimeState.Console.foldCount;
    const size_t before = runtimeState.Console.EarlyTexts.size();
    if (inRun <= kShownAlike) {
        AddLines((isError ? "\\2ERROR: \\1" : "\\5WARNING: \\1") + text);
    } else {
        // The count line replaces the one before it.
        if (inRun > kShownAlike + 1) {
            // Only one entry is removed, which relies on the count line fitting on a single
            // console line.
            if (early) runtimeState.Console.EarlyTexts.pop_back();
            else runtimeState.Console.LogList.Erase(runtimeState.Console.LogList.begin());
        }
        AddLines("\\1(and " + Grouped(inRun - kShownAlike) + " more like it)");
    }
    if (early) {
        // Replacing the count line takes one text off and puts one on, so the size does not grow
        // although the line was added; the second condition covers that case. A 0 means the text
        // found no room.
        runtimeState.Console.foldEarly = runtimeState.Console.EarlyTexts.size() > before || inRun > kShownAlike + 1 ? runtimeState.Console.EarlyTexts.size() : 0;
        if (runtimeState.Console.foldEarly == 0) EndFold();  // the early texts are full
    } else {
        // Remembers the newest line, by which the next report can tell whether anything came
        // between.
        runtimeState.Console.foldTail = runtimeState.Console.LogList.IsEmpty() ? nullptr : runtimeState.Console.LogList.First();
    }
    return 0;
}

std::string Console::GetLogFile() {
    std::string s;
    // The list starts with the newest line, so each older one is put in front and the result reads
    // in order of time.
    for (auto& l : runtimeState.Console.LogList) s = l->GetText() + s;
    return s;
}

// Splits at spaces and drops empty pieces, so "  set   volume 5 " gives "set", "volume" and "5".
// The push after the loop adds the last word, which no space need follow.
std::vector<std::string> Console::ExplodeCommandText(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    auto push = [&] {
        std::string t = Trim(cur);
        if (!t.empty()) words.push_back(t);
        cur.clear();
    };
    for (char c : text) {
        if (c == ' ') push();
        else cur += c;
    }
    push();
    return words;
}

std::vector<std::string> Console::GetParams(const std::vector<std::string>& words) {
    // A command without parameters ends here; with no words at all, begin() + 1 would be out of
    // range.
    if (words.size() < 2) return {};
    return std::vector<std::string>(words.begin() + 1, words.end());
}

// Names are compared in upper case, and a console command wins over a registered function of the
// same name. That function is looked up by the upper-case name.
int Console::Execute(const std::string& text) {
    if (Trim(text).empty()) return 0;
    AddText(text);
    auto words = ExplodeCommandText(text);
    if (words.empty()) return 0;
    auto params = GetParams(words);
    std::string name = ToUpper(words[0]);
    // The loop walks a copy, so the running command stays referenced even if it changes the list.
    auto commands = runtimeState.Console.Commands;
    for (auto& c : commands)
        if (ToUpper(c->Name) == name) return c->Execute(params);
    AddText(text);
    if (auto f = GetRegisteredFunction(name)) {
        AddText("\\4Executing Registered Function '" + name + "'");
        return f->Run();
    }
    AddError("Unknown command \"" + words[0] + "\" \\2!");
    return 0;
}

int Console::Update() {
    if (!runtimeState.Console.isAvailable) return 0;
    if (KeyHit(KEY_BACKQUOTE)) {
        runtimeState.Console.isVisible = runtimeState.Console.isVisible ? 0 : 1;
        // Keys are flushed before UpdateEnter, which reads input in this same call once the
        // console has opened.
        FlushKeys();
    }
    if (runtimeState.Console.isVisible) UpdateEnter();
    return 0;
}

// Handles one character per call: 13 is Enter, 8 is Backspace, and others are appended as UTF-8,
// which may take several bytes.
int Console::UpdateEnter() {
    int c = GetChar();
    if (c == 0) return 0;
    if (c == 13) {
        std::string line = runtimeState.Console.Enter;
        // The entry is emptied before the command runs, so text a command places there is kept.
        runtimeState.Console.Enter.clear();
        Execute(line);
    } else if (c == 8) {
        if (!runtimeState.Console.Enter.empty()) runtimeState.Console.Enter = TextMid(runtimeState.Console.Enter, 0, TextLength(runtimeState.Console.Enter) - 1);
    } else {
        runtimeState.Console.Enter += CodepointToUtf8(static_cast<char32_t>(c));
    }
    return 0;
}

// The order matters: the background would cover anything drawn earlier, and DrawCursor needs the
// CursorX that DrawEnter works out.
int Console::Draw() {
    if (!runtimeState.Console.isAvailable || !runtimeState.Console.isVisible) return 0;
    DrawBack();
    DrawLog();
    DrawEnter();
    DrawCursor();
    return 0;
}

int Console::DrawBack() {
    float W = static_cast<float>(GetGraphicsWidth()), H = static_cast<float>(GetGraphicsHeight());
    // Colour, blend, rotation, scale and alpha are all set here, as the scene drawn before may
    // have left other values.
    SetColor(155, 155, 155);
    SetBlend(ALPHABLEND);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(0.95f);
    DrawRect(0, 0, W, H * 0.5f);
    SetColor(255, 255, 255);
    DrawRect(0, 0, W, 1);
    DrawRect(0, 0, 1, H * 0.5f);
    DrawRect(0, H * 0.5f, W, 1);
    DrawRect(W, 0, 1, H * 0.5f);
    DrawRect(0, H * 0.5f - 16, W, 1);
    return 0;
}

// Draws upwards from just above the entry line, newest at the bottom, until y falls below 0. On a
// screen 600 high the lines start at 270 and end at 6, which makes 23.
int Console::DrawLog() {
    float H = static_cast<float>(GetGraphicsHeight());
    int y = static_cast<int>(H * 0.5f - 16 - 14);
    for (auto& l : runtimeState.Console.LogList) {
        l->Draw(2, y);
        y -= 12;
        if (y < 0) break;
    }
    return 0;
}

int Console::DrawEnter() {
    float W = static_cast<float>(GetGraphicsWidth()), H = static_cast<float>(GetGraphicsHeight());
    SetImageFont(nullptr);
    // The result is used as the first character to show, so a long entry displays its end. The 32
    // pixels held back leave room for the margin of 2 and the cursor of 12.
    int start = isStringLongerThanWidth(runtimeState.Console.Enter, static_cast<int>(W - 32));
    SetColor(0, 0, 255);
    SetAlpha(1);
    std::string shown = TextMid(runtimeState.Console.Enter, start);
    DrawText(shown, 2, H * 0.5f - 14);
    runtimeState.Console.CursorX = static_cast<int>(TextWidth(shown)) + 2;
    return 0;
}

int Console::DrawCursor() {
    float H = static_cast<float>(GetGraphicsHeight());
    int now = AppMilliSecs();
    if (now > runtimeState.Console.SwitchTime) {
        // The next switch is counted from now and not from the missed moment, so a long pause
        // causes one change of the cursor and not a burst.
        runtimeState.Console.SwitchTime = now + 500;
        runtimeState.Console.isSwitch = runtimeState.Console.isSwitch ? 0 : 1;
    }
    if (runtimeState.Console.isSwitch == 1) {
        SetColor(255, 255, 255);
        DrawRect(static_cast<float>(runtimeState.Console.CursorX), H * 0.5f - 14, 12, 12);
    }
    return 0;
}

void RegisterConsoleClasses() {
    RegisterClass("Console", "");
    RegisterConsoleLineClasses();
    RegisterConsoleCommandClasses();
}

}  // namespace eg
