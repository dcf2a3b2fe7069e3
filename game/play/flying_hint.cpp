#include "game/play/flying_hint.h"

#include "game/puzzle/mosaics_tile.h"

namespace eg {

int TFlyingHint::MakeTrack(int) { return 0; }
int TFlyingHint::Generate() { return 0; }
int TFlyingHint::Update() { return 0; }
int TFlyingHint::Draw() { return Update(); }
int TFlyingHint::Destroy() { return 0; }

int THintDisplayer::OnDraw() { return 0; }
int THintDisplayer::OnPrepare() { return 0; }
Ref<TGameObject> THintDisplayer::Instantiate() { return New<THintDisplayer>(); }
int THintDisplayer::ClearHints() {
    FlyingHints.clear();
    return 0;
}
int THintDisplayer::RemoveHint(const TFlyingHint*) { return 0; }

Ref<TFlyingHint> CreateFlyingHint(const Ref<TMosaicsTile>&, int) { return nullptr; }

void RegisterFlyingHintClasses() {
    ClassInfo& hint = RegisterClassOf<TFlyingHint>("TFlyingHint", "");
    EG_FIELD(hint, TFlyingHint, x1);
    RegisterClassOf<THintDisplayer>("THintDisplayer", "TGameObject");
}

}  // namespace eg
