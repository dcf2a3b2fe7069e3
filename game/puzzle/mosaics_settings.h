#pragma once
// MosaicsSettings: the puzzle's look and tuning that belong to no single level: the tile-image sets
// (face, dot, X, empty) per tile size, the clue-number images (plain and dark) per number size and
// value, the tile widths, the colour table and the tuning values. The one input logic derives from
// it, so the current logic answers every image, colour and tuning question of the puzzle.
#include <string>
#include <vector>

#include "core/reflect.h"
#include "engine/values/rgb.h"
#include "game/puzzle/puzzle_images.h"

namespace eg {

inline constexpr int MaxMosaicsColors = 4;
inline constexpr int MaxMosaicsSets = 5;
inline constexpr int MaxMosaicsTileSizes = 7;
inline constexpr int MaxMosaicsNumberSizes = 6;
inline constexpr int MaxMosaicsMistakes = 5;
inline constexpr int MaxMosaicsNumber = 25;
inline constexpr int MosaicsTileBorder = 2;
// The widest and tallest board a level may have: clues beyond MaxMosaicsNumber have no image.
inline constexpr int MaxMosaicsDim = 25;

class MosaicsSettings : public Object {
    EG_REFLECT(MosaicsSettings)
    std::string Path;
    TRGBArray RGBS;
    // Flattened [dark][set][number size][value] and [set][tile size]; see the index helpers.
    std::vector<Ref<TAppImage>> NumberImg;
    std::vector<Ref<TAppImage>> TileImg, DotImg, XImg, EmptyImg;
    std::vector<int> TileSize;
    int CurrNumberSet = 0, CurrTileSet = 0, CurrDotSet = 0, CurrXSet = 0, CurrEmptySet = 0;
    int Dist5 = 2;
    int LineMoveTimeInterval = 0;
    float NumberAlphaWhenDone = 0.5f;
    float NumberAlphaWhenAllDone = 0.1f;
    float NumberDistanceMultiplier = 1.3f;
    int TileSetsCounter = 0, DotSetsCounter = 0, XSetsCounter = 0, NumberSetsCounter = 0, EmptySetsCounter = 0;
    int isZeroModeSensitive = 0;
    int isLoaded = 0;

    virtual int SetupCounters();
    virtual int SetupRGBS();
    virtual int SetupNumbers(int loadLater);
    virtual int SetupTiles(int loadLater);
    virtual int SetupEmpty(int loadLater);
    virtual int SetupX(int loadLater);
    virtual int SetupDot(int loadLater);
    virtual int Setup(const std::string& dir, int loadLater);
    virtual int SetupData();
    virtual Ref<TRGB> Get_RGB(int index);
    virtual Ref<TAppImage> Get_NumberImage(int dark, int value, int size);
    virtual Ref<TAppImage> Get_TileImage(int size);
    virtual Ref<TAppImage> Get_DotImage(int size);
    virtual Ref<TAppImage> Get_XImage(int size);
    virtual Ref<TAppImage> Get_EmptyImage(int size);
    virtual float Get_TileSize(int size);
    virtual int Get_5Distance();

private:
    // Kinds whose missing set has been reported already (one report each).
    int reportedMissing_ = 0;
    Ref<TAppImage> TileKindImage(const std::vector<Ref<TAppImage>>& images, int set, int counter, int size, int kindBit,
                              const char* kind);
};

// The colour table of a block file holding the block "RGBS" with "i" = n and RGB1 .. RGBn.
TRGBArray LoadMosaicsRGBSArray(const std::string& path);

void RegisterMosaicsSettingsClass();

}  // namespace eg
