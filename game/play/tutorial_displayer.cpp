#include "game/play/tutorial_displayer.h"

#include "game/profile/profile.h"
#include "game/profile/profile_state.h"
#include "platform/reflect.h"

namespace eg {

const ClassInfo* TTutorialDisplayer::GetClass() const { return FindClass("TTutorialDisplayer"); }

Ref<TGameObject> TTutorialDisplayer::Instantiate() { return New<TTutorialDisplayer>(); }

int TTutorialDisplayer::ClearTutorial() { return 0; }

int TTutorialDisplayer::isGateOpen() {
    if (!isEnabled) return 1;
    const auto& profile = profileState.Profile;
    return !profile || profile->TutorialLevel == 0 ? 1 : 0;
}

int TTutorialDisplayer::isTileAvailable_SHOW(int, int, int) { return isGateOpen(); }
int TTutorialDisplayer::isTileAvailable_BRAKE(int, int, int) { return isGateOpen(); }
int TTutorialDisplayer::DrawTileLighter(TMosaicsTile&) { return 0; }

void RegisterTutorialDisplayerClass() { RegisterClassOf<TTutorialDisplayer>("TTutorialDisplayer", "TGameObject"); }

}  // namespace eg
