/*
 * Hands out one shared font object per url and size from imagesTextState.AppFonts, setting url,
 * spelledUrl and Size on a new one before Load turns them into a path and an image font.
 */
#include "engine/assets/appfont.h"

#include "engine/base/folders.h"
#include "core/text.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"

namespace eg {

// Drops only this object's reference to the image font; the cache entry stays, and Load can fill
// it again.
int TAppFont::Free() {
    Font = nullptr;
    return 0;
}

int TAppFont::Load() {
    // The cache key is upper-cased; the file is named as it was asked for.
    const std::string& named = ToUpper(spelledUrl) == url ? spelledUrl : url;
    std::string bare = named;
    size_t cut = bare.find_last_of("/\\");
    if (cut != std::string::npos) bare = bare.substr(cut + 1);
    // Tested separately because an "INCBIN::" url without a slash equals its own bare name and
    // would otherwise get the folder put in front.
    const bool incbin = ToUpper(named.substr(0, 8)) == "INCBIN::";
    std::string path = (bare == named && !incbin) ? baseState.AppFontsFolder + named : named;
    Font = LoadImageFont(path, Size, SMOOTHFONT);
    return 0;
}

Ref<TAppFont> LoadAppFont(const std::string& url, int size) {
    std::string key = ToUpper(url);
    for (auto& f : imagesTextState.AppFonts)
        if (ToUpper(f->url) == key && f->Size == size) return f;
    auto f = New<TAppFont>();
    f->url = key;
    f->spelledUrl = url;
    f->Size = size;
    f->Load();
    imagesTextState.AppFonts.AddLast(f);
    return f;
}

void RegisterAppFontClass() {
    ClassInfo& c = RegisterClassOf<TAppFont>("TAppFont", "");
    EG_FIELD(c, TAppFont, url);
    EG_FIELD(c, TAppFont, Size);
}

}  // namespace eg
