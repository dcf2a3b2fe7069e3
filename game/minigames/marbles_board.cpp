/*
 * Runs a marble puzzle: a click picks a marble, a click on an empty cell sends it there, and five
 * or more with the same id in a row or column vanish. OnUpdate does one thing at a time: removal,
 * then travel, then the pointer. A landing marble goes through CheckMatch; without a line,
 * MoveMade puts the next marbles on the board, and these are checked once they have grown in. That
 * growing runs inside TKulka::Draw, so the game needs both OnUpdate and OnDraw. Cell and marble
 * refer to each other, and PutKulka, Destroy and Free keep the two sides in step.
 */
#include "game/minigames/marbles_board.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/errors.h"
#include "engine/services/mouse.h"
#include "game/frame/frame_state.h"
#include "game/minigames/minigames_state.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace eg {

namespace {

// A full run from 0 to 1 takes about 20 frames.
constexpr float kStep = 0.05f;  // of the animations, per frame at 60 frames per second
// A cell's x and y are the middle of its marble, so a corner lies this far away on both axes.
constexpr int kHalf = TSuperKulkiGame::TileSize / 2;

// The four neighbours in the order the way prefers them: left, up, right, down.
constexpr int kSteps[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// Moves without overshooting: 0.98 with step 0.05 towards 1 gives exactly 1, not 1.03.
void Approach(float& value, float target, float step) {
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
}

}  // namespace

// ---- TKulka ----

TKulka::TKulka() : id(Rand(0, 4)) {}

const ClassInfo* TKulka::GetClass() const { return FindClass("TKulka"); }

int TKulka::Free() {
    // ClickTile takes a picked marble without a cell as gone, so clearing this is what unpicks it.
    Tile = nullptr;
    return 0;
}

// Answers 1 on the update that brings the scale to 0; by then Destroy has emptied the cell, and
// the caller drops the marble from its list.
int TKulka::UpdateDestroying() {
    isDestroying = 1;
    ScaleX = std::max(0.0f, ScaleX - kStep * baseState.delta);
    ScaleY = ScaleX;
    if (ScaleX > 0) return 0;
    Destroy();
    return 1;
}

int TKulka::Update(const TKulka* hovered, const TKulka* picked) {
    // UpdateDestroying alone sets the scale now; the code below would put it back.
    if (isDestroying) return 0;
    dHoverPer = hovered == this ? 1.0f : 0.0f;
    Approach(HoverPer, dHoverPer, kStep * baseState.delta);
    if (picked == this) {
        // One breath a sweep: 105 % at both ends, 95 % half way.
        if (PickedPer == dPickedPer) dPickedPer = dPickedPer == 0 ? 1.0f : 0.0f;
        // PickedPer runs up to 1 and back to 0, and dPickedPer is the end it is heading for.
        // Passing an end pins it there and turns the target round, so after the upper end the next
        // block takes the first step back in this same update.
        if (PickedPer < dPickedPer) {
            PickedPer += kStep * baseState.delta;
            if (PickedPer > dPickedPer) {
                PickedPer = dPickedPer;
                dPickedPer = 0;
            }
        }
        if (PickedPer > dPickedPer) {
            PickedPer -= kStep * baseState.delta;
            if (PickedPer < dPickedPer) {
                PickedPer = dPickedPer;
                dPickedPer = 1;
            }
        }
        // PickedPer 0.25 gives Cos(270) = 0 and scale 1; 0.5 gives Cos(180) = -1 and scale 0.95.
        ScaleX = ScaleY = float(1 + 0.05 * Cos((1 - PickedPer) * 360.0));
    } else if (ShowPer == 1) {
        // Brings a marble that was picked a moment ago back from its breathing size.
        ScaleX = ScaleY = 1;
    } else {
        // Growth stands still while the marble is picked, as that branch comes first, and the
        // check at its end waits with it.
        ShowPer += kStep * baseState.delta;
        if (ShowPer >= 1) {
            // Exactly 1, so that the branch above takes over and this check runs only once. The
            // last argument marks the marble as new, which keeps CheckMatch from ending a move
            // over it.
            ShowPer = 1;
            // A marble sent away before it had grown in checks the cell it left, which is empty.
            if (Board && Tile) Board->CheckMatch(Tile->r, Tile->c, 1);
        }
        // Fast at first, then slowing: ShowPer 0.5 already gives Sin(45), about 0.71.
        ScaleX = ScaleY = float(Sin(90.0 * ShowPer));
    }
    return 0;
}

int TKulka::Draw(const TKulka* hovered, const TKulka* picked, float x, float y) {
    Update(hovered, picked);
    // The clamp keeps an id outside 0 to 4 from reading past the pictures.
    const Ref<TAppImage>& image = miniGamesState.TKulka.Image[std::clamp(id, 0, 4)];
    float sx = 1, sy = 1;
    // Scale, opacity and blend in force belong to the caller: the marble multiplies onto them and
    // puts them back before it returns.
    GetScale(sx, sy);
    const float alpha = GetAlpha();
    const int blend = GetBlend();
    SetScale(sx * ScaleX, sy * ScaleY);
    DrawAppImage(image, x, y, 0);
    SetColor(255, 255, 255);
    // The glow is the same picture added on top, at 30 % of the opacity when HoverPer is 1.
    if (HoverPer != 0) {
        SetBlend(LIGHTBLEND);
        SetAlpha(alpha * float(0.3 * Sin(90.0 * HoverPer)));
        DrawAppImage(image, x, y, 0);
        SetBlend(blend);
        SetAlpha(alpha);
    }
    SetScale(sx, sy);
    return 0;
}

// At full size whatever its growing-in: a next marble has not come onto the board yet.
int TKulka::DrawAsNext(float x, float y) {
    DrawAppImage(miniGamesState.TKulka.Image[std::clamp(id, 0, 4)], x, y, 0);
    SetColor(255, 255, 255);
    return 0;
}

int TKulka::Destroy() {
    // The cell may hold the last hold on this marble.
    auto self = Self<TKulka>();
    // The test leaves the cell alone when it is empty or holds another marble.
    if (Tile && Tile->Kulka.get() == this) Tile->Kulka.reset();
    Free();
    return 0;
}

// ---- TKulkiField ----

const ClassInfo* TKulkiField::GetClass() const { return FindClass("TKulkiField"); }

int TKulkiField::Free() {
    if (Kulka) Kulka->Free();
    Kulka.reset();
    return 0;
}

// Links cell and marble both ways but does not empty the cell the marble came from;
// CreateMovingKulka does that when a marble sets out.
int TKulkiField::PutKulka(const Ref<TKulka>& kulka) {
    Kulka = kulka;
    if (kulka) kulka->Tile = this;
    return 0;
}

int TKulkiField::Draw(const TKulka* hovered, const TKulka* picked) {
    if (Kulka) Kulka->Draw(hovered, picked, float(x), float(y));
    return 0;
}

int TKulkiField::isHover() { return Mouse::InRect(x - kHalf, y - kHalf, TSuperKulkiGame::TileSize, TSuperKulkiGame::TileSize); }

// ---- TMovingKulka ----

const ClassInfo* TMovingKulka::GetClass() const { return FindClass("TMovingKulka"); }

Ref<TMovingKulka> CreateMovingKulka(const Ref<TKulka>& kulka, TList<Ref<TKulkiField>> way,
                                    const Ref<TKulkiField>& target, TSuperKulkiGame* board) {
    auto m = New<TMovingKulka>();
    // The marble keeps its cell as Tile while it travels, but the cell is empty.
    if (kulka && kulka->Tile && kulka->Tile->Kulka == kulka) kulka->Tile->Kulka.reset();
    // AStar_MakeRoute leaves the start cell out, so Last is the first step of the way and the
    // marble is drawn there at once. A way of one cell is used up by this, and the first update
    // lands the marble.
    if (!way.IsEmpty()) {
        m->Last = way.First();
        way.Items().pop_front();
    }
    m->Way = std::move(way);
    m->Kulka = kulka;
    m->Game = board;
    m->Target = target;
    return m;
}

int TMovingKulka::Free() {
    Kulka.reset();
    Target.reset();
    WayPoint.reset();
    Last.reset();
    Game = nullptr;
    Way.Clear();
    return 0;
}

Ref<TKulkiField> TMovingKulka::GetNextWayPoint() {
    if (Way.IsEmpty()) return nullptr;
    Ref<TKulkiField> next = Way.First();
    Way.Items().pop_front();
    return next;
}

// A cell is entered on the update after the one that chose it: one cell every two updates.
int TMovingKulka::Update() {
    if (!WayPoint) {
        WayPoint = GetNextWayPoint();
        MovePer = 0;
        // The way is used up, so the marble lands in Target.
        if (!WayPoint) return Destroy();
    }
    // MovePer is 0 for a cell chosen in this very update, so that cell waits. With delta 0 it
    // stays 0 and the marble stands still.
    if (MovePer != 0) {
        Last = WayPoint;
        WayPoint.reset();
    }
    MovePer = std::min(1.0f, MovePer + 0.02f * baseState.delta);
    return 0;
}

int TMovingKulka::Draw() {
    if (!Last) return 0;
    x = float(Last->x);
    y = float(Last->y);
    if (WayPoint) {
        x += float(WayPoint->x - Last->x) * MovePer;
        y += float(WayPoint->y - Last->y) * MovePer;
    }
    // Null for both means no hover glow and no breathing on the way.
    if (Kulka) Kulka->Draw(nullptr, nullptr, x, y);
    return 0;
}

int TMovingKulka::Destroy() {
    // The game's MovingKulka may be the last hold on this object, and it is reset below.
    auto self = Self<TMovingKulka>();
    TSuperKulkiGame* game = Game;
    // CheckMatch reads the board, so the marble must be in its cell before the check.
    if (Target) Target->PutKulka(Kulka);
    const int r = Target ? Target->r : 0, c = Target ? Target->c : 0;
    if (game) {
        // Cleared before the check, since that can go on through MoveMade to Lose and its handler.
        game->MovingKulka.reset();
        game->Picked.reset();
        if (Target) game->CheckMatch(r, c, 0);
    }
    Free();
    return 0;
}

// ---- TSuperKulkiNext ----

const ClassInfo* TSuperKulkiNext::GetClass() const { return FindClass("TSuperKulkiNext"); }

int TSuperKulkiNext::OnDraw() {
    // Before a game has been prepared, or after it is gone, there is nothing to draw.
    auto game = miniGamesState.TSuperKulkiGame.Current.lock();
    if (!game) return 0;
    for (int i = 0; i < 3; ++i)
        if (game->NextKulki[i])
            game->NextKulki[i]->DrawAsNext(x + kHalf + TSuperKulkiGame::TileSize * i, y + kHalf);
    return 0;
}

// ---- TSuperKulkiGame ----

const ClassInfo* TSuperKulkiGame::GetClass() const { return FindClass("TSuperKulkiGame"); }

// Sets Board on the new marble: without it the marble would grow in and never look for a line.
Ref<TKulka> TSuperKulkiGame::NewKulka() {
    auto k = New<TKulka>();
    k->Board = this;
    return k;
}

int TSuperKulkiGame::OnPrepare() {
    miniGamesState.TSuperKulkiGame.Current = Self<TSuperKulkiGame>();
    FreeGame();
    NewKulkiGame();
    return 0;
}

int TSuperKulkiGame::FreeGame() {
    Hover.reset();
    HoverKulka.reset();
    Picked.reset();
    // Free and not Destroy, which would land the marble and start a check on a board being taken
    // down.
    if (MovingKulka) MovingKulka->Free();
    MovingKulka.reset();
    for (auto& k : NextKulki) {
        if (k) k->Free();
        k.reset();
    }
    for (auto& row : Tile)
        for (auto& cell : row) {
            if (cell) cell->Free();
            cell.reset();
        }
    DestroyingBalls.reset();
    return 0;
}

// Runs on each idle update too, so the cells follow the object when it moves.
void TSuperKulkiGame::PlaceCells() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (Tile[r][c]) {
                Tile[r][c]->x = int(float(TileSize * c) + x);
                Tile[r][c]->y = int(float(TileSize * r) + y);
            }
}

int TSuperKulkiGame::NewKulkiGame() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            auto cell = New<TKulkiField>();
            cell->r = r;
            cell->c = c;
            Tile[r][c] = cell;
        }
    PlaceCells();
    // A taken cell does not count, so the loop ends with exactly five marbles.
    for (int placed = 0; placed < 5;) {
        const int r = Rand(0, Rows - 1);
        const int c = Rand(0, Cols - 1);
        if (Tile[r][c]->Kulka) continue;
        Tile[r][c]->PutKulka(NewKulka());
        ++placed;
    }
    CreateNextBalls();
    DestroyingBalls.reset();
    Matched = 0;
    Score = 0;
    return 0;
}

int TSuperKulkiGame::CreateNextBalls() {
    for (auto& k : NextKulki) k = NewKulka();
    return 0;
}

int TSuperKulkiGame::OnUpdate() {
    // Stays 1 when removal or travel takes this update; no cell is hovered or clicked then.
    isGameBusy = 1;
    Hover.reset();
    HoverKulka.reset();
    // Removal first: a travelling marble waits until a line found meanwhile has gone.
    if (DestroyingBalls) return UpdateDestroying();
    if (MovingKulka) return MovingKulka->Update();
    PlaceCells();
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (Tile[r][c] && Tile[r][c]->isHover()) Hover = Tile[r][c];
    isGameBusy = 0;
    if (Hover && Hover->Kulka) HoverKulka = Hover->Kulka;
    if (Hover && servicesState.Mouse.LeftPressed) ClickTile(Hover);
    return 0;
}

// On a marble the click picks it, in place of an earlier one; on an empty cell it sends the picked
// marble there. When there is no way, nothing moves and the marble stays picked.
int TSuperKulkiGame::ClickTile(const Ref<TKulkiField>& cell) {
    if (!cell) return 0;
    // A picked marble that a line took away is picked no more.
    if (Picked && !Picked->Tile) Picked.reset();
    if (cell->Kulka) {
        if (Picked) Picked->PickedPer = 0;
        Picked = cell->Kulka;
        Picked->PickedPer = 0;
        return 0;
    }
    if (Picked) MoveTo(cell);
    return 0;
}

int TSuperKulkiGame::MoveTo(const Ref<TKulkiField>& cell) {
    if (!Picked || !Picked->Tile || !cell) return 0;
    const Ref<TKulkiField>& from = Tile[Picked->Tile->r][Picked->Tile->c];
    TList<Ref<TKulkiField>> way = FindWay(from, cell);
    if (way.IsEmpty()) return 0;
    MovingKulka = CreateMovingKulka(Picked, std::move(way), cell, this);
    return 0;
}

int TSuperKulkiGame::UpdateDestroying() {
    auto& list = *DestroyingBalls;
    // The list runs empty in one update and is dropped in the next, so the board stays busy for
    // that one more.
    if (list.empty()) {
        DestroyingBalls.reset();
        return 0;
    }
    for (auto it = list.begin(); it != list.end();) {
        // A hold of its own keeps the marble alive while Destroy empties its cell and erase drops
        // it from the list.
        Ref<TKulka> k = *it;
        if (k->UpdateDestroying()) it = list.erase(it);
        else ++it;
    }
    return 0;
}

// ---- Way search: labels from the target back to the marble ----

TList<Ref<TKulkiField>> TSuperKulkiGame::FindWay(const Ref<TKulkiField>& from, const Ref<TKulkiField>& to) {
    if (!from || !to || from == to) return {};
    AStar_Clear(from, to);
    AStar_Fill(from);
    if (!miniGamesState.TSuperKulkiGame.AStarFound) return {};
    return AStar_MakeRoute(from);
}

// Labels are 0 for not reached, 1 for the target and -1 for the start. The start still has its
// marble on it, and -1 is what lets AStar_AddField enter it all the same.
int TSuperKulkiGame::AStar_Clear(const Ref<TKulkiField>& from, const Ref<TKulkiField>& to) {
    miniGamesState.TSuperKulkiGame.AStarList.Clear();
    miniGamesState.TSuperKulkiGame.AStarFound = 0;
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell) cell->Astar = 0;
    to->Astar = 1;
    from->Astar = -1;
    miniGamesState.TSuperKulkiGame.AStarList.AddLast(to);
    return 0;
}

// The list is first in, first out, so cells are labelled in order of their distance from the
// target, and the start gets its shortest one. With one free cell between them, the target has 1,
// that cell 2 and the start 3.
int TSuperKulkiGame::AStar_Fill(const Ref<TKulkiField>& from) {
    while (!miniGamesState.TSuperKulkiGame.AStarList.IsEmpty()) {
        Ref<TKulkiField> f = miniGamesState.TSuperKulkiGame.AStarList.First();
        miniGamesState.TSuperKulkiGame.AStarList.Items().pop_front();
        // Stopping here leaves farther cells without a label, which the route does not need.
        if (f == from) {
            miniGamesState.TSuperKulkiGame.AStarFound = 1;
            break;
        }
        for (const auto& s : kSteps) AStar_AddField(f, s[0], s[1]);
    }
    return 0;
}

int TSuperKulkiGame::AStar_AddField(const Ref<TKulkiField>& f, int dr, int dc) {
    const int r = f->r + dr, c = f->c + dc;
    if (!isPosValid(r, c)) return 0;
    const Ref<TKulkiField>& n = Tile[r][c];
    if (!n) return 0;
    const bool passable = !n->Kulka || n->Astar == -1;
    // A label above 0 is already the shortest; entering the cell again would keep the search going
    // round.
    if (passable && n->Astar <= 0) {
        n->Astar = f->Astar + 1;
        miniGamesState.TSuperKulkiGame.AStarList.AddLast(n);
    }
    return 0;
}

// Walks from the start to ever lower labels. From label 3 over 2 to 1 the route has two cells: the
// start is not in it and the target comes last.
TList<Ref<TKulkiField>> TSuperKulkiGame::AStar_MakeRoute(const Ref<TKulkiField>& from) {
    TList<Ref<TKulkiField>> route;
    Ref<TKulkiField> cur = from;
    // Every pass comes one step nearer, so a walk of more passes than cells has lost its labels:
    // the move is dropped, the game goes on.
    for (int pass = 0; pass < Rows * Cols; ++pass) {
        const Ref<TKulkiField> was = cur;
        for (const auto& s : kSteps) {
            Ref<TKulkiField> n = GetFieldByPos(was, s[0], s[1]);
            if (!n) continue;
            if (n->Astar == 1) {
                cur = n;
                break;
            }
            // After the first find cur holds the lower label, so a later neighbour with the same
            // label does not replace it and the order of kSteps decides.
            if (n->Astar > 0 && n->Astar < cur->Astar) cur = n;
        }
        if (cur == was) break;
        route.AddLast(cur);
        if (cur->Astar == 1) return route;
    }
    Warning("Marbles: no way from row " + std::to_string(from->r) + ", column " + std::to_string(from->c) +
            " along the search's labels; the move is dropped");
    return {};
}

Ref<TKulkiField> TSuperKulkiGame::GetFieldByPos(const Ref<TKulkiField>& cell, int dr, int dc) {
    if (!cell || !isPosValid(cell->r + dr, cell->c + dc)) return nullptr;
    return Tile[cell->r + dr][cell->c + dc];
}

int TSuperKulkiGame::isPosValid(int r, int c) { return r >= 0 && r <= Rows - 1 && c >= 0 && c <= Cols - 1; }

// ---- Lines ----

int TSuperKulkiGame::isMatch(const Ref<TKulkiField>& cell, const Ref<TKulka>& kulka) {
    return cell && cell->Kulka && kulka && cell->Kulka->id == kulka->id;
}

// Walks away from the marble until the edge, an empty cell or another id, and leaves the marble
// itself out. Marbles still growing or shrinking stand in their cells and count too.
int TSuperKulkiGame::Collect(const Ref<TKulka>& kulka, int dr, int dc, std::vector<Ref<TKulka>>& list) {
    if (!kulka || !kulka->Tile) return 0;
    Ref<TKulkiField> cell = Tile[kulka->Tile->r][kulka->Tile->c];
    while ((cell = GetFieldByPos(cell, dr, dc)) && isMatch(cell, kulka)) list.push_back(cell->Kulka);
    return 0;
}

int TSuperKulkiGame::GetAllMatched_Up(const Ref<TKulka>& k, std::vector<Ref<TKulka>>& l) { return Collect(k, -1, 0, l); }
int TSuperKulkiGame::GetAllMatched_Down(const Ref<TKulka>& k, std::vector<Ref<TKulka>>& l) { return Collect(k, 1, 0, l); }
int TSuperKulkiGame::GetAllMatched_Left(const Ref<TKulka>& k, std::vector<Ref<TKulka>>& l) { return Collect(k, 0, -1, l); }
int TSuperKulkiGame::GetAllMatched_Right(const Ref<TKulka>& k, std::vector<Ref<TKulka>>& l) { return Collect(k, 0, 1, l); }

std::vector<Ref<TKulka>> TSuperKulkiGame::FindLine(int row, int col) {
    std::vector<Ref<TKulka>> found;
    if (!isPosValid(row, col) || !Tile[row][col]) return found;
    Ref<TKulka> m = Tile[row][col]->Kulka;
    if (!m) return found;
    std::vector<Ref<TKulka>> up, down, left, right;
    GetAllMatched_Up(m, up);
    GetAllMatched_Down(m, down);
    GetAllMatched_Left(m, left);
    GetAllMatched_Right(m, right);
    // Four others and the marble itself make five. Column and row are judged apart: two up, two
    // down and four to the left give 4 + 4 + 1 = 9, the marble being added once at the end.
    if (up.size() + down.size() >= 4) {
        found.insert(found.end(), up.begin(), up.end());
        found.insert(found.end(), down.begin(), down.end());
    }
    if (left.size() + right.size() >= 4) {
        found.insert(found.end(), left.begin(), left.end());
        found.insert(found.end(), right.begin(), right.end());
    }
    if (!found.empty()) found.push_back(m);
    return found;
}

int TSuperKulkiGame::CheckMatch(int row, int col, int isNew) {
    if (!isPosValid(row, col) || !Tile[row][col] || !Tile[row][col]->Kulka) return 0;
    const std::vector<Ref<TKulka>> found = FindLine(row, col);
    if (found.empty()) {
        // A landing without a line ends the move and brings the next marbles. A landing that makes
        // a line does not, so the player moves again on the same board.
        if (!isNew) MoveMade();
        return 0;
    }
    // Checks of marbles that grew in together may find the same line, or lines that share a marble:
    // their findings join one removal, and each marble counts once.
    if (!DestroyingBalls) DestroyingBalls = New<std::vector<Ref<TKulka>>>();
    int n = 0;
    for (const Ref<TKulka>& k : found) {
        if (std::find(DestroyingBalls->begin(), DestroyingBalls->end(), k) != DestroyingBalls->end()) continue;
        DestroyingBalls->push_back(k);
        ++n;
    }
    Matched += n;
    // Five marbles give 25 and six give 36. When two of five are in the removal already, n is 3
    // and adds 9.
    Score += n * n;
    return 0;
}

std::vector<Ref<TKulkiField>> TSuperKulkiGame::CountFreeTiles() {
    std::vector<Ref<TKulkiField>> free;
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell && !cell->Kulka) free.push_back(cell);
    return free;
}

int TSuperKulkiGame::MoveMade() {
    // With cheats on, holding D lets a move pass without new marbles.
    if (frameState.Cheats && KeyDown('D')) return 0;
    std::vector<Ref<TKulkiField>> free = CountFreeTiles();
    std::printf("FREE TILES: %d\n", int(free.size()));
    std::fflush(stdout);
    // Tested before a marble is placed, so the list of free cells cannot run out in the loop
    // below.
    if (free.size() < 3) return Lose();
    for (auto& next : NextKulki) {
        const int k = Rand(0, int(free.size()) - 1);
        free[size_t(k)]->PutKulka(next ? next : NewKulka());
        // Taking the cell out of the list keeps two marbles from landing in one cell.
        free.erase(free.begin() + k);
    }
    // The placed marbles live on in their cells; only the preview gets new ones.
    CreateNextBalls();
    // A full board leaves no move: unless a marble on it stands in a line, which its own check
    // removes, the game ends in this frame.
    if (free.empty() && !HasLine()) return Lose();
    return 0;
}

// Marbles still growing in are in their cells already, so a line that their own check will remove
// later is found here.
bool TSuperKulkiGame::HasLine() {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            if (!FindLine(r, c).empty()) return true;
    return false;
}

int TSuperKulkiGame::Lose() {
    // Without a handler nothing happens and the board stays as it is.
    if (miniGamesState.TSuperKulkiGame.OnLose) miniGamesState.TSuperKulkiGame.OnLose(*this);
    return 0;
}

// The travelling marble is in no cell, so it is drawn once, and last, above the others. Drawing
// also advances the marbles' animations, and one that finishes growing here may start a removal.
int TSuperKulkiGame::OnDraw() {
    for (auto& row : Tile)
        for (auto& cell : row)
            if (cell) cell->Draw(HoverKulka.get(), Picked.get());
    if (MovingKulka) MovingKulka->Draw();
    return 0;
}

// The names given here must match those that the GetClass methods look up.
void RegisterMarblesBoardClasses() {
    ClassInfo& k = RegisterClassOf<TKulka>("TKulka", "");
    EG_FIELD(k, TKulka, id);
    EG_FIELD(k, TKulka, ShowPer);
    EG_FIELD(k, TKulka, isDestroying);
    ClassInfo& f = RegisterClassOf<TKulkiField>("TKulkiField", "");
    EG_FIELD(f, TKulkiField, Kulka);
    EG_FIELD(f, TKulkiField, r);
    EG_FIELD(f, TKulkiField, c);
    EG_FIELD(f, TKulkiField, Astar);
    ClassInfo& m = RegisterClassOf<TMovingKulka>("TMovingKulka", "");
    EG_FIELD(m, TMovingKulka, Kulka);
    EG_FIELD(m, TMovingKulka, MovePer);
    RegisterClassOf<TSuperKulkiNext>("TSuperKulkiNext", "TGameObject");
    ClassInfo& g = RegisterClassOf<TSuperKulkiGame>("TSuperKulkiGame", "TGameObject");
    EG_FIELD(g, TSuperKulkiGame, Picked);
    EG_FIELD(g, TSuperKulkiGame, MovingKulka);
    EG_FIELD(g, TSuperKulkiGame, isGameBusy);
    EG_FIELD(g, TSuperKulkiGame, Score);
    EG_FIELD(g, TSuperKulkiGame, Matched);
}

}  // namespace eg
