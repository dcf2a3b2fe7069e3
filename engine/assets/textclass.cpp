/*
 * Draws text in styles made of a font, fill colour, outline and shadow, and loads, saves and finds
 * those styles by name. One style is current at a time: SetTextClass stores it in imagesTextState,
 * and the measuring and drawing functions read it there, using plain text when there is none. A
 * style draws its shadow, then its outline, then the fill, and afterwards restores the caller's
 * colour and alpha from a single saved copy in that same state. AppInit_Classes fills the list of
 * styles from Classes.txt.
 */
#include "engine/assets/textclass.h"

#include "engine/assets/appfont.h"
#include "engine/assets/image_functions.h"
#include "engine/assets/textformat.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/values/dim.h"
#include "engine/values/rgb.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "core/text.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// A comma text may be one quoted value or the plain values of the entry: both read alike.
std::string CommaText(const Ref<TBlockFile>& entry) {
    // Values 255, 0 and 0 become "255,0,0", while a single quoted value passes through unchanged.
    std::string s;
    for (size_t i = 0; i < entry->Value.size(); ++i) s += (i ? "," : "") + entry->Value[i];
    return s;
}

}  // namespace

// The font is shared, but the colours and shadow are copied, so changing them in the copy leaves
// the source style alone. Name is not carried over.
Ref<TClass> TTextClass::Copy() {
    auto c = New<TTextClass>();
    c->Font = Font;
    if (Color) c->Color = Color->Copy();
    if (Outline) c->Outline = Outline->Copy();
    if (Shadow) c->Shadow = Shadow->Copy();
    return c;
}

// An absent entry leaves its field untouched, so in a new style a missing colour, outline or
// shadow stays null and its drawing step is skipped. The size is read only along with a font.
int TTextClass::Load(const Ref<TBlockFile>& block) {
    if (!block) return 0;
    if (auto e = block->isBlock("name")) Name = e->GetString(0);
    if (auto e = block->isBlock("Font")) SetFontData(ConvertPath(e->GetString(0)), GetBFInt(block, "size"));
    if (auto e = block->isBlock("Color")) Color = LoadRGBFromString(CommaText(e));
    if (auto e = block->isBlock("Outline")) Outline = LoadRGBFromString(CommaText(e));
    if (auto e = block->isBlock("Shadow")) Shadow = LoadDimFromString(CommaText(e));
    return 0;
}

int TTextClass::Save(const Ref<TBlockFile>& block) {
    AddStringToBlock(block, "name", Name);
    // Parts that are not set are left out, so that loading the block finds them missing again. The
    // font path is converted back from the form Load gave it.
    if (Font) {
        AddStringToBlock(block, "Font", ConvertPathBack(Font->url));
        AddIntToBlock(block, "Size", Font->Size);
    }
    if (Color) AddStringToBlock(block, "Color", SaveRGBToString(Color));
    if (Outline) AddStringToBlock(block, "Outline", SaveRGBToString(Outline));
    if (Shadow) AddStringToBlock(block, "Shadow", Shadow->ToString());
    return 0;
}

int TTextClass::SetFontData(const std::string& url, int size) {
    Font = LoadAppFont(url, size);
    return 0;
}

// There is one saved copy and not a stack, so a second push before the pop overwrites the caller's
// colour. PopData leaves the copy in place and can therefore be called several times after one
// push.
int TTextClass::PushData() {
    GetColor(imagesTextState.CurrR, imagesTextState.CurrG, imagesTextState.CurrB);
    imagesTextState.CurrA = GetAlpha();
    return 0;
}

int TTextClass::PopData() {
    SetColor(imagesTextState.CurrR, imagesTextState.CurrG, imagesTextState.CurrB);
    SetAlpha(imagesTextState.CurrA);
    return 0;
}

// Steps shared by both drawings: save the caller's colour, the font, the shadow and outline passes
// and the fill colour. The saved alpha is what the passes scale.
int TTextClass::DrawPasses(const std::string& text, float x, float y) {
    PushData();
    const float alpha = imagesTextState.CurrA;
    SetAppFont(Font);
    if (Shadow) {
        // The shadow's w is its opacity: 0.5 under a caller's alpha of 0.8 gives 0.4.
        SetAlpha(Shadow->w * alpha);
        SetColor(0, 0, 0);
        SetBlend(ALPHABLEND);
        DrawText(text, x + Shadow->x, y + Shadow->y);
        // Without this the next pass, or the fill of a style that has no Color, would start from
        // the shadow's black.
        PopData();
    }
    if (Outline) {
        SetAlpha(Outline->a * alpha);
        SetColor(Outline->r, Outline->g, Outline->b);
        // Four copies shifted by one along the diagonals form the rim; the caller then draws the
        // text itself over their middle.
        DrawText(text, x - 1, y - 1);
        DrawText(text, x + 1, y - 1);
        DrawText(text, x - 1, y + 1);
        DrawText(text, x + 1, y + 1);
        PopData();
    }
    // This colour is still set on return. The caller draws the text with it and then calls
    // PopData.
    if (Color) {
        SetColorRGB(Color);
        SetAlpha(alpha * Color->a);
    }
    return 0;
}

int TTextClass::DrawTextXY(const std::string& text, float x, float y, const Ref<TAppTextFormat>& format) {
    DrawPasses(text, x, y);
    // Set after the passes, so the format replaces only the fill colour, while shadow and outline
    // keep the style's look.
    if (format && format->rgb) SetColorRGB(format->rgb);
    DrawText(text, x, y);
    PopData();
    return 0;
}

// Draws all but the last character in the format's colour and the last one in the style's:
// "Hello," gets a coloured "Hello" and a comma in the normal fill.
int TTextClass::DrawTextXYSpecialChar(const std::string& text, float x, float y, const Ref<TAppTextFormat>& format) {
    DrawPasses(text, x, y);
    if (!format) {
        DrawText(text, x, y);
        PopData();
        return 0;
    }
    int r = 0, g = 0, b = 0;
    // Read after DrawPasses and before the format's colour is set, so this is the style's fill
    // colour, or the caller's when the style has none.
    GetColor(r, g, b);
    if (format->rgb) SetColorRGB(format->rgb);
    const int n = TextLength(text);
    const std::string head = n > 0 ? TextMid(text, 0, n - 1) : std::string();
    DrawText(head, x, y);
    SetColor(r, g, b);
    // The last character starts where the head ends, measured in the font that DrawPasses
    // selected.
    DrawText(n > 0 ? TextMid(text, n - 1, 1) : std::string(), x + TextWidth(head), y);
    PopData();
    return 0;
}

int ClassManager::AddClass(const Ref<TClass>& style) {
    // Names are not checked for duplicates; GetClass answers the first style added under a name.
    if (style) imagesTextState.Classes.AddLast(style);
    return 0;
}

Ref<TClass> ClassManager::GetClass(const std::string& name) {
    for (auto& c : imagesTextState.Classes)
        if (c->Name == name) return c;
    return nullptr;
}

int ClassManager::SaveClasses() {
    auto root = CreateBlockFile(baseState.AppData + "Classes.txt");
    // Each style writes itself into its own block, named after its type, and the whole tree is
    // saved once at the end.
    for (auto& c : imagesTextState.Classes) c->Save(CreateBlockFile(c->GetType(), root));
    SaveBlockFile(root, 0);
    return 0;
}

int AppInit_Classes() {
    std::string path = baseState.AppData + "Classes.txt";
    // A missing file is reported and ends the set-up here, before the default style is made.
    if (FileType(path) == FILETYPE_NONE) {
        Error_FileNotFound(path, "");
        return 0;
    }
    auto root = LoadBlockFile(path);
    Init_TextClasses(GetBlockFilesList(root, "TextClass"));
    return 0;
}

// Adds to the list without clearing it, so after a second call the styles loaded first would still
// be the ones found by name.
int Init_TextClasses(const TList<Ref<TBlockFile>>& blocks) {
    imagesTextState.DefaultTextClass = CreateDefaultTextClass();
    for (auto& b : blocks) {
        auto c = New<TTextClass>();
        c->Load(b);
        ClassManager::AddClass(c);
    }
    return 0;
}

Ref<TTextClass> CreateDefaultTextClass() { return New<TTextClass>(); }

Ref<TTextClass> GetTextClass(const std::string& name) { return Cast<TTextClass>(ClassManager::GetClass(name)); }

// The style stays current until the next call, so set it before measuring or drawing. Null selects
// plain text in the current font and colour.
int SetTextClass(const Ref<TTextClass>& style) {
    imagesTextState.CurrClass = style;
    return 0;
}

int DrawTextClass(const std::string& text, float x, float y, const Ref<TAppTextFormat>& format) {
    // Without a current style the format is not used.
    if (auto c = imagesTextState.CurrClass) c->DrawTextXY(text, x, y, format);
    else DrawText(text, x, y);
    return 0;
}

int DrawTextClassWithSpecialCharAtEnd(const std::string& text, float x, float y,
                                      const Ref<TAppTextFormat>& format) {
    if (auto c = imagesTextState.CurrClass) c->DrawTextXYSpecialChar(text, x, y, format);
    else DrawText(text, x, y);
    return 0;
}

// Selects the style's font and leaves it selected afterwards. Fractions are cut off: 41.7 becomes
// 41.
int TextClassWidth(const std::string& text) {
    if (auto c = imagesTextState.CurrClass) SetAppFont(c->Font);
    return static_cast<int>(TextWidth(text));
}

int TextClassHeight(const std::string& text) {
    if (auto c = imagesTextState.CurrClass) SetAppFont(c->Font);
    return static_cast<int>(TextHeight(text));
}

// Keeps the given objects themselves, unlike Copy, so styles made from one colour share it and
// change together.
Ref<TTextClass> CreateTExtClass(const Ref<TAppFont>& font, const Ref<TRGB>& color, const Ref<TRGB>& outline,
                                const Ref<TDim>& shadow) {
    auto c = New<TTextClass>();
    c->Font = font;
    c->Color = color;
    c->Outline = outline;
    c->Shadow = shadow;
    return c;
}

std::vector<Ref<TTextClass>> CreateTextClassArray(int count) {
    std::vector<Ref<TTextClass>> out;
    // Makes separate empty styles, so each can be filled in on its own. A count of zero or less
    // gives an empty array.
    for (int i = 0; i < count; ++i) out.push_back(CreateTExtClass(nullptr, nullptr, nullptr, nullptr));
    return out;
}

void RegisterTextClassClasses() {
    ClassInfo& c = RegisterClassOf<TClass>("TClass", "");
    EG_FIELD(c, TClass, Name);
    ClassInfo& t = RegisterClassOf<TTextClass>("TTextClass", "TClass");
    EG_FIELD(t, TTextClass, Font);
    EG_FIELD(t, TTextClass, Color);
    EG_FIELD(t, TTextClass, Outline);
    EG_FIELD(t, TTextClass, Shadow);
}

}  // namespace eg
