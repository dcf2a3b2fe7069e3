/*
 * Runs the scrolling map screen: it loads the shared spot images and picture table, moves the map,
 * tells a click from a drag and opens other screens. OnPrepare starts either the first-visit
 * scroll or a glide to the current level, and player scrolling waits until that has ended. The
 * result of a press is left in MouseLeftPressed for one pass, where the level spots read it. The
 * map's offset is copied into the profile on each update, so a later visit resumes from it.
 */
#include "game/diary_map/map_screen.h"

#include <algorithm>
#include <string>

#include "engine/assets/image_functions.h"
#include "engine/assets/sound.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/data/interp.h"
#include "engine/runtime/callbacks.h"
#include "engine/runtime/mainloop.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "engine/values/dim.h"
#include "game/diary_map/map_state.h"
#include "game/frame/frame_state.h"
#include "game/puzzle/mosaics_settings.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "game/frame/info_popup.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

constexpr int kMapMusic = 10;
// The map moves 1.5 pixels for each pixel of pointer movement.
constexpr float kDragFactor = 1.5f;
constexpr float kWheelStep = 100.0f;
// The screen height to which ScrollMap brings a spot.
constexpr float kScreenMiddle = 540.0f;

// The map's offset is 0 at its top and falls to kMapLowest at its bottom; all scrolling by the
// player passes through this limit.
float ClampMap(float y) { return std::clamp(y, kMapLowest, 0.0f); }

Ref<TAppImage> LoadSpotImage(const std::string& name) {
    Ref<TAppImage> image = LoadAppImage(baseState.BDir + name);
    // Handled by the middle, so that spots and stars are drawn around their position; the spots'
    // pointer test counts on this.
    if (image) MidHandleAppImage(image);
    return image;
}

}  // namespace

const ClassInfo* TMapScreen::GetClass() const { return FindClass("TMapScreen"); }

int TMapScreen::OnSetup() {
    // Parts are found by name and cast to their type. One that is absent or of another type stays
    // null, which the other methods check before use.
    Map = FindGameObject("Map");
    MapLevels = Cast<TMapLevelDrawer>(FindGameObject("MapLevels"));
    MapTraveler = Cast<TMapTraveler>(FindGameObject("Traveler"));
    LabelStars = Cast<TUILabel>(FindGameObject("Stars"));
    LabelLevel = Cast<TUILabel>(FindGameObject("Level"));
    LabelCash = Cast<TUILabel>(FindGameObject("Cash"));
    ButtonDiary = Cast<TUILightButton>(FindGameObject("Diary"));
    ButtonPlay = Cast<TUILightButton>(FindGameObject("Play"));
    ButtonMenu = Cast<TUILightButton>(FindGameObject("Menu"));
    for (int i = 0; i < kMiniGamesCount; ++i) MiniGameButton[i] = Cast<TBonusGameLevel>(FindGameObject("BonusGame" + std::to_string(i)));
    // Rows follow a spot's SizeIndex, with the stage's last level in the second; columns are
    // locked, unlocked and highlighted.
    static const char* const kLooks[2][3] = {{"Map/Level-0.png", "Map/Level-1.png", "Map/Level-2.png"},
                                             {"Map/Level-Stage-0.png", "Map/Level-Stage-1.png", "Map/Level-Stage-2.png"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) mapState.LevelImg[r][c] = LoadSpotImage(kLooks[r][c]);
    mapState.StarImg = LoadSpotImage("Map/Star.png");
    // The diary reports a missing or damaged table; the map then shows only its frosted panels.
    mapState.PictureColours = LoadMosaicsRGBSArray(baseState.BDir + "MainGame/MosaicsData/RGBS.txt");
    // Cleared first, so a missing or rejected table leaves no pictures. The colours are loaded
    // before it, as their number is needed to parse the table.
    mapState.Pictures.clear();
    if (auto bytes = LoadBytes(baseState.BDir + "Diary/LevelPics.dat"))
        if (auto table = ParsePictureTable(*bytes, int(mapState.PictureColours.size()))) mapState.Pictures = *table;
    return 0;
}

// Drops any press or glide left from the last visit before choosing the new movement. The stats
// are counted before the profile is saved and the labels are filled.
int TMapScreen::OnPrepare() {
    MouseLeftPressed = 0;
    ScrollingToPoint = 0;
    Holded = 0;
    PrepareFirstEnterAnimation();
    CheckMusic();
    if (profileState.Profile) {
        profileState.Profile->Screen = Self<TAppScreen>();
        profileState.Profile->CountStats();
        profileState.Profile->Save();
        if (LabelStars) LabelStars->SetText(std::to_string(profileState.Profile->Stars));
        if (LabelCash) LabelCash->SetText(std::to_string(profileState.Profile->Gold));
        if (LabelLevel)
            LabelLevel->SetText(GetTxt(1) + " " + std::to_string(profileState.Profile->Stage) + " - " + std::to_string(profileState.Profile->Level));
    }
    return 0;
}

int TMapScreen::CheckMusic() {
    PlayAppMusic(GetGlobalAppMusicId(kMapMusic), 0.0f, 0);
    return 0;
}

int TMapScreen::PrepareFirstEnterAnimation() {
    Scroller = nullptr;
    if (!Map || !profileState.Profile) return 0;
    // The first visit starts at the top of the map and lets the scroller travel its length. The
    // flag is set at once, so the next visit takes the other path.
    if (profileState.Profile->isMapShowEffectShowed == 0) {
        Map->Dim->x = 0;
        Map->Dim->y = 0;
        Scroller = CreateMapScrollerToPoint(*Map->Dim, 0, float(int(TMapScroller::MapHeight - GetGraphicsHeight())));
        profileState.Profile->isMapShowEffectShowed = 1;
        return 0;
    }
    // The saved offset is restored before ScrollMap, which starts its glide from wherever the map
    // stands.
    Map->Dim->x = float(profileState.Profile->MapX);
    Map->Dim->y = float(profileState.Profile->MapY);
    if (Ref<TMapLevel> spot = GetMapLevel(profileState.Profile->Stage, profileState.Profile->Level)) ScrollMap(float(spot->x), float(spot->y));
    return 0;
}

// The horizontal argument is ignored, as the map glides vertically. A spot at y 2000 gives the
// target 540 - 2000 = -1460, then held within the map's ends. The middle points equal the end
// points.
int TMapScreen::ScrollMap(float, float y) {
    if (!Map) return 0;
    y1 = Map->Dim->y;
    y2 = ClampMap(kScreenMiddle - y);
    per = 0;
    my1 = y1;
    my2 = y2;
    ScrollingToPoint = 1;
    return 0;
}

int TMapScreen::OnUpdate() {
    if (!Map) return 0;
    if (ScrollingToPoint == 1) {
        // Checked before the step, so the map is first placed at its target with per exactly 1 and
        // the glide ends on the following update. Until then UpdateScrolling is not called, so
        // drags and clicks are not read.
        if (per == 1) ScrollingToPoint = 0;
        per = std::min(1.0f, per + 0.01f * baseState.delta);
        Map->Dim->y = CountDoubleBezier(y1, y2, my1, my2, per);
    } else {
        UpdateScrolling();
    }
    if (profileState.Profile) {
        // Stored as whole pixels; any fraction is dropped.
        profileState.Profile->MapX = int(Map->Dim->x);
        profileState.Profile->MapY = int(Map->Dim->y);
        if (LabelCash) LabelCash->SetText(std::to_string(profileState.Profile->Gold));
    }
    return 0;
}

int TMapScreen::DrawScreen() {
    if (!Map) return TGameScreen::DrawScreen();
    // Drawn on whole window pixels: each strip is prepared for where it lands within a pixel, so
    // that it is copied texel for pixel wherever the map has scrolled to. The offset scrolled to
    // stays as it is.
    const float keptX = Map->Dim->x, keptY = Map->Dim->y;
    // The snapping concerns the final position, so the screen's own offset is added before it and
    // taken off after it. Restoring the kept offset afterwards stops the rounding from building up
    // over frames.
    float x = Dim->x + keptX, y = Dim->y + keptY;
    SnapToPixels(x, y);
    Map->Dim->x = x - Dim->x;
    Map->Dim->y = y - Dim->y;
    TGameScreen::DrawScreen();
    Map->Dim->x = keptX;
    Map->Dim->y = keptY;
    return 0;
}

int TMapScreen::UpdateScrolling() {
    // A click lasts for one pass; without this the spot under the pointer would start its level
    // again and again.
    MouseLeftPressed = 0;
    // The first-visit scroll has the map to itself: the mouse is ignored until Update reports the
    // end.
    if (Scroller) {
        if (Scroller->Update(*Map->Dim)) Scroller = nullptr;
        return 0;
    }
    // The frame's presses and releases in order first: a press let go within the frame is a click
    // unless the pointer moved up or down between the two.
    bool pressedInFrame = false;
    int pressY = 0;
    for (const MouseTransition& t : Mouse::LeftTransitions()) {
        if (t.down) {
            // Holded is 0 when no press is followed, and otherwise the time at which the press
            // began.
            if (Holded == 0) {
                Holded = std::max(1, int(Millisecs()));
                isScrolled = 0;
            }
            pressedInFrame = true;
            pressY = t.y;
        } else if (Holded != 0) {
            // The pointer's travel is compared here for a press made in this same frame. For an
            // older press, isScrolled already tells whether the map was dragged in an earlier
            // frame.
            if (pressedInFrame && t.y != pressY) isScrolled = 1;
            if (isScrolled == 0) MouseLeftPressed = 1;
            Holded = 0;
            pressedInFrame = false;
        }
    }
    // A hold that has just begun moves nothing yet.
    if (pressedInFrame) return 0;
    if (Holded == 0) {
        // Picks up a button that is down without a press in this frame's list, such as one still
        // held when OnPrepare cleared Holded.
        if (servicesState.Mouse.LeftHolded) {
            // Never 0 while a press is followed, whatever the clock says.
            Holded = std::max(1, int(Millisecs()));
            isScrolled = 0;
        }
        return 0;
    }
    // Ends a hold whose release was not in the list, by the same rule: no scrolling means a click.
    if (!servicesState.Mouse.LeftHolded) {
        if (isScrolled == 0) MouseLeftPressed = 1;
        Holded = 0;
        return 0;
    }
    // Movement up or down alone makes a drag, so a press that slides sideways still ends as a
    // click. Moving by 10 shifts the map by 15.
    if (servicesState.Mouse.vy != 0) {
        isScrolled = 1;
        Map->Dim->y = ClampMap(Map->Dim->y + kDragFactor * float(servicesState.Mouse.vy));
    }
    return 0;
}

int TMapScreen::Interface() {
    // The wheel is ignored during the first-visit scroll and while the button is held, so it
    // cannot work against a drag.
    if (Map && !Scroller && !servicesState.Mouse.LeftHolded && servicesState.Mouse.vz != 0)
        Map->Dim->y = ClampMap(Map->Dim->y + kWheelStep * float(servicesState.Mouse.vz));
    if (frameState.Cheats && profileState.Profile && KeyHit('U')) profileState.Profile->CHEAT_UnlockAllScenes();
    // One clicked object at most is handled per call, and the first match returns.
    Ref<TUIObject> clicked = GetClickedUI();
    if (!clicked) return 0;
    if (clicked == ButtonDiary) return GoDiary();
    if (clicked == ButtonPlay) return GoPlay();
    if (clicked == ButtonMenu) return GoMenu();
    for (int i = 0; i < kMiniGamesCount; ++i)
        if (MiniGameButton[i] && MiniGameButton[i]->Button && clicked == MiniGameButton[i]->Button) return TryUnlock(i);
    return 0;
}

int TMapScreen::TryUnlock(int index) {
    // The index is checked before it is used for the price and the name text.
    if (!profileState.Profile || !IsMiniGameIndex(index)) return 0;
    const int price = mapState.UnlockPriceOf(index);
    const int gold = profileState.Profile->Gold;
    const std::string name = GetTxt(index + 3);
    // Affordable when the price is at most the gold: equal gold buys, leaving none.
    if (price <= gold) {
        std::string text = ReplaceAll(ReplaceAll(GetTxt(10), "#VALUE#", std::to_string(price)), "#NAME#", name);
        // The callback takes no arguments, so the chosen game is left in the shared state for
        // UnlockFunc to read.
        mapState.UnlockInd = index;
        return ShowInfo(text, UnlockFunc, EmptyFunction);
    }
    // Names the shortfall, not the price: a price of 500 with 350 gold shows 150.
    std::string text = ReplaceAll(ReplaceAll(GetTxt(9), "#VALUE#", std::to_string(price - gold)), "#NAME#", name);
    return ShowInfo(text, EmptyFunction, nullptr);
}

// Called back from the info popup, so it finds the screen, profile and index through shared state
// and checks them all again. The unlock animation needs its button, but the payment and the
// unlocking go ahead without it.
int TMapScreen::UnlockFunc() {
    const int i = mapState.UnlockInd;
    if (!mapState.MapScreen || !profileState.Profile || !IsMiniGameIndex(i)) return 0;
    if (mapState.MapScreen->MiniGameButton[i]) mapState.MapScreen->MiniGameButton[i]->StartUnlocking(0);
    profileState.Profile->PayGold(mapState.UnlockPriceOf(i));
    profileState.Profile->MiniGamesUnlocked[i] = 1;
    return 0;
}

int TMapScreen::GoPlay() { return profileState.Profile ? profileState.Profile->FLOW_PlayFromMap() : 0; }

int TMapScreen::GoDiary() {
    Ref<TAppScreen> diary = GameScreenNamed("Diary");
    if (!diary) return 0;
    // The field is found by name at run time, so this code needs no knowledge of the diary's type.
    // It gives the diary this screen as its GoToScreen; without such a field the screen still
    // changes.
    if (const FieldInfo* f = diary->FindField("GoToScreen")) SetFieldObject(*f, *diary, Self<TAppScreen>(), 0);
    ChangeScreen(diary);
    return 0;
}

int TMapScreen::GoMenu() {
    ChangeScreen(GameScreenNamed("TitleScreen"));
    return 0;
}

// Null both when the drawer is missing and when no spot has that stage and level.
Ref<TMapLevel> TMapScreen::GetMapLevel(int stage, int level) {
    return MapLevels ? MapLevels->GetMapLevel(stage, level) : nullptr;
}

Ref<TAppImage> TMapScreen::GetCharImage(int index) { return MapTraveler ? MapTraveler->GetCharImage(index) : nullptr; }

Ref<TMapScreen> CreateMapScreen() {
    auto screen = New<TMapScreen>();
    screen->Init(2, "Map");
    return screen;
}

void RegisterMapClasses() {
    RegisterMapLevelClasses();
    RegisterMapTravelerClasses();
    RegisterBonusGameLevelClass();
    ClassInfo& c = RegisterClassOf<TMapScreen>("TMapScreen", "TGameScreen");
    EG_FIELD(c, TMapScreen, Map);
    EG_FIELD(c, TMapScreen, ButtonDiary);
    EG_FIELD(c, TMapScreen, ButtonPlay);
    EG_FIELD(c, TMapScreen, ButtonMenu);
    EG_FIELD(c, TMapScreen, LabelStars);
    EG_FIELD(c, TMapScreen, LabelLevel);
    EG_FIELD(c, TMapScreen, LabelCash);
    EG_FIELD(c, TMapScreen, per);
    EG_FIELD(c, TMapScreen, MouseLeftPressed);
    EG_FIELD(c, TMapScreen, Holded);
    EG_FIELD(c, TMapScreen, isScrolled);
    EG_FIELD(c, TMapScreen, ScrollingToPoint);
    EG_METHOD(c, TMapScreen, GoPlay);
    EG_METHOD(c, TMapScreen, GoDiary);
    EG_METHOD(c, TMapScreen, GoMenu);
    // Lets the profile's flow ask for a character image without depending on the map. The screen
    // is looked up at each call, so this can be set before the screen exists; until then the
    // answer is null.
    profileState.Flow.MapCharImage = [](int index) -> Ref<TAppImage> {
        return mapState.MapScreen ? mapState.MapScreen->GetCharImage(index) : nullptr;
    };
}

}  // namespace eg
