#pragma once
// The widgets screens are built from: images, animated images, text boxes, labels and buttons.
#include "engine/ui/uianimimage.h"
#include "engine/ui/uibutton.h"
#include "engine/ui/uiimage.h"
#include "engine/ui/uilabel.h"
#include "engine/ui/uilightbutton.h"
#include "engine/ui/uiobject.h"
#include "engine/ui/uitextbox.h"
#include "engine/ui/ui_keys.h"
#include "engine/ui/ui_state.h"

namespace eg {

// Registers every widget class with reflection and installs the screens' widget hooks.
void RegisterUIClasses();

}  // namespace eg
