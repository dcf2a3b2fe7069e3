#pragma once
// The images manager's per-frame texture-swap record, and the text formats and styles start-up.
#include "engine/values/rgb.h"
#include "platform/object.h"

namespace eg {

class ImagesManager {
public:
    static inline int Swaps = 0;
    static int Reset();
    static int mPrintSwaps();
};

class TTextClass;

// Drawing colour from a colour record; the alpha stays as it is.
int SetColorRGB(const Ref<TRGB>& colour);
// Makes a text style current; none selects plain text in the default font.
int SetTextClass(const Ref<TTextClass>& style);

int AppInit_Formats();
int AppInit_Classes();

}  // namespace eg
