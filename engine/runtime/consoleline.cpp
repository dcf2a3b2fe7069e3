/*
 * Turns a text into coloured, measured words packed into lines, and draws them.
 * CutTextIntoConsoleLines splits the text, StringListToWordList makes the words while carrying the
 * colour code from one to the next, and the lines are then filled by width. Measuring and drawing
 * both select the null image font first, so the widths fit what is drawn.
 */
#include "engine/runtime/consoleline.h"

#include "engine/assets/images.h"
#include "engine/runtime/console.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

TConsoleWord::TConsoleWord() : Rgb(CreateRGB(255, 255, 255, 1.0f, 1.0f, 0)) {}

const ClassInfo* TConsoleWord::GetClass() const { return FindClass("TConsoleWord"); }
const ClassInfo* TConsoleLine::GetClass() const { return FindClass("TConsoleLine"); }

// "\3abc" gives type 3 and the text "abc"; a character other than a digit after the backslash is
// dropped and gives type 0. An opening quote gives type 1 and stays in the text.
int TConsoleWord::SetText(const std::string& text) {
    if (!text.empty() && text[0] == '\\') {
        if (text.size() == 1) {
            txt = text;  // a lone backslash is shown
            return 0;
        }
        char d = text[1];
        WordType = d >= '0' && d <= '9' ? d - '0' : 0;
        // The code is one byte; the rest of the word starts after it (a multi-byte second character
        // is taken whole, so the text stays valid UTF-8).
        size_t codeLen = 1;
        // Where char is signed, bytes from 0x80 up are negative and would fail the comparisons
        // below.
        unsigned char c1 = static_cast<unsigned char>(d);
        if (c1 >= 0xC0) codeLen = c1 >= 0xF0 ? 4 : c1 >= 0xE0 ? 3 : 2;
        // The size test also covers a multi-byte character cut short at the end of the text, where
        // substr would throw.
        txt = text.size() > 1 + codeLen ? text.substr(1 + codeLen) : "";
        CheckColor();
    } else if (!text.empty() && text[0] == '"') {
        WordType = 1;
        txt = text;
        CheckColor();
    } else {
        txt = text;
    }
    return 0;
}

int TConsoleWord::CheckColor() {
    static const int colours[6][3] = {{0, 0, 0}, {100, 50, 0}, {150, 0, 0}, {0, 0, 255}, {0, 150, 0}, {255, 150, 0}};
    // Types 6 to 9 have no entry, so such a word keeps the white set by the constructor.
    if (WordType >= 0 && WordType <= 5)
        Rgb = CreateRGB(colours[WordType][0], colours[WordType][1], colours[WordType][2], 1.0f, 1.0f, 0);
    return 0;
}

int TConsoleWord::iAmQuoteEnd() { return !txt.empty() && txt.back() == '"' ? 1 : 0; }

int TConsoleWord::Draw(int x, int y) {
    SetImageFont(nullptr);
    SetColorRGB(Rgb);
    DrawText(txt, static_cast<float>(x), static_cast<float>(y));
    return 0;
}

int TConsoleLine::CountWidth() {
    int w = 0, n = 0;
    for (auto& word : Words) {
        // The gap goes between words only: widths 30 and 40 give 30 + 12 + 40 = 82.
        if (n++) w += SpaceWidth;
        w += word->Width;
    }
    Width = w;
    return w;
}

int TConsoleLine::Draw(int x, int y) {
    for (auto& word : Words) {
        word->Draw(x, y);
        x += word->Width + SpaceWidth;
    }
    return 0;
}

std::string TConsoleLine::GetText() {
    std::string s;
    for (auto& word : Words) s += word->txt + " ";
    return s + "\n";
}

Ref<TConsoleWord> CreateConsoleWord(const std::string& text, int previousCode) {
    auto w = New<TConsoleWord>();
    w->SetText(text);
    // Type 0 means no colour of its own, so "\0" cannot end a running colour. With nothing to
    // inherit, CheckColor still turns the word from white to black.
    if (w->WordType == 0) {
        w->WordType = previousCode;
        w->CheckColor();
    }
    w->Width = static_cast<int>(TextWidth(w->txt));
    return w;
}

TList<Ref<TConsoleWord>> StringListToWordList(const std::vector<std::string>& strings) {
    TList<Ref<TConsoleWord>> words;
    int code = 0;
    for (auto& s : strings) {
        if (Trim(s).empty()) continue;
        auto w = CreateConsoleWord(s, code);
        // A closing quote ends the run: in "big red" box, both quoted words get type 1 and box
        // starts again from 0.
        code = w->iAmQuoteEnd() ? 0 : w->WordType;
        words.AddLast(w);
    }
    return words;
}

std::unique_ptr<TConsoleLineList> CutTextIntoConsoleLines(const std::string& text) {
    if (Trim(text).empty()) return nullptr;
    SetImageFont(nullptr);
    std::vector<std::string> pieces;
    std::string cur;
    for (char c : text) {
        // Blanks in a row give empty pieces, which StringListToWordList drops.
        if (c == ' ') { pieces.push_back(cur); cur.clear(); }
        else cur += c;
    }
    pieces.push_back(cur);
    auto words = StringListToWordList(pieces);
    if (words.IsEmpty()) return nullptr;
    auto lines = std::make_unique<TConsoleLineList>();
    Ref<TConsoleLine> line;
    int limit = Console::GetWidth() - 4;
    for (auto& w : words) {
        // With a limit of 796 and a line of 700, a word of 84 still fits (796) and one of 90 does
        // not (802). A word wider than the limit is not cut; it gets a line to itself.
        if (!line || line->CountWidth() + TConsoleLine::SpaceWidth + w->Width > limit) {
            line = New<TConsoleLine>();
            lines->AddLast(line);
        }
        line->Words.AddLast(w);
    }
    // The loop measures a line before adding to it, so Width is behind by at least the last word
    // until this pass.
    for (auto& l : *lines) l->CountWidth();
    return lines;
}

void RegisterConsoleLineClasses() {
    RegisterClassOf<TConsoleWord>("TConsoleWord", "");
    RegisterClassOf<TConsoleLine>("TConsoleLine", "");
}

}  // namespace eg
