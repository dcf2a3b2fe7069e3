#pragma once
// The map's state record: the map screen the entry made, the pictures every level spot shares, the
// bonus game a purchase question is about and the bonus games' prices. Reset() gives the start values.
#include <vector>

#include "platform/object.h"

namespace eg {

class TMapScreen;
class TAppImage;

struct MapState {
    // The map screen; none until CreateMapScreen has run.
    Ref<TMapScreen> MapScreen;
    // The spot pictures by size (0 normal, 1 a stage's last level) and look (0 locked, also the
    // current spot's blink and the hit area; 1 open; 2 hover light), and the star.
    Ref<TAppImage> LevelImg[2][3];
    Ref<TAppImage> StarImg;
    // The bonus game whose purchase the message pop-up is asking about.
    int UnlockInd = 0;
    // The gold price of each bonus game by index; the mini-game chooser owns the same table and
    // should become its one source once it exists.
    std::vector<int> UnlockPrice = {300, 400, 500, 600, 700, 800};

    void Reset();
};

extern MapState mapState;

inline Ref<TMapScreen>& MapScreen = mapState.MapScreen;

}  // namespace eg
