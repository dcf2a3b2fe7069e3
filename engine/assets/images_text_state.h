#pragma once
// The pictures' and the text's changeable state in one record, so that a test puts it back to its
// start with one call: the texture cache and the swap counter, the font cache, the text styles and
// the current one, the colour formats.
#include <string>
#include <unordered_map>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class Image;
class TAppTexture;
class TAppFont;
class TClass;
class TTextClass;
class TAppTextFormat;

struct ImagesTextState {
    // Textures by url, in order of creation; never removed during a run.
    TList<Ref<TAppTexture>> TexturesList;
    // The same textures by upper-cased url, so that a look-up does not walk the list.
    std::unordered_map<std::string, Ref<TAppTexture>> TexturesByKey;
    // The texture-swap counter of one frame; counts only while isSwapCounterOn is set.
    int isSwapCounterOn = 0;
    int Swaps = 0;
    const Image* LastTexture = nullptr;  // compared, never drawn through
    TList<std::string> Que;

    TList<Ref<TAppFont>> AppFonts;

    TList<Ref<TClass>> Classes;
    Ref<TTextClass> CurrClass;         // a new empty style at start
    Ref<TTextClass> DefaultTextClass;  // none until the styles are loaded
    // The one saved drawing colour (a single slot, not a stack).
    int CurrR = 0, CurrG = 0, CurrB = 0;
    float CurrA = 0;

    TList<Ref<TAppTextFormat>> AppTextFormats;

    // Everything back to its value at program start.
    void Reset();
};

extern ImagesTextState imagesTextState;

}  // namespace eg
