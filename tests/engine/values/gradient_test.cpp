/*
 * Checks gradients: how a position turns into a colour, how keys are added, split and removed, how
 * text and presets look, and how the editor's library is loaded and saved. A gradient is an
 * ordered array of colour keys, and a sample blends the two keys around the position. Making a
 * gradient also enters it in a global list in valuesState, and Free takes it out again.
 * SetupEditor and SaveAllGradients work on that same list, so the library test counts relative to
 * what earlier tests left there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "tests/support/temp_dir.h"
#include "engine/values/values.h"
#include "engine/base/folders.h"
#include "platform/files/files.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"
#include "engine/values/values_state.h"

namespace eg {
namespace {

bool Listed(const Ref<TGradient>& g) { return valuesState.TGradient.AllGradients.Contains(g); }

TEST(Gradients, Sampling) {
    // CreateRGB takes red, green, blue, alpha, position and index in that order, so this gradient
    // rises in colour and alpha together from position 0 to 1.
    auto alpha = CreateGradient({CreateRGB(0, 0, 0, 0, 0), CreateRGB(255, 100, 7, 1, 1)});
    auto red = CreateGradient({CreateRGB(255, 0, 0, 1, 0), CreateRGB(0, 0, 0, 1, 1)});
    auto single = CreateGradient({CreateRGB(1, 2, 3, 0.5f, 0.3f, 4)});
    struct Case {
        const char* what;
        Ref<TGradient> g;
        float at;
        int r, gr, b;
        float a;
    };
    // At 0.5 the channels 255, 100 and 7 blend to 127.5, 50 and 3.5; the integer channels drop the
    // fraction while alpha stays a float. A position that no pair of keys encloses, such as -1,
    // falls through to the last key, not the nearest one.
    const Case cases[] = {
        {"midpoint with alpha, channels truncated", alpha, 0.5f, 127, 50, 3, 0.5f},
        {"falling channel truncated", red, 0.5f, 127, 0, 0, 1},
        {"before the first key gives the last", alpha, -1, 255, 100, 7, 1},
        {"at the last key", alpha, 1, 255, 100, 7, 1},
        {"single key", single, 0.9f, 1, 2, 3, 0.5f},
        {"preset: red before its first key", CreateFullColorGradient2(), 0.1f, 255, 0, 0, 1},
        {"preset: default midpoint", CreateDefaultGradient(), 0.5f, 127, 127, 127, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting at -1, which no row expects, makes an output that was never written show up as
        // a failure.
        int r = -1, g = -1, b = -1;
        float a = -1;
        c.g->PutToVar(r, g, b, a, c.at);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.gr);
        EXPECT_EQ(b, c.b);
        EXPECT_FLOAT_EQ(a, c.a);
    }
    // Blending leaves the target's position and index; a single key copies them too.
    auto target = CreateRGB(9, 9, 9, 1, 0.7f, 5);
    alpha->PutRGB(target, 0.5f);
    // The target keeps its position 0.7 and index 5; 0.7 prints as 0.699999988 because the text
    // carries nine significant digits of the nearest float.
    EXPECT_EQ(target->ToString(), "127,50,3,0.500000000,0.699999988,5");
    single->PutRGB(target, 0.5f);
    EXPECT_EQ(target->ToString(), "1,2,3,0.500000000,0.300000012,4");
    // Without a target there is nothing to fill.
    alpha->PutRGB(Ref<TRGB>(), 0.5f);
    // GetRGB fills a new key, so position 1 and index 0 here are the defaults of a fresh record
    // and not the place sampled.
    auto fresh = alpha->GetRGB(0.5f);
    EXPECT_EQ(fresh->ToString(), "127,50,3,0.500000000,1,0");

    int r, g, b;
    float a;
    // The solid variant does not blend: at 0.99 it still gives the first key's red 0 and alpha 0.
    alpha->PutSolidToVar(r, g, b, a, 0.99f);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a, 0);
    for (auto& gr : {alpha, red, single}) gr->Free();
}

TEST(Gradients, ListingEditingAndText) {
    auto g = CreateGradient({CreateRGB(0, 0, 0, 1, 0), CreateRGB(200, 100, 0, 1, 1)});
    EXPECT_TRUE(Listed(g));
    auto copy = g->Copy();
    EXPECT_TRUE(Listed(copy));
    EXPECT_EQ(copy->ToString(), g->ToString());
    // The copy is deep: its keys are new objects, so editing one gradient leaves the other alone.
    EXPECT_NE(copy->rgb[0], g->rgb[0]);
    // Free both unlists the gradient and empties its key array, while the object itself stays
    // readable through the reference held here.
    copy->Free();
    EXPECT_FALSE(Listed(copy));
    EXPECT_TRUE(copy->rgb.empty());
    // Listing happens for a bare New as well, so it does not depend on the Create functions.
    EXPECT_TRUE(Listed(New<TGradient>()));

    // Keeps the key references in their order, to compare the array with after the edits below.
    auto two = g->rgb;
    g->DeleteRGB(g->rgb[0]);
    EXPECT_EQ(g->rgb, two);  // a two-key gradient keeps both
    // SplitIn samples at the position and inserts the result there: 200 * 0.4 = 80 and 100 * 0.4 =
    // 40, between the keys at 0 and 1. The new key also gets the position 0.4, which sampling
    // alone would not set.
    auto k = g->SplitIn(0.4f);
    ASSERT_EQ(g->rgb.size(), 3u);
    EXPECT_EQ(g->GetIndex(k), 1);
    EXPECT_EQ(k->ToString(), "80,40,0,1,0.400000006,0");
    // With three keys present the removal goes through and leaves the original two.
    g->DeleteRGB(k);
    EXPECT_EQ(g->rgb, two);
    g->PutIn(CreateRGB(1, 1, 1, 1, 0.5f));
    g->PutIn(CreateRGB(2, 2, 2, 1, 0.5f));
    EXPECT_EQ(g->rgb[1]->r, 1);  // equal positions keep the order of insertion
    EXPECT_EQ(g->rgb[2]->r, 2);

    auto other = CreateGradient({CreateRGB(5, 5, 5, 1, 0)});
    // CopyFrom replaces the key that was there; it does not append to it.
    other->CopyFrom(g);
    EXPECT_EQ(other->ToString(), g->ToString());

    // Keys are joined with # and hold red, green, blue, alpha, position and index. Whole numbers
    // print without decimals, so this text survives loading and saving unchanged.
    const char* text = "255,0,0,1,0,0#0,0,255,0.500000000,1,2";
    auto loaded = LoadGradientFromString(text);
    EXPECT_TRUE(Listed(loaded));
    EXPECT_EQ(loaded->ToString(), text);
    EXPECT_EQ(SaveGradientToString(loaded), text);
    EXPECT_TRUE(LoadGradientFromString("")->rgb.empty());

    // The result has a key for each key of both inputs: 0 and 1 from the first, 0, 0.5 and 1 from
    // the second, merged in order with duplicates kept.
    auto between = CreateGradientBetweenGradients(CreateBlackWhiteGradient(),
                                                  CreateGradient({CreateRGB(0, 0, 0, 1, 0), CreateRGB(0, 0, 0, 1, 0.5f),
                                                                  CreateRGB(0, 0, 0, 1, 1)}));
    std::vector<float> positions;
    for (auto& key : between->rgb) positions.push_back(key->position);
    EXPECT_EQ(positions, (std::vector<float>{0, 0, 0.5f, 1, 1}));
    // Each key lies between the two samples: black stays black, white blends toward black.
    for (auto& key : between->rgb) {
        EXPECT_LE(key->r, 255);
        EXPECT_EQ(key->r, key->g);
    }
    // At position 1 both inputs are black, so the blend must be black too.
    EXPECT_EQ(between->rgb[3]->r, 0);
}

TEST(Gradients, PresetsAndPixmaps) {
    struct Case {
        const char* what;
        Ref<TGradient> g;
        const char* text;
    };
    // The first two presets differ only in the alpha of the last key: the default fades out to 0,
    // black-white stays opaque.
    const Case cases[] = {
        {"default", CreateDefaultGradient(), "255,255,255,1,0,0#0,0,0,0,1,0"},
        {"black-white", CreateBlackWhiteGradient(), "255,255,255,1,0,0#0,0,0,1,1,0"},
        {"red-blue", CreateRedBlueGradient(), "255,0,0,1,0,0#0,0,255,1,1,0"},
        {"alpha 0 to 1", CreateAlpha0to1Gradient(), "255,255,255,0,0,0#255,255,255,1,1,0"},
        {"alpha 1 to 0", CreateAlpha1to0Gradient(), "255,255,255,1,0,0#255,255,255,0,1,0"},
        {"four colours", Create4ColorGradient(),
         "255,0,0,0.500000000,0,0#0,255,0,0.250000000,0.330000013,0#255,255,0,0.750000000,0.660000026,0#0,0,255,1,1,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.g->ToString(), c.text);
    }
    EXPECT_EQ(CreateColorFullGradient()->rgb.size(), 8u);
    EXPECT_EQ(CreateFullColorGradient()->rgb.size(), 9u);
    EXPECT_EQ(CreateFullColorGradient2()->rgb.size(), 7u);

    // The pixmap is one row of 100 samples. The first pixel is taken at 0.01 and the last at 1, so
    // the colour exactly at 0 does not appear.
    auto pm = CreateGradientPixMap100px(CreateBlackWhiteGradient());
    ASSERT_EQ(pm->width, 100);
    ASSERT_EQ(pm->height, 1);
    EXPECT_EQ(pm->ReadPixel(0, 0), 0xFFFCFCFCu);  // the sample at 0.01: 255 - 2.55 truncated
    EXPECT_EQ(pm->ReadPixel(99, 0), 0xFF000000u);  // the sample at 1: black, alpha byte 255
    // White throughout, with alpha falling from 255 in the top row to 0 in row 255.
    auto alphaMap = CreateAlphaPixMap();
    ASSERT_EQ(alphaMap->height, 256);
    EXPECT_EQ(alphaMap->ReadPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(alphaMap->ReadPixel(0, 255), 0x00FFFFFFu);
}

TEST(Gradients, EditorLibrary) {
    namespace fs = std::filesystem;
    egtest::TempDir tmp("gradients");
    fs::path dir = tmp.Path();
    std::string saved = baseState.AppEditorFolder;
    // The library is read from and written to Gradients.txt under this global folder. The slash is
    // needed because the file name is appended directly.
    baseState.AppEditorFolder = dir.string() + "/";

    // Without a library file the five presets are added once each, after what was listed.
    auto before = valuesState.TGradient.AllGradients.Count();
    TGradient::SetupEditor();
    ASSERT_EQ(valuesState.TGradient.AllGradients.Count(), before + 5);
    std::vector<std::string> added;
    int i = 0;
    // The texts are collected before the comparisons below, since each preset created there joins
    // the same list.
    for (auto& g : valuesState.TGradient.AllGradients)
        if (i++ >= before) added.push_back(g->ToString());
    EXPECT_EQ(added[0], CreateBlackWhiteGradient()->ToString());
    EXPECT_EQ(added[1], CreateRedBlueGradient()->ToString());
    EXPECT_EQ(added[2], CreateColorFullGradient()->ToString());
    EXPECT_EQ(added[3], CreateAlpha0to1Gradient()->ToString());
    EXPECT_EQ(added[4], CreateAlpha1to0Gradient()->ToString());

    // Blank lines and lines of spaces give no gradient, and spaces around a line are trimmed, so
    // these four lines hold two gradients.
    SaveText("255,0,0,1,0,0#0,0,0,1,1,0\n   \n\n  1,2,3,1,0,0  \n", baseState.AppEditorFolder + "Gradients.txt");
    TGradient::SetupEditor();
    // An existing library replaces the list instead of adding to it, hence exactly 2.
    ASSERT_EQ(valuesState.TGradient.AllGradients.Count(), 2);
    EXPECT_EQ(valuesState.TGradient.AllGradients.Last()->ToString(), "1,2,3,1,0,0");

    // Saving writes one gradient per line with a newline after each, so the blank lines and
    // padding of the input are gone.
    TGradient::SaveAllGradients();
    auto text = LoadText(baseState.AppEditorFolder + "Gradients.txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "255,0,0,1,0,0#0,0,0,1,1,0\n1,2,3,1,0,0\n");

    // The folder is global state, so it is put back for the tests that follow.
    baseState.AppEditorFolder = saved;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eg
