/*
 * Loads a numbered background from the data folder and registers the background and the plain
 * screen with the class registry.
 */
#include "game/frame/background.h"

#include "engine/base/folders.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

const ClassInfo* TBackground::GetClass() const { return FindClass("TBackground"); }

int TBackground::OnRegisterFields() {
    RegisterField("BackgroundIndex");
    return 0;
}

Ref<TBackground> LoadBackground(int n) {
    std::string path = baseState.BDir + "Backgrounds/Background-" + std::to_string(n) + "/Background.GameObject";
    // The cast gives null both for a failed import and for an object of another class, so the flag
    // and Start below are reached only with a real TBackground.
    auto background = std::dynamic_pointer_cast<TBackground>(ImportGameObject(path, nullptr));
    if (!background) return nullptr;
    background->isNotSaved = 1;
    background->Start();
    return background;
}

const ClassInfo* TTempScreen::GetClass() const { return FindClass("TTempScreen"); }

void RegisterBackgroundClass() {
    ClassInfo& c = RegisterClassOf<TBackground>("TBackground", "TGameObject");
    EG_FIELD(c, TBackground, BackgroundIndex);
}

void RegisterTempScreenClass() { RegisterClassOf<TTempScreen>("TTempScreen", "TAppScreen"); }

}  // namespace eg
