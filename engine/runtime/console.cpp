#include "engine/runtime/console.h"

#include "engine/runtime/consolecommands.h"
#include "engine/base/clock.h"
#include "engine/services/display.h"
#include "engine/data/specialtext.h"
#include "engine/scene/registry.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/text.h"

namespace eg {

int AppInit_Console() { return Console::Init(); }

int Console::Init() {
    isStarted = true;
    // Reports made before the display was open could not be measured then; they are added now.
    auto early = std::move(EarlyTexts);
    EarlyTexts.clear();
    for (auto& t : early) AddText(t);
    return 0;
}

int Console::GetWidth() { return static_cast<int>(GetGraphicsWidth()) - 4; }

int Console::AddText(const std::string& text) {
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
