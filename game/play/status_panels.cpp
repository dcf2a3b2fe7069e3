/*
 * Drives the falling stars and the level and mistakes labels around the board. The stars panel
 * picks which star falls or shows from the level's StarsLost, and each star then moves itself in
 * its own update. The info panel writes its labels when prepared and later rewrites only the
 * mistakes text, when the count differs from the last one shown. Level data comes through the play
 * screen in playState, so that screen must be recorded there before the info panel is set up.
 */
#include "game/play/status_panels.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/screen.h"
#include "game/play/main_game.h"
#include "game/play/play_state.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "game/puzzle/mosaics_level.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// A star has fallen far below the screen long before its speed gets here.
constexpr float kStarGoneSpeed = 1200.0f;
// The line of "MainGame.txt" that names a tutorial level.
constexpr int kTxtTutorial = 12;

// Null before the play screen is made or while it has no level; callers test for both at once.
Ref<TMosaicsLevel> PlayedLevel() {
    TMainGame* game = MainGame();
    return game ? game->Level : nullptr;
}

// The text line of the screen the object stands in.
std::string ScreenTxt(TAppObj& object, int line) {
    auto screen = Cast<TAppScreen>(object.GetRoot());
    return screen ? screen->GetTxt(line) : "";
}

}  // namespace

// The clamp covers both ends: 5 lost gives -2 and so 0, and a negative count still gives 3.
int StarsLeft(int starsLost) { return std::clamp(3 - starsLost, 0, 3); }

// ---- TGameStar ----

TGameStar::TGameStar() : ax(RndF(-3.0f, 3.0f)) {}

const ClassInfo* TGameStar::GetClass() const { return FindClass("TGameStar"); }

// Draws a new drift, so repeated falls differ, and resets the speed that an earlier fall left
// high. The star moves from wherever it stands.
int TGameStar::Drop() {
    isDropping = 1;
    ax = RndF(-3.0f, 3.0f);
    ay = 2.0f;
    return 0;
}

// Undoes a whole fall: offset, turn and the switched-off state. isDropping must be cleared too, or
// the next update would carry the star off again.
int TGameStar::Show() {
    Dim->x = 0;
    Dim->y = 0;
    TFR->Rotation = 0;
    Enable();
    isDropping = 0;
    return 0;
}

int TGameStar::OnUpdate() {
    if (!isDropping) return 0;
    // Moves by the old speed and only then raises it. Scaling by delta keeps the fall equally fast
    // at different frame rates: with delta 1 a dropped star moves down 2, then 2.3, then 2.6
    // pixels.
    Dim->x += ax * baseState.delta;
    Dim->y += ay * baseState.delta;
    ay += 0.3f * baseState.delta;
    TFR->Rotation += ax * baseState.delta;
    if (ay > kStarGoneSpeed) Disable();
    return 0;
}

int TGameStar::OnPrepare() {
    isDropping = 0;
    return 0;
}

// ---- TStarsPanel ----

const ClassInfo* TStarsPanel::GetClass() const { return FindClass("TStarsPanel"); }

int TStarsPanel::DropStar(const Ref<TMosaicsLevel>& level) {
    if (!level) return 0;
    // The order the stars fall in: the right one, then the left, then the middle.
    static constexpr int kDropOrder[3] = {2, 0, 1};
    int lost = level->StarsLost;
    // Beyond the third mistake no star is left, and the test also keeps the index inside
    // kDropOrder.
    if (lost < 0 || lost >= 3) return 0;
    if (auto& star = Stars[kDropOrder[lost]]) star->Drop();
    return 0;
}

int TStarsPanel::CalculateTargetPer() { return 0; }

int TStarsPanel::GetDifStars() { return 0; }

int TStarsPanel::OnSetLevel(const Ref<TMosaicsLevel>& level) {
    if (!level) return 0;
    // With three stars left all show; two: the left and middle; one: the middle.
    int left = StarsLeft(level->StarsLost);
    // Must agree with kDropOrder. After one loss, left is 2 and Stars[2] is off, the one that
    // falls first; after two, left is 1 and only Stars[1], the middle one, still shows.
    const bool shown[3] = {left >= 2, left >= 1, left >= 3};
    for (int i = 0; i < 3; ++i) {
        if (!Stars[i]) continue;
        if (shown[i])
            Stars[i]->Show();
        else
            Stars[i]->Disable();
    }
    CalculateTargetPer();
    return 0;
}

int TStarsPanel::OnSetup() {
    // Names count from 1 and the array from 0. A star the screen file lacks stays null and is
    // skipped wherever Stars is used.
    for (int i = 0; i < 3; ++i) Stars[i] = Cast<TGameStar>(FindGameObject("Star-" + std::to_string(i + 1)));
    return 0;
}

int TStarsPanel::OnPrepare() {
    OnUpdate();
    return 0;
}

int TStarsPanel::OnDraw() { return 0; }

int TStarsPanel::OnUpdate() { return 0; }

// ---- THintsPanel, TGoldPanel ----

const ClassInfo* THintsPanel::GetClass() const { return FindClass("THintsPanel"); }

const ClassInfo* TGoldPanel::GetClass() const { return FindClass("TGoldPanel"); }

// ---- TInfoPanel ----

const ClassInfo* TInfoPanel::GetClass() const { return FindClass("TInfoPanel"); }

// With 2 mistakes of 5 allowed the text begins "2/5 ". Without a level it is empty.
std::string TInfoPanel::GetMistakesString() {
    auto level = PlayedLevel();
    if (!level) return "";
    return std::to_string(level->Mistakes) + "/" + std::to_string(level->MaxMistakes) + " " + ScreenTxt(*this, 3);
}

int TInfoPanel::OnSetup() {
    LevelLabel = Cast<TUILabel>(FindObject("LevelLabel"));
    // Searched from the play screen, because this label need not stand inside the panel.
    if (TMainGame* game = MainGame()) MistakesLabel = Cast<TUILabel>(game->FindObject("MistakesLabel"));
    return 0;
}

int TInfoPanel::OnUpdate() {
    auto level = PlayedLevel();
    // Compares counts so that the text is built only on a change, not in every frame.
    if (!level || level->Mistakes == CurrMistakes) return 0;
    CurrMistakes = level->Mistakes;
    if (MistakesLabel) MistakesLabel->SetText(GetMistakesString());
    return 0;
}

int TInfoPanel::OnPrepare() {
    const auto& profile = profileState.Profile;
    if (LevelLabel && profile)
        LevelLabel->SetText(profile->TutorialLevel != 0
                                ? ScreenTxt(*this, kTxtTutorial) + " " + std::to_string(profile->TutorialLevel)
                                : ScreenTxt(*this, 1) + " " + std::to_string(profile->Stage) + " -  " +
                                      std::to_string(profile->Level));
    if (MistakesLabel) MistakesLabel->SetText(GetMistakesString());
    // Matches the text just written, so the next update does not write it again.
    if (auto level = PlayedLevel()) CurrMistakes = level->Mistakes;
    return 0;
}

// Classes already reserved keep their places; the star and the info panel gain their fields here.
void RegisterStatusPanelClasses() {
    ClassInfo& star = RegisterClassOf<TGameStar>("TGameStar", "TGameObject");
    EG_FIELD(star, TGameStar, isDropping);
    EG_FIELD(star, TGameStar, ax);
    EG_FIELD(star, TGameStar, ay);
    EG_METHOD(star, TGameStar, Drop);
    EG_METHOD(star, TGameStar, Show);
    RegisterClassOf<TStarsPanel>("TStarsPanel", "TGameObject");
    RegisterClassOf<THintsPanel>("THintsPanel", "TGameObject");
    RegisterClassOf<TGoldPanel>("TGoldPanel", "TGameObject");
    ClassInfo& info = RegisterClassOf<TInfoPanel>("TInfoPanel", "TGameObject");
    EG_FIELD(info, TInfoPanel, LevelLabel);
    EG_FIELD(info, TInfoPanel, MistakesLabel);
    EG_FIELD(info, TInfoPanel, CurrMistakes);
}

}  // namespace eg
