// A whole puzzle played as a person plays it: the game's own pictures and colour table, a level read
// from a file, scripted mouse drags on a headless display, frame after frame until every colour is
// done; the pixels show the covered, uncovered and marked cells and the crossed-out clues.
// With EG_PUZZLE_SHOTS naming a folder, the frames checked are also saved there as PNG files.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/puzzle/hover_look.h"
#include "game/puzzle/mosaics_board.h"
#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "tests/game/puzzle/puzzle_fixture.h"
#include "tests/support/ring_level.h"
#include "tools/levels/board_layout.h"

namespace puzzletest {
namespace {

struct Rgb {
    int r, g, b;
};

// A gem of glass blue (colour 4) set in ember (colour 1) on a 10 x 10 board.
const std::vector<std::string> kGem = {
    "0 0 0 0 1 1 0 0 0 0", "0 0 0 1 1 1 1 0 0 0", "0 0 1 1 4 4 1 1 0 0", "0 1 1 4 4 4 4 1 1 0",
    "0 1 4 4 4 4 4 4 1 0", "0 1 4 4 4 4 4 4 1 0", "0 1 1 4 4 4 4 1 1 0", "0 0 1 1 4 4 1 1 0 0",
    "0 0 0 1 1 1 1 0 0 0", "0 0 0 0 1 1 0 0 0 0"};

class BoardFrame : public PuzzleTest {
public:
    eg::Ref<eg::TMosaicsLevel> level;
    float scale = 1;  // window pixels per design pixel
    bool everyFrame = true;

    // The play screen's set-up: the one logic with the game's pictures, then the level (the gem
    // unless another design file's text is given).
    void Open(int w, int h, const std::string& levelText = "") {
        ASSERT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
        scale = float(w) / 1920.0f;
        everyFrame = w <= 960;
        eg::ClearInputScript();
        eg::FlushMouse();
        logic = eg::CreateMosaicsLogic();
        logic->Setup("DataFolder/MainGame/", 0);
        logic->SetupData();
        eg::TMosaicsNumberCover_Done::Setup("DataFolder/MainGame/MosaicsData/Cross", 0);
        auto& back = eg::puzzleState.LineBack;
        back[0] = eg::LoadPuzzleImage("DataFolder/MainGame/GameElements/White-Back-Top.png", -1);
        back[1] = eg::LoadPuzzleImage("DataFolder/MainGame/GameElements/White-Back-Left.png", -1);
        eg::SetAppImageHandle(back[0], 0, 128);
        eg::SetAppImageHandle(back[1], 128, 0);
        level = eg::LoadMosaicsLevel(Write(
            "board.ml", !levelText.empty() ? levelText
                                           : "Data{\nColors = \"1 4 \"\nSize = 5\nNumberSize = 5\nDims = 10, 10\n"
                                             "Mistakes = 0, 5\nPosition = 700, 290\n}\nRows{\n" +
                                                 RowsText() + "}\n"));
        ASSERT_TRUE(level);
        logic->SetLevel(level);
    }
    static std::string RowsText() {
        std::string t;
        for (size_t r = 0; r < kGem.size(); ++r) t += "Row" + std::to_string(r) + " = \"" + kGem[r] + "\"\n";
        return t;
    }

    void Draw() {
        eg::SetClsColor(27, 26, 46);
        eg::Cls();
        eg::DrawBoard(*level, *logic);
        eg::FlushDrawing();
    }

    // One frame of the loop: input, the board's update, the picture (on the large display only
    // where it is looked at, which keeps the test quick).
    void Step(bool draw = false) {
        g_clock += 17;
        eg::PollSystem();
        eg::Mouse::Update();
        eg::UpdateBoardFromMouse(*logic);
        if (draw || everyFrame) Draw();
    }
    void At(int frameFromNow, eg::InputEvent::Type type, int a, int b = 0) {
        eg::InputEvent e;
        e.frame = eg::InputFrame() + frameFromNow;
        e.type = type;
        e.a = a;
        e.b = b;
        eg::ScriptInput(e);
    }
    // A drag with the left button from one cell to another, then frames until its effects are over.
    void Drag(int r0, int c0, int r1, int c1) {
        At(1, eg::InputEvent::MouseMoveTo, CX(c0), CY(r0));
        At(1, eg::InputEvent::ButtonPress, eg::MOUSE_LEFT);
        At(2, eg::InputEvent::MouseMoveTo, CX(c1), CY(r1));
        At(3, eg::InputEvent::ButtonRelease, eg::MOUSE_LEFT);
        At(4, eg::InputEvent::MouseMoveTo, 1800, 1000);
        for (int i = 0; i < 4; ++i) Step();
        for (int i = 0; i < 60 && logic->CountSpecialCovers; ++i) Step();
        Step(true);
    }
    int CX(int c) const { return int(level->TileAt(0, 0, c)->x) + level->GetCurrTileSize() / 2; }
    int CY(int r) const { return int(level->TileAt(0, r, 0)->y) + level->GetCurrTileSize() / 2; }

    Rgb Pixel(int x, int y) {
        auto pm = eg::GrabPixmap(int(float(x) * scale), int(float(y) * scale), 1, 1);
        uint32_t p = pm ? pm->ReadPixel(0, 0) : 0;
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // The centre of cell (r, c), or a point a quarter tile in from its top-left corner.
    Rgb Cell(int r, int c) { return Pixel(CX(c), CY(r)); }
    Rgb CellBody(int r, int c) {
        int q = level->GetCurrTileSize() / 4;
        return Pixel(int(level->TileAt(0, r, c)->x) + q, int(level->TileAt(0, r, c)->y) + q);
    }
    // The mean colour of cell (r, c) inside its rim.
    Rgb CellMean(int r, int c) {
        const auto& t = *level->TileAt(0, r, c);
        const int w = level->GetCurrTileSize(), in = w / 5;
        const int side = int(float(w - 2 * in) * scale);
        auto pm = eg::GrabPixmap(int((t.x + float(in)) * scale), int((t.y + float(in)) * scale), side, side);
        long sum[3] = {0, 0, 0};
        for (int y = 0; pm && y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const uint32_t p = pm->ReadPixel(x, y);
                sum[0] += (p >> 16) & 255;
                sum[1] += (p >> 8) & 255;
                sum[2] += p & 255;
            }
        const long n = std::max(1, side * side);
        return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
    }
    void ContentShot(const std::string& name) {
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (!folder || !*folder) return;
        auto pm = eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight());
        if (pm) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + ".png");
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("EG_PUZZLE_SHOTS");
        if (!folder || !*folder) return;
        auto pm = eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight());
        if (pm) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + "-" + std::to_string(eg::GraphicsWidth()) +
                                           ".png");
    }
    // Every picture of the set the game draws, at the sizes the layout counts on.
    void CheckPictures() {
        EXPECT_TRUE(quiet.Lines().empty()) << quiet.Lines().front();
        for (int* counter : {&logic->TileSetsCounter, &logic->DotSetsCounter, &logic->XSetsCounter,
                             &logic->EmptySetsCounter, &logic->NumberSetsCounter})
            EXPECT_EQ(*counter, 1);
        // The sizes the level generator lays boards out by and the art generator draws to.
        const auto& widths = eg::levels::TileWidths;
        const auto& cells = eg::levels::NumberCells;
        static_assert(widths.size() == eg::MaxMosaicsTileSizes && cells.size() == eg::MaxMosaicsNumberSizes);
        EXPECT_EQ(logic->TileSize, std::vector<int>(widths.begin(), widths.end()));
        for (int k = 0; k < eg::MaxMosaicsTileSizes; ++k)
            for (auto image : {logic->Get_DotImage(k), logic->Get_XImage(k), logic->Get_EmptyImage(k)})
                EXPECT_EQ(eg::AppImageWidth(image), logic->TileSize[size_t(k)]) << k;
        for (int z = 0; z < eg::MaxMosaicsNumberSizes; ++z) {
            for (int dark = 0; dark < 2; ++dark)
                for (int v = 0; v <= eg::MaxMosaicsNumber; ++v) {
                    auto image = logic->Get_NumberImage(dark, v, z);
                    EXPECT_EQ(eg::AppImageWidth(image), cells[size_t(z)]) << dark << " " << v << " " << z;
                    EXPECT_EQ(eg::AppImageHeight(image), cells[size_t(z)]) << dark << " " << v << " " << z;
                }
            for (auto& cross : eg::puzzleState.CrossImg[size_t(z)])
                EXPECT_EQ(eg::AppImageWidth(cross), cells[size_t(z)]) << z;
        }
    }

    // Every run of the layer's colour in every row, dragged from its first cell to its last.
    void PlayLayer(int L) {
        logic->SetCurrColorByIndex(L);
        int colour = level->Colors[size_t(L)]->Index;
        for (int r = 0; r < level->Rows; ++r)
            for (int c = 0; c < level->Cols;) {
                if (level->TileAt(L, r, c)->ColorIndex != colour) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end + 1 < level->Cols && level->TileAt(L, r, end + 1)->ColorIndex == colour) ++end;
                Drag(r, c, r, end);
                c = end + 1;
            }
    }
};

int Distance(Rgb a, Rgb b) {
    return int(std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b))));
}
int Luma(Rgb p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }
bool Near(Rgb p, eg::BoardColour c, int tolerance) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}
std::string Str(Rgb p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

bool Ember(Rgb p) { return p.r > 150 && p.r > p.b + 80 && p.r >= p.g; }
bool Blue(Rgb p) { return p.b > 120 && p.b > p.r + 50; }
bool Covered(Rgb p) { return p.b > 80 && p.b < 140 && p.b > p.r + 20 && p.b > p.g + 20; }
bool Red(Rgb p) { return p.r > 170 && p.g < 90 && p.b < 90; }

TEST_F(BoardFrame, PlayedToTheEndByMouseDrags) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{960, 540}}) {
        SCOPED_TRACE(w);
        Open(w, h);
        if (HasFatalFailure()) return;
        if (w == 1920) CheckPictures();
        Step(true);
        Shot("puzzle-start");
        EXPECT_TRUE(Covered(CellBody(0, 4))) << "a covered cell shows indigo glass";
        EXPECT_TRUE(Covered(CellBody(0, 1)));
        EXPECT_FALSE(Covered(CellBody(0, 0))) << "column 0 has no ember: cleared from the start";

        // The hand on an empty cell: a mistake, marked with an X over the dot.
        Drag(0, 1, 0, 1);
        EXPECT_EQ(level->Mistakes, 1);
        EXPECT_EQ(level->TileAt(0, 0, 1)->isX, 1);
        EXPECT_TRUE(Ember(Cell(0, 1))) << "the X's warm core";

        // The top run of ember: its cells uncovered, and row 0's clue done and crossed out.
        Drag(0, 4, 0, 5);
        EXPECT_TRUE(Ember(CellBody(0, 4)));
        EXPECT_TRUE(Ember(CellBody(0, 5)));
        EXPECT_EQ(level->LeftLine(0, 0)->isDone(), 1);
        auto clue = level->LeftLine(0, 0)->Numbers[0];
        EXPECT_TRUE(Red(Pixel(clue->x, clue->y))) << "the cross over the finished clue";
        auto open = level->LeftLine(0, 4)->Numbers[0];
        EXPECT_TRUE(Ember(Pixel(open->x, open->y))) << "an open clue is not crossed";
        Shot("puzzle-first-run");

        // The pointer over a cell lights it, the rest of its row and column, and the strips behind
        // the clues of both.
        Rgb plain = CellBody(6, 6);
        At(1, eg::InputEvent::MouseMoveTo, CX(5), CY(5));
        Step(true);
        Step(true);
        Shot("puzzle-hover");
        EXPECT_EQ(logic->Over, level->TileAt(0, 5, 5));
        EXPECT_GT(CellBody(5, 5).g, plain.g + 15) << "the hovered cell";
        EXPECT_GT(CellBody(5, 8).g, plain.g + 15) << "its row";
        EXPECT_NEAR(CellBody(6, 6).g, plain.g, 3) << "a cell elsewhere";
        // The light is the wash the level maker holds every level colour apart from, laid over the
        // covered cell at the pulse's present strength.
        const float pulse = std::sin(90.0f * eg::puzzleState.TileCoverA * 3.14159265f / 180.0f);
        const float a = eg::TileHover.alphaLow + (eg::TileHover.alphaHigh - eg::TileHover.alphaLow) * pulse;
        const Rgb face = CellMean(6, 6), lit = CellMean(5, 5);
        EXPECT_NEAR(lit.r, face.r + (eg::TileHover.r - face.r) * a, 3) << Str(lit) << " over " << Str(face);
        EXPECT_NEAR(lit.g, face.g + (eg::TileHover.g - face.g) * a, 3) << Str(lit) << " over " << Str(face);
        EXPECT_NEAR(lit.b, face.b + (eg::TileHover.b - face.b) * a, 3) << Str(lit) << " over " << Str(face);
        EXPECT_TRUE(Ember(Pixel(open->x, open->y))) << "an open clue in full colour, as before the hover";
        int between = int(level->TileAt(0, 0, 5)->y) - level->GetCurrTileSize() - 8;
        EXPECT_GT(Pixel(int(level->TileAt(0, 0, 5)->x) + 3, between).r, 27 + 25) << "the column's strip";
        EXPECT_LT(Pixel(int(level->TileAt(0, 0, 6)->x) + 3, between).r, 27 + 5) << "the next column's clues";
        At(1, eg::InputEvent::MouseMoveTo, 1800, 1000);
        Step(true);

        PlayLayer(0);
        EXPECT_EQ(level->isColorDone(0), 1);
        EXPECT_EQ(level->isColorDone(1), 0);
        logic->SetCurrColorByIndex(1);
        Step(true);
        EXPECT_TRUE(Covered(CellBody(4, 4))) << "the gem still covered in its own layer";
        Shot("puzzle-second-colour");
        PlayLayer(1);

        for (int L = 0; L < level->Layers(); ++L) EXPECT_EQ(level->isColorDone(L), 1) << L;
        EXPECT_EQ(logic->isCoverAnimating, 0);
        EXPECT_EQ(level->Mistakes, 1);
        EXPECT_LE(level->Mistakes, level->MaxMistakes) << "won, not lost";
        EXPECT_EQ(level->Score, 56);  // one coin a coloured cell
        EXPECT_TRUE(Blue(CellBody(4, 4)));
        EXPECT_TRUE(Ember(CellBody(3, 1)));
        EXPECT_TRUE(Ember(CellBody(4, 1))) << "the other colour's cells show their own tiles";
        Rgb dot = Cell(9, 9), slot = CellBody(9, 9);
        EXPECT_TRUE(dot.r > 110 && dot.g > 100) << "a cell of no colour shows its dot";
        EXPECT_TRUE(slot.r < 60 && slot.g < 60 && slot.b < 80) << "in a dark slot";
        Shot("puzzle-won");
    }
}

// The board stands on its own backing, and a line every five rows and columns reads at a glance
// against the cells on both sides of it, on a small and a large board, covered and uncovered.
TEST_F(BoardFrame, BacksItselfAndDividesEveryFiveCells) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {{"board-10x10", ""}, {"board-25x25", egtest::RingLevel25()}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        Open(1920, 1080, k.text);
        if (HasFatalFailure()) return;
        // Part of the board uncovered, so the lines run past coloured, dotted and covered cells.
        for (int L = 0; L < level->Layers(); ++L)
            for (int r = 0; r < level->Rows; ++r)
                for (int c = 0; c < level->Cols; ++c)
                    if ((r * 3 + c) % 4 == 0) level->TileAt(L, r, c)->ClearProperly();
        At(1, eg::InputEvent::MouseMoveTo, 1900, 1070);
        Step(true);
        ContentShot(k.name);

        int w = level->GetCurrTileSize(), d = logic->Get_5Distance(), m = eg::BoardBackingMargin;
        int x0 = level->GetFirstTileX(), y0 = level->GetFirstTileY();
        int x1 = int(level->CurrX + level->Width), y1 = int(level->CurrY + level->Height);
        EXPECT_TRUE(Near(Pixel(x0 - m / 2, y0 - m / 2), eg::BoardBacking, 1)) << Str(Pixel(x0 - m / 2, y0 - m / 2));
        EXPECT_TRUE(Near(Pixel(x1 + m / 2, y1 + m / 2), eg::BoardBacking, 1)) << Str(Pixel(x1 + m / 2, y1 + m / 2));
        EXPECT_TRUE(Near(Pixel(x0 - m - 3, y0 - m - 3), {27, 26, 46}, 1)) << "the screen past the backing";

        Rgb backing{eg::BoardBacking.r, eg::BoardBacking.g, eg::BoardBacking.b};
        EXPECT_GE(Luma({eg::BoardDivider.r, eg::BoardDivider.g, eg::BoardDivider.b}), Luma(backing) + 80);
        // Across a divider, against the cells on both sides of it.
        auto across = [&](int gapX, int y) {
            Rgb line = Pixel(gapX, y), left = Pixel(gapX - 4, y), right = Pixel(gapX + 4, y);
            EXPECT_TRUE(Near(line, eg::BoardDivider, 3)) << Str(line) << " at " << gapX << "," << y;
            EXPECT_GE(Distance(line, left), 80) << Str(line) << " against " << Str(left);
            EXPECT_GE(Distance(line, right), 80) << Str(line) << " against " << Str(right);
        };
        auto down = [&](int x, int gapY) {
            Rgb line = Pixel(x, gapY), up = Pixel(x, gapY - 4), below = Pixel(x, gapY + 4);
            EXPECT_TRUE(Near(line, eg::BoardDivider, 3)) << Str(line) << " at " << x << "," << gapY;
            EXPECT_GE(Distance(line, up), 80) << Str(line) << " against " << Str(up);
            EXPECT_GE(Distance(line, below), 80) << Str(line) << " against " << Str(below);
        };
        for (int k5 = 5; k5 < level->Cols; k5 += 5) {
            int gapX = int(level->TileAt(0, 0, k5)->x) - d / 2 - 1;
            for (int r = 0; r < level->Rows; ++r) across(gapX, CY(r));
        }
        for (int k5 = 5; k5 < level->Rows; k5 += 5) {
            int gapY = int(level->TileAt(0, k5, 0)->y) - d / 2 - 1;
            for (int c = 0; c < level->Cols; ++c) down(CX(c), gapY);
        }
        for (int r = 0; r < level->Rows; ++r) {
            Rgb edge = Pixel(int(level->TileAt(0, 0, 2)->x), CY(r));
            EXPECT_FALSE(Near(edge, eg::BoardDivider, 12)) << "no line between cells 1 and 2: " << Str(edge);
        }
        EXPECT_EQ(w, logic->TileSize[size_t(level->CurrTileSize)]);
        level->Free();
        level.reset();
    }
}

}  // namespace
}  // namespace puzzletest

// Clue digits take their layer's colour; a deep one is lifted toward cream until it reads on the
// backing, and one that reads already is left as it is.
TEST(ClueInk, EveryColourReadsOnTheBackingAndKeepsItsHue) {
    struct Case {
        eg::BoardColour colour;
        bool keptAsItIs;
    } cases[] = {
        {{255, 210, 60}, true},   // amber
        {{120, 200, 150}, true},  // sea green
        {{196, 24, 32}, false},   // deep red
        {{110, 70, 40}, false},   // brown
        {{70, 40, 150}, false},   // indigo
    };
    for (const auto& c : cases) {
        eg::BoardColour ink = eg::ClueInk(c.colour.r, c.colour.g, c.colour.b);
        EXPECT_GE(eg::ContrastRatio(ink, eg::BoardBacking), 4.5f) << c.colour.r << "," << c.colour.g;
        bool same = ink.r == c.colour.r && ink.g == c.colour.g && ink.b == c.colour.b;
        EXPECT_EQ(same, c.keptAsItIs) << c.colour.r << "," << c.colour.g;
        // The strongest channel stays the strongest: the digit still says which colour it is.
        int top = std::max({c.colour.r, c.colour.g, c.colour.b});
        if (c.colour.r == top) { EXPECT_GE(ink.r, std::max(ink.g, ink.b)); }
        if (c.colour.b == top) { EXPECT_GE(ink.b, std::max(ink.r, ink.g)); }
    }
}
