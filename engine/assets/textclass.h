#pragma once
// Text styles: a font, a fill colour, an optional one-pixel outline and an optional drop shadow,
// read by name from the engine folder's "Classes.txt" and found by their exact name. Drawing code
// selects a current style (SetTextClass) and draws and measures in it.
#include <string>
#include <vector>

#include "engine/assets/images_text_state.h"
#include "core/reflect.h"

namespace eg {

class TBlockFile;
class TAppFont;
class TAppTextFormat;
class TRGB;
class TDim;

class TClass : public Object {
    EG_REFLECT(TClass)
    std::string Name;

    virtual std::string GetType() { return ""; }
    virtual Ref<TClass> Copy() { return nullptr; }
    virtual int Save(const Ref<TBlockFile>&) { return 0; }
    virtual int Load(const Ref<TBlockFile>&) { return 0; }
};

class TTextClass : public TClass {
    EG_REFLECT(TTextClass)
    Ref<TAppFont> Font;   // none: the current font
    Ref<TRGB> Color;      // none: the caller's colour and alpha
    Ref<TRGB> Outline;    // none: no outline
    Ref<TDim> Shadow;     // x, y the offset, w the opacity; always black

    std::string GetType() override { return "TextClass"; }
    Ref<TClass> Copy() override;
    int Load(const Ref<TBlockFile>& block) override;
    int Save(const Ref<TBlockFile>& block) override;
    virtual int SetFontData(const std::string& url, int size);
    // Shadow, outline, then the text; the caller's colour and alpha are put back after each pass.
    virtual int DrawTextXY(const std::string& text, float x, float y, const Ref<TAppTextFormat>& format);
    // As DrawTextXY, but a format leaves the last character in the style's colour.
    virtual int DrawTextXYSpecialChar(const std::string& text, float x, float y, const Ref<TAppTextFormat>& format);
    static int PushData();
    static int PopData();

private:
    int DrawPasses(const std::string& text, float x, float y);
};

class ClassManager {
public:
    static int AddClass(const Ref<TClass>& style);
    // The first style of exactly that name (case matters), or none.
    static Ref<TClass> GetClass(const std::string& name);
    static int SaveClasses();
};

int AppInit_Classes();
int Init_TextClasses(const TList<Ref<TBlockFile>>& blocks);
Ref<TTextClass> CreateDefaultTextClass();
Ref<TTextClass> GetTextClass(const std::string& name);
// Makes the style current; none means plain text in the current font and colour.
int SetTextClass(const Ref<TTextClass>& style);
int DrawTextClass(const std::string& text, float x, float y, const Ref<TAppTextFormat>& format = nullptr);
int DrawTextClassWithSpecialCharAtEnd(const std::string& text, float x, float y,
                                      const Ref<TAppTextFormat>& format = nullptr);
// Unscaled pixels in the current style's font (made current), else in the current font.
int TextClassWidth(const std::string& text);
int TextClassHeight(const std::string& text);
Ref<TTextClass> CreateTExtClass(const Ref<TAppFont>& font, const Ref<TRGB>& color, const Ref<TRGB>& outline,
                                const Ref<TDim>& shadow);
std::vector<Ref<TTextClass>> CreateTextClassArray(int count);

void RegisterTextClassClasses();

}  // namespace eg
