/*
 * Runs the placement of a fleet by mouse. OnPrepare builds a fresh grid at the object's position,
 * makes ten ships and lays them out; from then on OnUpdate either looks for the ship under the
 * pointer or, while one is held, works out and checks the cell it would start on. A click picks up
 * or puts down, and both steps change the cells of PlayField. OnDraw shows the result of the last
 * update. Once the grid has no cells, an update only clears Hover.
 */
#include "game/minigames/bs_field_editor.h"

#include <vector>

#include "engine/assets/image_functions.h"
#include "engine/services/mouse.h"
#include "game/minigames/battleships.h"
#include "game/minigames/battleships_game.h"
#include "game/minigames/bs_layout.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

constexpr int kLimitMs = 1000;
// The same column as FleetBaseX(1): 1 * 1600 + 64 = 1664.
constexpr int kRosterX = 1664;

// Places the object as its next frame will: every ancestor from the top down, then itself.
void CalculateFromRoot(TAppObj& object) {
    std::vector<TAppObj*> chain;
    for (TAppObj* o = &object; o; o = o->GetParent().get()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Calculate();
}

}  // namespace

const ClassInfo* TBSFieldEditor::GetClass() const { return FindClass("TBSFieldEditor"); }

int TBSFieldEditor::HasGrid() const { return PlayField && !PlayField->Fields.empty() ? 1 : 0; }

int TBSFieldEditor::OnPrepare() {
    // A showing starts with nothing held.
    Holded.reset();
    Hover.reset();
    isNewPositionOk = 0;
    // The grid takes its place from x and y, so these must be worked out before SetPosition reads
    // them.
    CalculateFromRoot(*this);
    PlayField = New<TBSPlayField>();
    PlayField->SetPosition(int(x), int(y));
    return PrepareShips();
}

int TBSFieldEditor::PrepareShips() {
    for (int k = 0; k < 10; ++k) Ships->AddLast(CreateBattleShip(1, kFleetSizes[k], kRosterX, FleetBaseY(k)));
    auto screen = BattleShipsScreen();
    if (screen && screen->Game) screen->Game->Ships[1] = Ships;
    int i = 0;
    for (auto& ship : *Ships) {
        if (screen && i < 10) ship->Line = screen->Lines[1][i];
        ++i;
    }
    return RandomizeShips();
}

int TBSFieldEditor::RandomizeShips() {
    if (!HasGrid()) return 0;
    // Each pass empties the cells first, because PutToField leaves a ship's former cells alone.
    // The long ships come first, while there is the most room, and one failure throws the whole
    // layout away.
    for (;;) {
        for (auto& row : PlayField->Fields)
            for (auto& cell : row) cell->Ship.reset();
        bool complete = true;
        for (auto& ship : *Ships)
            if (RandomizeShipPosition(ship)) {
                complete = false;
                break;
            }
        if (complete) return 0;
    }
}

int TBSFieldEditor::RandomizeShipPosition(const Ref<TBSShip>& ship) {
    return ship ? BSRandomizeShipPosition(*ship, PlayField, kLimitMs) : 0;
}

int TBSFieldEditor::isShipPositionOk(int row, int col, int vertical, int size) {
    return PlayField ? BSIsShipPositionOk(*PlayField, row, col, vertical, size) : 0;
}

int TBSFieldEditor::isFieldFree(int row, int col) { return PlayField ? BSIsFieldFree(*PlayField, row, col) : 1; }

int TBSFieldEditor::isPositionValid(int row, int col) {
    return row >= 0 && row <= TBSPlayField::Rows - 1 && col >= 0 && col <= TBSPlayField::Cols - 1 ? 1 : 0;
}

int TBSFieldEditor::GetFieldValid(int row, int col) { return PlayField ? BSGetFieldValid(*PlayField, row, col) : 0; }

int TBSFieldEditor::GetHoverR() { return PlayField ? (servicesState.Mouse.y - PlayField->DrawY) / TBSPlayField::TileSize : 0; }

int TBSFieldEditor::GetHoverC() { return PlayField ? (servicesState.Mouse.x - PlayField->DrawX) / TBSPlayField::TileSize : 0; }

int TBSFieldEditor::OnUpdate() {
    Hover.reset();
    if (!HasGrid()) return 0;
    if (Holded) {
        // The offset keeps the ship under the part it was grabbed by: a ship starting in column 2
        // and taken at column 4 has HoldDimC -2, so with the pointer on column 7 it starts at 5.
        NewR = GetHoverR() + HoldDimR;
        NewC = GetHoverC() + HoldDimC;
        isNewPositionOk = NewPositionFails() ? 3 : 1;
        if (servicesState.Mouse.LeftPressed && isNewPositionOk == 1) return PutAtNewPosition();
        // The ship turns about its first cell, and the next update checks the new position before
        // a click can put it down.
        if (servicesState.Mouse.RightPressed || KeyHit(KEY_SPACE)) Holded->isPionowo = Holded->isPionowo ? 0 : 1;
        return 0;
    }
    for (auto& ship : *Ships)
        if (Mouse::InRect(ship->xx, ship->yy, ship->ww, ship->hh)) Hover = ship;
    if (Hover && servicesState.Mouse.LeftPressed) {
        NewR = Hover->sr;
        NewC = Hover->sc;
        Holded = Hover;
        HoldStartR = GetHoverR();
        HoldStartC = GetHoverC();
        HoldRemR = Hover->sr;
        HoldRemC = Hover->sc;
        HoldDimR = HoldRemR - HoldStartR;
        HoldDimC = HoldRemC - HoldStartC;
        // Once off the grid, the ship is no longer drawn at its old place and its old cells can be
        // used again.
        PickShip(Hover);
    }
    return 0;
}

int TBSFieldEditor::PickShip(const Ref<TBSShip>& ship) {
    if (!PlayField) return 0;
    for (auto& row : PlayField->Fields)
        for (auto& cell : row)
            if (cell->Ship == ship) cell->Ship.reset();
    return 0;
}

int TBSFieldEditor::PutAtNewPosition() {
    if (!Holded) return 0;
    Holded->PutToField(NewR, NewC, Holded->isPionowo, PlayField);
    Holded.reset();
    return 0;
}

// Checks each covered cell with its eight neighbours. At answers none beyond the edge, so only the
// covered cells themselves must lie on the grid: a flat ship of size 2 can pass at column 8 but
// fails at column 9, where it would need column 10.
int TBSFieldEditor::NewPositionFails() {
    if (!Holded || !HasGrid()) return 1;
    for (int i = 0; i < Holded->Size; ++i) {
        const int r = Holded->isPionowo ? NewR + i : NewR;
        const int c = Holded->isPionowo ? NewC : NewC + i;
        if (!isPositionValid(r, c)) return 1;
        for (int rr = r - 1; rr <= r + 1; ++rr)
            for (int cc = c - 1; cc <= c + 1; ++cc) {
                auto cell = PlayField->At(rr, cc);
                if (cell && cell->Ship && cell->Ship != Holded) return 1;
            }
    }
    return 0;
}

int TBSFieldEditor::OnDraw() {
    // The editor fades with the pop-up's panel.
    SetAlpha(Alpha);
    if (PlayField) PlayField->Draw(1);
    DrawHover();
    DrawHolded();
    SetAlpha(1);
    return 0;
}

int TBSFieldEditor::DrawHover() {
    if (!Hover) return 0;
    SetBlend(LIGHTBLEND);
    // The glow takes a share of the panel's opacity, so it fades along with it; blend and opacity
    // go back afterwards for the held ship's picture.
    SetAlpha(0.35f * Alpha);
    Hover->DrawHover();
    SetAlpha(Alpha);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    return 0;
}

int TBSFieldEditor::DrawHolded() {
    if (!Holded || !HasGrid()) return 0;
    if (isNewPositionOk == 2) return 0;
    if (isNewPositionOk == 1) SetColor(255, 255, 0);
    else if (isNewPositionOk == 3) SetColor(255, 0, 0);
    SetAlpha(Alpha);
    for (int i = 0; i < Holded->Size; ++i) {
        // Cells beyond the edge come back as none, so a ship that sticks out is drawn only as far
        // as the grid goes.
        auto cell = Holded->isPionowo ? PlayField->At(NewR + i, NewC) : PlayField->At(NewR, NewC + i);
        if (cell) DrawAppImage(miniGamesState.TBSShip.PartImage, float(cell->GetMidX()), float(cell->GetMidY()));
    }
    SetColor(255, 255, 255);
    return 0;
}

}  // namespace eg
