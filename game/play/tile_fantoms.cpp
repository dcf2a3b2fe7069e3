#include "game/play/tile_fantoms.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "game/play/main_game.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

// How far a blown tile flies out from the centre, and how much lower it ends.
constexpr float kBlowReach = 1000.0f;
constexpr float kBlowFall = 1.6f;

Ref<TMosaicsLevel> PlayedLevel() {
    TMainGame* game = MainGame();
    return game ? game->Level : nullptr;
}

// Switches the tiles of the cell on or off in every colour layer.
void SwitchCell(const TMosaicsLevel& level, int r, int c, bool on) {
    for (int L = 0; L < level.Layers(); ++L) {
        if (auto tile = level.TileAt(L, r, c)) {
            if (on)
                tile->Enable();
            else
                tile->Disable();
        }
    }
}

}  // namespace

// ---- TTileFantom ----

const ClassInfo* TTileFantom::GetClass() const { return FindClass("TTileFantom"); }

int TTileFantom::OnDraw() {
    if (!Tile) return 0;
    Tile->x = x;
    Tile->y = y;
    SetScale(1.0f, 1.0f);
    SetAlpha(Alpha);
    Tile->DrawMyImages();
    return 0;
}

int TTileFantom::Draw() {
    if (AppMilliSecs() < WaitTime) return 0;
    return OnDraw();
}

int TTileFantom::OnUpdate() {
    float w = float(GetMosaicsTileWidth(-1));
    float slide = w * float(Cos(90.0 * Per));
    x = float(RemX) + float(SigX) * slide;
    y = float(RemY) + float(SigY) * slide;
    Alpha = float(Sin(90.0 * Per));
    return 0;
}

int TTileFantom::Update() {
    if (AppMilliSecs() < WaitTime) return 0;
    if (Per == 1.0f) Destroy();
    Per = std::min(1.0f, Per + PerSpeed * baseState.delta);
    return OnUpdate();
}

int TTileFantom::Destroy() {
    if (auto level = PlayedLevel()) SwitchCell(*level, TileR, TileC, true);
    if (Tile) {
        Tile->x = float(RemX);
        Tile->y = float(RemY);
    }
    auto it = std::find_if(playState.TIleFantoms.begin(), playState.TIleFantoms.end(),
                           [this](const Ref<TTileFantom>& g) { return g.get() == this; });
    if (it != playState.TIleFantoms.end()) playState.TIleFantoms.erase(it);
    return 0;
}

// ---- TTileFantom_LoseBlow ----

TTileFantom_LoseBlow::TTileFantom_LoseBlow() { PerSpeed = 0.01f; }

const ClassInfo* TTileFantom_LoseBlow::GetClass() const { return FindClass("TTileFantom_LoseBlow"); }

int TTileFantom_LoseBlow::OnUpdate() {
    x = CountDoubleBezier(x1, x2, mx1, mx2, Per);
    y = CountDoubleBezier(y1, y2, my1, my2, Per);
    Alpha = 1.0f - Per;
    return 0;
}

// The blow-away moves in the drawing pass, once for each of its two entries in the list; it keeps
// drawing its tile in place while it waits. An ended ghost leaves its tile where Destroy put it,
// off the screen, instead of drawing it once more at the end of the flight (where the board would
// go on drawing it, switched on again).
int TTileFantom_LoseBlow::Draw() {
    if (AppMilliSecs() > WaitTime) {
        if (Per == 1.0f) return Destroy();
        Per = std::min(1.0f, Per + PerSpeed * baseState.delta);
    }
    OnUpdate();
    if (!Tile) return 0;
    Tile->x = x;
    Tile->y = y;
    SetScale(1.0f, 1.0f);
    SetAlpha(Alpha);
    Tile->DrawMyImages2();
    return 0;
}

int TTileFantom_LoseBlow::Update() { return 0; }

// ---- TTilesFantomsObject ----

const ClassInfo* TTilesFantomsObject::GetClass() const { return FindClass("TTilesFantomsObject"); }

int TTilesFantomsObject::isFinished() { return playState.TIleFantoms.empty() ? 1 : 0; }

int TTilesFantomsObject::OnDraw() {
    for (size_t i = 0; i < playState.TIleFantoms.size();) {
        // A ghost that ends takes out its first entry, which is this one or one already passed;
        // either way the next entry then stands at i.
        Ref<TTileFantom> ghost = playState.TIleFantoms[i];
        size_t before = playState.TIleFantoms.size();
        ghost->Update();
        ghost->Draw();
        if (playState.TIleFantoms.size() >= before) ++i;
    }
    return 0;
}

int TTilesFantomsObject::OnUpdate() { return 0; }

// ---- TBackCover ----

const ClassInfo* TBackCover::GetClass() const { return FindClass("TBackCover"); }

// ---- Makers ----

Ref<TTileFantom> CreateTileFantom(int r, int c, int delay) {
    auto ghost = New<TTileFantom>();
    playState.TIleFantoms.push_back(ghost);
    auto level = PlayedLevel();
    if (!level) return ghost;
    ghost->Tile = level->TileAt(level->CurrColor, r, c);
    SwitchCell(*level, r, c, false);
    ghost->WaitTime = AppMilliSecs() + delay;
    if (ghost->Tile) {
        ghost->RemX = int(ghost->Tile->x);
        ghost->RemY = int(ghost->Tile->y);
    }
    ghost->TileR = r;
    ghost->TileC = c;
    // Half of the cells slide in from the right, half from below.
    if (Rand(0, 3) < 2)
        ghost->SigX = 1;
    else
        ghost->SigY = 1;
    return ghost;
}

Ref<TTileFantom_LoseBlow> CreateTileFantom_Blow(const Ref<TMosaicsTile>& tile, int delay) {
    auto ghost = New<TTileFantom_LoseBlow>();
    playState.TIleFantoms.push_back(ghost);
    playState.TIleFantoms.push_back(ghost);
    auto level = PlayedLevel();
    if (!tile) return ghost;
    auto centre = level ? level->TileAt(0, level->Rows / 2, level->Cols / 2) : nullptr;
    int dx = centre ? int(tile->x - centre->x) : 0;
    int dy = centre ? int(tile->y - centre->y) : 0;
    float dist = std::sqrt(float(dx * dx + dy * dy));
    double a = dx == 0 && dy == 0 ? 0.0 : ATan2(dy, dx);
    ghost->Tile = tile;
    ghost->TileR = tile->r;
    ghost->TileC = tile->c;
    ghost->WaitTime = int(float(AppMilliSecs() + delay) + dist * 0.5f);
    float outX = tile->x + kBlowReach * float(Cos(a));
    float outY = tile->y + kBlowReach * float(Sin(a));
    ghost->x1 = tile->x;
    ghost->y1 = tile->y;
    ghost->mx1 = ghost->mx2 = outX;
    ghost->my1 = ghost->my2 = outY;
    ghost->x2 = outX;
    ghost->y2 = outY + kBlowReach * kBlowFall;
    ghost->x = tile->x;
    ghost->y = tile->y;
    ghost->RemX = -100;
    ghost->RemY = -100;
    ghost->PerSpeed = 0.005f;
    ghost->Alpha = 1.0f;
    tile->Disable();
    return ghost;
}

void ClearTileFantoms() { playState.TIleFantoms.clear(); }

void RegisterTileFantomClasses() {
    ClassInfo& ghost = RegisterClassOf<TTileFantom>("TTileFantom", "");
    EG_FIELD(ghost, TTileFantom, Tile);
    EG_FIELD(ghost, TTileFantom, WaitTime);
    EG_FIELD(ghost, TTileFantom, Per);
    EG_FIELD(ghost, TTileFantom, PerSpeed);
    EG_FIELD(ghost, TTileFantom, Alpha);
    EG_FIELD(ghost, TTileFantom, x);
    EG_FIELD(ghost, TTileFantom, y);
    EG_FIELD(ghost, TTileFantom, TileR);
    EG_FIELD(ghost, TTileFantom, TileC);
    EG_FIELD(ghost, TTileFantom, RemX);
    EG_FIELD(ghost, TTileFantom, RemY);
    EG_FIELD(ghost, TTileFantom, SigX);
    EG_FIELD(ghost, TTileFantom, SigY);
    ClassInfo& blow = RegisterClassOf<TTileFantom_LoseBlow>("TTileFantom_LoseBlow", "TTileFantom");
    EG_FIELD(blow, TTileFantom_LoseBlow, x1);
    EG_FIELD(blow, TTileFantom_LoseBlow, y1);
    EG_FIELD(blow, TTileFantom_LoseBlow, x2);
    EG_FIELD(blow, TTileFantom_LoseBlow, y2);
    EG_FIELD(blow, TTileFantom_LoseBlow, mx1);
    EG_FIELD(blow, TTileFantom_LoseBlow, my1);
    EG_FIELD(blow, TTileFantom_LoseBlow, mx2);
    EG_FIELD(blow, TTileFantom_LoseBlow, my2);
    RegisterClassOf<TTilesFantomsObject>("TTilesFantomsObject", "TGameObject");
    RegisterClassOf<TBackCover>("TBackCover", "TGameObject");
}

}  // namespace eg
