/*
 * Holds the pieces of a cut picture, swaps two of them in an animated flight and notices when all
 * are home. On each update in play, TPuzzleGameObject either advances the flying pair or refreshes
 * the hover, tests for the win and turns a click into a pick or a new pair. Pieces change cells
 * only when the flight ends, and that is also when they may lock. A flight starts from the
 * positions stored by the last TSinglePuzzle::Draw, so the board must have been drawn before a
 * pair is made. State runs from 0 through 1 to 2 and returns to 0 with a new set.
 */
#include "game/minigames/picture_swap_board.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "engine/services/mouse.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// Moves value by at most step and stops exactly on target: 0.98 with step 0.05 towards 1 gives 1,
// not 1.03. The exact stop lets Draw test HoverA against 0.
void Approach(float& value, float target, float step) {
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
}

}  // namespace

// ---- TSinglePuzzle ----

const ClassInfo* TSinglePuzzle::GetClass() const { return FindClass("TSinglePuzzle"); }

int TSinglePuzzle::Free() {
    Image.reset();
    return 0;
}

int TSinglePuzzle::DrawMyImage(float x, float y) {
    if (!Image) return 0;
    // The last two arguments place the handle in the piece's middle, so x and y are its centre, as
    // DrawX and DrawY are.
    DrawSubImageRect(Image.get(), x, y, float(Width), float(Height), float(SourceX), float(SourceY), float(Width),
                     float(Height), float(Width / 2), float(Height / 2));
    return 0;
}

int TSinglePuzzle::Draw() {
    // A piece in flight is disabled here and drawn by its TPuzzlePair instead.
    if (!isEnabled) return 0;
    // Cells count from 1, hence the minus one. With StartX 660, Width 100 and CurrC 3 the centre
    // is 660 + 50 + 200 = 910.
    DrawX = StartX + Width / 2 + (CurrC - 1) * Width;
    DrawY = StartY + Height / 2 + (CurrR - 1) * Height;
    SetScale(1, 1);
    SetColor(255, 255, 255);
    SetAlpha(1);
    // A loose piece is darkened; a locked one shows its full colours.
    if (!isPut) SetColor(180, 180, 180);
    DrawMyImage(float(DrawX), float(DrawY));
    if (HoverA != 0) {
        // The hover glow is a second, additive copy of the piece, at most 0.4 strong.
        SetAlpha(HoverA * 0.4f);
        SetColor(255, 255, 255);
        SetBlend(LIGHTBLEND);
        DrawMyImage(float(DrawX), float(DrawY));
        SetBlend(ALPHABLEND);
        SetColor(255, 255, 255);
        // This alpha carries over to the edge lines below, so a loose piece under the mouse gets
        // them at half strength.
        SetAlpha(isPut ? 1.0f : 0.5f);
    }
    if (!isPut) {
        // Light lines at the top and left and dark ones at the right and bottom make a loose piece
        // look raised. Locked pieces have none, so they join into one picture.
        const float x0 = float(DrawX - Width / 2), y0 = float(DrawY - Height / 2);
        SetColor(255, 255, 255);
        DrawRect(x0, y0, float(Width), 1);
        DrawRect(x0, y0, 1, float(Height));
        SetColor(0, 0, 0);
        DrawRect(x0 + float(Width) - 1, y0, 1, float(Height));
        DrawRect(x0, y0 + float(Height) - 1, float(Width), 1);
    }
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}

int TSinglePuzzle::DrawPicked() {
    // Worked out from the cell, not from DrawX and DrawY. During a flight the frame therefore
    // stays on the cell the picked piece is leaving, since CurrC and CurrR change only on landing.
    const float x0 = float(StartX + (CurrC - 1) * Width), y0 = float(StartY + (CurrR - 1) * Height);
    SetColor(255, 0, 0);
    DrawRect(x0 - 1, y0 - 1, float(Width + 2), 2);
    DrawRect(x0 - 1, y0 - 1, 2, float(Height + 2));
    DrawRect(x0 + float(Width), y0 - 1, 2, float(Height + 2));
    DrawRect(x0 - 1, y0 + float(Height), float(Width + 2), 2);
    SetColor(255, 255, 255);
    return 0;
}

int TSinglePuzzle::Update() {
    if (isPut) {
        HoverA = dHoverA = 0;
        return 0;
    }
    // With a delta of 1 a full fade takes about twenty updates.
    Approach(HoverA, dHoverA, 0.05f * baseState.delta);
    return 0;
}

int TSinglePuzzle::isOver() {
    // A locked piece reports no hover, which is what keeps it from being picked or swapped again.
    if (isPut) {
        HoverA = dHoverA = 0;
        return 0;
    }
    return Mouse::InRect(StartX + (CurrC - 1) * Width, StartY + (CurrR - 1) * Height, Width, Height);
}

int TSinglePuzzle::PutCheck() {
    // The flag is only ever set here, never cleared; a fresh board gets loose pieces because Cut
    // makes new ones.
    if (CurrC == RealC && CurrR == RealR) isPut = 1;
    return 0;
}

// ---- TPuzzleSet ----

const ClassInfo* TPuzzleSet::GetClass() const { return FindClass("TPuzzleSet"); }

int TPuzzleSet::Free() {
    // Each piece holds its own reference to the picture, so those are dropped along with the
    // set's.
    for (auto& piece : Puzzles) piece->Free();
    Puzzles.clear();
    Image.reset();
    return 0;
}

int TPuzzleSet::Load(const std::string& url, int rows, int cols) {
    Image = LoadImage(url, -1);
    if (!Image) return 0;
    // The handle goes to the middle so that DrawBack can place the whole picture at CX, CY.
    MidHandleImage(Image.get());
    Cut(ImageWidth(Image.get()), ImageHeight(Image.get()), rows, cols);
    return 1;
}

int TPuzzleSet::Cut(int width, int height, int rows, int cols) {
    // Rejects a grid that would divide by zero below.
    if (rows < 1 || cols < 1) return 0;
    Rows = rows;
    Cols = cols;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) {
            auto piece = New<TSinglePuzzle>();
            // Whole-number division drops the remainder: 1000 pixels in 6 columns give pieces of
            // 166, which cover 996.
            piece->Width = width / cols;
            piece->Height = height / rows;
            piece->SourceX = (c - 1) * piece->Width;
            piece->SourceY = (r - 1) * piece->Height;
            // Every piece starts at home and loose; Randomize then changes only the current cell,
            // while the home cell stays as the goal.
            piece->RealR = piece->CurrR = r;
            piece->RealC = piece->CurrC = c;
            piece->Image = Image;
            // Centres the full picture, not the cut part: a width of 1000 starts at 960 - 500 =
            // 460.
            piece->StartX = TPuzzleGameObject::CX - width / 2;
            piece->StartY = TPuzzleGameObject::CY - height / 2;
            Puzzles.push_back(piece);
        }
    return Randomize();
}

// Pairs of distinct pieces exchange their cells, each piece at most once: with an even count every
// piece starts one swap away from home.
int TPuzzleSet::Randomize() {
    std::vector<Ref<TSinglePuzzle>> copy = Puzzles;
    auto takeRandom = [&copy] {
        // The random number counts from 1 and is shifted to an index. Removing the piece from the
        // copy ensures that it is not drawn twice.
        const int k = Rand(1, int(copy.size())) - 1;
        Ref<TSinglePuzzle> piece = copy[k];
        copy.erase(copy.begin() + k);
        return piece;
    };
    // Twelve pieces make six swaps, which use up the copy exactly.
    const int swaps = int(Puzzles.size()) / 2;
    for (int i = 0; i < swaps; ++i) {
        auto a = takeRandom();
        auto b = takeRandom();
        std::swap(a->CurrC, b->CurrC);
        std::swap(a->CurrR, b->CurrR);
    }
    return 0;
}

// ---- TPuzzlePair ----

const ClassInfo* TPuzzlePair::GetClass() const { return FindClass("TPuzzlePair"); }

int TPuzzlePair::Start() {
    for (int i = 0; i < 2; ++i) {
        const auto& from = p[i];
        const auto& to = p[1 - i];
        // Entry i flies from its own piece's place to the other's. These are the stored drawing
        // positions, not values computed from the cells.
        x1[i] = float(from->DrawX);
        y1[i] = float(from->DrawY);
        x2[i] = float(to->DrawX);
        y2[i] = float(to->DrawY);
        // The first control point lies halfway across at height 0, which bends both paths upwards;
        // the second is the destination itself. From x 400 to 800 the first is at 600.
        mx1[i] = x1[i] + (x2[i] - x1[i]) / 2;
        my1[i] = 0;
        mx2[i] = x2[i];
        my2[i] = y2[i];
        x[i] = x1[i];
        y[i] = y1[i];
    }
    return 0;
}

int TPuzzlePair::Update() {
    // Landing waits for the update after per reaches 1, so the end position can be drawn first.
    // The comparison is exact because the step below is capped at 1.
    if (per == 1) {
        Put();
        Free();
        return 1;
    }
    per = std::min(1.0f, per + perSpeed * baseState.delta);
    for (int i = 0; i < 2; ++i) {
        x[i] = CountDoubleBezier(x1[i], x2[i], mx1[i], mx2[i], per);
        y[i] = CountDoubleBezier(y1[i], y2[i], my1[i], my2[i], per);
    }
    return 0;
}

int TPuzzlePair::Put() {
    if (!p[0] || !p[1]) return 0;
    // The cells are exchanged before PutCheck, which compares the new cell with the home cell.
    std::swap(p[0]->CurrC, p[1]->CurrC);
    std::swap(p[0]->CurrR, p[1]->CurrR);
    p[0]->PutCheck();
    p[1]->PutCheck();
    return 0;
}

int TPuzzlePair::Free() {
    for (auto& piece : p)
        if (piece) {
            // Hands the piece back to the board's own drawing. This must follow Put, which still
            // needs both references.
            piece->isEnabled = 1;
            piece.reset();
        }
    return 0;
}

int TPuzzlePair::Draw() {
    // The shadow's offset is 0 at both ends and 8 pixels halfway, as if the pieces were lifted and
    // set down.
    const float o = float(8.0 * std::sin(M_PI * per));
    SetColor(0, 0, 0);
    SetAlpha(0.5f);
    // Both shadows are drawn before either piece, so no shadow falls on the other flying piece.
    for (int i = 0; i < 2; ++i)
        if (p[i]) p[i]->DrawMyImage(x[i] + o, y[i] + o);
    SetAlpha(1);
    SetColor(255, 255, 255);
    for (int i = 0; i < 2; ++i)
        if (p[i]) p[i]->DrawMyImage(x[i], y[i]);
    return 0;
}

// ---- TPuzzleGameObject ----

const ClassInfo* TPuzzleGameObject::GetClass() const { return FindClass("TPuzzleGameObject"); }

int TPuzzleGameObject::SetPuzzleSet(const Ref<TPuzzleSet>& set) {
    // A null set is allowed and leaves an empty board. The hover, pick and pair are dropped
    // because they refer to pieces of the previous set.
    PuzzleSet = set;
    HoverPuzzle.reset();
    PickedPuzzle.reset();
    Pair.reset();
    State = 0;
    StatePer = 0;
    WinTime = 0;
    return 0;
}

int TPuzzleGameObject::ClickPuzzle(const Ref<TSinglePuzzle>& piece) {
    // A second click on the picked piece takes the pick back. When a pair is made the pick stays
    // until landing, which keeps its frame visible.
    if (!PickedPuzzle) PickedPuzzle = piece;
    else if (piece == PickedPuzzle) PickedPuzzle.reset();
    else MakePair(PickedPuzzle, piece);
    return 0;
}

int TPuzzleGameObject::MakePair(const Ref<TSinglePuzzle>& first, const Ref<TSinglePuzzle>& second) {
    auto pair = New<TPuzzlePair>();
    // The pair needs both pieces before Start, which reads their positions.
    pair->p = {first, second};
    first->isEnabled = 0;
    second->isEnabled = 0;
    pair->Start();
    Pair = pair;
    return 0;
}

int TPuzzleGameObject::OnUpdate() {
    if (State == 1) return UpdateWin();
    // A solved board stays solved: its win has been shown once.
    if (State == 2) return 0;
    // While two pieces fly, hover and clicks are not handled, so there is at most one pair.
    if (Pair) {
        if (Pair->Update()) {
            Pair.reset();
            PickedPuzzle.reset();
        }
        return 0;
    }
    HoverPuzzle.reset();
    if (!PuzzleSet) return 0;
    bool someNotHome = false;
    for (auto& piece : PuzzleSet->Puzzles) {
        if (!piece->isPut) someNotHome = true;
        if (piece->isOver()) {
            piece->dHoverA = 1;
            HoverPuzzle = piece;
        } else {
            piece->dHoverA = 0;
        }
        piece->Update();
    }
    // A set without pieces (its picture could not be read) is nothing to solve.
    if (!someNotHome && !PuzzleSet->Puzzles.empty()) {
        // OnWin has to move State on; as long as it stays 0, the next update reports the win
        // again.
        if (OnWin) OnWin();
        else State = 1;
    }
    if (HoverPuzzle && servicesState.Mouse.LeftPressed) ClickPuzzle(HoverPuzzle);
    return 0;
}

int TPuzzleGameObject::UpdateWin() {
    PrintLine("WinTime : " + std::to_string(WinTime) + "  State = " + std::to_string(State));
    // WinTime 0 means that the timer has not been started.
    if (WinTime != 0 && AppMilliSecs() > WinTime) {
        WinTime = 0;
        // State changes before the callback runs, and the test of State further down then keeps
        // the timer from being started again in this same call.
        State = 2;
        if (OnShowSummary) OnShowSummary();
    }
    // With a delta of 1 the fade takes about a hundred updates; only then do the 2000 milliseconds
    // begin.
    StatePer += 0.01f * baseState.delta;
    if (StatePer > 1) {
        StatePer = 1;
        if (WinTime == 0 && State == 1) WinTime = AppMilliSecs() + 2000;
    }
    return 0;
}

int TPuzzleGameObject::DrawBack() {
    if (!PuzzleSet || !PuzzleSet->Image) return 0;
    SetColor(255, 255, 255);
    SetRotation(0);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
    // Only the part the pieces cover: a picture whose size the grid does not divide would show
    // its uncut edge beside the board.
    auto drawCut = [this] {
        const auto& first = PuzzleSet->Puzzles.empty() ? nullptr : PuzzleSet->Puzzles.front();
        if (!first) return DrawImage(PuzzleSet->Image.get(), float(CX), float(CY));
        const float w = float(first->Width * PuzzleSet->Cols), h = float(first->Height * PuzzleSet->Rows);
        DrawSubImageRect(PuzzleSet->Image.get(), float(first->StartX) + w / 2, float(first->StartY) + h / 2, w, h, 0, 0,
                         w, h, w / 2, h / 2);
    };
    // The half-transparent picture shows in the two cells that a flying pair leaves empty.
    SetAlpha(0.5f);
    drawCut();
    if (StatePer != 0) {
        SetAlpha(StatePer);
        drawCut();
    }
    SetAlpha(1);
    return 0;
}

int TPuzzleGameObject::DrawPuzzles() {
    for (auto& piece : PuzzleSet->Puzzles) {
        piece->Draw();
        if (piece == PickedPuzzle) piece->DrawPicked();
    }
    return 0;
}

int TPuzzleGameObject::OnDraw() {
    if (!PuzzleSet) return 0;
    DrawBack();
    DrawPuzzles();
    // Drawn last, so the flying pieces pass over the board.
    if (Pair) Pair->Draw();
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}

void RegisterPictureSwapBoardClasses() {
    {
        // Across these four classes only plain numbers are registered; references to pictures,
        // pieces and sets are left out.
        ClassInfo& c = RegisterClassOf<TSinglePuzzle>("TSinglePuzzle", "");
        EG_FIELD(c, TSinglePuzzle, Width);
        EG_FIELD(c, TSinglePuzzle, Height);
        EG_FIELD(c, TSinglePuzzle, isPut);
        EG_FIELD(c, TSinglePuzzle, RealC);
        EG_FIELD(c, TSinglePuzzle, RealR);
        EG_FIELD(c, TSinglePuzzle, CurrC);
        EG_FIELD(c, TSinglePuzzle, CurrR);
    }
    RegisterClassOf<TPuzzleSet>("TPuzzleSet", "");
    {
        ClassInfo& c = RegisterClassOf<TPuzzlePair>("TPuzzlePair", "");
        EG_FIELD(c, TPuzzlePair, per);
        EG_FIELD(c, TPuzzlePair, perSpeed);
    }
    {
        ClassInfo& c = RegisterClassOf<TPuzzleGameObject>("TPuzzleGameObject", "TGameObject");
        EG_FIELD(c, TPuzzleGameObject, State);
        EG_FIELD(c, TPuzzleGameObject, StatePer);
        EG_FIELD(c, TPuzzleGameObject, WinTime);
    }
}

}  // namespace eg
