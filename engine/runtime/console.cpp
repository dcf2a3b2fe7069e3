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

namespace eg {

int AppInit_Console() { return Console::Init(); }

namespace {
// What alike reports share: the text with every quoted part and every number set aside, so that
// "Can't read 'a1.png'" and "Can't read 'b22.png'" are one kind of report. A quote opens a part
// only where no letter or digit stands before it (the apostrophe of "Can't" opens none) and closes
// it only where none follows.
std::string Likeness(bool isError, const std::string& text) {
    auto alnum = [&](size_t i) { return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])) != 0; };
    std::string key = isError ? "E:" : "W:";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '\'' || c == '"') && (i == 0 || !alnum(i - 1))) {
            size_t close = text.find(c, i + 1);
            while (close != std::string::npos && alnum(close + 1)) close = text.find(c, close + 1);
            if (close != std::string::npos) {
                key += c;
                key += c;
                i = close;
                continue;
            }
        }
        if (c >= '0' && c <= '9') {
            while (i + 1 < text.size() && ((text[i + 1] >= '0' && text[i + 1] <= '9') || text[i + 1] == ',')) ++i;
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
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void EndFold() {
    runtimeState.foldKey.clear();
    runtimeState.foldCount = 0;
    runtimeState.foldTail = nullptr;
    runtimeState.foldEarly = 0;
}
}  // namespace

int Console::Init() {
    isStarted = true;
    EndFold();
    // Reports made before the display was open could not be measured then; they are added now.
    auto early = std::move(EarlyTexts);
    EarlyTexts.clear();
    for (auto& t : early) AddText(t);
    return 0;
}

int Console::GetWidth() { return static_cast<int>(GetGraphicsWidth()) - 4; }

int Console::AddText(const std::string& text) {
    EndFold();
    return AddLines(text);
}

int Console::AddLines(const std::string& text) {
    if (!GraphicsInitialized() || !isStarted) {
        if (EarlyTexts.size() < static_cast<size_t>(MaxLogLines)) EarlyTexts.push_back(text);
        return 0;
    }
    auto lines = CutTextIntoConsoleLines(text);
    if (!lines) return 0;
    for (auto& l : *lines) LogList.AddFirst(l);
    while (LogList.Count() > MaxLogLines) LogList.Erase(std::prev(LogList.end()));
    return 0;
}

int Console::AddError(const std::string& text) { return AddText("\\2ERROR: \\1" + text); }
int Console::AddWarning(const std::string& text) { return AddText("\\5WARNING: \\1" + text); }

int Console::AddReport(bool isError, const std::string& text) {
    RuntimeState& st = runtimeState;
    std::string key = Likeness(isError, text);
    const bool early = !GraphicsInitialized() || !isStarted;
    // A run goes on only while its newest line is still the log's newest: no other text came
    // between, and the log was not cleared.
    const bool goesOn = key == st.foldKey && (early ? st.foldEarly > 0 && st.foldEarly == EarlyTexts.size()
                                                    : st.foldTail && !LogList.IsEmpty() && LogList.First() == st.foldTail);
    if (!goesOn) {
        EndFold();
        st.foldKey = std::move(key);
    }
    const int inRun = ++st.foldCount;
    const size_t before = EarlyTexts.size();
    if (inRun <= kShownAlike) {
        AddLines((isError ? "\\2ERROR: \\1" : "\\5WARNING: \\1") + text);
    } else {
        // The count line replaces the one before it.
        if (inRun > kShownAlike + 1) {
            if (early) EarlyTexts.pop_back();
            else LogList.Erase(LogList.begin());
        }
        AddLines("\\1(and " + Grouped(inRun - kShownAlike) + " more like it)");
    }
    if (early) {
        st.foldEarly = EarlyTexts.size() > before || inRun > kShownAlike + 1 ? EarlyTexts.size() : 0;
        if (st.foldEarly == 0) EndFold();  // the early texts are full
    } else {
        st.foldTail = LogList.IsEmpty() ? nullptr : LogList.First();
    }
    return 0;
}

std::string Console::GetLogFile() {
    std::string s;
    for (auto& l : LogList) s = l->GetText() + s;
    return s;
}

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
    if (words.size() < 2) return {};
    return std::vector<std::string>(words.begin() + 1, words.end());
}

int Console::Execute(const std::string& text) {
    if (Trim(text).empty()) return 0;
    AddText(text);
    auto words = ExplodeCommandText(text);
    if (words.empty()) return 0;
    auto params = GetParams(words);
    std::string name = ToUpper(words[0]);
    auto commands = Commands;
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
    if (!isAvailable) return 0;
    if (KeyHit(KEY_BACKQUOTE)) {
        isVisible = isVisible ? 0 : 1;
        FlushKeys();
    }
    if (isVisible) UpdateEnter();
    return 0;
}

int Console::UpdateEnter() {
    int c = GetChar();
    if (c == 0) return 0;
    if (c == 13) {
        std::string line = Enter;
        Enter.clear();
        Execute(line);
    } else if (c == 8) {
        if (!Enter.empty()) Enter = TextMid(Enter, 0, TextLength(Enter) - 1);
    } else {
        Enter += CodepointToUtf8(static_cast<char32_t>(c));
    }
    return 0;
}

int Console::Draw() {
    if (!isAvailable || !isVisible) return 0;
    DrawBack();
    DrawLog();
    DrawEnter();
    DrawCursor();
    return 0;
}

int Console::DrawBack() {
    float W = static_cast<float>(GetGraphicsWidth()), H = static_cast<float>(GetGraphicsHeight());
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

int Console::DrawLog() {
    float H = static_cast<float>(GetGraphicsHeight());
    int y = static_cast<int>(H * 0.5f - 16 - 14);
    for (auto& l : LogList) {
        l->Draw(2, y);
        y -= 12;
        if (y < 0) break;
    }
    return 0;
}

int Console::DrawEnter() {
    float W = static_cast<float>(GetGraphicsWidth()), H = static_cast<float>(GetGraphicsHeight());
    SetImageFont(nullptr);
    int start = isStringLongerThanWidth(Enter, static_cast<int>(W - 32));
    SetColor(0, 0, 255);
    SetAlpha(1);
    std::string shown = TextMid(Enter, start);
    DrawText(shown, 2, H * 0.5f - 14);
    CursorX = static_cast<int>(TextWidth(shown)) + 2;
    return 0;
}

int Console::DrawCursor() {
    float H = static_cast<float>(GetGraphicsHeight());
    int now = AppMilliSecs();
    if (now > SwitchTime) {
        SwitchTime = now + 500;
        isSwitch = isSwitch ? 0 : 1;
    }
    if (isSwitch == 1) {
        SetColor(255, 255, 255);
        DrawRect(static_cast<float>(CursorX), H * 0.5f - 14, 12, 12);
    }
    return 0;
}

void RegisterConsoleClasses() {
    RegisterClass("Console", "");
    RegisterConsoleLineClasses();
    RegisterConsoleCommandClasses();
}

}  // namespace eg
