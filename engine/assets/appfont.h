#pragma once
// Fonts: a TrueType file rasterised at one pixel size, shared per (upper-cased url, size) for the
// whole run.
#include <string>

#include "engine/assets/images_text_state.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"

namespace eg {

class TAppFont : public Object {
    EG_REFLECT(TAppFont)
    Ref<ImageFont> Font;  // none before Load, after a failed load and after Free
    std::string url;      // upper-cased
    int Size = 0;
    // The url as first requested, which the file is opened by and messages name ("" gives url).
    std::string spelledUrl;

    virtual int Free();
    // A bare file name is looked up in AppFontsFolder; a path or an "INCBIN::" url is used as it is.
    virtual int Load();
};

// Never none: a font whose file cannot be read is cached all the same, empty, and not tried again.
Ref<TAppFont> LoadAppFont(const std::string& url, int size);

void RegisterAppFontClass();

}  // namespace eg
