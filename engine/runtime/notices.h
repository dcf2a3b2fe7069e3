#pragma once
// Timed on-screen notices: a short text shown over everything for 1000 ms + 35 ms a character,
// the newest lowest.
#include <string>

#include "engine/values/rgb.h"
#include "core/object.h"

namespace eg {

class TTextBox;

class TAppSpecialInfo : public Object {
public:
    Ref<TRGB> RGB;
    Ref<TTextBox> Text;
    int Time = 0;

    const ClassInfo* GetClass() const override;
    virtual int SetText(const std::string& text);
    // Draws the notice centred on y, or removes it when its time is over; the height it used.
    virtual int Draw(int y);
};

Ref<TAppSpecialInfo> CreateAppSpecialInfo(const std::string& text, const Ref<TRGB>& colour);

void RegisterNoticeClass();

}  // namespace eg
