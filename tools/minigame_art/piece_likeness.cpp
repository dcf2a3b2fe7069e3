/*
 * Reduces each piece of a picture to a small grid of colour and detail, then scores every pair of
 * pieces by how far their grids differ. CheckPicture drives it: the decoded size goes to
 * SwapPieces, the rectangles to FindAlikePieces, and each pair found becomes a line of the report.
 * An empty report means success, so a decoding failure has to come back as text too.
 */
#include "tools/minigame_art/piece_likeness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "game/minigames/picture_swap_board.h"
#include "game/minigames/picture_swap_screen.h"

namespace eg::minigame_art {

std::vector<PieceRect> SwapPieces(int width, int height) {
    // The board's own cut, so that a change of its grid is checked with the pictures.
    auto set = New<TPuzzleSet>();
    set->Cut(width, height, TMiniPuzzles::kRows, TMiniPuzzles::kCols);
    std::vector<PieceRect> pieces;
    for (const auto& p : set->Puzzles)
        pieces.push_back({p->SourceX, p->SourceY, p->Width, p->Height, p->RealR, p->RealC});
    return pieces;
}

PieceLook LookOf(const Pixmap& picture, const PieceRect& piece) {
    PieceLook look;
    for (int cy = 0; cy < kLookCells; ++cy)
        for (int cx = 0; cx < kLookCells; ++cx) {
            // Each edge is computed from the piece's full size, so neighbouring cells share it and
            // no pixel is lost or counted twice: a width of 100 gives cells 0 to 12, 12 to 25, 25
            // to 37.
            const int x0 = piece.x + cx * piece.width / kLookCells, x1 = piece.x + (cx + 1) * piece.width / kLookCells;
            const int y0 = piece.y + cy * piece.height / kLookCells, y1 = piece.y + (cy + 1) * piece.height / kLookCells;
            double r = 0, g = 0, b = 0, sumL = 0, sumL2 = 0;
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint32_t p = picture.ReadPixel(x, y);
                    const levels::Rgb c{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    const double L = levels::ToLab(c).L;
                    sumL += L;
                    sumL2 += L * L;
                    ++n;
                }
            const int k = cy * kLookCells + cx;
            // A piece under 8 pixels wide or high has empty cells (width 5: the first runs from 0
            // to 0), which would divide by zero below.
            if (n == 0) {
                look.colour[k] = {};
                look.detail[k] = 0;
                continue;
            }
            look.colour[k] = levels::ToLab({int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n))});
            const double meanL = sumL / n;
            // Mean of the squares less the square of the mean: half the pixels at L 40 and half at
            // 60 give 2600 - 2500, so 10. Rounding can push a flat cell just below zero, where the
            // root would be NaN.
            look.detail[k] = std::sqrt(std::max(0.0, sumL2 / n - meanL * meanL));
        }
    return look;
}

double PieceDifference(const PieceLook& x, const PieceLook& y) {
    std::array<double, kLookCells * kLookCells> cells;
    for (size_t k = 0; k < cells.size(); ++k)
        cells[k] = levels::DeltaE2000(x.colour[k], y.colour[k]) + std::abs(x.detail[k] - y.detail[k]);
    // A piece is told from another by what stands out in it, a boat or a cloud, not by its mean:
    // the quarter of the cells where the two differ most.
    const size_t quarter = cells.size() / 4;
    // Only the 16 largest of the 64 values are put in order at the front; the rest stay unsorted
    // and must not be read. Eight cells differing by 20 and none elsewhere score 160 / 16 = 10.
    std::partial_sort(cells.begin(), cells.begin() + quarter, cells.end(), std::greater<>());
    double sum = 0;
    for (size_t k = 0; k < quarter; ++k) sum += cells[k];
    return sum / double(quarter);
}

std::vector<AlikePair> FindAlikePieces(const Pixmap& picture, const std::vector<PieceRect>& pieces) {
    std::vector<PieceLook> looks;
    looks.reserve(pieces.size());
    for (const auto& p : pieces) looks.push_back(LookOf(picture, p));
    std::vector<AlikePair> alike;
    // looks and pieces share their index; starting j after i takes each pair once and never a
    // piece with itself.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const double d = PieceDifference(looks[i], looks[j]);
            // A difference of exactly the limit passes.
            if (d < MinPieceDifference) alike.push_back({pieces[i], pieces[j], d});
        }
    std::sort(alike.begin(), alike.end(), [](const AlikePair& a, const AlikePair& b) { return a.difference < b.difference; });
    return alike;
}

std::string Describe(const AlikePair& pair) {
    char text[128];
    std::snprintf(text, sizeof text, "(row %d, column %d) and (row %d, column %d): difference %.2f", pair.first.row,
                  pair.first.column, pair.second.row, pair.second.column, pair.difference);
    return text;
}

std::string CheckPicture(const std::string& path) {
    std::string error;
    auto picture = DecodePixmapFile(path, error);
    if (!picture) return path + ": " + error + "\n";
    std::string report;
    for (const auto& pair : FindAlikePieces(*picture, SwapPieces(picture->width, picture->height))) {
        char limit[64];
        std::snprintf(limit, sizeof limit, " (at least %.1f wanted)\n", MinPieceDifference);
        report += path + ": pieces too alike, " + Describe(pair) + limit;
    }
    return report;
}

}  // namespace eg::minigame_art
