#include "engine/ui/ui_keys.h"

#include <string>
#include <utility>

#include "engine/scene/screen.h"
#include "engine/ui/ui_state.h"
#include "engine/ui/uiobject.h"
#include "platform/input/input.h"

namespace eg {

namespace {

// What the pointer needs to click the widget: it is updated, reacts to the pointer and records
// its clicks for the screen.
bool isPressable(TUIObject& widget) {
    return widget.isEnabled && !widget.isAnyParentDisabled() && widget.isActivated && widget.isHoverable &&
           widget.isClickable;
}

}  // namespace

int PressKeyButtons(TAppScreen& screen) {
    const std::pair<int, const std::string*> keys[] = {{KEY_ESCAPE, &screen.EscapeButton},
                                                       {KEY_RETURN, &screen.ReturnButton}};
    if (uiState.KeysScreen.lock().get() != &screen) {
        uiState.KeysScreen = screen.Self<TAppScreen>();
        for (const auto& [key, name] : keys) KeyHit(key);
        return 0;
    }
    if (screen.Clicked_UIObject) return 0;
    for (const auto& [key, name] : keys) {
        if (name->empty() || KeyHit(key) == 0 || !screen.isTakingInput()) continue;
        auto button = Cast<TUIObject>(screen.FindObject(*name));
        if (!button || !isPressable(*button)) continue;
        // One click a frame, as with the pointer; the other key's press waits.
        button->ACTION_Click();
        return 1;
    }
    return 0;
}

}  // namespace eg
