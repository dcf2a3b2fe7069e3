// The level file (".ml"): block "Data" with the colours, sizes, grid, position and progress, and
// the tile block "Rows": in the design form one "Row" + r string of colour numbers per row, in the
// saved form ("WasSaved" = 1) one block "Color" + i per layer of "Row" + r strings of tile texts.
#include "engine/base/errors.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/textsplit.h"
#include "game/puzzle/mosaics_access.h"
#include "game/puzzle/mosaics_level.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_settings.h"
#include "game/puzzle/mosaics_tile.h"

namespace eg {

namespace {
// A whole decimal number with an optional sign and nothing else, within a small range; the
// engine's lenient reader would take "7x" or "" as a value and let a damaged file play wrongly.
bool StrictInt(const std::string& text, int& out) {
    // The digits are read by hand, and out is written after the whole text has passed, so a
    // refused text leaves the caller's value as it was. "-12" skips the sign, builds 1 and then
    // 12, and gives -12.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // A lone sign or an empty text has no digits left here and is refused. The limit of six digits
    // keeps v at 999999 or below, so the multiplication cannot overflow an int.
    if (i == text.size() || text.size() - i > 6) return false;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = negative ? -v : v;
    return true;
}

// Splits at single spaces, the separator that SaveColors and SaveTiles write.
std::vector<std::string> Pieces(const std::string& text) { return ExplodeText(text, " "); }
}  // namespace

// Returns -1 so that a reader can record the reason and give up in one statement. Whatever was
// already filled in stays as it is.
int TMosaicsLevel::Refuse(const std::string& why) {
    LoadFault = why;
    return -1;
}

// Writes the file's own colour numbers, not table positions, in layer order: layers 1, 2 and 4
// become "1 2 4 ". Reading this back relies on the split giving no empty piece for the last space,
// because StrictInt refuses an empty text.
int TMosaicsLevel::SaveColors(const Ref<TBlockFile>& block) {
    std::string text;
    for (int v : ColorsIndex) text += std::to_string(v) + " ";
    return AddStringToBlock(block, "Colors", text);
}

// Entries with two values pass 1 as the last argument for the second one. LoadData and Load read
// them by the same positions, so the order within "Dims", "Mistakes", "Position" and "Time" must
// match on both sides.
int TMosaicsLevel::SaveData(const Ref<TBlockFile>& block) {
    SaveColors(block);
    AddIntToBlock(block, "Size", CurrTileSize);
    AddIntToBlock(block, "NumberSize", CurrNumberSize);
    AddIntToBlock(block, "Dims", Rows);
    AddIntToBlock(block, "Dims", Cols, 1);
    AddIntToBlock(block, "Score", Score);
    AddIntToBlock(block, "Mistakes", Mistakes);
    AddIntToBlock(block, "Mistakes", MaxMistakes, 1);
    // The cast drops the fraction: a board at 12.7 is stored, and later placed, at 12.
    AddIntToBlock(block, "Position", int(CurrX));
    AddIntToBlock(block, "Position", int(CurrY), 1);
    AddIntToBlock(block, "Hints", Hints);
    AddIntToBlock(block, "SecondsForStars", SecondsForStars);
    AddIntToBlock(block, "Time", Minutes);
    AddIntToBlock(block, "Time", Seconds, 1);
    AddIntToBlock(block, "StarsLost", StarsLost);
    return 0;
}

int TMosaicsLevel::SaveTiles(const Ref<TBlockFile>& block) {
    // LoadTiles picks its reader by this entry. Without it the layer blocks would be read as a
    // design and refused for having no "Row0".
    AddIntToBlock(block, "WasSaved", 1);
    for (int L = 0; L < Layers(); ++L) {
        auto layer = CreateBlockFile("Color" + std::to_string(L), block);
        for (int r = 0; r < Rows; ++r) {
            std::string text;
            for (int c = 0; c < Cols; ++c) {
                // The space goes between tiles, so a row splits into exactly Cols pieces. For the
                // same reason a tile's own text must not contain a space.
                if (c) text += " ";
                text += TileAt(L, r, c)->Save();
            }
            AddStringToBlock(layer, "Row" + std::to_string(r), text);
        }
    }
    return 0;
}

int TMosaicsLevel::Save(const Ref<TBlockFile>& root) {
    SaveData(CreateBlockFile("Data", root));
    SaveTiles(CreateBlockFile("rows", root));
    return 0;
}

// The order of the numbers decides the layers: with "1 2 4", layer 2 has the number 4. Numbers in
// the file start at 1 and table positions at 0, so 4 fetches table entry 3.
int TMosaicsLevel::LoadColors(const std::string& text) {
    auto pieces = Pieces(text);
    if (pieces.empty()) return Refuse("no colours");
    if (int(pieces.size()) > MaxMosaicsColors)
        return Refuse("more than " + std::to_string(MaxMosaicsColors) + " colours");
    // The loop below writes by index, so the arrays must have their size first.
    InitColors(int(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        int v = 0;
        if (!StrictInt(pieces[i], v)) return Refuse("colour \"" + pieces[i] + "\" is not a number");
        Colors[i] = GetMosaicsRGB(v - 1);
        ColorsIndex[i] = v;
        if (!Colors[i]) return Refuse("colour " + std::to_string(v) + " is not in the colour table");
        // A repeated number would leave a design cell of that colour with two possible layers.
        for (size_t j = 0; j < i; ++j)
            if (ColorsIndex[j] == v) return Refuse("colour " + std::to_string(v) + " is listed twice");
    }
    return 0;
}

// Colours come first and the ranges are checked before SetSettings, so an unknown size or a grid
// outside the limits is refused before anything is built from it. The progress values are taken as
// they stand, without a range check.
int TMosaicsLevel::LoadData(const Ref<TBlockFile>& block) {
    if (LoadColors(GetBFString(block, "Colors")) != 0) return -1;
    int size = GetBFInt(block, "Size"), numberSize = GetBFInt(block, "NumberSize");
    int rows = GetBFInt(block, "Dims", 0), cols = GetBFInt(block, "Dims", 1);
    if (size < 0 || size >= MaxMosaicsTileSizes) return Refuse("tile size " + std::to_string(size) + " is unknown");
    if (numberSize < 0 || numberSize >= MaxMosaicsNumberSizes)
        return Refuse("number size " + std::to_string(numberSize) + " is unknown");
    if (rows < 1 || rows > MaxMosaicsDim || cols < 1 || cols > MaxMosaicsDim)
        return Refuse("Dims " + std::to_string(rows) + ", " + std::to_string(cols) + " outside 1 to " +
                      std::to_string(MaxMosaicsDim));
    SetSettings(size, numberSize, rows, cols);
    Mistakes = GetBFInt(block, "Mistakes", 0);
    MaxMistakes = GetBFInt(block, "Mistakes", 1);
    SecondsForStars = GetBFInt(block, "SecondsForStars");
    Minutes = GetBFInt(block, "Time", 0);
    Seconds = GetBFInt(block, "Time", 1);
    StarsLost = GetBFInt(block, "StarsLost");
    Score = GetBFInt(block, "Score");
    // A file without the entry gives 3 hints, while a stored 0 stays 0, so spent hints do not come
    // back.
    Hints = isBFEntry(block, "Hints") ? GetBFInt(block, "Hints") : 3;
    return 0;
}

// Needs the colours and the grid from LoadData. Each tile text is checked in full before the tile
// parses it, so a damaged text ends the load instead of reaching the tile.
int TMosaicsLevel::LoadSavedTiles(const Ref<TBlockFile>& block) {
    for (int L = 0; L < Layers(); ++L) {
        std::string name = "Color" + std::to_string(L);
        auto layer = GetBlockFileNO_NEW(block, name);
        if (!layer) return Refuse("no block " + name);
        // LoadColors has refused any colour without a table entry, so this pointer is set.
        int own = Colors[size_t(L)]->Index;
        for (int r = 0; r < Rows; ++r) {
            std::string key = "Row" + std::to_string(r);
            if (!isBFEntry(layer, key)) return Refuse(name + " has no " + key);
            auto pieces = Pieces(GetBFString(layer, key));
            if (int(pieces.size()) != Cols)
                return Refuse(name + " " + key + " holds " + std::to_string(pieces.size()) + " tiles, not " +
                              std::to_string(Cols));
            for (int c = 0; c < Cols; ++c) {
                auto parts = ExplodeText(pieces[size_t(c)], "|");
                if (parts.empty() || parts.size() > 4) return Refuse(name + " " + key + ": bad tile text");
                // Parts missing from the text keep these defaults in the checks: "-1|1" is checked
                // as no colour and flags 1, 0, 0.
                int values[4] = {-1, 0, 0, 0};
                for (size_t p = 0; p < parts.size(); ++p)
                    if (!StrictInt(parts[p], values[p])) return Refuse(name + " " + key + ": bad tile text");
                // A tile holds its own layer's colour or none; the flags are 0 or 1.
                if (values[0] != -1 && values[0] != own) return Refuse(name + " " + key + ": colour of another layer");
                for (int p = 1; p < 4; ++p)
                    if (values[p] != 0 && values[p] != 1) return Refuse(name + " " + key + ": bad tile flag");
                TileAt(L, r, c)->Load(pieces[size_t(c)]);
            }
        }
    }
    // A cell has the colour of at most one layer.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            // This can be counted only once all layers are read, since each layer on its own may
            // look correct.
            int coloured = 0;
            for (int L = 0; L < Layers(); ++L) coloured += TileAt(L, r, c)->isColor();
            if (coloured > 1) return Refuse("cell " + std::to_string(r) + ", " + std::to_string(c) + " has two colours");
        }
    return 0;
}

// In the design form one grid serves all layers, and each cell's number sends it to its layer.
int TMosaicsLevel::LoadTiles(const Ref<TBlockFile>& block) {
    if (GetBFInt(block, "WasSaved") != 0) return LoadSavedTiles(block);
    for (int r = 0; r < Rows; ++r) {
        std::string key = "Row" + std::to_string(r);
        if (!isBFEntry(block, key)) return Refuse("no " + key);
        auto pieces = Pieces(GetBFString(block, key));
        if (int(pieces.size()) != Cols)
            return Refuse(key + " holds " + std::to_string(pieces.size()) + " cells, not " + std::to_string(Cols));
        for (int c = 0; c < Cols; ++c) {
            int v = 0;
            if (!StrictInt(pieces[size_t(c)], v)) return Refuse(key + ": cell \"" + pieces[size_t(c)] + "\"");
            // 0 marks an empty cell; no layer's tile is touched for it.
            if (v == 0) continue;
            // Checked before the layer lookup, so that TileAt is asked for a layer that exists and
            // its result can be used directly.
            bool known = false;
            for (int u : ColorsIndex) known = known || u == v;
            if (!known) return Refuse(key + ": colour " + std::to_string(v) + " is not one of the level's");
            // The tile keeps the position counted from 0, as in LoadColors: cell number 4 gives
            // ColorIndex 3.
            TileAt(GetColorArrayIndex(v), r, c)->ColorIndex = v - 1;
        }
    }
    return 0;
}

// The order matters: the tiles need the colours and grid from "Data", and the clue lines are built
// after the tiles are in place. The position is set last, when grid and lines exist.
int TMosaicsLevel::Load(const Ref<TBlockFile>& root) {
    LoadFault.clear();
    auto data = GetBlockFile(root, "Data");
    if (LoadData(data) != 0) return -1;
    if (LoadTiles(GetBlockFile(root, "Rows")) != 0) return -1;
    BuildNumbers();
    SetPosition(float(GetBFInt(data, "Position", 0)), float(GetBFInt(data, "Position", 1)));
    return 0;
}

// On refusal the half-built level is freed and the previous one made current again, so a failed
// load leaves the caller's current level in place. On success the previous level is replaced as
// current but not freed here.
Ref<TMosaicsLevel> LoadMosaicsLevel(const std::string& path) {
    auto root = LoadBlockFile(path);
    auto level = New<TMosaicsLevel>();
    auto previous = GetCurrMosaicsLevel();
    SetCurrMosaicsLevel(level);
    if (level->Load(root) != 0) {
        Error("Level file " + path + " refused: " + level->LoadFault);
        level->Free();
        SetCurrMosaicsLevel(previous);
        return nullptr;
    }
    return level;
}

// The refused first try has already restored the current level, so the second starts from the same
// state. None comes back when both files are refused.
Ref<TMosaicsLevel> LoadKeptMosaicsLevel(const std::string& savedPath, const std::string& designPath) {
    if (auto level = LoadMosaicsLevel(savedPath)) return level;
    return LoadMosaicsLevel(designPath);
}

// Save itself answers 0 in every case, so the result the caller sees is that of writing the file.
int SaveMosaicsLevel(const Ref<TMosaicsLevel>& level, const std::string& path) {
    if (!level) return -1;
    auto root = CreateBlockFile(path);
    level->Save(root);
    return SaveBlockFile(root, 0);
}

}  // namespace eg
