#pragma once
// The play screen's backgrounds: game objects kept one to a file under "Backgrounds/", loaded on
// demand; and TTempScreen, a screen with no behaviour of its own.
#include "engine/scene/gameobject.h"
#include "engine/scene/screen.h"

namespace eg {

class TBackground : public TGameObject {
public:
    int BackgroundIndex = 0;

    const ClassInfo* GetClass() const override;
    int OnRegisterFields() override;
};

// Imports "Backgrounds/Background-<n>/Background.GameObject" of the data folder, started and left
// out of saves; none when the file is missing or holds another class. The caller owns the result.
Ref<TBackground> LoadBackground(int n);

class TTempScreen : public TAppScreen {
public:
    const ClassInfo* GetClass() const override;
    int OnPrepare() override { return 0; }
    int Interface() override { return 0; }
};

void RegisterBackgroundClass();
void RegisterTempScreenClass();

}  // namespace eg
