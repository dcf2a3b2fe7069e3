#pragma once
// What a player does for each lesson of the four tutorial levels, once its tip is on show: the
// moves that follow the tips without a mistake. Both the tutorial's own test and the whole game's
// play-through walk it.
#include <string>
#include <vector>

namespace playtest {

struct LessonMove {
    enum Kind { Drag, Tap, Tool };
    Kind kind;
    int r0 = 0, c0 = 0, r1 = 0, c1 = 0;  // cells of a drag or a tap
    std::string tool;                    // the widget of a tool or colour ("Tool_Hammer", "Color2")
};

struct Lesson {
    int level, line;  // the tutorial level and the line of its tip
    std::vector<LessonMove> moves;
};

inline LessonMove DragMove(int r0, int c0, int r1, int c1) { return {LessonMove::Drag, r0, c0, r1, c1, {}}; }
inline LessonMove TapMove(int r, int c) { return {LessonMove::Tap, r, c, r, c, {}}; }
inline LessonMove ToolMove(const std::string& name) { return {LessonMove::Tool, 0, 0, 0, 0, name}; }

inline std::vector<Lesson> TutorialLessons() {
    std::vector<Lesson> lessons = {
        {1, 1, {DragMove(0, 0, 0, 4)}},
        {1, 2, {DragMove(1, 0, 4, 0)}},
        {1, 3, {DragMove(1, 1, 1, 3)}},
        {1, 4, {DragMove(2, 1, 3, 1)}},
        {1, 5, {TapMove(2, 2)}},
        {2, 6, {DragMove(4, 0, 4, 2), TapMove(4, 4)}},
        {2, 7, {DragMove(3, 0, 3, 1), DragMove(3, 3, 3, 4)}},
        {2, 8, {TapMove(2, 0), TapMove(2, 2), TapMove(2, 4)}},
        {3, 9, {TapMove(1, 1)}},
        {3, 10, {ToolMove("Tool_Hammer"), TapMove(2, 0)}},
        {3, 11, {ToolMove("Tool_Hand")}},
        {3, 12, {DragMove(2, 2, 2, 4)}},
        {3, 13, {TapMove(1, 0), TapMove(1, 3)}},
        {3, 14, {DragMove(3, 2, 4, 2)}},
        {3, 15, {TapMove(0, 3)}},
        {4, 16, {}},
        {4, 17, {}},
        {4, 18, {ToolMove("Color2")}},
        {4, 19, {DragMove(0, 1, 0, 5)}},
        {4, 20, {DragMove(1, 9, 8, 9)}},
        {4, 21, {ToolMove("Tool_Hammer"), TapMove(1, 5)}},
        {4, 22, {ToolMove("Tool_Hand")}},
        {4, 23, {TapMove(0, 9), TapMove(1, 5)}},
    };
    for (int r = 0; r < 9; ++r) lessons[15].moves.push_back(DragMove(r, 0, r, r));
    for (int r = 0; r < 3; ++r) lessons[16].moves.push_back(DragMove(r, 6, r, 8));
    const int runs[][3] = {{1, 2, 4}, {2, 3, 5}, {3, 4, 8}, {4, 5, 8}, {5, 6, 8}, {6, 7, 8}, {7, 8, 8}};
    for (auto& run : runs) lessons[21].moves.push_back(DragMove(run[0], run[1], run[0], run[2]));
    return lessons;
}

}  // namespace playtest
