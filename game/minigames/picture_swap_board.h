#pragma once
// The picture-swap board: a picture cut into equal pieces whose places are shuffled; the player
// picks one piece and then another, the two fly to each other's cells, and a piece that lands in
// its home cell locks there. When all are home the whole picture fades in and, two seconds later,
// the won pop-up is asked for.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/gameobject.h"
#include "platform/gfx/gfx.h"

namespace eg {

class TSinglePuzzle : public Object {
public:
    Ref<eg::Image> Image;
    int Width = 0, Height = 0;
    int SourceX = 0, SourceY = 0;
    int isPut = 0;
    int isEnabled = 1;
    int StartX = 0, StartY = 0;
    int DrawX = 0, DrawY = 0;
    int RealC = 0, RealR = 0;
    int CurrC = 0, CurrR = 0;
    float HoverA = 0, dHoverA = 0;

    const ClassInfo* GetClass() const override;
    virtual int Free();
    virtual int DrawMyImage(float x, float y);
    virtual int Draw();
    virtual int DrawPicked();
    virtual int Update();
    virtual int isOver();
    virtual int PutCheck();
};

class TPuzzleSet : public Object {
public:
    Ref<eg::Image> Image;
    std::vector<Ref<TSinglePuzzle>> Puzzles;  // in cut order, row by row of home cells
    int Rows = 0, Cols = 0;                   // of the cut

    const ClassInfo* GetClass() const override;
    virtual int Free();
    // 0 when the picture cannot be read: the set then has no pieces.
    virtual int Load(const std::string& url, int rows, int cols);
    virtual int Randomize();
    // Cuts a picture of width × height already in Image (or none, for tests of the rules).
    int Cut(int width, int height, int rows, int cols);
};

class TPuzzlePair : public Object {
public:
    std::array<Ref<TSinglePuzzle>, 2> p;
    std::array<float, 2> x1{}, y1{}, x2{}, y2{}, mx1{}, my1{}, mx2{}, my2{}, x{}, y{};
    float per = 0;
    float perSpeed = 0.025f;

    const ClassInfo* GetClass() const override;
    virtual int Free();
    virtual int Draw();
    virtual int Put();
    virtual int Update();
    virtual int Start();
};

class TPuzzleGameObject : public TGameObject {
public:
    static constexpr int CX = 960, CY = 540;

    int State = 0;  // 0 playing, 1 winning, 2 done
    Ref<TPuzzleSet> PuzzleSet;
    Ref<TSinglePuzzle> HoverPuzzle;
    Ref<TSinglePuzzle> PickedPuzzle;
    Ref<TPuzzlePair> Pair;
    float StatePer = 0;
    int WinTime = 0;

    // The screen's Win (State = 1) and ShowSummary (the won pop-up); the screen sets them.
    std::function<void()> OnWin, OnShowSummary;

    const ClassInfo* GetClass() const override;
    int OnDraw() override;
    int OnUpdate() override;

    virtual int DrawBack();
    virtual int DrawPuzzles();
    virtual int UpdateWin();
    virtual int ClickPuzzle(const Ref<TSinglePuzzle>& piece);
    virtual int SetPuzzleSet(const Ref<TPuzzleSet>& set);
    virtual int MakePair(const Ref<TSinglePuzzle>& first, const Ref<TSinglePuzzle>& second);
};

void RegisterPictureSwapBoardClasses();

}  // namespace eg
