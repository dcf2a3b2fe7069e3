// The two board displayers: their fades as the play screen starts and ends a level, and what they
// draw, read back from the pixels of a headless frame with the game's own tile pictures: the cells
// by their layer, the tool icon under the pointer, the "no" sign of a drag off the grid's corner,
// the hovered row and column, and nothing at all without a level.
// With EG_CONTENT_SHOTS naming a folder, the boards looked at are saved there as PNG files.
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "game/puzzle/mosaics_covers.h"
#include "game/puzzle/mosaics_numbers.h"
#include "game/puzzle/mosaics_tile.h"
#include "platform/gfx/gfx.h"
#include "tests/game/play/play_panels_fixture.h"
#include "tests/support/ring_level.h"
#include "engine/base/base_state.h"
#include "engine/services/services_state.h"

namespace playtest {
namespace {

struct Rgb {
    int r, g, b;
};
int Distance(Rgb a, Rgb b) {
    return int(std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b))));
}
int Luma(Rgb p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }
std::string Str(Rgb p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); }

const Rgb kScreen{27, 26, 46};
const Rgb kNoSign{89, 205, 144};

class DisplayersTest : public PlayPanelsTest {
public:
    eg::Ref<eg::TDisplayer_Tiles> tiles = eg::New<eg::TDisplayer_Tiles>();
    eg::Ref<eg::TDisplayer_Numbers> numbers = eg::New<eg::TDisplayer_Numbers>();
    eg::Ref<eg::TMosaicsLevel> level;
    float scale = 1;

    void TearDown() override {
        eg::playState.TDisplayer_Tiles.Icon = {};
        PlayPanelsTest::TearDown();
    }

    // A square picture of one colour, as a file of the temporary folder.
    eg::Ref<eg::TAppImage> Square(const std::string& name, int size, Rgb c) {
        auto pm = eg::CreatePixmap(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) pm->WritePixel(x, y, 0xFF000000u | uint32_t(c.r << 16 | c.g << 8 | c.b));
        std::string path = dir.Str() + "/" + name + ".png";
        eg::SavePixmapPNG(*pm, path);
        return eg::LoadAppImage(path);
    }

    // The play screen's set-up of the board with the game's pictures, on a w × h window showing the
    // 1920 × 1080 design; both displayers hold the level and are prepared and faded in.
    void Open(int w, int h, const std::string& text) {
        ASSERT_TRUE(eg::Graphics(w, h)) << "no headless GL window";
        eg::SetVirtualResolution(1920, 1080);
        eg::SetViewport(0, 0, 1920, 1080);
        scale = float(w) / 1920.0f;
        logic = eg::CreateMosaicsLogic();
        logic->Setup("DataFolder/MainGame/", 0);
        logic->SetupData();
        eg::TMosaicsNumberCover_Done::Setup("DataFolder/MainGame/MosaicsData/Cross", 0);
        auto& back = eg::puzzleState.LineBack;
        back[0] = eg::LoadPuzzleImage("DataFolder/MainGame/GameElements/White-Back-Top.png", -1);
        back[1] = eg::LoadPuzzleImage("DataFolder/MainGame/GameElements/White-Back-Left.png", -1);
        ASSERT_TRUE(back[0] && back[1]);
        eg::SetAppImageHandle(back[0], 0, 128);
        eg::SetAppImageHandle(back[1], 128, 0);
        level = eg::LoadMosaicsLevel(Write("board.ml", text));
        ASSERT_TRUE(level);
        logic->SetLevel(level);
        game->Logic = logic;
        game->Level = level;
        // The clue strips' scales as the play screen gives them to its backs.
        float tw = float(level->GetCurrTileSize());
        Host().BackTopScale = (level->NumbersHeight() + tw) / 128.0f;
        Host().BackLeftScale = (level->NumbersWidth() + tw) / 128.0f;
        for (int k = 0; k < eg::MaxMosaicsTileSizes; ++k) {
            eg::playState.TDisplayer_Tiles.Icon[0][size_t(k)] = Square("hand", 16, {255, 255, 255});
            eg::playState.TDisplayer_Tiles.Icon[1][size_t(k)] = Square("hammer", 16, {255, 255, 255});
        }
        tiles->NoImage = Square("no", 40, kNoSign);
        tiles->SetLevel(level);
        numbers->SetLevel(level);
        tiles->Prepare();
        numbers->Prepare();
        numbers->dAlpha = 1;
        for (int i = 0; i < 20; ++i) numbers->Update();
        logic->Over = nullptr;
        Frame(0, 0, false);
    }
    // A 10 × 10 board of two colours (1 in the even cells of the upper half, 4 in the lower half).
    static std::string TwoColours() {
        std::string t = "Data{\nColors = \"1 4 \"\nSize = 5\nNumberSize = 5\nDims = 10, 10\nMistakes = 0, 5\n"
                        "Position = 700, 290\n}\nRows{\n";
        for (int r = 0; r < 10; ++r) {
            t += "Row" + std::to_string(r) + " = \"";
            for (int c = 0; c < 10; ++c) t += std::string(c ? " " : "") + ((r + c) % 2 ? "0" : r < 5 ? "1" : "4");
            t += "\"\n";
        }
        return t + "}\n";
    }

    void Draw() {
        eg::SetClsColor(kScreen.r, kScreen.g, kScreen.b);
        eg::Cls();
        for (eg::Ref<eg::TGameObject> o : {eg::Ref<eg::TGameObject>(tiles), eg::Ref<eg::TGameObject>(numbers)}) {
            eg::SetAlpha(1);
            eg::SetRotation(0);
            eg::SetScale(1, 1);
            o->CalculateChildren();
            o->Draw();
        }
        eg::FlushDrawing();
    }
    Rgb Pixel(float x, float y) {
        auto pm = eg::GrabPixmap(int(x * scale), int(y * scale), 1, 1);
        uint32_t p = pm ? pm->ReadPixel(0, 0) : 0;
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // A point a quarter tile into the cell, clear of any dot or mark at its centre.
    Rgb Cell(int r, int c) {
        auto t = level->TileAt(0, r, c);
        float q = float(level->GetCurrTileSize()) / 4;
        return Pixel(t->x + q, t->y + q);
    }
    // The colour the level gives layer L.
    Rgb Colour(int L) {
        auto c = level->GetColorRGB(L);
        return {c->r, c->g, c->b};
    }
    void ContentShot(const std::string& name) {
        const char* folder = std::getenv("EG_CONTENT_SHOTS");
        if (!folder || !*folder) return;
        auto pm = eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight());
        if (pm) eg::SavePixmapPNG(*pm, std::string(folder) + "/" + name + ".png");
    }
    // Pixels of the window that differ from the cleared screen.
    int Drawn() {
        auto pm = eg::GrabPixmap(0, 0, eg::GraphicsWidth(), eg::GraphicsHeight());
        int n = 0;
        for (int y = 0; y < pm->height; y += 2)
            for (int x = 0; x < pm->width; x += 2) {
                uint32_t p = pm->ReadPixel(x, y);
                n += Distance({int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)}, kScreen) > 3;
            }
        return n;
    }
};

// ---- fades ----

TEST_F(DisplayersTest, TheCluesFadeInAndOutInTwentyFramesScaledByTime) {
    ASSERT_TRUE(Start({"1 0", "0 1"}, "1 "));
    for (float d : {1.0f, 2.0f}) {
        SCOPED_TRACE(d);
        eg::baseState.delta = d;
        int frames = int(20 / d);
        numbers->RGB->a = 0.7f;
        numbers->Prepare();
        EXPECT_EQ(numbers->isHidden(), 1);
        EXPECT_EQ(numbers->dAlpha, 0);
        EXPECT_EQ(numbers->Alpha, 0);
        numbers->dAlpha = 1;  // the fly-in is over
        for (int i = 1; i < frames; ++i) numbers->Update();
        EXPECT_LT(numbers->RGB->a, 1.0f);
        EXPECT_EQ(numbers->isHidden(), 0);
        numbers->Update();
        EXPECT_EQ(numbers->RGB->a, 1.0f);
        numbers->Update();
        EXPECT_EQ(numbers->RGB->a, 1.0f) << "stops on its target";
        numbers->HideNumbers();
        for (int i = 1; i < frames; ++i) numbers->Update();
        EXPECT_EQ(numbers->isHidden(), 0);
        numbers->Update();
        EXPECT_EQ(numbers->isHidden(), 1);
        EXPECT_EQ(numbers->RGB->a, 0.0f);
    }
}

TEST_F(DisplayersTest, TheEmptyTilesFadeOutAfterTheEndAndAreBackAtTheNextShowing) {
    ASSERT_TRUE(Start({"1 0", "0 1"}, "1 "));
    tiles->Prepare();
    EXPECT_EQ(tiles->EmptyAlpha, 1.0f);
    EXPECT_EQ(tiles->isHidden(), 0);
    tiles->Update();
    EXPECT_EQ(eg::puzzleState.EmptyTileAlpha, 1.0f);
    tiles->HideEmpty();
    for (int i = 1; i < 20; ++i) tiles->Update();
    EXPECT_EQ(tiles->isHidden(), 0);
    EXPECT_EQ(eg::puzzleState.EmptyTileAlpha, tiles->EmptyAlpha);
    tiles->Update();
    EXPECT_EQ(tiles->isHidden(), 1);
    EXPECT_EQ(eg::puzzleState.EmptyTileAlpha, 0.0f);
    tiles->Prepare();
    EXPECT_EQ(eg::puzzleState.EmptyTileAlpha, 1.0f);
    EXPECT_EQ(tiles->isHidden(), 0);
}

// ---- drawing ----

TEST_F(DisplayersTest, NothingIsDrawnWithoutALevel) {
    Open(480, 270, TwoColours());
    if (HasFatalFailure()) return;
    Draw();
    EXPECT_GT(Drawn(), 100);
    tiles = eg::New<eg::TDisplayer_Tiles>();
    numbers = eg::New<eg::TDisplayer_Numbers>();
    numbers->RGB->a = 1;
    logic->Over = level->TileAt(0, 0, 0);
    Draw();
    EXPECT_EQ(Drawn(), 0);
}

TEST_F(DisplayersTest, CellsShowTheirOwnColourWhicheverIsCurrentAndEmptyFacesFade) {
    Open(960, 540, TwoColours());
    if (HasFatalFailure()) return;
    // A cell of each colour uncovered, each while its colour was current, to the end of its cover.
    for (auto [L, r, c] : {std::tuple{0, 0, 0}, std::tuple{1, 5, 1}}) {
        level->CurrColor = L;
        auto t = level->TileAt(L, r, c);
        t->Show(0);
        for (int i = 0; i < 200 && t->isACoverAnimating(); ++i) Frame(1900, 1070, false);
        ASSERT_FALSE(t->isACoverAnimating());
    }
    Draw();
    Rgb backing{eg::BoardBacking.r, eg::BoardBacking.g, eg::BoardBacking.b};
    Rgb first = Cell(0, 0), second = Cell(5, 1);
    EXPECT_LT(Distance(first, Colour(0)), 60) << Str(first);
    EXPECT_LT(Distance(second, Colour(1)), 60) << Str(second);
    // Still covered in the current layer: a cell of its colour and an empty one.
    for (auto [r, c] : {std::pair{6, 2}, std::pair{6, 3}})
        EXPECT_GT(Distance(Cell(r, c), backing), 20) << r << "," << c << ": " << Str(Cell(r, c));
    // The line between the fifth and sixth columns, beside a covered cell.
    auto divider = [&] {
        return Pixel(level->TileAt(0, 0, 5)->x - float(logic->Get_5Distance()) / 2 - 1,
                     level->TileAt(0, 6, 0)->y + 10);
    };
    Rgb line{eg::BoardDivider.r, eg::BoardDivider.g, eg::BoardDivider.b};
    EXPECT_LE(Distance(divider(), line), 4) << Str(divider());
    tiles->HideEmpty();
    for (int i = 0; i < 20; ++i) tiles->Update();
    Draw();
    EXPECT_LE(Distance(divider(), backing), 3) << "the line fades with the empty faces: " << Str(divider());
    for (auto [r, c] : {std::pair{6, 2}, std::pair{6, 3}})
        EXPECT_LE(Distance(Cell(r, c), backing), 3) << "covered face gone at " << r << "," << c << ": "
                                                    << Str(Cell(r, c));
    EXPECT_LE(Distance(Cell(0, 0), first), 3) << "the picture stays";
    EXPECT_LE(Distance(Cell(5, 1), second), 3) << "the picture stays";
    ContentShot("play-board-won-10x10");
}

TEST_F(DisplayersTest, TheToolIconFollowsThePointerOutsideADrag) {
    Open(960, 540, TwoColours());
    if (HasFatalFailure()) return;
    level->CurrColor = 1;
    auto over = level->TileAt(1, 3, 3);
    Draw();
    Rgb bare = Pixel(over->x + 6, over->y + 6);
    struct Case {
        const char* what;
        int hand, holded;
        bool hovered;
        Rgb want;  // a negative red: the bare cell
    } cases[] = {
        {"hand: the current colour", 1, 0, true, Colour(1)},
        {"hammer: white", 2, 0, true, {255, 255, 255}},
        {"during a drag", 1, 1, true, {-1, 0, 0}},
        {"no hovered tile", 1, 0, false, {-1, 0, 0}},
        {"no such tool", 3, 0, true, {-1, 0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        logic->CurrHand = k.hand;
        logic->isHolded = k.holded;
        logic->Over = k.hovered ? over : nullptr;
        eg::servicesState.Mouse.x = eg::servicesState.Mouse.y = 1900;
        Draw();
        Rgb got = Pixel(over->x + 6, over->y + 6);
        if (k.want.r < 0)
            EXPECT_LE(Distance(got, bare), 3) << Str(got);
        else
            EXPECT_LE(Distance(got, k.want), 6) << Str(got) << " want " << Str(k.want);
    }
}

TEST_F(DisplayersTest, TheNoSignShowsWhileADragLeavesTheGridsCorner) {
    Open(960, 540, TwoColours());
    if (HasFatalFailure()) return;
    float sx = level->CurrX - 68 + 20, sy = level->CurrY - 68 + 20;
    int x0 = level->GetFirstTileX(), y0 = level->GetFirstTileY();
    struct Case {
        const char* what;
        int holded, mx, my;
        bool shown;
    } cases[] = {
        {"drag above and left", 1, x0 - 30, y0 - 30, true},
        {"drag left only", 1, x0 - 30, y0 + 30, false},
        {"drag above only", 1, x0 + 30, y0 - 30, false},
        {"no drag", 0, x0 - 30, y0 - 30, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        logic->isHolded = k.holded;
        eg::servicesState.Mouse.x = k.mx;
        eg::servicesState.Mouse.y = k.my;
        Draw();
        Rgb got = Pixel(sx, sy);
        EXPECT_EQ(Distance(got, kNoSign) <= 4, k.shown) << Str(got);
    }
}

TEST_F(DisplayersTest, TheHoveredRowAndColumnOfTheCurrentColourAreLit) {
    Open(1920, 1080, TwoColours());
    if (HasFatalFailure()) return;
    int w = level->GetCurrTileSize();
    auto cellX = [&](int c) { return level->TileAt(0, 0, c)->x + float(w) / 2; };
    auto cellY = [&](int r) { return level->TileAt(0, r, 0)->y + float(w) / 2; };
    // Clear of the digits: just above the grid, just left of it.
    float bandY = level->CurrY - 2, bandX = level->CurrX - 2;
    Draw();
    Rgb topBefore = Pixel(cellX(4), bandY), leftBefore = Pixel(bandX, cellY(6));
    level->CurrColor = 0;
    for (int i = 0; i < 3; ++i) Frame(int(cellX(4)), int(cellY(6)), false);
    ASSERT_EQ(logic->Over, level->TileAt(0, 6, 4));
    // The other colour's lines keep their flags.
    level->TopLine(1, 4)->isHover = 0;
    level->LeftLine(1, 5)->isHover = 1;
    Draw();
    ContentShot("play-board-hover-10x10");
    for (int c = 0; c < level->Cols; ++c) EXPECT_EQ(level->TopLine(0, c)->isHover, c == 4) << c;
    for (int r = 0; r < level->Rows; ++r) EXPECT_EQ(level->LeftLine(0, r)->isHover, r == 6) << r;
    EXPECT_EQ(level->TopLine(1, 4)->isHover, 0);
    EXPECT_EQ(level->LeftLine(1, 5)->isHover, 1);
    EXPECT_GE(Luma(Pixel(cellX(4), bandY)), Luma(topBefore) + 25) << Str(Pixel(cellX(4), bandY));
    EXPECT_GE(Luma(Pixel(bandX, cellY(6))), Luma(leftBefore) + 25) << Str(Pixel(bandX, cellY(6)));
    EXPECT_LE(Distance(Pixel(cellX(5), bandY), topBefore), 3) << "the next column stays dark";
    EXPECT_LE(Distance(Pixel(bandX, cellY(5)), leftBefore), 3) << "the next row stays dark";
    // The light ends with the clue bands.
    float tw = float(w);
    EXPECT_LE(Distance(Pixel(cellX(4), level->CurrY - level->NumbersHeight() - tw - 6), kScreen), 3);
    EXPECT_LE(Distance(Pixel(level->CurrX - level->NumbersWidth() - tw - 6, cellY(6)), kScreen), 3);
    // Hidden clues light nothing, strips included.
    numbers->HideNumbers();
    for (int i = 0; i < 20; ++i) numbers->Update();
    Draw();
    EXPECT_LE(Distance(Pixel(cellX(4), bandY - tw), kScreen), 3) << Str(Pixel(cellX(4), bandY - tw));
    EXPECT_LE(Distance(Pixel(bandX - tw, cellY(6)), kScreen), 3) << Str(Pixel(bandX - tw, cellY(6)));
    Frame(1900, 1070, false);
    Draw();
    for (int c = 0; c < level->Cols; ++c) EXPECT_EQ(level->TopLine(0, c)->isHover, 0) << c;
}

// The large board at half the design size, hovered: looked at for the digits and the lines.
TEST_F(DisplayersTest, ALargeBoardAtHalfSize) {
    Open(960, 540, egtest::RingLevel25());
    if (HasFatalFailure()) return;
    for (int L = 0; L < level->Layers(); ++L)
        for (int r = 0; r < level->Rows; ++r)
            for (int c = 0; c < level->Cols; ++c)
                if ((r * 3 + c) % 4 == 0) level->TileAt(L, r, c)->ClearProperly();
    for (int i = 0; i < 80; ++i) Frame(0, 0, false);
    auto over = level->TileAt(0, 12, 7);
    for (int i = 0; i < 3; ++i) Frame(int(over->x) + 4, int(over->y) + 4, false);
    // The finished clues have dimmed.
    for (int i = 0; i < 40; ++i) Draw();
    ContentShot("play-board-25x25-960");
    EXPECT_GT(Drawn(), 1000);
}

}  // namespace
}  // namespace playtest
