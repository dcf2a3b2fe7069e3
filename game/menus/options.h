#pragma once
// The options pop-up: full screen, the custom cursor, the right mouse button, music and sound on and
// off, the two volumes and the way to the credits. Most options are the engine's Settings; the
// right-mouse option is the game's own. Everything takes effect at once and reaches "Settings.txt"
// when the pop-up is closed with Back and when the program ends.
#include <vector>

#include "engine/ui/uiimage.h"
#include "engine/ui/uilightbutton.h"
#include "game/frame/game_screen.h"
#include "game/menus/menus_state.h"

namespace eg {

class TOptions : public TPopUp {
public:
    // Each switch is a pair: element 0 the look of the option off, element 1 of it on; exactly one
    // of the two is enabled, and a click on either toggles the option.
    std::vector<Ref<TUILightButton>> Button_FullScreen;
    Ref<TGameObject> FullScreen_Tick;
    // The row "Tutorial" switches the custom mouse cursor.
    std::vector<Ref<TUILightButton>> Button_Tutorial;
    Ref<TGameObject> Tutorial_Tick;
    std::vector<Ref<TUILightButton>> Button_RightMouse;
    Ref<TGameObject> RightMouse_Tick;
    Ref<TUILightButton> Button_Music_Plus;
    Ref<TUILightButton> Button_Sound_Plus;
    Ref<TUILightButton> Button_Music_Minus;
    Ref<TUILightButton> Button_Sound_Minus;
    std::vector<Ref<TUILightButton>> Button_MusicOn;
    std::vector<Ref<TUILightButton>> Button_SoundOn;
    Ref<TUILightButton> Button_Credits;
    Ref<TUILightButton> Button_Back;
    Ref<TGameObject> SliderBar_Music;
    Ref<TGameObject> SliderBar_Sound;
    Ref<TUIImage> MusicBar;
    Ref<TUIImage> SoundBar;
    // With it set, a line dragged with the right button uses the other tool than the current one.
    int isRightMouseAvailable = 1;

    // The full width and the height of a volume bar's picture, in logical pixels.
    static constexpr int kBarWidth = 169;
    static constexpr int kBarHeight = 28;

    TOptions();
    const ClassInfo* GetClass() const override;

    int OnSetup() override;
    int OnUpdate() override;
    int OnShowStart() override;
    int OnInterface() override;

    // Writes "Settings.txt": the engine's settings and "RightMouseAvailable". Before set-up it writes
    // nothing, so a quit during start-up leaves the player's file as it was.
    virtual int SaveOptions();
    virtual int UpdateOptionButtons();
    virtual int UpdateBars();
    virtual int Interface_Buttons();
    virtual int Interface_Bars();
    virtual int SwitchTutorial();
    virtual int SetMusicVolume(float v);
    virtual int SetSoundVolume(float v);
    // The shipped volumes ("app/Settings.ini", else 0.7) and the custom cursor on; saves nothing.
    virtual int SetDefault();

private:
    // Until set-up has read the settings file the right-mouse option is only its start value.
    bool hasReadSettings_ = false;
};

Ref<TOptions> CreateOptions();

void RegisterOptionsClass();

}  // namespace eg
