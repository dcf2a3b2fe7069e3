#include "engine/scene/scene_state.h"

#include <utility>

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
    auto createCrosser = std::move(TAppScreenCrosser.AppCreateCrosserFunction);
    SceneHooks hooks = std::move(Hooks);
    *this = SceneState();
    TAppScreenCrosser.AppCreateCrosserFunction = std::move(createCrosser);
    Hooks = std::move(hooks);
}

}  // namespace eg
