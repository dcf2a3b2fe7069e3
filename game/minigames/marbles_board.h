#pragma once
// The marbles board: 10 × 10 cells of marbles in five colours. A picked marble travels the shortest
// way of empty cells to an empty cell; resting in a row or a column of five or more of its colour it
// removes them (their number to Matched, its square to Score). A move that removes nothing brings the
// three next marbles; when they must come and fewer than three cells are free, the game ends.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/image.h"
#include "engine/scene/gameobject.h"
#include "core/list.h"

namespace eg {

class TKulkiField;
class TSuperKulkiGame;

// One marble: its colour, its cell and its four animations (growing in, pulse while picked, glow
// while hovered, shrinking away). The animations advance as the marble is drawn.
class TKulka : public Object {
public:
    int id = 0;
    // The cell it stands in (kept while it travels); the cell owns the marble.
    TKulkiField* Tile = nullptr;
    float ScaleX = 0, ScaleY = 0;
    float ShowPer = 0;
    float PickedPer = 0, dPickedPer = 0;
    float HoverPer = 0, dHoverPer = 0;
    int isDestroying = 0;
    // The board whose line check runs when the marble has grown in.
    TSuperKulkiGame* Board = nullptr;

    TKulka();
    const ClassInfo* GetClass() const override;

    virtual int Free();
    virtual int UpdateDestroying();
    virtual int Update(const TKulka* hovered, const TKulka* picked);
    virtual int Draw(const TKulka* hovered, const TKulka* picked, float x, float y);
    virtual int DrawAsNext(float x, float y);
    virtual int Destroy();
};

class TKulkiField : public Object {
public:
    Ref<TKulka> Kulka;
    int x = 0, y = 0;
    int r = 0, c = 0;
    int Astar = 0;

    const ClassInfo* GetClass() const override;

    virtual int Free();
    virtual int PutKulka(const Ref<TKulka>& kulka);
    virtual int Draw(const TKulka* hovered, const TKulka* picked);
    virtual int isHover();
};

class TMovingKulka : public Object {
public:
    Ref<TKulka> Kulka;
    TList<Ref<TKulkiField>> Way;
    TSuperKulkiGame* Game = nullptr;
    Ref<TKulkiField> Target;
    Ref<TKulkiField> WayPoint;
    Ref<TKulkiField> Last;
    float MovePer = 0;
    float x = 0, y = 0;

    const ClassInfo* GetClass() const override;

    virtual int Free();
    virtual int Draw();
    virtual int Update();
    virtual Ref<TKulkiField> GetNextWayPoint();
    virtual int Destroy();
};

Ref<TMovingKulka> CreateMovingKulka(const Ref<TKulka>& kulka, TList<Ref<TKulkiField>> way,
                                    const Ref<TKulkiField>& target, TSuperKulkiGame* board);

// The row of the three next marbles; its position is the top-left corner of three 86-pixel slots.
class TSuperKulkiNext : public TGameObject {
public:
    const ClassInfo* GetClass() const override;
    int OnDraw() override;
};

class TSuperKulkiGame : public TGameObject {
public:
    static constexpr int Rows = 10;
    static constexpr int Cols = 10;
    static constexpr int TileSize = 86;

    Ref<TKulkiField> Tile[Rows][Cols];
    Ref<TKulkiField> Hover;
    Ref<TKulka> HoverKulka;
    Ref<TKulka> Picked;
    Ref<TMovingKulka> MovingKulka;
    Ref<TKulka> NextKulki[3];
    // The marbles being removed, each once, or none.
    Ref<std::vector<Ref<TKulka>>> DestroyingBalls;
    int isGameBusy = 0;
    int Score = 0;
    int Matched = 0;

    const ClassInfo* GetClass() const override;
    int OnPrepare() override;
    int OnUpdate() override;
    int OnDraw() override;

    virtual int FreeGame();
    virtual int ClickTile(const Ref<TKulkiField>& cell);
    virtual int MoveTo(const Ref<TKulkiField>& cell);
    virtual int UpdateDestroying();
    virtual int NewKulkiGame();
    virtual int CreateNextBalls();
    // The way from the marble's cell to the target, without the marble's own cell; empty when there
    // is none.
    virtual TList<Ref<TKulkiField>> FindWay(const Ref<TKulkiField>& from, const Ref<TKulkiField>& to);
    virtual int AStar_Clear(const Ref<TKulkiField>& from, const Ref<TKulkiField>& to);
    virtual int AStar_Fill(const Ref<TKulkiField>& from);
    virtual int AStar_AddField(const Ref<TKulkiField>& f, int dr, int dc);
    virtual TList<Ref<TKulkiField>> AStar_MakeRoute(const Ref<TKulkiField>& from);
    virtual Ref<TKulkiField> GetFieldByPos(const Ref<TKulkiField>& cell, int dr, int dc);
    virtual int isPosValid(int r, int c);
    virtual int isMatch(const Ref<TKulkiField>& cell, const Ref<TKulka>& kulka);
    virtual int GetAllMatched_Up(const Ref<TKulka>& kulka, std::vector<Ref<TKulka>>& list);
    virtual int GetAllMatched_Down(const Ref<TKulka>& kulka, std::vector<Ref<TKulka>>& list);
    virtual int GetAllMatched_Left(const Ref<TKulka>& kulka, std::vector<Ref<TKulka>>& list);
    virtual int GetAllMatched_Right(const Ref<TKulka>& kulka, std::vector<Ref<TKulka>>& list);
    // The marbles of the lines of five or more through the marble at that cell, itself last;
    // empty when there is none.
    std::vector<Ref<TKulka>> FindLine(int row, int col);
    // Some marble on the board stands in a line.
    bool HasLine();
    virtual int CheckMatch(int row, int col, int isNew);
    virtual int MoveMade();
    virtual int Lose();
    virtual std::vector<Ref<TKulkiField>> CountFreeTiles();

    // A new marble of this board (its colour drawn at random).
    Ref<TKulka> NewKulka();

private:
    int Collect(const Ref<TKulka>& kulka, int dr, int dc, std::vector<Ref<TKulka>>& list);
    void PlaceCells();
};

void RegisterMarblesBoardClasses();

}  // namespace eg
