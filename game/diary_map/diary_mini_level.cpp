/*
 * Draws one level's framed miniature and lets the player start that level from it. Each update
 * refreshes the unlocked and played flags from the profile, advances the reveal and hover fades,
 * and checks the mouse. Each draw takes the position from mapState, then lays down shadow, frame
 * and picture using the cached flags. SetAsNew marks a miniature for the reveal, during which the
 * frame of an unplayed level fades out while the picture fades in.
 */
#include "game/diary_map/diary_mini_level.h"

#include <algorithm>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/services/mouse.h"
#include "game/diary_map/diary_pics.h"
#include "game/diary_map/map_state.h"
#include "game/player/profile.h"
#include "game/player/profile_state.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

float MiniPixScale(int rows, int cols) {
    const float w = TDiaryMiniLevel::FrameWidth, h = TDiaryMiniLevel::FrameHeight;
    const float candidates[4] = {w / float(cols), h / float(rows), h / float(cols), w / float(rows)};
    float chosen = candidates[0];
    for (float s : candidates) {
        const float pw = float(cols) * s, ph = float(rows) * s;
        if (pw <= w && ph <= h) chosen = s;
    }
    return chosen;
}

const ClassInfo* TDiaryMiniLevel::GetClass() const { return FindClass("TDiaryMiniLevel"); }

int TDiaryMiniLevel::OnRegisterFields() {
    RegisterField("LevelObj");
    RegisterField("NumberIndex");
    return 0;
}

int TDiaryMiniLevel::OnSetup() {
    Picture = Cast<TDiaryMiniPic>(LevelObj);
    if (!Picture) return 0;
    // The picture must have its final size by now, because DrawLevel walks its rows and columns
    // over these two grids, x first and then y.
    TileDrawedPosition.assign(2, std::vector<std::vector<int>>(size_t(Picture->Rows),
                                                               std::vector<int>(size_t(Picture->Cols), 0)));
    PixScale = (Picture->Rows > 0 && Picture->Cols > 0) ? MiniPixScale(Picture->Rows, Picture->Cols) : 0;
    return 0;
}

// NumberIndex counts from 0 and is held to the five slots, so 7 would use slot 4.
int TDiaryMiniLevel::CalculateLevelPosition() {
    const size_t i = size_t(std::clamp(NumberIndex, 0, 4));
    x = float(mapState.TDiaryMiniLevel.LevelX[i]);
    y = float(mapState.TDiaryMiniLevel.LevelY[i]);
    return 0;
}

int TDiaryMiniLevel::DrawBack() {
    CalculateLevelPosition();
    DrawAppImage(mapState.TDiaryMiniLevel.BackShadow, x - 14, y - 2);
    const Ref<TAppImage>& frame = _isPlayed ? mapState.TDiaryMiniLevel.BackImg[1] : mapState.TDiaryMiniLevel.BackImg[0];
    DrawAppImage(frame, x, y);
    if (_isPlayed && isNew == 1) {
        const float a = GetAlpha();
        // The unplayed frame lies over the played one and thins out as ShowA goes from 0 to 1.
        // DrawLevel uses the same sine for the picture, so the two fades match.
        SetAlpha(a * float(1.0 - Sin(90.0 * ShowA)));
        DrawAppImage(mapState.TDiaryMiniLevel.BackImg[0], x, y);
        SetAlpha(a);
    }
    // The hover glow adds the frame's own light on top, at most 0.4 of the current alpha. Blend
    // and alpha are put back for whatever is drawn next.
    if (OverA != 0) {
        const float a = GetAlpha();
        SetBlend(LIGHTBLEND);
        SetAlpha(0.4f * OverA * a);
        DrawAppImage(frame, x, y);
        SetBlend(ALPHABLEND);
        SetAlpha(a);
    }
    return 0;
}

int TDiaryMiniLevel::DrawLevel() {
    if (!Picture || !_isPlayed || TileDrawedPosition.empty()) return 0;
    const int rows = Picture->Rows, cols = Picture->Cols;
    // Centres the picture in the frame's picture area: with x 100, 10 columns and scale 17, left
    // is 85 + 14 + 100 - 85 = 114.
    const int left = int(FrameWidth / 2 + FrameStepX + x - float(cols) * PixScale / 2);
    const int top = int(FrameHeight / 2 + FrameStepY + y - float(rows) * PixScale / 2);
    const float a = GetAlpha();
    if (isNew == 1) SetAlpha(a * float(Sin(90.0 * ShowA)));
    SetScale(PixScale, PixScale);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float px = float(c) * PixScale + float(left), py = float(r) * PixScale + float(top);
            TileDrawedPosition[0][size_t(r)][size_t(c)] = int(px);
            TileDrawedPosition[1][size_t(r)][size_t(c)] = int(py);
            const int v = Picture->Tile[size_t(r)][size_t(c)];
            // Passes 1 for inColour, so TileSHow has no effect here; it matters only to the
            // picture's own drawing.
            if (v != 0) Picture->DrawTile(v - 1, 1, px, py);
        }
    // DrawTile leaves its colour set, so colour is reset here along with scale and alpha.
    SetScale(ScaleX, ScaleY);
    SetColor(255, 255, 255);
    SetAlpha(a);
    return 0;
}

int TDiaryMiniLevel::OnDraw() {
    DrawBack();
    DrawLevel();
    return 0;
}

int TDiaryMiniLevel::UpdateStateFlags() {
    _isUnlocked = isUnlocked();
    _isPlayed = isPlayed();
    return 0;
}

int TDiaryMiniLevel::UpdateShow() {
    if (isNew != 1) return 0;
    // The exact comparison works because min stops ShowA at 1. At delta 1 the fade takes about 40
    // updates, and isNew is cleared on the update after it ends.
    if (ShowA == 1.0f) {
        isNew = 0;
        return 0;
    }
    ShowA = std::min(1.0f, ShowA + 0.025f * baseState.delta);
    return 0;
}

int TDiaryMiniLevel::OnUpdate() {
    UpdateStateFlags();
    UpdateShow();
    if (RGB) RGB->a = _isUnlocked ? 1.0f : 0.6f;
    // x and y come from the last draw. A locked level neither glows nor starts.
    if (Mouse::InRect(int(x), int(y), 200, 200) && _isUnlocked) {
        dOverA = 1;
        if (servicesState.Mouse.LeftPressed) StartLevel();
    } else {
        dOverA = 0;
    }
    const float step = 0.05f * baseState.delta;
    // Moves OverA towards its target by 0.05 times delta, and min and max prevent overshoot.
    if (OverA < dOverA) OverA = std::min(dOverA, OverA + step);
    else if (OverA > dOverA) OverA = std::max(dOverA, OverA - step);
    return 0;
}

int TDiaryMiniLevel::OnPrepare() {
    UpdateStateFlags();
    if (RGB) RGB->a = _isUnlocked ? 1.0f : 0.6f;
    // Restarts the fade only if the miniature was already marked as new.
    if (isNew == 1) ShowA = 0;
    return 0;
}

// Leaving during a reveal ends it; the next visit shows the picture at once.
int TDiaryMiniLevel::OnLeave() {
    isNew = 0;
    ShowA = 0;
    return 0;
}

int TDiaryMiniLevel::StartLevel() {
    // Stage comes first here, while the profile queries below take the level first. NumberIndex +
    // 1 turns the slot into a level number.
    if (profileState.Profile) profileState.Profile->FLOW_PlayLevelFromDiary(Stage, NumberIndex + 1);
    return 0;
}

// Without a profile, a level counts as locked and unplayed.
int TDiaryMiniLevel::isUnlocked() { return profileState.Profile ? profileState.Profile->isLevelUnlocked(NumberIndex + 1, Stage) : 0; }
int TDiaryMiniLevel::isPlayed() { return profileState.Profile ? profileState.Profile->isLevelPlayed(NumberIndex + 1, Stage) : 0; }

int TDiaryMiniLevel::SetAsNew() {
    isNew = 1;
    return 0;
}

void RegisterDiaryMiniLevelClass() {
    ClassInfo& c = RegisterClassOf<TDiaryMiniLevel>("TDiaryMiniLevel", "TGameObject");
    EG_FIELD(c, TDiaryMiniLevel, Picture);
    EG_FIELD(c, TDiaryMiniLevel, LevelObj);
    EG_FIELD(c, TDiaryMiniLevel, NumberIndex);
    EG_FIELD(c, TDiaryMiniLevel, Stage);
    EG_FIELD(c, TDiaryMiniLevel, PixScale);
    EG_FIELD(c, TDiaryMiniLevel, OverA);
    EG_FIELD(c, TDiaryMiniLevel, dOverA);
    EG_FIELD(c, TDiaryMiniLevel, isNew);
    EG_FIELD(c, TDiaryMiniLevel, ShowA);
}

}  // namespace eg
