/*
 * Parses the picture table and draws a picture tile by tile. Init sizes a picture's grids and
 * SetTile fills them; after that TileSHow decides for each cell whether DrawTile uses the colour
 * or the grey table in mapState. While a picture is marked new, OnUpdate waits for all its cells
 * to turn to colour and then drops the mark.
 */
#include "game/diary_map/diary_pics.h"
#include "game/diary_map/map_state.h"

#include "engine/assets/image_functions.h"
#include "engine/base/errors.h"
#include "engine/scene/animator.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "platform/os/system.h"

namespace eg {

// All or nothing: the first broken rule reports an error and returns no records, so callers never
// see a half-filled table.
std::optional<std::vector<PictureRecord>> ParsePictureTable(const std::string& bytes, int colours, int count) {
    size_t pos = 0;
    auto next = [&](int32_t& v) {
        if (bytes.size() - pos < 4) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + pos);
        // Reads four bytes, lowest first: 10, 0, 0, 0 gives 10. Going through unsigned values
        // keeps high bytes from spreading their sign.
        v = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        pos += 4;
        return true;
    };
    auto refuse = [&](int k, const std::string& why) {
        Error("Diary/LevelPics.dat: picture " + std::to_string(k + 1) + ": " + why);
        return std::nullopt;
    };
    std::vector<PictureRecord> records;
    records.resize(size_t(count));
    for (int k = 0; k < count; ++k) {
        PictureRecord& rec = records[size_t(k)];
        int32_t rows = 0, cols = 0;
        if (!next(rows) || !next(cols)) return refuse(k, "the table ends before its size");
        // Checked before the resize, so a bad size cannot ask for a huge or negative amount; the
        // most is 25 * 25 = 625 tiles.
        if (rows < 1 || cols < 1 || rows > kMaxPictureSide || cols > kMaxPictureSide)
            return refuse(k, "size " + std::to_string(rows) + " x " + std::to_string(cols) + " out of 1 to " +
                                 std::to_string(kMaxPictureSide));
        rec.Rows = rows;
        rec.Cols = cols;
        rec.Tiles.resize(size_t(rows * cols));
        for (int& v : rec.Tiles) {
            int32_t value = 0;
            if (!next(value)) return refuse(k, "the table ends inside the picture");
            // A value equal to colours is valid, because n stands for colour n - 1 and 0 for an
            // empty cell.
            if (value < 0 || value > colours) return refuse(k, "tile value " + std::to_string(value) + " has no colour");
            v = value;
        }
    }
    if (pos != bytes.size()) return refuse(count - 1, "bytes follow the last picture");
    return records;
}

int GreyLevel(int r, int g, int b) {
    // The single-precision 0.7 lies a little below 0.7; the sum and the quotient are kept wide, so
    // a sum that is a multiple of 30 lands one below the exact value.
    const double k = double(0.7f);
    // For 10, 10, 10 the result is just under 7 and is cut to 6.
    return int((r * k + g * k + b * k) / 3.0);
}

const ClassInfo* TDiaryMiniPic::GetClass() const { return FindClass("TDiaryMiniPic"); }

int TDiaryMiniPic::OnRegisterFields() {
    RegisterField("HandleX");
    RegisterField("HandleY");
    RegisterField("RealLevelNumber");
    RegisterField("AnimTimePlay");
    return 0;
}

// Starts every cell empty and grey. It must run before SetTile, GetTileX or GetTileY, which index
// the grids without checking.
int TDiaryMiniPic::Init(int rows, int cols) {
    Rows = rows;
    Cols = cols;
    Tile.assign(size_t(rows), std::vector<int>(size_t(cols), 0));
    TileSHow = Tile;
    TileDrawedPosition.assign(2, Tile);
    return 0;
}

int TDiaryMiniPic::isColorOk() { return isNew == 0 ? 1 : 0; }

// The picture's own AnimTimePlay, when not zero, takes precedence over the time passed in.
int TDiaryMiniPic::AnimatePic(int ms) {
    if (!Animator) return 0;
    Animator->PlayAnimInd(0, AnimTimePlay != 0 ? AnimTimePlay : ms, 1);
    return 0;
}

// Valid once the picture has been drawn; empty cells are skipped there and keep 0.
int TDiaryMiniPic::GetTileX(int row, int col) { return TileDrawedPosition[0][size_t(row)][size_t(col)]; }
int TDiaryMiniPic::GetTileY(int row, int col) { return TileDrawedPosition[1][size_t(row)][size_t(col)]; }

int TDiaryMiniPic::SetTile(int row, int col, int value) {
    Tile[size_t(row)][size_t(col)] = value;
    return 0;
}

int TDiaryMiniPic::DrawTile(int colour, int inColour, float x, float y) {
    const TRGBArray& table = inColour ? mapState.TDiaryMiniPic.RGBS : mapState.TDiaryMiniPic.Greys;
    // A colour outside the table leaves the current drawing colour in place, and the tile is still
    // drawn.
    if (colour >= 0 && size_t(colour) < table.size()) SetColorRGB(table[size_t(colour)]);
    DrawAppImage(mapState.TDiaryMiniPic.pix, x, y);
    return 0;
}

int TDiaryMiniPic::DrawPicImage() {
    const double c = Cos(Rotation), s = Sin(Rotation);
    const float hx = HandleX * ScaleX, hy = HandleY * ScaleY;
    for (int r = 0; r < Rows; ++r)
        for (int col = 0; col < Cols; ++col) {
            const int v = Tile[size_t(r)][size_t(col)];
            if (v == 0) continue;
            // Offsets are measured from the handle, so the picture turns around it. With scale 4,
            // HandleX 5 and column 7, u is 28 - 20 = 8, and without rotation the tile is drawn at
            // x + 8.
            const double u = col * ScaleX - hx, w = r * ScaleY - hy;
            const float px = float(x + u * c - w * s), py = float(y + u * s + w * c);
            TileDrawedPosition[0][size_t(r)][size_t(col)] = int(px);
            TileDrawedPosition[1][size_t(r)][size_t(col)] = int(py);
            DrawTile(v - 1, TileSHow[size_t(r)][size_t(col)], px, py);
        }
    return 0;
}

int TDiaryMiniPic::OnDraw() {
    UpdateImage();
    DrawPicImage();
    return 0;
}

int TDiaryMiniPic::OnUpdate() {
    if (isNew != 1) return 0;
    // Empty cells count too, so a reveal must set TileSHow for them as well or the picture stays
    // new.
    for (auto& row : TileSHow)
        for (int v : row)
            if (v == 0) return 0;
    isNew = 0;
    return 0;
}

int TDiaryMiniPic::OnLeave() {
    isNew = 0;
    return 0;
}

// A 0 in TileSHow makes DrawTile take its colour from Greys; the tile values themselves stay as
// they are.
int TDiaryMiniPic::ChangeToSepia() {
    for (auto& row : TileSHow) std::fill(row.begin(), row.end(), 0);
    return 0;
}

int TDiaryMiniPic::ChangeToColor() {
    for (auto& row : TileSHow) std::fill(row.begin(), row.end(), 1);
    return 0;
}

// Does not turn the tiles grey: if all are already in colour, the next update clears the mark
// again.
int TDiaryMiniPic::SetAsNew() {
    isNew = 1;
    return 0;
}

// The tile grids are not registered as fields; Init and SetTile build them.
void RegisterDiaryPicsClasses() {
    ClassInfo& c = RegisterClassOf<TDiaryMiniPic>("TDiaryMiniPic", "TGameObject");
    EG_FIELD(c, TDiaryMiniPic, Rows);
    EG_FIELD(c, TDiaryMiniPic, Cols);
    EG_FIELD(c, TDiaryMiniPic, HandleX);
    EG_FIELD(c, TDiaryMiniPic, HandleY);
    EG_FIELD(c, TDiaryMiniPic, RealLevelNumber);
    EG_FIELD(c, TDiaryMiniPic, AnimTimePlay);
    EG_FIELD(c, TDiaryMiniPic, isNew);
}

}  // namespace eg
