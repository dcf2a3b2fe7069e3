/*
 * Splits a text into words, wraps them into lines at the box width and draws them around a centre
 * point. CreateTextBox fills in the fields and calls MakeWords, which passes the words to
 * MakeLines and then takes the height from the line count. Draw works out the turned and scaled
 * top-left corner, and DrawLines walks the stored lines from there. Measuring and drawing go
 * through the shared current text class, so layout and drawing each select the box's Class first.
 * After a change of text, width or Class, MakeWords has to run again.
 */
#include "engine/assets/textbox.h"

#include <cmath>

#include "engine/assets/textclass.h"
#include "engine/assets/textformat.h"
#include "engine/data/textsplit.h"
#include "platform/gfx/gfx.h"
#include "core/text.h"

namespace eg {

namespace {

// Degrees per radian, 180 / pi: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 57.29577951308232f;
const char* const kSample = "ABCDEFGHIJKLMNOPRSTUVWXYZabcdefghijklmnoprstuvwxyz01234556789()";

// The point (px, py) turned about (cx, cy) by the rotation in degrees.
void Turn(float cx, float cy, float px, float py, float rotation, float& ox, float& oy) {
    // Works through angle and distance: (10, 0) turned by 90 about (0, 0) gives (0, 10). A point
    // on the centre has distance 0 and stays there.
    const float dx = px - cx, dy = py - cy;
    const float a = std::atan2(dy, dx) * kDegrees;
    const float d = std::sqrt(dx * dx + dy * dy);
    ox = cx + std::cos((rotation + a) / kDegrees) * d;
    oy = cy + std::sin((rotation + a) / kDegrees) * d;
}

}  // namespace

float TWord::Draw(float x, float y) {
    // The width is measured once, at the first Draw and in the text class current then, so
    // changing t afterwards does not update it.
    if (!WasInitiated) {
        width = static_cast<float>(TextClassWidth(t));
        WasInitiated = 1;
    }
    if (isSpecialCharAtEnd) DrawTextClassWithSpecialCharAtEnd(t, x, y, Tag);
    else DrawTextClass(t, x, y, Tag);
    return width;
}

int TWordLine::AddWord(const Ref<TWord>& word) {
    words.AddLast(word);
    return 0;
}

float TWordLine::CountWidth() {
    float w = 0;
    const float space = static_cast<float>(TextClassWidth(" "));
    int i = 0;
    for (auto& word : words) {
        // Words of 30 and 40 with a space of 5 give 75.
        if (i++ > 0) w += space;
        w += word->width;
    }
    width = w;
    return w;
}

int TTextBox::Free() {
    Class = nullptr;
    lines.Clear();
    return 0;
}

int TTextBox::CountMyDims() {
    SetTextClass(Class);
    // One fixed sample gives each line the same height whatever letters it has. The result is cut
    // to whole units: 17 × 1.25 = 21.25 becomes 21.
    standardHeight = std::trunc(static_cast<float>(TextClassHeight(kSample)) * VSpace);
    height = static_cast<float>(lines.Count()) * standardHeight;
    return 0;
}

// Fills each line until the next word no longer fits. The first word is taken out of the caller's
// list, and an empty list leaves the existing lines as they were.
int TTextBox::MakeLines(TList<Ref<TWord>>& words) {
    if (words.IsEmpty()) return 0;
    SetTextClass(Class);
    auto first = words.First();
    words.Erase(words.begin());
    first->width = static_cast<float>(TextClassWidth(first->t));
    lines.Clear();
    auto line = New<TWordLine>();
    line->AddWord(first);
    lines.AddLast(line);
    for (auto& word : words) {
        word->width = static_cast<float>(TextClassWidth(word->t));
        // At a width of 100, a line of 60 takes a space and word of 40 together, but 41 opens a
        // new line. A word wider than the box gets a line to itself and sticks out.
        if (line->CountWidth() + static_cast<float>(TextClassWidth(" " + word->t)) <= width) {
            line->AddWord(word);
        } else {
            line = New<TWordLine>();
            line->AddWord(word);
            lines.AddLast(line);
        }
    }
    // The loop measured each line before adding its latest word, so the widths that alignment
    // needs are counted again here.
    for (auto& l : lines) l->CountWidth();
    return 0;
}

int TTextBox::MakeWords() {
    TList<Ref<TWord>> words;
    for (auto& piece : splitStringSpaces(text)) {
        auto word = New<TWord>();
        // The first two characters are the tag and the rest is the word: "\rHello," gives the tag
        // "\r", the word "Hello," and the mark for its last character.
        if (!piece.empty() && piece[0] == '\\') {
            word->Tag = GetAppTextFormat(piece.substr(0, std::min<size_t>(2, piece.size())));
            word->t = Trim(piece.size() > 2 ? piece.substr(2) : std::string());
            if (!word->t.empty() && (word->t.back() == ',' || word->t.back() == '.')) word->isSpecialCharAtEnd = 1;
        } else {
            word->t = piece;
        }
        words.AddLast(word);
    }
    // The lines must exist before CountMyDims, which multiplies their count by the line height.
    MakeLines(words);
    CountMyDims();
    return 0;
}

int TTextBox::DrawLines(int isInt, int alignment) {
    const float rotation = GetRotation();
    SetTextClass(Class);
    float penY = baseY;
    for (auto& line : lines) {
        float offset = 0;
        // The free space is scaled: a line of 120 in a box of 200 at ScX 2 shifts by 160 for right
        // alignment and by 80 for centred.
        if (alignment == 2) offset = (width - line->width) * ScX;
        else if (alignment == 1) offset = (width / 2 - line->width / 2) * ScX;
        float penX = BaseX + offset;
        for (auto& word : line->words) {
            float wx = 0, wy = 0;
            // The pen moves along unturned lines; only the start of each word is turned about the
            // box's corner.
            Turn(BaseX, baseY, penX, penY, rotation, wx, wy);
            if (isInt) {
                wx = std::trunc(wx);
                wy = std::trunc(wy);
            }
            const float ww = word->Draw(wx, wy);
            penX += (ww + static_cast<float>(TextClassWidth(" "))) * ScX;
        }
        penY += standardHeight * ScY;
    }
    return 0;
}

int TTextBox::Draw_Left(int isInt) { return DrawLines(isInt, 0); }
int TTextBox::Draw_Right(int isInt) { return DrawLines(isInt, 2); }
int TTextBox::Draw_Center(int isInt) { return DrawLines(isInt, 1); }
int TTextBox::Draw_Justify(int) { return 0; }

int TTextBox::Draw(float x, float y, int alignment, int isInt) {
    // Compares with the point of the previous Draw, so it must come before that point is
    // overwritten below. A first Draw at (0, 0) matches too, as the fields start at zero.
    if (x == TheLastX && y == TheLastY) isInt = 1;
    GetScale(ScX, ScY);
    const float rotation = GetRotation();
    // Finds the top-left corner relative to the centre, then moves it: a 200 by 40 box at scale 1
    // without rotation, centred on (300, 100), gets the corner (200, 80).
    Turn(0, 0, -width / 2 * ScX, -height / 2 * ScY, rotation, BaseX, baseY);
    BaseX += x;
    baseY += y;
    _dx = x;
    _dy = y;
    if (isInt) {
        BaseX = std::trunc(BaseX);
        baseY = std::trunc(baseY);
    }
    TheLastX = x;
    TheLastY = y;
    switch (alignment) {
    case 0: return Draw_Left(isInt);
    case 1: return Draw_Center(isInt);
    case 2: return Draw_Right(isInt);
    case 3: return Draw_Justify(isInt);
    default: return 0;
    }
}

// Uses the corner left by the last Draw, so it has to come after one. The frame has the unscaled
// size, and the drawing colour stays white afterwards.
int TTextBox::DrawBox() {
    SetColor(255, 255, 255);
    DrawRect(BaseX, baseY, width, 1);
    DrawRect(BaseX, baseY, 1, height);
    DrawRect(BaseX + width, baseY, 1, height);
    DrawRect(BaseX, baseY + height, width, 1);
    return 0;
}

Ref<TTextBox> CreateTextBox(const std::string& text, const Ref<TTextClass>& style, float width, float lineSpacing) {
    auto box = New<TTextBox>();
    box->text = text;
    box->Class = style;
    box->width = width;
    box->VSpace = lineSpacing;
    // Must come last, since the layout reads the fields set above.
    box->MakeWords();
    return box;
}

Ref<TTextBox> CreateTextBox_FontLook(const std::string& text, const std::vector<Ref<TTextClass>>& styles, float width,
                                     float maxHeight, float lineSpacing) {
    Ref<TTextBox> box;
    // Styles are tried in order, so the preferred one belongs first. An empty list answers null.
    for (auto& style : styles) {
        box = CreateTextBox(text, style, width, lineSpacing);
        if (box->height <= maxHeight) return box;
    }
    return box;
}

void RegisterTextBoxClass() {
    ClassInfo& w = RegisterClassOf<TWord>("TWord", "");
    EG_FIELD(w, TWord, t);
    EG_FIELD(w, TWord, c);
    EG_FIELD(w, TWord, width);
    EG_FIELD(w, TWord, WasInitiated);
    EG_FIELD(w, TWord, Tag);
    EG_FIELD(w, TWord, isSpecialCharAtEnd);
    ClassInfo& l = RegisterClassOf<TWordLine>("TWordLine", "");
    EG_FIELD(l, TWordLine, width);
    ClassInfo& b = RegisterClassOf<TTextBox>("TTextBox", "");
    EG_FIELD(b, TTextBox, text);
    EG_FIELD(b, TTextBox, width);
    EG_FIELD(b, TTextBox, height);
    EG_FIELD(b, TTextBox, VSpace);
    EG_FIELD(b, TTextBox, standardHeight);
    EG_FIELD(b, TTextBox, Class);
    EG_FIELD(b, TTextBox, BaseX);
    EG_FIELD(b, TTextBox, baseY);
    EG_FIELD(b, TTextBox, _dx);
    EG_FIELD(b, TTextBox, _dy);
    EG_FIELD(b, TTextBox, ScX);
    EG_FIELD(b, TTextBox, ScY);
    EG_FIELD(b, TTextBox, TheLastX);
    EG_FIELD(b, TTextBox, TheLastY);
}

}  // namespace eg
