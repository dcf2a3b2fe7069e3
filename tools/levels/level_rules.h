#pragma once
// The rules every shipped level keeps, and the allowances that grow with a level's size.
#include <string>

#include "tools/levels/pictures.h"

namespace eg::levels {

inline constexpr int StageCount = 20;
inline constexpr int LevelsPerStage = 5;
inline constexpr int MaxColours = 4;  // the play screen has four colour buttons
inline constexpr int MaxSide = 25;    // clue images exist for the values 0 to 25

// Mistakes a level forgives before it is lost: five on a small board, one more for every further
// 200 cells.
int MistakesAllowed(const Grid& grid);
// Hints a level starts with: three, one more above 300 cells and one more above 500.
int HintsGiven(const Grid& grid);

// "" when the picture keeps the rules, else what it breaks.
std::string CheckPictureRules(const Picture& picture, int tableColours);

}  // namespace eg::levels
