/*
 * Shows short texts for a time that grows with their length. A new notice goes to the head of the
 * list in runtimeState with a fixed end time; its Draw either paints it and returns the height
 * used, or takes it off that list.
 */
#include "engine/runtime/notices.h"

#include "engine/assets/images.h"
#include "engine/assets/textbox.h"
#include "engine/base/clock.h"
#include "engine/services/display.h"
#include "engine/runtime/mainloop.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/runtime/runtime_state.h"

namespace eg {

const ClassInfo* TAppSpecialInfo::GetClass() const { return FindClass("TAppSpecialInfo"); }

int TAppSpecialInfo::SetText(const std::string& text) {
    Text = CreateTextBox(text, nullptr, static_cast<float>(GetGraphicsWidth() - 16), 1.0f);
    return 0;
}

int TAppSpecialInfo::Draw(int y) {
    // At the end time itself the notice is still drawn; after it, the height 0 takes up no room.
    if (AppMilliSecs() > Time) {
        runtimeState.MainLoop.SpecialInfoList.Remove(Self<TAppSpecialInfo>());
        return 0;
    }
    if (RGB) SetColor(RGB->r, RGB->g, RGB->b);
    // Earlier drawing may have left its own font, scale, rotation, blend or alpha, so each is set
    // again.
    SetTextClass(nullptr);
    SetImageFont(nullptr);
    SetScale(1, 1);
    SetRotation(0);
    SetBlend(ALPHABLEND);
    SetAlpha(1);
    if (!Text) return 0;
    Text->Draw(static_cast<float>(GetGraphicsWidth()) * 0.5f, static_cast<float>(y), 0, 0);
    return static_cast<int>(Text->height);
}

Ref<TAppSpecialInfo> CreateAppSpecialInfo(const std::string& text, const Ref<TRGB>& colour) {
    auto n = New<TAppSpecialInfo>();
    runtimeState.MainLoop.SpecialInfoList.AddFirst(n);
    n->SetText(text);
    n->RGB = colour;
    // A text of 20 characters made at 5000 ends at 5000 + 1000 + 700 = 6700.
    n->Time = AppMilliSecs() + 1000 + 35 * TextLength(text);
    return n;
}

void RegisterNoticeClass() {
    RegisterClassOf<TAppSpecialInfo>("TAppSpecialInfo", "");
}

}  // namespace eg
