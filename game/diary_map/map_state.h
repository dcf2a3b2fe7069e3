#pragma once
// The diary and map library's one state record: the diary and map screens the entry made, the
// pictures every level spot shares, the level pictures of the won levels' panels, the bonus game a
// purchase question is about, the bonus games' prices and what the diary's pictures share. Reset()
// gives the start values.
#include <array>
#include <functional>
#include <vector>

#include "engine/values/rgb.h"
#include "game/diary_map/diary_pics.h"
#include "game/frame/mini_game_catalog.h"
#include "core/object.h"

namespace eg {

class TDiary;
class TMapScreen;
class TAppImage;
class TAppScreen;

struct MapState {
    // The diary screen; none until CreateDiary has run.
    Ref<TDiary> Diary;
    // The map screen; none until CreateMapScreen has run.
    Ref<TMapScreen> MapScreen;
    // The spot pictures by size (0 normal, 1 a stage's last level) and look (0 locked, also the
    // current spot's blink and the hit area; 1 open; 2 hover light), and the star.
    Ref<TAppImage> LevelImg[2][3];
    Ref<TAppImage> StarImg;
    // The level pictures (the diary's picture table, level id 1 first) in the puzzle's colours,
    // which a won level's panel shows; empty when the table cannot be read.
    std::vector<PictureRecord> Pictures;
    TRGBArray PictureColours;
    // The bonus game whose purchase the message pop-up is asking about.
    int UnlockInd = 0;
    // The gold price of each bonus game by index, while the mini-games have not set BonusPrice.
    std::vector<int> UnlockPrice = [] {
        std::vector<int> prices;
        for (const MiniGameRow& row : kMiniGameCatalog) prices.push_back(row.mapPrice);
        return prices;
    }();
    // What the map needs of the mini-games above it, set by them: a game's price, and the back
    // target of a game started from a bonus spot.
    std::function<int(int index)> BonusPrice;
    std::function<void(const Ref<TAppScreen>& backTo)> SetBonusBackTo;

    // The price of bonus game index: BonusPrice when set, else the table; 0 outside the table.
    int UnlockPriceOf(int index) const;

    // What the diary's pictures share, by class.
    struct TDiaryMiniPicState {
        TRGBArray RGBS;
        TRGBArray Greys;
        Ref<TAppImage> pix;
    };
    TDiaryMiniPicState TDiaryMiniPic;
    struct TDiaryMiniLevelState {
        std::array<Ref<TAppImage>, 2> BackImg;
        Ref<TAppImage> BackShadow;
        std::array<int, 5> LevelX{};
        std::array<int, 5> LevelY{};
    };
    TDiaryMiniLevelState TDiaryMiniLevel;

    void Reset();
};

extern MapState mapState;

}  // namespace eg
