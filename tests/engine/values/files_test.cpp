/*
 * Checks that values, animations and curve libraries survive being written to files and read
 * again, and that value classes can be made by name. Most tests save into a temporary folder, load
 * the file and compare the text forms. The editor's libraries live in lists shared by the whole
 * program, so the tests empty them before loading and after use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/base/folders.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/values/values.h"
#include "platform/files/files.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/values/values_state.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Gives a test its own folder and points the editor's folder at it, so that the library calls,
// which take no path, read and write there too. Reports are captured for the check of missing
// files.
class ValueFiles : public testing::Test {
protected:
    void SetUp() override {
        tmp = std::make_unique<egtest::TempDir>("values");
        dir = tmp->Path();
        savedEditor = baseState.AppEditorFolder;
        // The slash is added because a path made into a string has none at its end.
        baseState.AppEditorFolder = dir.string() + "/";
    }
    void TearDown() override {
        // The editor's folder is shared state and must be put back before the next test, as the
        // folder it names is deleted here.
        baseState.AppEditorFolder = savedEditor;
        tmp.reset();
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    bool ConsoleHas(const std::string& text) const { return reports.Has(text); }
    egtest::ReportCapture reports;
    std::unique_ptr<egtest::TempDir> tmp;
    fs::path dir;
    std::string savedEditor;
};

TEST_F(ValueFiles, RecordArrays) {
    TDimArray dims = {CreateDim(1, 2), CreateDim(3, 4, 5, 6), CreateDim(0, 0, 0, 0, 0.5f)};
    SaveDimArray(dims, Path("dims.bf"));
    auto root = LoadBlockFile(Path("dims.bf"));
    ASSERT_TRUE(root);
    auto entries = GetBlockFileEntrysList(root, "Dim");
    ASSERT_EQ(entries.Count(), 3);
    // A record without a size is written as two numbers only.
    EXPECT_EQ(entries.First()->GetString(0), "1,2");
    auto back = LoadDimArray(Path("dims.bf"));
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back[i]->ToString(), dims[i]->ToString());
    EXPECT_EQ(LoadDimList(Path("dims.bf")).Count(), 3);

    // A list may hold other objects. Saving passes over the colour, so one record comes back.
    TObjectList mixed;
    mixed.AddLast(CreateDim(7, 7));
    mixed.AddLast(CreateRGB(1, 2, 3));
    SaveDimList(mixed, Path("list.bf"));
    EXPECT_EQ(LoadDimArray(Path("list.bf")).size(), 1u);

    TList<Ref<Object>> arrays;
    auto a1 = New<TDimArrayObject>();
    a1->dims = {CreateDim(1, 1)};
    auto a2 = New<TDimArrayObject>();
    a2->dims = {CreateDim(2, 2), CreateDim(3, 3)};
    arrays.AddLast(a1);
    arrays.AddLast(CreateRGB(0, 0, 0));
    arrays.AddLast(a2);
    // The arrays stay apart in the file, with one and two records. The colour between them leaves
    // no empty array behind.
    SaveMultipleDimArrays(arrays, Path("multi.bf"));
    auto multi = LoadMultipleDimArrays(Path("multi.bf"));
    ASSERT_EQ(multi.Count(), 2);
    EXPECT_EQ(Cast<TDimArrayObject>(multi.Last())->dims[1]->ToString(), "3,3");

    // The simple form takes entries of any name with two or four numbers. They are read as whole
    // numbers by cutting, so 12.7 becomes 12.
    SaveText("A = 10, 20, 30, 40;\nB = 12.7, -3;\n", Path("simple.bf"));
    auto simple = LoadSimpleDimArray(Path("simple.bf"));
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_EQ(simple[0]->ToString(), "10,20,30,40");
    EXPECT_EQ(simple[1]->ToString(), "12,-3");

    TRGBArray colours = {CreateRGB(255, 128, 0), CreateRGB(1, 2, 3, 0.5f, 0.25f, 7)};
    SaveRGBArray(colours, Path("rgb.bf"));
    auto rgbBack = LoadRGBArray(Path("rgb.bf"));
    ASSERT_EQ(rgbBack.size(), 2u);
    EXPECT_EQ(rgbBack[1]->ToString(), "1,2,3,0.500000000,0.250000000,7");

    SaveTFRArray({CreateTFR(2, 2, 45, 0.5f)}, Path("tfr.bf"));
    auto tfrRoot = LoadBlockFile(Path("tfr.bf"));
    ASSERT_TRUE(tfrRoot);
    // The line is longer than the four values given: fields left unset are written as 0, and a
    // comma follows the last one.
    EXPECT_EQ(GetBFString(tfrRoot, "TFR", 0), "2,2,45,0.500000000,0,0,0,0,0,0,0,0,");

    // A missing file gives an empty array and a report. The two loaders use different names so
    // that each report can be tied to its own call.
    EXPECT_TRUE(LoadDimArray(Path("missing.bf")).empty());
    EXPECT_TRUE(ConsoleHas("Can't read '" + Path("missing.bf") + "' - File not found! "));
    EXPECT_TRUE(LoadRGBArray(Path("missing2.bf")).empty());
    EXPECT_TRUE(ConsoleHas("Can't read '" + Path("missing2.bf") + "' - File not found! "));
}

TEST_F(ValueFiles, AnimationBlocks) {
    auto anim = CreateAppAnim(3, "Wave");
    anim->StandardPlayTime = 250;
    anim->Track = CreateSimpleAppTrack(0, 0, 10, 5, 3, 4);
    anim->Transform = CreateSimpleTransform(0, 45, 1, 2, 1, 2);
    anim->Gradient = CreateAlpha1to0Gradient();
    auto block = CreateBlockFile("Anim", nullptr);
    anim->Save(block);
    std::vector<std::string> names;
    for (auto& n : block->SubFiles) names.push_back(n->name);
    // The entries come in a fixed order, with the curves after the plain values.
    EXPECT_EQ(names, (std::vector<std::string>{"Id", "Name", "StandardPlayTime", "Gradient", "Transform", "Track"}));
    anim->Save(block);  // entries are reused, not repeated
    EXPECT_EQ(block->SubFiles.Count(), 6);

    auto back = New<TAppAnim>();
    back->Load(block);
    EXPECT_EQ(back->Id, 3);
    EXPECT_EQ(back->Name, "Wave");
    EXPECT_EQ(back->StandardPlayTime, 250);
    EXPECT_EQ(back->Track->ToString(), anim->Track->ToString());
    EXPECT_EQ(back->Transform->ToString(), anim->Transform->ToString());
    EXPECT_EQ(back->Gradient->ToString(), anim->Gradient->ToString());

    auto bare = CreateBlockFile("Anim", nullptr);
    AddIntToBlock(bare, "Id", 9);
    AddStringToBlock(bare, "Name", "Only");
    // This is the same object under a second name, so it still has a play time of 250 and its
    // curves when the bare block is loaded. The two kinds of missing entry act differently: the
    // number is reset and the curves stay.
    auto keeps = back;
    auto track = keeps->Track;
    keeps->Load(bare);
    EXPECT_EQ(keeps->StandardPlayTime, 0);  // missing key reads 0, not 1000
    EXPECT_EQ(keeps->Track, track);         // absent curves stay
    auto fresh = New<TAppAnim>();
    fresh->Load(bare);
    EXPECT_EQ(fresh->Track, nullptr);
    EXPECT_EQ(fresh->Gradient, nullptr);
    EXPECT_EQ(fresh->Id, 9);

    auto plain = CreateBlockFile("Anim", nullptr);
    CreateAppAnim(1, "NoCurves")->Save(plain);
    // Curves that are not set leave no entry, so just the id, the name and the play time are
    // written.
    EXPECT_EQ(plain->SubFiles.Count(), 3);
}

TEST_F(ValueFiles, CurveLibraries) {
    auto a = CreateSimpleAppTrack(0, 0, 100, 0, 50, -50);
    auto b = CreateOneDimTrack(5, 5);
    SaveAppTracksArray({a, b}, Path("Tracks.txt"));
    auto tracks = LoadAppTrackArray(Path("Tracks.txt"));
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]->ToString(), a->ToString());
    EXPECT_EQ(tracks[1]->ToString(), b->ToString());

    // Entries of other names give one track each as well.
    SaveText("Route = \"1,2|3,4\"\nOther = \"5,6\"\n", Path("Tracks.txt"));
    // The list is shared and loading adds to it, so tracks left from elsewhere would spoil the
    // count.
    valuesState.TTrack.AllTracks.Clear();
    TTrack::SetupEditor();
    ASSERT_EQ(valuesState.TTrack.AllTracks.Count(), 2);
    EXPECT_EQ(valuesState.TTrack.AllTracks.Last()->ToString(), "5,6");
    // Saving writes the tracks under the name Track, so the names Route and Other are gone from
    // the file afterwards.
    TTrack::SaveAllTracks();
    auto root = LoadBlockFile(Path("Tracks.txt"));
    ASSERT_TRUE(root);
    EXPECT_EQ(GetBlockFileEntrysList(root, "Track").Count(), 2);
    valuesState.TTrack.AllTracks.Clear();

    SaveAppTrackFile(a, Path("one.track"));
    // Spaces and line breaks around the text must not change the track that is read.
    SaveText("  \n" + a->ToString() + " \n", Path("padded.track"));
    EXPECT_EQ(LoadAppTrackFile(Path("one.track"))->ToString(), a->ToString());
    EXPECT_EQ(LoadAppTrackFile(Path("padded.track"))->ToString(), a->ToString());

    // One line is one transform and # joins its stages, so these three records make two
    // transforms. Blank lines are passed over on loading and are missing from the saved file.
    SaveText("1,1,0,0,0,0,0,0,0,0,0,0,#2,2,0,1,0,0,0,0,0,0,0,0,\n\n   \n3,3,0,0,0,0,0,0,0,0,0,0,\n",
             Path("Transforms.txt"));
    valuesState.TTransform.AllTransforms.Clear();
    TTransform::SetupEditor();
    ASSERT_EQ(valuesState.TTransform.AllTransforms.Count(), 2);
    TTransform::SaveAllTransforms();
    EXPECT_EQ(LoadText(Path("Transforms.txt")).value_or(""),
              "1,1,0,0,0,0,0,0,0,0,0,0,#2,2,0,1,0,0,0,0,0,0,0,0,\n3,3,0,0,0,0,0,0,0,0,0,0,\n");
    valuesState.TTransform.AllTransforms.Clear();
    fs::remove(Path("Transforms.txt"));
    TTransform::SetupEditor();  // no library: unchanged
    EXPECT_EQ(valuesState.TTransform.AllTransforms.Count(), 0);
}

TEST(ValueClasses, MadeByName) {
    // The classes must be registered before they can be found by name.
    RegisterValuesClasses();
    for (const char* name : {"TDim", "TTFR", "TRGB", "TTrack", "TTransform", "TGradient", "TContValStat",
                             "TAppController", "TAppVar", "TAppAnim", "TRasterAnimFrame", "TRasterAnim"}) {
        SCOPED_TRACE(name);
        auto obj = NewObjectOfClass(name);
        ASSERT_TRUE(obj);
        ASSERT_TRUE(obj->GetClass());
        EXPECT_EQ(obj->GetClass()->name, name);
    }
    // The lookup ignores case. The text shows the state of a new colour: black, with 1 for the
    // fourth and fifth values.
    auto rgb = NewObjectOfClass("trgb");
    EXPECT_EQ(rgb->ToString(), "0,0,0,1,1,0");
    auto g = Cast<TGradient>(NewObjectOfClass("TGradient"));
    // A gradient enters the shared list as soon as it is made, also when it is made by class name.
    EXPECT_TRUE(valuesState.TGradient.AllGradients.Contains(g));
    g->Free();
    const FieldInfo* f = FindClass("TDim")->FindField("position");
    ASSERT_TRUE(f);
    auto d = CreateDim(0, 0);
    // The field is found by its name and set from text, and the number is converted on the way
    // into the object.
    f->setText(*d, "0.25");
    EXPECT_EQ(d->position, 0.25f);
}

}  // namespace
}  // namespace eg
