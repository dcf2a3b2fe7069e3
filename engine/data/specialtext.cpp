/*
 * Breaks text into lines that fit a column, then draws them aligned, strokes them through or
 * reports their height. Wrap measures with the current image font and yields a Paragraph; Draw and
 * Strokes both walk it with the same position rules, so strokes fall on the text when both get the
 * same arguments. The remaining functions shorten or measure a single line. Every width depends on
 * the font set at that moment, so the font must be chosen before measuring.
 */
#include "engine/data/specialtext.h"

#include <vector>

#include "engine/data/textsplit.h"
#include "core/text.h"

namespace eg {

namespace {
int Width(const std::string& s) { return static_cast<int>(TextWidth(s)); }

// Maps names to the codes drawSpecText takes as numbers, so Draw and Strokes share one set.
int AlignCode(const std::string& name) {
    std::string n = ToUpper(Trim(name));
    if (n == "CENTER") return 1;
    if (n == "RIGHT") return 2;
    if (n == "JUSTIFY") return 3;
    return 0;
}

// The words are kept beside the joined text because justified lines place each word separately;
// last marks the line that is not stretched.
struct Line {
    std::string text;
    std::vector<std::string> words;
    bool last = false;
};

struct Paragraph {
    int lineHeight = 0;
    std::vector<Line> lines;
};

// Greedy wrapping: a word joins the current line while the joined text fits, else it starts the
// next one. A null font leaves the current one in use. At least one line is returned, so even
// empty text has the height of one line.
Paragraph Wrap(const std::string& text, float width, const Ref<ImageFont>& font, int lineGap) {
    if (font) SetImageFont(font);
    Paragraph p;
    p.lineHeight = static_cast<int>(TextHeight("A")) + lineGap;
    Line cur;
    for (auto& word : ExplodeText(text + " ", " ", "", "")) {
        std::string candidate = cur.text + " " + word;
        // The candidate is measured with the joining blank. A word wider than the column is not
        // split; it stands on a line of its own and sticks out.
        if (static_cast<float>(Width(candidate)) <= width) {
            cur.text = cur.text.empty() ? word : candidate;
            cur.words.push_back(word);
        } else {
            cur.text = Trim(cur.text);
            p.lines.push_back(cur);
            cur = Line{word, {word}, false};
        }
    }
    cur.last = true;
    p.lines.push_back(cur);
    return p;
}

int CenterStart(int x, float width, const std::string& line) {
    return static_cast<int>(static_cast<float>(x) + width / 2 - static_cast<float>(Width(line) / 2));
}

int Draw(const Paragraph& p, int x, int y, float width, int align) {
    for (size_t n = 0; n < p.lines.size(); ++n) {
        const Line& l = p.lines[n];
        int ly = y + p.lineHeight * static_cast<int>(n);
        if (align == 1) {
            myDrawText(l.text, CenterStart(x, width, l.text), ly);
        } else if (align == 2) {
            myDrawText(l.text, static_cast<int>(static_cast<float>(x) + (width - static_cast<float>(Width(l.text)))), ly);
        } else if (align == 3 && !l.last && l.words.size() > 1) {
            std::string all;
            for (auto& w : l.words) all += w;
            // The spare width is split evenly between the words, and the test for more than one
            // word keeps the divisor above 0. Words 50, 60 and 50 wide in a column of 200 get gaps
            // of 20 and start at 0, 70 and 150.
            float gap = (width - static_cast<float>(Width(all))) / static_cast<float>(l.words.size() - 1);
            std::string before;
            for (size_t k = 0; k < l.words.size(); ++k) {
                // Each position is computed from x anew and cut to a whole number only here, so
                // rounding does not add up along the line.
                myDrawText(l.words[k], static_cast<int>(static_cast<float>(x) + k * gap + static_cast<float>(Width(before))), ly);
                before += l.words[k];
            }
        } else {
            myDrawText(l.text, x, ly);
        }
    }
    return p.lineHeight * static_cast<int>(p.lines.size());
}

// One stroke through the middle of each line, over the part the line covers as drawn.
int Strokes(const Paragraph& p, int x, int y, float width, int align, float fraction) {
    for (size_t n = 0; n < p.lines.size(); ++n) {
        const Line& l = p.lines[n];
        // Start and length repeat Draw's choice for each alignment; a change to one must be made
        // in the other.
        float start = static_cast<float>(x), len = static_cast<float>(Width(l.text));
        if (align == 1) start = static_cast<float>(CenterStart(x, width, l.text));
        else if (align == 2) start = static_cast<float>(static_cast<int>(static_cast<float>(x) + (width - len)));
        else if (align == 3 && !l.last && l.words.size() > 1) len = width;
        float sy = static_cast<float>(y + p.lineHeight * static_cast<int>(n) + p.lineHeight / 2);
        // The fraction applies to each line on its own: 0.5 strokes the first half of every line,
        // not the first half of the paragraph.
        DrawLine(start, sy, start + len * fraction, sy);
    }
    return p.lineHeight * static_cast<int>(p.lines.size());
}
}  // namespace

int myDrawText(const std::string& text, int x, int y) {
    // Resets any scale set earlier, because the widths used for placing are meant for text at
    // scale 1.
    SetScale(1, 1);
    DrawText(text, static_cast<float>(x), static_cast<float>(y));
    return 0;
}

int drawSpecText(const std::string& text, int x, int y, float width, int alignment, const Ref<ImageFont>& font,
                 int lineGap) {
    return Draw(Wrap(text, width, font, lineGap), x, y, width, alignment >= 0 && alignment <= 3 ? alignment : 0);
}

float countSpecText(const std::string& text, int, int, float width, const std::string&, const Ref<ImageFont>& font,
                    int lineGap) {
    // Position and alignment do not affect the height, so they are ignored; the wrapping must
    // match drawSpecText's, which needs the same width, font and gap.
    Paragraph p = Wrap(text, width, font, lineGap);
    return static_cast<float>(p.lineHeight * static_cast<int>(p.lines.size()));
}

int drawSpecTextCrossed(const std::string& text, int x, int y, float width, const std::string& alignment,
                        const Ref<ImageFont>& font, int lineGap) {
    return Strokes(Wrap(text, width, font, lineGap), x, y, width, AlignCode(alignment), 1.0f);
}

int drawSpecTextCrossedPer(const std::string& text, int x, int y, float width, float fraction,
                           const std::string& alignment, const Ref<ImageFont>& font, int lineGap) {
    return Strokes(Wrap(text, width, font, lineGap), x, y, width, AlignCode(alignment), fraction);
}

std::string cutText(const std::string& text, int width) {
    if (Width(text) <= width) return text;
    // Tries ever shorter beginnings, so the first that fits is the longest. At keep 0 only ".." is
    // left, and if that is too wide the result is empty.
    for (int keep = TextLength(text) - 1; keep >= 0; --keep) {
        std::string candidate = TextMid(text, 0, keep) + "..";
        if (Width(candidate) <= width) return candidate;
    }
    return "";
}

std::string drawCutText(const std::string& text, int x, int y, int width) {
    int len = TextLength(text);
    // Drops characters from the front one at a time. It starts at 0, so the dots are added even
    // when nothing is cut.
    for (int i = 0; i < len; ++i) {
        std::string candidate = ".." + TextMid(text, i);
        if (Width(candidate) <= width) {
            myDrawText(candidate, x, y);
            return candidate;
        }
    }
    myDrawText("", x, y);
    return "";
}

int isStringLongerThanWidth(const std::string& text, int width) {
    if (Width(text) <= width) return 0;
    int len = TextLength(text);
    // A shorter tail is never wider, so the first tail that fits is found by halving: a few
    // measurements of the text instead of one for every character of it.
    int lo = 1, hi = len > 0 ? len - 1 : 0;  // the answer lies in [lo, hi]; hi when nothing fits
    // Eight characters of 10 each in a width of 35: mid 4 leaves 40, too wide, so lo is 5; mid 6
    // and then 5 fit, and 5 is returned, leaving 30.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (Width(TextMid(text, mid)) <= width) hi = mid;
        else lo = mid + 1;
    }
    return hi;
}

}  // namespace eg
