#pragma once
// Console text lines: a text is cut into words at blanks, each word takes a colour from a leading
// code (a backslash and a digit) or from the words before it, and the words are packed into lines
// no wider than the console.
#include <string>
#include <vector>

#include "engine/values/rgb.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TConsoleWord : public Object {
public:
    TConsoleWord();
    std::string txt;
    Ref<TRGB> Rgb;
    int Width = 0;
    int WordType = 0;

    const ClassInfo* GetClass() const override;
    virtual int Draw(int x, int y);
    virtual int SetText(const std::string& text);
    virtual int CheckColor();
    virtual int iAmQuoteEnd();
};

class TConsoleLine : public Object {
public:
    TList<Ref<TConsoleWord>> Words;
    int Width = 0;

    // The gap a space leaves between words, the same however the console was started (a tool that
    // draws lines without starting the console gets its spaces too).
    static constexpr int SpaceWidth = 12;

    const ClassInfo* GetClass() const override;
    virtual int Draw(int x, int y);
    virtual int CountWidth();
    virtual std::string GetText();
};

using TConsoleLineList = TList<Ref<TConsoleLine>>;

Ref<TConsoleWord> CreateConsoleWord(const std::string& text, int previousCode);
TList<Ref<TConsoleWord>> StringListToWordList(const std::vector<std::string>& strings);
// No list (null) when the text holds no word.
std::unique_ptr<TConsoleLineList> CutTextIntoConsoleLines(const std::string& text);

void RegisterConsoleLineClasses();

}  // namespace eg
