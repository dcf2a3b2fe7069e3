#pragma once
// Inline colour formats: a colour that one word of a text box is drawn in, selected by a backslash
// tag in front of the word and found by its exact tag. Read once at start-up.
#include <string>

#include "engine/assets/images_text_state.h"
#include "core/reflect.h"

namespace eg {

class TBlockFile;
class TRGB;

class TAppTextFormat : public Object {
    EG_REFLECT(TAppTextFormat)
    std::string Tag;  // the backslash and the tag name
    Ref<TRGB> rgb;    // only red, green and blue are used

    std::string ToString() const override;
    virtual int Load(const Ref<TBlockFile>& block);
};

// Reads "Formats.BlockFile" of the engine folder; a missing file is no error.
int AppInit_Formats();
// The first format whose tag equals the given one exactly (case matters), or none.
Ref<TAppTextFormat> GetAppTextFormat(const std::string& tag);

void RegisterTextFormatClass();

}  // namespace eg
