#pragma once
// The finder of the 100 level pictures of a resource folder: its picture table in the colours of
// the puzzle's colour table.
#include <optional>
#include <string>

#include "game/diary_map/diary_pics.h"
#include "game/puzzle/mosaics_settings.h"
#include "platform/files/files.h"
#include "tests/support/picture_finder.h"

namespace maptest {

inline std::optional<egtest::PictureFinder> LevelPictureFinder(const std::string& dataFolder, int tolerance = 48,
                                                               int missEvery = 6) {
    const eg::TRGBArray rgbs = eg::LoadMosaicsRGBSArray(dataFolder + "/MainGame/MosaicsData/RGBS.txt");
    auto bytes = eg::LoadBytes(dataFolder + "/Diary/LevelPics.dat");
    if (rgbs.empty() || !bytes) return std::nullopt;
    auto table = eg::ParsePictureTable(*bytes, int(rgbs.size()));
    if (!table) return std::nullopt;
    std::vector<std::array<int, 3>> colours;
    for (const auto& c : rgbs) colours.push_back({c->r, c->g, c->b});
    std::vector<egtest::PictureGrid> grids;
    for (const auto& rec : *table) grids.push_back({rec.Rows, rec.Cols, rec.Tiles});
    return egtest::PictureFinder(std::move(colours), std::move(grids), tolerance, missEvery);
}

}  // namespace maptest
