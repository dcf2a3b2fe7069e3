/*
 * Runs the options pop-up. OnSetup binds the widgets and loads the on/off options; from then on
 * OnInterface changes the values in servicesState or isRightMouseAvailable, and OnUpdate brings
 * the buttons and bars in line with them, so a click handler need not touch a widget's look.
 * Changed values count at once, while writing them to disk waits for the Back button. Registration
 * also gives the puzzle its way to read the right-mouse option.
 */
#include "game/menus/options.h"

#include <algorithm>

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/savedfile.h"
#include "engine/runtime/mainloop.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "engine/services/settings.h"
#include "game/frame/frame_state.h"
#include "game/menus/credits.h"
#include "game/player/profile_manager.h"
#include "game/player/save_report.h"
#include "game/puzzle/puzzle_state.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// One press of plus or minus. Kept in 32-bit floats all the way: from 1.0 ten presses of minus end
// below zero (clamped to exactly 0.0), from 0.5 five presses of plus above one (clamped to 1.0).
constexpr float kVolumeStep = 0.1f;
constexpr float kDefaultVolume = 0.7f;

float StepUp(float v) { return std::min(v + kVolumeStep, 1.0f); }
float StepDown(float v) { return std::max(v - kVolumeStep, 0.0f); }

// Any non-zero value counts as on: 5 flips to 0, and 0 flips to 1.
int Flipped(int option) { return option == 0 ? 1 : 0; }

// The pair keeps two elements even when the row or a button is missing, so a lookup by 0 or 1
// stays in range and only has to test for null. Button_0 is the off look and Button_1 the on look,
// the order ShowState relies on.
void BindPair(std::vector<Ref<TUILightButton>>& pair, const Ref<TAppObj>& row) {
    pair.assign(2, nullptr);
    if (!row) return;
    pair[0] = Cast<TUILightButton>(row->FindObject("Button_0"));
    pair[1] = Cast<TUILightButton>(row->FindObject("Button_1"));
}

Ref<TGameObject> BindTick(const Ref<TAppObj>& row) { return row ? Cast<TGameObject>(row->FindObject("Tick")) : nullptr; }

// Shows the look of the option's state: element 1 when on, element 0 when off.
void ShowState(const std::vector<Ref<TUILightButton>>& pair, int option) {
    if (pair.size() < 2) return;
    const int on = option != 0 ? 1 : 0;
    if (pair[on]) pair[on]->Enable();
    if (pair[1 - on]) pair[1 - on]->Disable();
}

// A click on either look means the same switch, so the caller need not know which one is showing.
// Unbound buttons are skipped.
bool IsEither(const Ref<TUIObject>& clicked, const std::vector<Ref<TUILightButton>>& pair) {
    for (auto& b : pair)
        if (b && clicked == b) return true;
    return false;
}

void SetBar(const Ref<TUIImage>& bar, float volume) {
    if (!bar) return;
    // A volume of 0.7 gives seven tenths of kBarWidth and 0 gives no width; the height stays
    // fixed.
    const float w = TOptions::kBarWidth * volume;
    bar->SetRect(w, TOptions::kBarHeight, 0, 0, w, TOptions::kBarHeight);
}

// The volume a press sets when it lands on the bar's picture; false when it misses it.
bool PressedVolume(const Ref<TUIImage>& bar, float& volume) {
    if (!bar) return false;
    const int bx = static_cast<int>(bar->x), by = static_cast<int>(bar->y);
    if (!Mouse::InRect(bx, by, UIImageWidth(bar), UIImageHeight(bar))) return false;
    // The distance from the bar's left edge over its full width: a press a quarter of kBarWidth in
    // gives 0.25. The division is done in floats to keep the fraction. volume is written only on a
    // hit.
    volume = static_cast<float>(servicesState.Mouse.x - bx) / static_cast<float>(TOptions::kBarWidth);
    return true;
}

// The title and the play screen have music of their own, which switching music on starts again.
void CheckMusicOf(const std::string& name) {
    // Does nothing unless the named screen is the current one, so the caller can try several names
    // in a row.
    auto screen = GameScreenNamed(name);
    if (!screen || GetCurrAppScreen() != screen) return;
    if (auto game = Cast<TGameScreen>(screen)) game->CheckMusic();
}

}  // namespace

// Each pair starts with two null elements, the same shape BindPair leaves when it finds nothing.
TOptions::TOptions()
    : Button_FullScreen(2), Button_Tutorial(2), Button_RightMouse(2), Button_MusicOn(2), Button_SoundOn(2) {}

const ClassInfo* TOptions::GetClass() const { return FindClass("TOptions"); }

int TOptions::OnSetup() {
    auto fullScreen = FindObject("FullScreen");
    BindPair(Button_FullScreen, fullScreen);
    FullScreen_Tick = BindTick(fullScreen);
    auto tutorial = FindObject("Tutorial");
    BindPair(Button_Tutorial, tutorial);
    Tutorial_Tick = BindTick(tutorial);
    auto rightMouse = FindObject("RightMouseButton");
    BindPair(Button_RightMouse, rightMouse);
    RightMouse_Tick = BindTick(rightMouse);
    Button_Music_Plus = Cast<TUILightButton>(FindObject("MusicPlus"));
    Button_Sound_Plus = Cast<TUILightButton>(FindObject("SoundPlus"));
    Button_Music_Minus = Cast<TUILightButton>(FindObject("MusicMinus"));
    Button_Sound_Minus = Cast<TUILightButton>(FindObject("SoundMinus"));
    auto music = FindObject("Music");
    auto sound = FindObject("Sound");
    BindPair(Button_MusicOn, music);
    BindPair(Button_SoundOn, sound);
    Button_Credits = Cast<TUILightButton>(FindObject("Button_Credits"));
    Button_Back = Cast<TUILightButton>(FindObject("Button_Back"));
    // The music and sound rows serve twice: as parents of the on/off buttons bound above and as
    // the slider objects.
    SliderBar_Music = Cast<TGameObject>(music);
    SliderBar_Sound = Cast<TGameObject>(sound);
    MusicBar = Cast<TUIImage>(FindObject("MusicBar"));
    SoundBar = Cast<TUIImage>(FindObject("SoundBar"));

    if (auto tree = Settings::CreateLoad()) {
        servicesState.MusicOn = GetBFInt(tree, "MusicOn");
        servicesState.SoundOn = GetBFInt(tree, "SoundOn");
        // Settings without this entry leave the right mouse button on, rather than taking what the
        // reader gives for a missing entry.
        isRightMouseAvailable = isBFEntry(tree, "RightMouseAvailable") ? GetBFInt(tree, "RightMouseAvailable") : 1;
    } else {
        // The first run: nothing saved yet and no shipped settings.
        servicesState.MusicOn = 1;
        servicesState.SoundOn = 1;
        isRightMouseAvailable = 1;
    }
    // Set once the options hold loaded or first-run values. SaveOptions writes nothing before
    // that, so an early call cannot replace the player's settings with start values.
    hasReadSettings_ = true;
    return 0;
}

int TOptions::OnUpdate() {
    UpdateOptionButtons();
    return UpdateBars();
}

// Sizes the bars as the pop-up begins to show, without waiting for the next OnUpdate.
int TOptions::OnShowStart() { return UpdateBars(); }

int TOptions::OnInterface() {
    Interface_Buttons();
    return Interface_Bars();
}

int TOptions::SaveOptions() {
    if (!hasReadSettings_) return 0;
    // The three entries added here are the ones OnSetup reads back, so their names must match in
    // both places.
    auto root = Settings::CreateSave();
    AddIntToBlock(root, "MusicOn", servicesState.MusicOn);
    AddIntToBlock(root, "SoundOn", servicesState.SoundOn);
    AddIntToBlock(root, "RightMouseAvailable", isRightMouseAvailable);
    std::string failure;
    bool saved = SaveSavedBlockFile(root, &failure);
    // Called for success and failure alike; a failed write leaves the options in memory as they
    // are.
    ReportSave(saved, failure);
    return 0;
}

int TOptions::UpdateOptionButtons() {
    ShowState(Button_FullScreen, servicesState.FullScreen);
    // The Tutorial row stands for the custom cursor: this pair shows CustomCursor, and
    // SwitchTutorial flips it.
    ShowState(Button_Tutorial, servicesState.CustomCursor);
    ShowState(Button_MusicOn, servicesState.MusicOn);
    ShowState(Button_SoundOn, servicesState.SoundOn);
    ShowState(Button_RightMouse, isRightMouseAvailable);
    return 0;
}

int TOptions::UpdateBars() {
    SetBar(MusicBar, servicesState.MusicVolume);
    SetBar(SoundBar, servicesState.SoundVolume);
    return 0;
}

int TOptions::Interface_Buttons() {
    auto clicked = GetClickedUI();
    if (!clicked) return 0;
    // Back is the one button that saves, first the options and then the profiles; the branches
    // below only change values in memory or open the credits.
    if (clicked == Button_Back) {
        HidePop(Self<TPopUp>());
        SaveOptions();
        if (profileState.Profiles) profileState.Profiles->SaveProfiles();
    } else if (IsEither(clicked, Button_FullScreen)) {
        GraphicsSwitchFullScreen();
    } else if (IsEither(clicked, Button_Tutorial)) {
        SwitchTutorial();
    } else if (IsEither(clicked, Button_MusicOn)) {
        servicesState.MusicOn = Flipped(servicesState.MusicOn);
        // Switching off only mutes: the engine scales the music by MusicOn.
        if (servicesState.MusicOn) {
            CheckMusicOf("TitleScreen");
            CheckMusicOf("MainGame");
        }
    } else if (IsEither(clicked, Button_SoundOn)) {
        servicesState.SoundOn = Flipped(servicesState.SoundOn);
    } else if (clicked == Button_Credits) {
        ShowPop(menusState.Credits);
    } else if (IsEither(clicked, Button_RightMouse)) {
        isRightMouseAvailable = Flipped(isRightMouseAvailable);
    } else if (clicked == Button_Sound_Plus) {
        servicesState.SoundVolume = StepUp(servicesState.SoundVolume);
    } else if (clicked == Button_Sound_Minus) {
        servicesState.SoundVolume = StepDown(servicesState.SoundVolume);
    } else if (clicked == Button_Music_Plus) {
        servicesState.MusicVolume = StepUp(servicesState.MusicVolume);
    } else if (clicked == Button_Music_Minus) {
        servicesState.MusicVolume = StepDown(servicesState.MusicVolume);
    }
    return 0;
}

// Bars answer to the mouse button itself, not to a clicked widget, so this runs even when
// Interface_Buttons found no click. Both bars can share v because each setter runs only after its
// own bar was hit.
int TOptions::Interface_Bars() {
    if (!servicesState.Mouse.LeftPressed) return 0;
    float v = 0;
    if (PressedVolume(MusicBar, v)) SetMusicVolume(v);
    if (PressedVolume(SoundBar, v)) SetSoundVolume(v);
    return 0;
}

int TOptions::SwitchTutorial() {
    servicesState.CustomCursor = Flipped(servicesState.CustomCursor);
    return 0;
}

int TOptions::SetMusicVolume(float v) {
    servicesState.MusicVolume = v;
    // The check takes no argument, so the new volume has to be stored before it runs.
    return Settings::SoundSafetyCheck();
}

int TOptions::SetSoundVolume(float v) {
    servicesState.SoundVolume = v;
    return Settings::SoundSafetyCheck();
}

// Resets the two volumes and the custom cursor only: music and sound on/off, full screen and the
// right-mouse option keep their values, and nothing is saved here.
int TOptions::SetDefault() {
    const std::string shipped = baseState.BDir + "app/Settings.ini";
    // The volumes come from the shipped settings if that file exists; otherwise both become 0.7.
    if (FileType(shipped) == FILETYPE_FILE) {
        auto tree = LoadBlockFile(shipped);
        servicesState.SoundVolume = GetBfFloat(tree, "SoundVolume");
        servicesState.MusicVolume = GetBfFloat(tree, "MusicVolume");
    } else {
        servicesState.SoundVolume = kDefaultVolume;
        servicesState.MusicVolume = kDefaultVolume;
    }
    servicesState.CustomCursor = 1;
    return 0;
}

Ref<TOptions> CreateOptions() {
    auto p = New<TOptions>();
    p->Init(106, "Options");
    return p;
}

// Besides the reflected fields and methods, this installs the puzzle's hook. The hook looks up
// menusState.Options at each call instead of capturing a pop-up, so it follows a replaced one and
// answers 0 while there is none.
void RegisterOptionsClass() {
    ClassInfo& c = RegisterClassOf<TOptions>("TOptions", "TPopUp");
    EG_FIELD(c, TOptions, Button_FullScreen);
    EG_FIELD(c, TOptions, FullScreen_Tick);
    EG_FIELD(c, TOptions, Button_Tutorial);
    EG_FIELD(c, TOptions, Tutorial_Tick);
    EG_FIELD(c, TOptions, Button_RightMouse);
    EG_FIELD(c, TOptions, RightMouse_Tick);
    EG_FIELD(c, TOptions, Button_Music_Plus);
    EG_FIELD(c, TOptions, Button_Sound_Plus);
    EG_FIELD(c, TOptions, Button_Music_Minus);
    EG_FIELD(c, TOptions, Button_Sound_Minus);
    EG_FIELD(c, TOptions, Button_MusicOn);
    EG_FIELD(c, TOptions, Button_SoundOn);
    EG_FIELD(c, TOptions, Button_Credits);
    EG_FIELD(c, TOptions, Button_Back);
    EG_FIELD(c, TOptions, SliderBar_Music);
    EG_FIELD(c, TOptions, SliderBar_Sound);
    EG_FIELD(c, TOptions, MusicBar);
    EG_FIELD(c, TOptions, SoundBar);
    EG_FIELD(c, TOptions, isRightMouseAvailable);
    EG_METHOD(c, TOptions, SaveOptions);
    EG_METHOD(c, TOptions, UpdateOptionButtons);
    EG_METHOD(c, TOptions, UpdateBars);
    EG_METHOD(c, TOptions, SwitchTutorial);
    EG_METHOD(c, TOptions, SetDefault);
    // The puzzle stands below the menus: it reads the right-mouse option through its hook.
    puzzleState.hooks.isRightMouseAvailable = [] { return menusState.Options ? menusState.Options->isRightMouseAvailable : 0; };
}

}  // namespace eg
