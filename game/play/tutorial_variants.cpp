/*
 * Shows the possible layouts of a row in turn over the puzzle board and tracks whether the tiles
 * they share are uncovered. The switcher owns the variants and picks the current one by the clock;
 * that variant draws its rectangles, asks the switcher which tiles are done, and then draws its
 * arcs. OnTipStart has to run first, since it turns the stored cells into board tiles and screen
 * rectangles and sets the fades going. Fades advance one step per drawn frame, whereas the change
 * of variant follows milliseconds.
 */
#include "game/play/tutorial_variants.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/data/interp.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"

namespace eg {

namespace {
constexpr float kFadeStep = 0.05f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kArcBend = 128.0f;  // the control point's distance: the arc bulges half of it
constexpr float kArcAlpha = 0.75f;
}  // namespace

// ---- Arc ----

const ClassInfo* TTutorialWariantLine::GetClass() const { return FindClass("TTutorialWariantLine"); }

// Draws a curve as short straight pieces between two points at height y1, with the control point
// midway between them. With x1 = 100, x2 = 200, y1 = 300 and no downward bend, the control point
// is (150, 172) and the top of the arc is at y = 236, 64 above its ends.
int TTutorialWariantLine::Draw(float alpha) {
    const float fx1 = float(x1), fx2 = float(x2), fy = float(y1);
    const float control = isAtDown ? fy + kArcBend : fy - kArcBend;
    SetBlend(ALPHABLEND);
    // A black line under a white one, so the arc reads on light and dark tiles alike.
    for (int pass = 0; pass < 2; ++pass) {
        SetLineWidth(pass == 0 ? 4.0f : 2.0f);
        const int shade = pass == 0 ? 0 : 255;
        SetColor(shade, shade, shade);
        int px = x1, py = y1;
        for (float t = 0.02f; t <= 1.0f; t += 0.02f) {
            const int nx = int(CountBezier(fx1, fx2, fx1 + (fx2 - fx1) * 0.5f, t));
            const int ny = int(CountBezier(fy, fy, control, t));
            float edge = 1.0f;  // both ends fade
            // At t = 0.1 the piece has half strength, from 0.2 to 0.8 full strength, and at 0.9
            // half again.
            if (t < 0.2f)
                edge = t / 0.2f;
            else if (t > 0.8f)
                edge = 1.0f - (t - 0.8f) / 0.2f;
            SetAlpha(edge * alpha * kArcAlpha);
            DrawLine(float(px), float(py), float(nx), float(ny));
            px = nx;
            py = ny;
        }
    }
    // The width stays set after drawing, so it is put back to 1 for whatever draws lines next.
    SetLineWidth(1.0f);
    return 0;
}

// ---- One variant ----

const ClassInfo* TTutorialSingleWariant::GetClass() const { return FindClass("TTutorialSingleWariant"); }

// Takes the rectangles once, from layer 0, so a tile that moves while the tip is open is not
// followed. Clearing first lets the same tip start again.
int TTutorialSingleWariant::OnTipStart() {
    Dim.clear();
    for (auto& cell : TilesDims) {
        auto tile = TutorialBoardTile(0, int(cell->x), int(cell->y));
        // A cell the board lacks keeps its place in the list with an empty rectangle, so rectangle
        // i still pairs with ForDone tile i.
        Dim.push_back(tile ? CreateDim(float(tile->GetX()), float(tile->GetY()), float(tile->GetW()),
                                       float(tile->GetH()))
                           : CreateDim(0, 0));
    }
    // Starting from 0 with target 1 makes the variant fade in the first time it is drawn.
    a = 0;
    dA = 1;
    return 0;
}

int TTutorialSingleWariant::DrawLines(float alpha) {
    for (auto& line : Lines) line->Draw(a * alpha);
    return 0;
}

int TTutorialSingleWariant::Draw(TTutorialWariantSwitcher& switcher, float alpha) {
    // The pulse turns round when it reaches its target. The test is for exact equality, so
    // TutorialStepToward has to land on the target itself and not merely near it.
    if (Pulse == dPulse) dPulse = dPulse == 0 ? 1.0f : 0.0f;
    Pulse = TutorialStepToward(Pulse, dPulse, kFadeStep);
    a = TutorialStepToward(a, dA, kFadeStep);
    // With a and alpha both 1, the opacity runs from 0.2 at Pulse 0 through about 0.41 at 0.5 to
    // 0.5 at 1. The sine slows the change near the bright end.
    SetAlpha(a * (0.2f * alpha + 0.3f * std::sin(90.0f * Pulse * kDegToRad)));
    SetBlend(ALPHABLEND);
    SetColor(0, 255, 0);
    SetScale(1, 1);
    SetRotation(0);
    for (size_t i = 0; i < Dim.size(); ++i)
        if (!switcher.isTileDone(int(i))) DrawRect(Dim[i]->x, Dim[i]->y, Dim[i]->w, Dim[i]->h);
    return DrawLines(alpha);
}

// ---- Switcher ----

const ClassInfo* TTutorialWariantSwitcher::GetClass() const { return FindClass("TTutorialWariantSwitcher"); }

int TTutorialWariantSwitcher::OnTipStart() {
    ForDone.clear();
    const int layer = TutorialCurrentLayer();
    // Keeps the tiles themselves, so isDone sees their live state without searching the board
    // again.
    for (auto& cell : ForDoneDims)
        if (auto tile = TutorialBoardTile(layer, int(cell->x), int(cell->y))) ForDone.push_back(tile);
    CurrWariantId = 0;
    CurrWariant = Wariants.empty() ? nullptr : Wariants[0];
    NextWariant = AppMilliSecs() + kSwitchMs;
    // All variants restart here, not just the first, so each one fades in when its turn comes.
    for (auto& w : Wariants) w->OnTipStart();
    dA = 1;
    return 0;
}

// Sets only the targets to 0. The fading itself happens in the variant's Draw, so variants that
// are not on show keep their present strength.
int TTutorialWariantSwitcher::OnTipHide() {
    dA = 0;
    for (auto& w : Wariants) w->dA = 0;
    return 0;
}

int TTutorialWariantSwitcher::Draw() {
    // This return also protects the remainder below from a division by zero.
    if (Wariants.empty()) return 0;
    if (NextWariant < AppMilliSecs()) {
        // The next change is counted from now and not from the missed time, so after a long pause
        // the display moves on by one variant instead of racing through several. With three
        // variants the order is 0, 1, 2, 0.
        NextWariant = AppMilliSecs() + kSwitchMs;
        CurrWariantId = (CurrWariantId + 1) % int(Wariants.size());
        CurrWariant = Wariants[size_t(CurrWariantId)];
    }
    if (CurrWariant) CurrWariant->Draw(*this, Alpha);
    return 0;
}

int TTutorialWariantSwitcher::isDone() {
    // One covered tile is enough for 0; an empty list gives 1.
    for (auto& tile : ForDone)
        if (!tile->isDone()) return 0;
    return 1;
}

// Tells whether a cell is among the tiles to uncover; the first argument has no influence on the
// answer.
int TTutorialWariantSwitcher::isTileAvailable(int, int r, int c) {
    for (auto& tile : ForDone)
        if (tile->r == r && tile->c == c) return 1;
    return 0;
}

int TTutorialWariantSwitcher::isTileDone(int i) {
    if (i < 0 || i >= int(ForDone.size())) return 0;
    return ForDone[size_t(i)]->isDone();
}

// Stores cells as coordinates only; the board is not consulted until OnTipStart, so tips can be
// built before a board exists.
Ref<TTutorialWariantSwitcher> CreateTutorialWariant(const std::vector<Ref<TTutorialSingleWariant>>& wariants,
                                                    const std::vector<Ref<TDim>>& forDoneDims) {
    auto s = New<TTutorialWariantSwitcher>();
    s->Wariants = wariants;
    s->ForDoneDims = forDoneDims;
    return s;
}

Ref<TTutorialSingleWariant> CreateTutorialSingleWariant(const std::vector<Ref<TDim>>& tilesDims,
                                                        const std::vector<Ref<TTutorialWariantLine>>& lines) {
    auto w = New<TTutorialSingleWariant>();
    w->TilesDims = tilesDims;
    w->Lines = lines;
    return w;
}

Ref<TTutorialWariantLine> CreateWariantLine(int x1, int y1, int x2, int y2, int isAtDown) {
    auto l = New<TTutorialWariantLine>();
    l->x1 = x1;
    l->y1 = y1;
    l->x2 = x2;
    l->y2 = y2;
    l->isAtDown = isAtDown;
    return l;
}

// The names registered here must match those the GetClass methods look up.
void RegisterTutorialVariantClasses() {
    ClassInfo& s = RegisterClassOf<TTutorialWariantSwitcher>("TTutorialWariantSwitcher", "TTutorialObject");
    EG_FIELD(s, TTutorialWariantSwitcher, CurrWariantId);
    EG_FIELD(s, TTutorialWariantSwitcher, NextWariant);
    EG_FIELD(s, TTutorialWariantSwitcher, dA);
    ClassInfo& w = RegisterClassOf<TTutorialSingleWariant>("TTutorialSingleWariant", "");
    EG_FIELD(w, TTutorialSingleWariant, a);
    EG_FIELD(w, TTutorialSingleWariant, dA);
    EG_FIELD(w, TTutorialSingleWariant, Pulse);
    EG_FIELD(w, TTutorialSingleWariant, dPulse);
    ClassInfo& l = RegisterClassOf<TTutorialWariantLine>("TTutorialWariantLine", "");
    EG_FIELD(l, TTutorialWariantLine, x1);
    EG_FIELD(l, TTutorialWariantLine, y1);
    EG_FIELD(l, TTutorialWariantLine, x2);
    EG_FIELD(l, TTutorialWariantLine, y2);
    EG_FIELD(l, TTutorialWariantLine, isAtDown);
}

}  // namespace eg
