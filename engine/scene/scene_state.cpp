/*
 * Holds the one record of the scene's shared state; Reset has ResetKeeping spare the crosser's
 * maker and the hooks while restoring the rest.
 */
#include "engine/scene/scene_state.h"

#include "core/state_records.h"

#include "engine/assets/sound.h"
#include "engine/scene/crosser.h"
#include "engine/scene/popup.h"
#include "engine/scene/registry.h"
#include "engine/scene/screen.h"
#include "engine/scene/value_pointer.h"

namespace eg {

SceneState sceneState;
EG_STATE_RECORD(sceneState);

void SceneState::Reset() {
    ResetKeeping(*this, TAppScreenCrosser.AppCreateCrosserFunction, Hooks);
}

}  // namespace eg
