// The shapes file "Mini_Blocks/Blocks.dat": read by the block-file rules, shipped with the seven
// classic shapes, and a file without shapes reported so that no game starts.
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/folders.h"
#include "platform/files/files.h"
#include "tests/game/minigames/blocks_fixture.h"
#include "tests/support/report_capture.h"
#include "engine/base/base_state.h"

namespace blockstest {
namespace {

// Feeds small hand-written shape files to the reader and compares the matrices, offsets, colours
// and reports that come out. ReadBlockShapes returns the shapes of one file, while SetupBlocks
// reads the file under BDir into the shared list from which the board draws its pieces. The
// inherited fixture supplies the board, the driven clock and the count of ended games. The shipped
// file goes through the same reader, and its shapes are then turned on an empty board.
class BlocksShapesTest : public BlocksBoardTest {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the caller reads the path. A second call overwrites the same file.
    std::string Write(const std::string& text) {
        const std::string path = Tmp("Shapes.dat");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(BlocksShapesTest, ShapesAreReadInFileOrderWithKeysInAnyCase) {
    const std::string path = Write(
        "Info = 3\n"
        "BLOCK{\n SIZE = 3\n Row1 = 0, 1\n ROW2 = 1, 1, 1\n NextPos = 60, 30\n color = 5\n}\n"
        "Other{\n block{\n  Size = 1\n  row1 = 1\n }\n}\n"
        "block{\n Size = 2\n row1 = 1, 1\n row2 = 1, 1\n}\n");
    auto shapes = eg::ReadBlockShapes(path);
    ASSERT_EQ(shapes.size(), 2u) << "a block inside another block is no shape";
    EXPECT_EQ(shapes[0]->index, 0);
    EXPECT_EQ(shapes[0]->size, 3);
    // Missing values and a missing row are empty cells.
    EXPECT_EQ(Rows(shapes[0]->arr), (std::vector<std::string>{".#.", "###", "..."}));
    // The offset is stored with its sign reversed: NextPos 60, 30 becomes -60, -30.
    EXPECT_EQ(shapes[0]->NextAddX, -60);
    EXPECT_EQ(shapes[0]->NextAddY, -30);
    EXPECT_EQ(shapes[0]->Color, 5);
    EXPECT_EQ(shapes[1]->index, 1);
    EXPECT_EQ(shapes[1]->NextAddX, 0) << "no NextPos: offset 0, 0";
    EXPECT_EQ(shapes[1]->Color, 0);
}

TEST_F(BlocksShapesTest, ShapesAgainstTheFilesRulesAreReportedAndLeftOut) {
    egtest::ReportCapture reports;
    const std::string path = Write(
        "block{\n Size = 0\n}\n"
        "block{\n Size = 11\n row1 = 1\n}\n"
        "block{\n Size = 2000000000\n}\n"
        "block{\n Size = 2\n row1 = 0, 0\n}\n"
        "block{\n Size = 1\n row1 = 7\n Color = 2\n}\n");
    auto shapes = eg::ReadBlockShapes(path);
    ASSERT_EQ(shapes.size(), 1u);
    // The index counts the shapes that were kept, so the fifth block gets 0. The reports count
    // blocks by their place in the file, starting at 1.
    EXPECT_EQ(shapes[0]->index, 0);
    EXPECT_EQ(shapes[0]->Color, 2);
    EXPECT_TRUE(reports.Has("shape 3 has Size 2000000000"));
    EXPECT_TRUE(reports.Has("shape 4 has no filled cell"));
}

TEST_F(BlocksShapesTest, AFileWithoutShapesIsReportedAndTheGameDoesNotStart) {
    // Three ways to have no shape: an empty file, a block whose name merely begins like the right
    // one, and a proper block refused for its size.
    for (const char* text : {"", "Info = 1\nblocks{\n}\n", "block{\n Size = 0\n}\n"}) {
        egtest::ReportCapture reports;
        const std::string folder = Tmp("empty_shapes/");
        std::filesystem::create_directories(folder + "Mini_Blocks");
        std::ofstream(folder + "Mini_Blocks/Blocks.dat", std::ios::binary) << text;
        const std::string bdir = eg::baseState.BDir;
        eg::baseState.BDir = folder;
        EXPECT_EQ(eg::TTetrisBlock::SetupBlocks(), 0);
        // BDir is shared by the whole program, so it is put back before any check.
        eg::baseState.BDir = bdir;
        EXPECT_TRUE(reports.Has("holds no block shape")) << "file: " << text;
        // The fixture had given the board a square shape; finding no piece now shows that
        // SetupBlocks replaced the old list with an empty one.
        board->OnPrepare();
        EXPECT_FALSE(board->CurrBlock);
        EXPECT_EQ(board->isStoped, 1);
        // Longer than the 750 ms between timed steps, so a running game would have moved, and no
        // end may be counted for one that never began.
        Frame(1000);
        EXPECT_EQ(ends, 0);
    }
}

TEST_F(BlocksShapesTest, TheShippedFileHoldsTheSevenClassicShapes) {
    ASSERT_EQ(eg::FileType("DataFolder/Mini_Blocks/Blocks.dat"), eg::FILETYPE_FILE) << "run from the build's bin folder";
    auto shapes = eg::ReadBlockShapes("DataFolder/Mini_Blocks/Blocks.dat");
    ASSERT_EQ(shapes.size(), 7u);
    std::set<std::vector<std::string>> seen;
    for (auto& s : shapes) {
        int filled = 0;
        for (auto& row : s->arr)
            for (int v : row) filled += v != 0;
        EXPECT_EQ(filled, 4) << "shape " << s->index;
        EXPECT_GE(s->Color, 1);
        EXPECT_LE(s->Color, 7);
        // Every turn of a shape counts as the same shape.
        eg::TTetrisBlock turned;
        turned.Arr = s->arr;
        turned.Size = s->size;
        auto free = eg::New<eg::TTetrisGame>();
        free->OnPrepare();
        // Rotate refuses a turn that does not fit, so the piece stands clear of walls and floor: a
        // matrix of size 4 covers columns 3 to 6 and rows 5 to 8.
        turned.r = 5;
        turned.c = 3;
        std::set<std::vector<std::string>> turns;
        for (int i = 0; i < 4; ++i) {
            turns.insert(Rows(turned.Arr));
            turned.Rotate(*free);
        }
        // Compared before this shape's own turns are added, otherwise it would be found to repeat
        // itself.
        for (auto& t : turns) EXPECT_FALSE(seen.count(t)) << "shape " << s->index << " repeats another";
        seen.insert(turns.begin(), turns.end());
    }
}

}  // namespace
}  // namespace blockstest
