#pragma once
// Text boxes: a paragraph wrapped into lines of words at a width in one text style, laid out once
// when made, and drawn left-aligned, centred or right-aligned in a box centred on a point that
// turns and scales with the drawing layer. A word may start with a backslash tag ("\r") that
// selects the colour format of that word alone.
#include <string>
#include <vector>

#include "core/list.h"
#include "core/reflect.h"

namespace eg {

class TTextClass;
class TAppTextFormat;

class TWord : public Object {
    EG_REFLECT(TWord)
    std::string t;  // without its tag
    int c = 0;
    float width = 0;
    int WasInitiated = 0;
    Ref<TAppTextFormat> Tag;
    int isSpecialCharAtEnd = 0;  // a tagged word ending in "," or "."

    // Draws the word at the point and answers its width.
    virtual float Draw(float x, float y);
};

class TWordLine : public Object {
    EG_REFLECT(TWordLine)
    TList<Ref<TWord>> words;
    float width = 0;

    virtual int AddWord(const Ref<TWord>& word);
    // The words' widths and one space after every word but the last.
    virtual float CountWidth();
};

class TTextBox : public Object {
    EG_REFLECT(TTextBox)
    std::string text;
    TList<Ref<TWordLine>> lines;
    float width = 0;   // the wrap width, unscaled
    float height = 0;  // lines × standardHeight
    float VSpace = 1.0f;
    float standardHeight = 0;
    Ref<TTextClass> Class;  // none: plain text in the current font and colour
    float BaseX = 0, baseY = 0;
    float _dx = 0, _dy = 0;
    float ScX = 0, ScY = 0;
    float TheLastX = 0, TheLastY = 0;

    virtual int Free();
    virtual int CountMyDims();
    virtual int MakeLines(TList<Ref<TWord>>& words);
    virtual int MakeWords();
    virtual int Draw_Left(int isInt);
    virtual int Draw_Right(int isInt);
    virtual int Draw_Center(int isInt);
    virtual int Draw_Justify(int isInt);
    // Centred on (x, y). alignment 0 left, 1 centre, 2 right; 3 (justified) and others draw
    // nothing. isInt 1 places the words on whole pixels, as does drawing where it was drawn before.
    virtual int Draw(float x, float y, int alignment, int isInt);
    virtual int DrawBox();

private:
    int DrawLines(int isInt, int alignment);
};

Ref<TTextBox> CreateTextBox(const std::string& text, const Ref<TTextClass>& style, float width, float lineSpacing);
// The box of the first style whose height is at most maxHeight; the last style's when none fits.
Ref<TTextBox> CreateTextBox_FontLook(const std::string& text, const std::vector<Ref<TTextClass>>& styles, float width,
                                     float maxHeight, float lineSpacing);

void RegisterTextBoxClass();

}  // namespace eg
