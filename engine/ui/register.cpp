/*
 * Connects the widgets to the screens: installs the click, hover and clear hooks, then registers
 * the widget classes, with TUIImage before TUIAnimImage, which names it as its parent.
 */
#include "engine/ui/ui.h"

#include "engine/scene/screen.h"
#include "engine/ui/ui_state.h"

namespace eg {

namespace {

void ClickedHook(const Ref<TUIObject>& widget) {
    if (isUIButtonKind(widget.get())) TUIObject::OnClickGlobal();
}

// Null forgets the last hovered button; a widget that is no button leaves it remembered.
void HoveredHook(const Ref<TUIObject>& widget) {
    if (!widget)
        uiState.LastGlobalHoverObj.reset();
    else if (isUIButtonKind(widget.get()))
        TUIObject::OnHoverGlobal(widget);
}

void ClearHook(TAppObj& object) {
    if (auto* w = dynamic_cast<TUIObject*>(&object)) w->UIClear();
}

}  // namespace

void RegisterUIClasses() {
    SetScreenUIHooks({&ClickedHook, &HoveredHook, &ClearHook});
    RegisterUIObjectClass();
    RegisterUIImageClass();
    RegisterUIAnimImageClass();
    RegisterUILightButtonClass();
    RegisterUITextBoxClass();
    RegisterUILabelClass();
    RegisterUIButtonClasses();
}

}  // namespace eg
