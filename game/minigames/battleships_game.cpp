/*
 * Plays the turns of a battleships game. NewGame builds both grids and the computer's fleet;
 * OnUpdate then takes State from 0, where the player places ships, through 3, which draws who
 * starts, to turns alternating between 1 and 2. Each shot lowers Moves and leaves through Fire as
 * a cannonball, and both turns stand still until it is gone. Ahead of every step CheckGameOver
 * looks for a fleet that is sunk and fully crossed out.
 */
#include "game/minigames/battleships_game.h"

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "platform/input/input.h"
#include "engine/services/mouse.h"
#include "engine/values/dim.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_put_ships.h"
#include "engine/runtime/mainloop.h"
#include "game/minigames/mini_summary.h"
#include "game/minigames/minigames_state.h"
#include "game/player/profile.h"
#include "game/minigames/bs_cannon.h"
#include "game/minigames/bs_layout.h"
#include "game/frame/game_screen.h"
#include "game/frame/frame_state.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

constexpr int kLimitMs = 2000;

// Entry k places ship k of the fleet, so the table must keep the order of kFleetSizes: {2, 6, 1}
// puts the second ship at row 2, column 6, vertical.
struct Fallback {
    int row, col, vertical;
};
// The fixed layout when the random one runs out of time; it keeps the no-touching rule.
constexpr Fallback kFallback[10] = {{0, 0, 1}, {2, 6, 1}, {0, 3, 0}, {0, 9, 1}, {4, 9, 1},
                                    {9, 1, 0}, {3, 3, 1}, {5, 3, 1}, {7, 1, 1}, {6, 6, 1}};

Ref<TBattleShips> ScreenOf(TBattleShipGame& game) { return Cast<TBattleShips>(game.GetParent()); }

}  // namespace

const ClassInfo* TBattleShipGame::GetClass() const { return FindClass("TBattleShipGame"); }

int TBattleShipGame::OnSetup() { return OnPrepare(); }

int TBattleShipGame::OnPrepare() {
    FreeGame();
    return NewGame();
}

int TBattleShipGame::OnDraw() {
    DrawFields();
    DrawHover();
    DrawShips();
    return 0;
}

int TBattleShipGame::OnUpdate() {
    CheckGameOver();
    switch (State) {
    case 0: return Update_Begin();
    case 3: return Update_Start();
    case 1: return Update_Player();
    case 2: return Update_Enemy();
    default: return 0;
    }
}

// Clear empties the list object itself, so another holder of it, such as the placement editor,
// sees it empty too. HoverField belongs to a grid being freed and must go with it.
int TBattleShipGame::FreeGame() {
    for (auto& grid : Fields) {
        if (grid) grid->Free();
        grid.reset();
    }
    HoverField.reset();
    for (auto& fleet : Ships) {
        if (!fleet) continue;
        for (auto& ship : *fleet) ship->Free();
        fleet->Clear();
        fleet.reset();
    }
    return 0;
}

int TBattleShipGame::FreeShips() {
    for (auto& fleet : Ships)
        if (fleet)
            for (auto& ship : *fleet) ship->Free();
    return 0;
}

// Only the computer's fleet is made here. Ships[1] starts as an empty list, which
// AreShipsDestroyed counts as destroyed; only the roster lines, still at scale 0, keep that from
// being a loss before the ships are placed.
int TBattleShipGame::NewGame() {
    for (auto& grid : Fields)
        if (grid) grid->Free();
    FreeShips();
    Fields[0] = New<TBSPlayField>();
    Fields[1] = New<TBSPlayField>();
    Fields[0]->SetPosition(320, 330);
    Fields[1]->SetPosition(1000, 330);
    Ships[0] = New<TBSShipList>();
    Ships[1] = New<TBSShipList>();
    auto screen = ScreenOf(*this);
    for (int k = 0; k < 10; ++k) {
        auto ship = CreateBattleShip(0, kFleetSizes[k], FleetBaseX(0), FleetBaseY(k));
        if (screen) ship->Line = screen->Lines[0][k];
        Ships[0]->AddLast(ship);
    }
    RandomizeShips(0);
    State = 0;
    return 0;
}

// Places the ships one by one among those already on the grid. A 1 means that a ship found no
// place; the grid is then cleared, since the ships placed so far could collide with the fixed
// layout.
int TBattleShipGame::RandomizeShips(int side) {
    if (!Ships[side] || !Fields[side]) return 0;
    for (auto& ship : *Ships[side])
        if (RandomizeShipPosition(ship, side)) {
            Fields[side]->Clear();
            return SetPreRandom(side);
        }
    return 0;
}

int TBattleShipGame::SetPreRandom(int side) {
    if (!Ships[side]) return 0;
    int k = 0;
    for (auto& ship : *Ships[side]) {
        if (k >= 10) break;
        ship->PutToField(kFallback[k].row, kFallback[k].col, kFallback[k].vertical, Fields[side]);
        ++k;
    }
    return 0;
}

int TBattleShipGame::RandomizeShipPosition(const Ref<TBSShip>& ship, int side) {
    return ship ? BSRandomizeShipPosition(*ship, Fields[side], kLimitMs) : 0;
}

int TBattleShipGame::isShipPositionOk(int row, int col, int vertical, int size, int side) {
    return Fields[side] ? BSIsShipPositionOk(*Fields[side], row, col, vertical, size) : 0;
}

int TBattleShipGame::isFieldFree(int row, int col, int side) {
    return Fields[side] ? BSIsFieldFree(*Fields[side], row, col) : 1;
}

int TBattleShipGame::GetFieldValid(int row, int col, int side) {
    return Fields[side] ? BSGetFieldValid(*Fields[side], row, col) : 0;
}

// ---- Drawing ----

int TBattleShipGame::DrawFields() {
    // This is the D key, taking letter codes as consecutive. Held with cheats on, it draws the
    // computer's grid with the same argument as the player's.
    const int peek = frameState.Cheats && KeyDown(KEY_A + ('D' - 'A')) ? 1 : 0;
    if (Fields[0]) Fields[0]->Draw(peek);
    if (Fields[1]) Fields[1]->Draw(1);
    return 0;
}

// State is checked because HoverField keeps its last cell when the turn passes on. Alpha and
// colour are shared drawing state, so they are put back before the ships are drawn.
int TBattleShipGame::DrawHover() {
    if (State != 1 || !HoverField) return 0;
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    DrawAppImage(miniGamesState.TBattleShipGame.HoverImage, float(HoverField->x), float(HoverField->y));
    SetAlpha(1);
    SetColor(255, 255, 255);
    return 0;
}

int TBattleShipGame::DrawShips() {
    for (auto& fleet : Ships)
        if (fleet)
            for (auto& ship : *fleet) ship->Draw();
    return 0;
}

// ---- Turns ----

int TBattleShipGame::Update_Begin() {
    // A first game asks its help question before the fleet is placed, and the placement opens
    // alone, never over another pop-up.
    if (profileState.Profile && profileState.Profile->MiniGamesTutorialQuestion[size_t(kMiniBattleShips)] == 0) return 0;
    if (GetCurrAppPopUp()) return 0;
    if (miniGamesState.PutShipsWindow) ShowPop(miniGamesState.PutShipsWindow);
    State = 3;
    return 0;
}

int TBattleShipGame::Update_Start() {
    // The draw gives the state itself: 1 the player, 2 the computer. Caption indexes run the other
    // way, so state 2 shows caption 0.
    State = Rand(1, 2);
    Moves = 3;
    auto screen = ScreenOf(*this);
    const int side = State == 2 ? 0 : 1;
    if (State == 2) MoveTime = AppMilliSecs() + EnemyDelay;
    if (screen) {
        if (screen->PlayerCaption[side]) screen->PlayerCaption[side]->Enable();
        screen->ShowPlayerCaption(side);
    }
    return 0;
}

// HoverField is cleared first, so no cell is highlighted while a ball flies. The ball check stands
// before the Moves check, so the turn passes only once the last ball is gone.
int TBattleShipGame::Update_Player() {
    HoverField.reset();
    auto screen = ScreenOf(*this);
    if (screen && screen->isAnyCannonBall()) return 0;
    if (Fields[0]) HoverField = Fields[0]->GetHoverField();
    if (Moves == 0) return SwitchPlayer();
    if (HoverField && servicesState.Mouse.LeftPressed) Fire(HoverField, 0);
    return 0;
}

// Every step waits for EnemyDelay and for the ball. A turn beginning at 10000 fires just after
// 11500, then, if the balls land in time, after 13000 and 14500, and hands over after 16000.
int TBattleShipGame::Update_Enemy() {
    auto screen = ScreenOf(*this);
    if (screen && screen->isAnyCannonBall()) return 0;
    if (AppMilliSecs() <= MoveTime) return 0;
    if (Moves == 0) return SwitchPlayer();
    MakeMove();
    MoveTime = AppMilliSecs() + EnemyDelay;
    return 0;
}

// Both captions are enabled because only the starter's has been on until the first change. From
// state 1, next is 0: caption 0 comes in and caption 1 goes out.
int TBattleShipGame::SwitchPlayer() {
    Moves = 3;
    auto screen = ScreenOf(*this);
    if (screen)
        for (auto& caption : screen->PlayerCaption)
            if (caption) caption->Enable();
    const int next = State == 1 ? 0 : 1;  // the caption side: 0 the computer's turn
    if (State == 1) {
        State = 2;
        MoveTime = AppMilliSecs() + EnemyDelay;
    } else {
        State = 1;
    }
    if (screen) {
        screen->ShowPlayerCaption(next);
        screen->HidePlayerCaption(1 - next);
    }
    return 0;
}

// side is the grid shot at: the player passes 0, the computer 1. A null cell costs no move;
// otherwise the move is spent at firing, before the ball lands.
int TBattleShipGame::Fire(const Ref<TBSField>& cell, int side) {
    if (!cell) return 0;
    --Moves;
    auto screen = BattleShipsScreen();
    if (screen && screen->PlayerCannon[side]) screen->PlayerCannon[side]->Fire(cell->GetMidX(), cell->GetMidY(), cell);
    return 0;
}

// ---- End of the game ----

int TBattleShipGame::CheckGameOver() {
    // Sunk ships alone do not end the game: the result waits until the fleet's cross-out lines are
    // fully drawn.
    if (AreShipsDestroyed(0) && AreLinesCrossed(0)) return Win();
    if (AreShipsDestroyed(1) && AreLinesCrossed(1)) return Lose();
    return 0;
}

// A missing line or transform counts as not crossed, so all ten must exist for the game to end on
// that side.
int TBattleShipGame::AreLinesCrossed(int side) {
    auto screen = ScreenOf(*this);
    if (!screen) return 0;
    for (auto& line : screen->Lines[side])
        if (!line || !line->TFR || line->TFR->sx < 1.0f) return 0;
    return 1;
}

// Looks at the computer's roster only. A line at 0 has not begun and one at 1 is complete; one at
// 0.4 is being drawn.
int TBattleShipGame::isAnyLineDrawing() {
    auto screen = ScreenOf(*this);
    if (!screen) return 0;
    for (auto& line : screen->Lines[0])
        if (line && line->TFR && line->TFR->sx > 0.0f && line->TFR->sx < 1.0f) return 1;
    return 0;
}

int TBattleShipGame::AreShipsDestroyed(int side) {
    if (!Ships[side]) return 1;
    for (auto& ship : *Ships[side])
        if (!ship->isDestroyed) return 0;
    return 1;
}

Ref<TBSShip> TBattleShipGame::isAnyShipToBeDestroyed(int side) {
    if (!Ships[side]) return nullptr;
    for (auto& ship : *Ships[side])
        if (!ship->isDestroyed && ship->Hits > 0) return ship;
    return nullptr;
}

// Under the no-touching rule all eight neighbours of a sunk cell are water or the same ship. A
// one-cell ship at (0, 0) marks (0, 1), (1, 0) and (1, 1); the other five lie off the grid.
int TBattleShipGame::CleanDestroyedShips() {
    for (auto& grid : Fields) {
        if (!grid) continue;
        std::vector<Ref<TBSField>> sunk;
        for (auto& row : grid->Fields)
            for (auto& cell : row)
                if (cell->Ship && cell->Ship->isDestroyed) sunk.push_back(cell);
        for (auto& cell : sunk)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (dr || dc)
                        if (auto n = grid->At(cell->r + dr, cell->c + dc)) n->isHit = 1;
    }
    return 0;
}

// ---- Position queries ----

int TBattleShipGame::isPositionValid(int row, int col) {
    return row >= 0 && row <= TBSPlayField::Rows - 1 && col >= 0 && col <= TBSPlayField::Cols - 1 ? 1 : 0;
}

int TBattleShipGame::isPositionNotHit(int side, int row, int col) {
    auto cell = Fields[side] ? Fields[side]->At(row, col) : nullptr;
    return cell && !cell->isHit ? 1 : 0;
}

int TBattleShipGame::isAnyShipAtPositionButNotThisShip(int side, int row, int col, const Ref<TBSShip>& ship) {
    auto cell = Fields[side] ? Fields[side]->At(row, col) : nullptr;
    return cell && cell->Ship && cell->Ship != ship ? 1 : 0;
}

// Diagonal neighbours count as well, and the ships' real places are read, whether hit or not. The
// cell itself is not tested.
int TBattleShipGame::isPositionCloseToOtherShip(int side, int row, int col, const Ref<TBSShip>& ship) {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr || dc) && isPositionValid(row + dr, col + dc) &&
                isAnyShipAtPositionButNotThisShip(side, row + dr, col + dc, ship))
                return 1;
    return 0;
}

// A point keeps the row in x and the column in y, the reverse of screen coordinates.
int TBattleShipGame::isPositionDimOnList(int row, int col, const TBSPointList& list) {
    for (auto& p : list)
        if (int(p->x) == row && int(p->y) == col) return 1;
    return 0;
}

Ref<TBSField> TBattleShipGame::GetFirstHitPoint(int side, const Ref<TBSShip>& ship) {
    if (!Fields[side]) return nullptr;
    for (auto& row : Fields[side]->Fields)
        for (auto& cell : row)
            if (cell->isHit && cell->Ship && cell->Ship == ship) return cell;
    return nullptr;
}

TBSPointList TBattleShipGame::GetDimsOfHits(int side, const Ref<TBSShip>& ship) {
    TBSPointList out;
    if (!Fields[side]) return out;
    for (auto& row : Fields[side]->Fields)
        for (auto& cell : row)
            if (cell->isHit && cell->Ship && cell->Ship == ship) out.AddLast(CreateDim(float(cell->r), float(cell->c)));
    return out;
}

// ---- The computer ----

int TBattleShipGame::MakeMove() {
    if (auto ship = isAnyShipToBeDestroyed(1)) return Enemy_ShootAroundTheShip(ship);
    return Enemy_MakeRandomMove();
}

int TBattleShipGame::Enemy_MakeRandomMove() {
    TBSPointList list;
    if (Fields[1])
        for (int r = 0; r < TBSPlayField::Rows; ++r)
            for (int c = 0; c < TBSPlayField::Cols; ++c)
                if (Fields[1]->At(r, c) && Fields[1]->isFieldGoodForFire(r, c)) list.AddLast(CreateDim(float(r), float(c)));
    return EnemyFireAtOneOf(list);
}

// After one hit all four sides are tried; from the second on isPionowo picks the line. The filter
// below is needed because the line searches leave out only this ship's hits, not water already
// shot.
int TBattleShipGame::Enemy_ShootAroundTheShip(const Ref<TBSShip>& ship) {
    TBSPointList list;
    if (ship->Hits == 1) AddPotentialPoints_Single(1, ship, list);
    else if (ship->isPionowo) AddPotentialPoints_Vertical(1, ship, list);
    else AddPotentialPoints_Horizontal(1, ship, list);
    TBSPointList open;
    for (auto& p : list)
        if (isPositionNotHit(1, int(p->x), int(p->y))) open.AddLast(p);
    return EnemyFireAtOneOf(open);
}

// A neighbour that touches another ship cannot belong to this one, as ships keep a cell apart, so
// it is dropped.
int TBattleShipGame::AddPotentialPoints_Single(int side, const Ref<TBSShip>& ship, TBSPointList& list) {
    auto first = GetFirstHitPoint(side, ship);
    if (!first) return 0;
    const int r = first->r, c = first->c;
    const int around[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (auto& p : around)
        if (isPositionValid(p[0], p[1]) && isPositionNotHit(side, p[0], p[1]) &&
            !isPositionCloseToOtherShip(side, p[0], p[1], ship))
            list.AddLast(CreateDim(float(p[0]), float(p[1])));
    return 0;
}

// Steps up and down from every hit and drops the hits themselves. Hits at (4, 2) and (5, 2)
// suggest rows 3, 5, 4 and 6, of which (3, 2) and (6, 2) remain. The horizontal search does the
// same along the row.
int TBattleShipGame::AddPotentialPoints_Vertical(int side, const Ref<TBSShip>& ship, TBSPointList& list) {
    TBSPointList hits = GetDimsOfHits(side, ship);
    for (auto& h : hits) {
        const int r = int(h->x), c = int(h->y);
        for (int rr : {r - 1, r + 1})
            if (isPositionValid(rr, c) && !isPositionDimOnList(rr, c, hits)) list.AddLast(CreateDim(float(rr), float(c)));
    }
    return 0;
}

int TBattleShipGame::AddPotentialPoints_Horizontal(int side, const Ref<TBSShip>& ship, TBSPointList& list) {
    TBSPointList hits = GetDimsOfHits(side, ship);
    for (auto& h : hits) {
        const int r = int(h->x), c = int(h->y);
        for (int cc : {c - 1, c + 1})
            if (isPositionValid(r, cc) && !isPositionDimOnList(r, cc, hits)) list.AddLast(CreateDim(float(r), float(cc)));
    }
    return 0;
}

int TBattleShipGame::EnemyFireAtOneOf(const TBSPointList& list) {
    if (!Fields[1]) return 0;
    if (!list.IsEmpty()) {
        auto p = list.ValueAtIndex(Rand(1, list.Count()) - 1);
        return Fire(Fields[1]->At(int(p->x), int(p->y)), 1);
    }
    // This wider choice asks only that a cell is unshot, so the computer still has a target when
    // its own rules offer none.
    std::vector<Ref<TBSField>> unshot;
    for (auto& row : Fields[1]->Fields)
        for (auto& cell : row)
            if (!cell->isHit) unshot.push_back(cell);
    if (unshot.empty()) return SwitchPlayer();
    return Fire(unshot[Rand(1, int(unshot.size())) - 1], 1);
}

// ---- Results ----

int TBattleShipGame::Win() {
    if (!miniGamesState.MiniSummary) return 0;
    // The summary is told its game before it opens. Without a summary window nothing is shown, and
    // CheckGameOver comes here again at the next update.
    miniGamesState.MiniSummary->SetMiniGame(miniGamesState.MiniBattleShips, MiniGameAt(kMiniBattleShips).summaryPicture);
    return ShowPop(miniGamesState.MiniSummary);
}

int TBattleShipGame::Lose() {
    if (!miniGamesState.MiniLose) return 0;
    miniGamesState.MiniLose->Source = miniGamesState.MiniBattleShips;
    return ShowPop(miniGamesState.MiniLose);
}

}  // namespace eg
