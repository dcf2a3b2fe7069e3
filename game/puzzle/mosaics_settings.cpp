/*
 * Loads the puzzle's pictures and colours from its data directory and answers lookups for them.
 * Setup first finds how many image sets there are, because the image arrays are sized and indexed
 * by those counts; SetupData then reads the tile widths from the loaded faces. Lookups combine the
 * current set with a size, where -1 stands for the current level's size, and give null or 0 for
 * what is out of range. A missing set is reported once per kind, since lookups may be repeated
 * many times.
 */
#include "game/puzzle/mosaics_settings.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"

namespace eg {

namespace {
constexpr int kImageFlags = 6;  // filtered and mip-mapped
// The values run from 0 to MaxMosaicsNumber inclusive, hence the extra one.
constexpr int kNumberValues = MaxMosaicsNumber + 1;

// The value varies fastest, then size, set and dark. With 2 sets, dark 1, set 0, size 2 and value
// 3 land at ((1 * 2 + 0) * 6 + 2) * 26 + 3 = 367. Passing dark 2 with zeros gives the length of
// the whole array, 624 here, and both the allocation and the check in Get_NumberImage rely on
// that.
size_t NumberSlot(int dark, int set, int size, int value, int sets) {
    return ((size_t(dark) * size_t(sets) + size_t(set)) * MaxMosaicsNumberSizes + size_t(size)) * kNumberValues +
           size_t(value);
}

// Each set takes MaxMosaicsTileSizes slots in a row, so Set-1-Dot-2.png goes to slot 1 * 7 + 2 =
// 9. TileKindImage reads with the same formula; change both together.
void LoadTileKind(std::vector<Ref<TAppImage>>& images, int counter, const std::string& path, const char* kind) {
    images.assign(size_t(counter) * MaxMosaicsTileSizes, nullptr);
    for (int s = 0; s < counter; ++s)
        for (int k = 0; k < MaxMosaicsTileSizes; ++k)
            images[size_t(s) * MaxMosaicsTileSizes + size_t(k)] =
                LoadPuzzleImage(path + "Set-" + std::to_string(s) + "-" + kind + "-" + std::to_string(k) + ".png",
                                kImageFlags);
}
}  // namespace

// Image loading has no queue for later here; every picture is read at once whatever loadLater says.
int MosaicsSettings::SetupCounters() {
    // A counter is the highest set number found plus one, not a count of sets: with only sets 0
    // and 3 present it is 4, and slots for 1 and 2 are still made. Only the first picture of each
    // kind is looked for, so a set without it may go unnoticed.
    TileSetsCounter = DotSetsCounter = XSetsCounter = NumberSetsCounter = EmptySetsCounter = 0;
    for (int s = 0; s < MaxMosaicsSets; ++s) {
        std::string base = Path + "Set-" + std::to_string(s);
        if (FileType(base + "-Tile-0.png") == FILETYPE_FILE) TileSetsCounter = s + 1;
        if (FileType(base + "-Num-0-0.png") == FILETYPE_FILE) NumberSetsCounter = s + 1;
        if (FileType(base + "-Dot-0.png") == FILETYPE_FILE) DotSetsCounter = s + 1;
        if (FileType(base + "-x-0.png") == FILETYPE_FILE) XSetsCounter = s + 1;
        if (FileType(base + "-Empty-0.png") == FILETYPE_FILE) EmptySetsCounter = s + 1;
    }
    return 0;
}

int MosaicsSettings::SetupRGBS() {
    RGBS = LoadMosaicsRGBSArray(Path + "RGBS.txt");
    return 0;
}

// The plain and dark pictures of a value share set, size and value and differ in the first index
// only. NumberSetsCounter must not change after this, because each later lookup computes its slot
// from it.
int MosaicsSettings::SetupNumbers(int) {
    NumberImg.assign(NumberSlot(2, 0, 0, 0, NumberSetsCounter), nullptr);
    for (int s = 0; s < NumberSetsCounter; ++s)
        for (int z = 0; z < MaxMosaicsNumberSizes; ++z)
            for (int n = 0; n < kNumberValues; ++n)
                for (int dark = 0; dark < 2; ++dark) {
                    std::string name = std::string(dark ? "Dark_Set-" : "Set-") + std::to_string(s) + "-Num-" +
                                       std::to_string(z) + "-" + std::to_string(n) + ".png";
                    auto& slot = NumberImg[NumberSlot(dark, s, z, n, NumberSetsCounter)];
                    slot = LoadPuzzleImage(Path + name, kImageFlags);
                    // Clues are placed by the centre of their image, so the handle is moved there
                    // once at loading.
                    MidHandleAppImage(slot);
                }
    return 0;
}

int MosaicsSettings::SetupTiles(int) {
    LoadTileKind(TileImg, TileSetsCounter, Path, "Tile");
    return 0;
}
int MosaicsSettings::SetupEmpty(int) {
    LoadTileKind(EmptyImg, EmptySetsCounter, Path, "Empty");
    return 0;
}
int MosaicsSettings::SetupX(int) {
    LoadTileKind(XImg, XSetsCounter, Path, "X");
    return 0;
}
int MosaicsSettings::SetupDot(int) {
    LoadTileKind(DotImg, DotSetsCounter, Path, "Dot");
    return 0;
}

// The folder name is appended directly, so a non-empty dir must end with a separator.
// SetupCounters has to run before the image steps, which would otherwise allocate by old counts.
int MosaicsSettings::Setup(const std::string& dir, int loadLater) {
    Path = dir + "MosaicsData/";
    SetupCounters();
    SetupRGBS();
    SetupTiles(loadLater);
    SetupX(loadLater);
    SetupDot(loadLater);
    SetupEmpty(loadLater);
    SetupNumbers(loadLater);
    return 0;
}

// Works once per object: isLoaded is set at the start and Setup does not clear it, so widths are
// not read again after a second Setup. It must follow the first Setup, or there are no faces to
// measure.
int MosaicsSettings::SetupData() {
    if (isLoaded) return 0;
    isLoaded = 1;
    TileSize.assign(MaxMosaicsTileSizes, 0);
    // Widths come from set 0 whichever set is current; without set 0 every width is 0.
    int missing = 0;
    for (int k = 0; k < MaxMosaicsTileSizes; ++k) {
        // Set 0 fills the first slots of TileImg, so the size alone is the index.
        if (TileSetsCounter > 0) TileSize[size_t(k)] = AppImageWidth(TileImg[size_t(k)]);
        missing += TileSize[size_t(k)] == 0;
    }
    // A board of 0-wide tiles cannot be seen or played; say so once rather than draw nothing.
    if (missing)
        Error("Mosaics: " + std::to_string(missing) + " of " + std::to_string(MaxMosaicsTileSizes) +
              " tile sizes have no face in set 0 of " + Path + " and are 0 pixels wide");
    return 0;
}

// Indexes start at 0. An index outside the table, such as the negative one of a tile without
// colour, gives null, and callers must test for it.
Ref<TRGB> MosaicsSettings::Get_RGB(int index) {
    if (index < 0 || index >= int(RGBS.size())) return nullptr;
    return RGBS[size_t(index)];
}

namespace {
// Turns -1 into the size of the current level. Without a level it stays -1, which the range checks
// of the callers reject.
int ResolveTileSize(int size) {
    if (size != -1) return size;
    auto level = GetCurrMosaicsLevel();
    return level ? level->CurrTileSize : -1;
}
int ResolveNumberSize(int size) {
    if (size != -1) return size;
    auto level = GetCurrMosaicsLevel();
    return level ? level->CurrNumberSize : -1;
}
}  // namespace

// Set and array length are tested together, so a lookup before loading gives null and does not
// read past the end. Each kind has its own bit in reportedMissing_, which keeps a missing set from
// being reported at every lookup. A size out of range returns null without a report.
Ref<TAppImage> MosaicsSettings::TileKindImage(const std::vector<Ref<TAppImage>>& images, int set, int counter, int size,
                                           int kindBit, const char* kind) {
    if (set < 0 || set >= counter || images.size() < size_t(counter) * MaxMosaicsTileSizes) {
        if (!(reportedMissing_ & kindBit)) {
            reportedMissing_ |= kindBit;
            Error(std::string("Mosaics: no ") + kind + " image set " + std::to_string(set) + " in " + Path);
        }
        return nullptr;
    }
    size = ResolveTileSize(size);
    if (size < 0 || size >= MaxMosaicsTileSizes) return nullptr;
    return images[size_t(set) * MaxMosaicsTileSizes + size_t(size)];
}

// Follows the same steps as TileKindImage, with bit 1 for its report, but on the array that also
// has dark and value. A value of 25 still has a picture; 26 gives null.
Ref<TAppImage> MosaicsSettings::Get_NumberImage(int dark, int value, int size) {
    int set = CurrNumberSet;
    if (set < 0 || set >= NumberSetsCounter || NumberImg.size() < NumberSlot(2, 0, 0, 0, NumberSetsCounter)) {
        if (!(reportedMissing_ & 1)) {
            reportedMissing_ |= 1;
            Error("Mosaics: no number image set " + std::to_string(set) + " in " + Path);
        }
        return nullptr;
    }
    size = ResolveNumberSize(size);
    // Values past the last image (long drags, oversized clues) have no picture.
    if (dark < 0 || dark > 1 || value < 0 || value > MaxMosaicsNumber || size < 0 || size >= MaxMosaicsNumberSizes)
        return nullptr;
    return NumberImg[NumberSlot(dark, set, size, value, NumberSetsCounter)];
}

// The bits 2, 4, 8 and 16 in these four lookups must stay distinct and apart from the 1 used for
// numbers, or one kind's report would silence another's.
Ref<TAppImage> MosaicsSettings::Get_TileImage(int size) {
    return TileKindImage(TileImg, CurrTileSet, TileSetsCounter, size, 2, "tile");
}
Ref<TAppImage> MosaicsSettings::Get_DotImage(int size) {
    return TileKindImage(DotImg, CurrDotSet, DotSetsCounter, size, 4, "dot");
}
Ref<TAppImage> MosaicsSettings::Get_XImage(int size) { return TileKindImage(XImg, CurrXSet, XSetsCounter, size, 8, "X"); }
Ref<TAppImage> MosaicsSettings::Get_EmptyImage(int size) {
    return TileKindImage(EmptyImg, CurrEmptySet, EmptySetsCounter, size, 16, "empty");
}

// Gives the width measured in SetupData, so it is 0 until that has run.
float MosaicsSettings::Get_TileSize(int size) {
    size = ResolveTileSize(size);
    if (size < 0 || size >= int(TileSize.size())) return 0.0f;
    return float(TileSize[size_t(size)]);
}

int MosaicsSettings::Get_5Distance() { return Dist5; }

namespace {
// A count beyond this many colours is a broken file, not a table to fill with black.
constexpr int kMaxTableColours = 1024;

// The highest k of the entries "RGB<k>" present (up to the cap); 0 when there are none.
int HighestColourPresent(const Ref<TBlockFile>& block) {
    int highest = 0;
    for (auto& e : block->SubFiles) {
        if (!e || e->name.size() < 4 || ToUpper(e->name.substr(0, 3)) != "RGB") continue;
        int k = 0;
        size_t i = 3;
        // Reading stops as soon as k passes the cap, so a long row of digits cannot overflow it.
        // "RGB12" gives 12; "RGB12a" stops before the end of the name and is skipped, as is
        // "RGB99999".
        for (; i < e->name.size() && e->name[i] >= '0' && e->name[i] <= '9' && k <= kMaxTableColours; ++i)
            k = k * 10 + (e->name[i] - '0');
        if (i == e->name.size() && k <= kMaxTableColours) highest = std::max(highest, k);
    }
    return highest;
}
}  // namespace

// "i" counts the colours; it is not one of them. A colour the file leaves out is black, so the
// level naming it still loads, and is reported so that the file gets mended.
TRGBArray LoadMosaicsRGBSArray(const std::string& path) {
    // Keys in the file count from 1 and the table from 0, so RGB1 becomes entry 0 and carries
    // index 0. A missing block or a count of 0 or less gives an empty table, for which Get_RGB
    // answers null.
    auto root = LoadBlockFile(path);
    auto block = GetBlockFile(root, "RGBS");
    TRGBArray out;
    if (!block) return out;
    int n = GetBFInt(block, "i");
    if (n <= 0) return out;
    if (n > kMaxTableColours) {
        Error(path + ": \"i = " + std::to_string(n) + "\" is more than " + std::to_string(kMaxTableColours) +
              " colours; only the colours listed are read");
        // The oversized count is replaced by the highest key present. With "i" at 5000 and RGB7
        // the last one listed, seven entries are made, and gaps below 7 are still filled with
        // black so that later indexes do not shift.
        n = HighestColourPresent(block);
    }
    out.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) {
        std::string key = "RGB" + std::to_string(k);
        if (!block->isBlock(key)) Warning(path + ": colour " + key + " is missing; it is black");
        out.push_back(CreateRGB(GetBFInt(block, key, 0), GetBFInt(block, key, 1), GetBFInt(block, key, 2), 1.0f,
                                1.0f, k - 1));
    }
    return out;
}

// The images and the colour table are not registered; the sets, counters, widths and tuning values
// are.
void RegisterMosaicsSettingsClass() {
    ClassInfo& c = RegisterClassOf<MosaicsSettings>("MosaicsSettings", "");
    EG_FIELD(c, MosaicsSettings, Path);
    EG_FIELD(c, MosaicsSettings, TileSize);
    EG_FIELD(c, MosaicsSettings, CurrNumberSet);
    EG_FIELD(c, MosaicsSettings, CurrTileSet);
    EG_FIELD(c, MosaicsSettings, CurrDotSet);
    EG_FIELD(c, MosaicsSettings, CurrXSet);
    EG_FIELD(c, MosaicsSettings, CurrEmptySet);
    EG_FIELD(c, MosaicsSettings, Dist5);
    EG_FIELD(c, MosaicsSettings, LineMoveTimeInterval);
    EG_FIELD(c, MosaicsSettings, NumberAlphaWhenDone);
    EG_FIELD(c, MosaicsSettings, NumberAlphaWhenAllDone);
    EG_FIELD(c, MosaicsSettings, NumberDistanceMultiplier);
    EG_FIELD(c, MosaicsSettings, TileSetsCounter);
    EG_FIELD(c, MosaicsSettings, DotSetsCounter);
    EG_FIELD(c, MosaicsSettings, XSetsCounter);
    EG_FIELD(c, MosaicsSettings, NumberSetsCounter);
    EG_FIELD(c, MosaicsSettings, EmptySetsCounter);
    EG_FIELD(c, MosaicsSettings, isZeroModeSensitive);
    EG_FIELD(c, MosaicsSettings, isLoaded);
}

}  // namespace eg
