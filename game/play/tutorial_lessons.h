#pragma once
// The 23 lessons of the four tutorial levels. Each fixes, in its constructor, the line of the tips
// file it shows and its board marks; its tests decide when it starts (its tutorial level and step,
// for two of them the current tool), when its task is done, and which tiles the hand and the
// hammer may take meanwhile.
#include "game/play/tutorial_displayer.h"
#include "core/reflect.h"

namespace eg {

// Where a tutorial board stands on the play screen, as its level file places it: the board's
// origin, the tile width, the gap before every fifth row and column and the clue-number step. The
// lessons point their arrows and arcs from it.
struct TutorialBoardPlace {
    int x = 0, y = 0;
    int tile = 60;
    int gap = 2;
    int step = 54;

    int TileLeft(int c) const { return x + gap * (c / 5 + 1) + c * tile; }
    int TileTop(int r) const { return y + gap * (r / 5 + 1) + r * tile; }
    int TileCentreX(int c) const { return TileLeft(c) + tile / 2; }
    int TileCentreY(int r) const { return TileTop(r) + tile / 2; }
    // Clue k (from the left, of n) of a row, and clue k (from the top, of n) of a column.
    int RowClueX(int k, int n) const { return TileLeft(0) - tile / 2 - (n - 1 - k) * step; }
    int ColClueY(int k, int n) const { return TileTop(0) - tile / 2 - (n - 1 - k) * step; }
};

// The place of tutorial level n's board (1 to 4).
const TutorialBoardPlace& TutorialBoard(int level);

// Shared tests of the lessons; a lesson adds no fields of its own.
class TTutorialLesson : public TTutorialTip {
protected:
    // The current profile is at this tutorial level and step.
    static int isAtStep(int level, int state);
    // The play screen's current tool: 1 hand, 2 hammer (0 without a play screen).
    static int CurrentTool();
    int AllLightersDone();
    int AllTilesDone();
    int AllSwitchersDone();
    int isSwitcherTile(int r, int c);
};

#define EG_TUTORIAL_LESSON(Name, ...)                    \
    class Name : public TTutorialLesson {                \
        EG_REFLECT(Name)                                 \
        static constexpr const char* kClassName = #Name; \
        Name();                                          \
        int Check(TTutorialDisplayer&) override;         \
        int CheckHide(TTutorialDisplayer&) override;     \
        __VA_ARGS__                                      \
    };

#define EG_SHOW_GATE int isTileAvailable_SHOW(int first, int r, int c) override;
#define EG_BRAKE_GATE int isTileAvailable_BRAKE(int first, int r, int c) override;
#define EG_HIGH_BAR int GetY() override;

EG_TUTORIAL_LESSON(TLesson_1_FirstFive_Horizontal)
EG_TUTORIAL_LESSON(TLesson_1_FirstFive_Vertical)
EG_TUTORIAL_LESSON(TLesson_1_FirstFour_Horizontal)
EG_TUTORIAL_LESSON(TLesson_1_FirstFour_Vertical)
EG_TUTORIAL_LESSON(TLesson_1_LastTile)
EG_TUTORIAL_LESSON(TLesson_2_Three_And_One, EG_SHOW_GATE)
EG_TUTORIAL_LESSON(TLesson_2_Two_and_Two, EG_SHOW_GATE)
EG_TUTORIAL_LESSON(TLesson_2_Ones, EG_SHOW_GATE)
EG_TUTORIAL_LESSON(TLesson_3_HorizontalThree, EG_SHOW_GATE)
EG_TUTORIAL_LESSON(TLesson_3_DestroyBefore3)
EG_TUTORIAL_LESSON(TLesson_3_ChangeToolBack, EG_SHOW_GATE EG_BRAKE_GATE int Hide() override;)
EG_TUTORIAL_LESSON(TLesson_3_ShowThree)
EG_TUTORIAL_LESSON(TLesson_3_Use2and1)
EG_TUTORIAL_LESSON(TLesson_3_Vertical3)
EG_TUTORIAL_LESSON(TLesson_3_Last)
EG_TUTORIAL_LESSON(TLesson_4_YellowTiles, EG_HIGH_BAR EG_SHOW_GATE int OnHide() override;)
EG_TUTORIAL_LESSON(TLesson_4_CloudsColor, EG_HIGH_BAR)
EG_TUTORIAL_LESSON(TLesson_4_ColorChangeToBlue, EG_HIGH_BAR int OnStart() override;)
EG_TUTORIAL_LESSON(TLesson_4_MakeBlueTiles5, EG_HIGH_BAR EG_SHOW_GATE int OnStart() override;)
EG_TUTORIAL_LESSON(TLesson_4_Blue8, EG_HIGH_BAR EG_SHOW_GATE)
EG_TUTORIAL_LESSON(TLesson_4_DeleteOneTile, EG_HIGH_BAR EG_BRAKE_GATE)
EG_TUTORIAL_LESSON(TLesson_4_RestBlue, EG_HIGH_BAR EG_SHOW_GATE int OnStart() override; int OnHide() override;)
EG_TUTORIAL_LESSON(TLesson_4_TheLastWhiteTiles, EG_HIGH_BAR EG_SHOW_GATE)

// Every lesson, in the order the panel tries them (and the game registers them).
template <class... Lessons> struct TutorialLessonTypes {};
using TutorialLessons =
    TutorialLessonTypes<TLesson_1_FirstFive_Horizontal, TLesson_1_FirstFive_Vertical, TLesson_1_FirstFour_Horizontal,
                        TLesson_1_FirstFour_Vertical, TLesson_1_LastTile, TLesson_2_Three_And_One,
                        TLesson_2_Two_and_Two, TLesson_2_Ones, TLesson_3_HorizontalThree, TLesson_3_DestroyBefore3,
                        TLesson_3_ChangeToolBack, TLesson_3_ShowThree, TLesson_3_Use2and1, TLesson_3_Vertical3,
                        TLesson_3_Last, TLesson_4_YellowTiles, TLesson_4_CloudsColor, TLesson_4_ColorChangeToBlue,
                        TLesson_4_MakeBlueTiles5, TLesson_4_Blue8, TLesson_4_DeleteOneTile, TLesson_4_RestBlue,
                        TLesson_4_TheLastWhiteTiles>;

// Makes each lesson known by its class name, so data can make one.
void RegisterTutorialLessonClasses();

#undef EG_TUTORIAL_LESSON
#undef EG_SHOW_GATE
#undef EG_BRAKE_GATE
#undef EG_HIGH_BAR

// The screen points the tool and colour arrows aim at, from the play screen's panel layout: the
// tool arrows stand under their buttons (the hammer's off the hint counter's label), the colour
// arrow above the third colour button.
struct TutorialPanelPoints {
    static constexpr int HandX = 1609, HammerX = 1848, ToolArrowY = 640;
    static constexpr int Colour2X = 1745, ColourArrowY = 262;
};

}  // namespace eg
