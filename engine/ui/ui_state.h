#pragma once
// The widgets' changeable state in one record, so that a test puts it back with one call: the
// game-wide click and hover hooks, the button the hover hook ran for last, and the runner of
// handler names that are no registered function (the developer console, installed by the runtime),
// and the screen the keys that press buttons were last read for.
#include <functional>
#include <string>

#include "core/object.h"

namespace eg {

class TUIObject;
class TAppScreen;

using UnknownHandlerHook = std::function<int(const std::string& line)>;

struct UIState {
    std::function<int()> OnClickFunc;
    std::function<int()> OnHoverFunc;
    WeakRef<TUIObject> LastGlobalHoverObj;
    UnknownHandlerHook UnknownHandler;
    // The screen or pop-up that Escape and Return were last read for.
    WeakRef<TAppScreen> KeysScreen;

    // Everything back to its value at program start; the installed handler runner stays.
    void Reset();
};

extern UIState uiState;

// Handler names that name no registered function are handed to this runner at each event.
void SetUnknownHandlerHook(UnknownHandlerHook hook);

}  // namespace eg
