// Textures, atlas descriptions, image assets, packs and the image functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/image_draw_helpers.h"
#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "tests/engine/assets/assets_fixture.h"
#include "tests/support/report_capture.h"
#include "engine/assets/images_text_state.h"

namespace eg {
namespace {

using egtest::AssetsTest;

// Four parts come out of this: both buttons, Flat and Bad. The element's own name does not matter,
// the comment and the nested element are passed over, and part names are trimmed and upper-cased.
// Bad has an x that is no number and no other sizes, so its rectangle reads as zeros.
const char* kAtlasXml =
    "<?xml version=\"1.0\"?>\n<atlas>\n"
    "  <part name=\" button \" x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>\n"
    "  <!-- a comment is no part -->\n"
    "  <anything name=\"Flat\" x=\"0\" y=\"0\" width=\"0\" height=\"8\"/>\n"
    "  <part name=\"button\" x=\"1\" y=\"1\" width=\"1\" height=\"1\"><nested name=\"DEEP\"/></part>\n"
    "  <part name=\"Bad\" x=\"x7\"/>\n"
    "</atlas>\n";

class Textures : public AssetsTest {};

TEST_F(Textures, CacheSharesByUpperCasedUrlAndKeepsFirstFlags) {
    Picture("A.PNG", 4, 4);
    auto first = ImagesManager::GetAppTexture(dir.Str("A.PNG"), 6, 0);
    // This path differs from the first in case alone and finds the same entry, whose flags stay 6
    // although -1 is passed here.
    auto second = ImagesManager::GetAppTexture(dir.Str("a.png"), -1, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Flags, 6);
    EXPECT_EQ(imagesTextState.TexturesList.Count(), 1);
    EXPECT_TRUE(first->Img);
}

TEST_F(Textures, DeferredTextureHasItsPartsButNoPixelsUntilLoaded) {
    Picture("ATLAS.png", 128, 128);
    File("ATLAS.xml", kAtlasXml);
    // The last argument 1 puts off the pixels only; the description is read at once, so the parts
    // can be looked up before Load.
    auto t = ImagesManager::GetAppTexture(dir.Str("ATLAS.png"), -1, 1);
    EXPECT_EQ(t->images.Count(), 4);
    EXPECT_FALSE(t->Img);
    // A hit hands back the entry as it stands, even though this call does not ask for a deferred
    // load. Whoever needs the pixels must call Load.
    EXPECT_EQ(ImagesManager::GetAppTexture(dir.Str("atlas.PNG"), -1, 0), t);
    EXPECT_FALSE(t->Img) << "a cache hit loads nothing";
    t->Load();
    EXPECT_TRUE(t->Img);
    t->Free();
    EXPECT_FALSE(t->Img);
    EXPECT_EQ(t->isLoaded, 0);
    t->Load();
    EXPECT_TRUE(t->Img);
}

TEST_F(Textures, XmlPartsNamesRectanglesAndLookup) {
    Picture("ATLAS.png", 128, 128);
    File("ATLAS.xml", kAtlasXml);
    // Read on its own, this text form would give the single part ONLY, so a count of 4 tells which
    // description was used.
    File("ATLAS.txt", "1\nONLY\n0\n0\n1\n1\n");
    auto t = ImagesManager::GetAppTexture(dir.Str("ATLAS.png"), -1, 1);
    ASSERT_EQ(t->images.Count(), 4) << "the XML wins over the text form";
    auto b = t->GetImage("  BUTTON ");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x, 10);
    EXPECT_EQ(b->y, 20);
    EXPECT_EQ(b->w, 100);
    EXPECT_EQ(b->h, 50);
    EXPECT_EQ(b.get(), t->GetImage("BUTTON").get()) << "the first of two parts of one name";
    // The name asked for is trimmed but not upper-cased, while the stored names are upper case.
    // Callers of GetImage have to pass capitals.
    EXPECT_FALSE(t->GetImage("button"));
    EXPECT_FALSE(t->GetImage("DEEP"));
    auto bad = t->GetImage("BAD");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->x, 0);
    EXPECT_EQ(bad->w, 0);
    EXPECT_EQ(t->GetImageArray().size(), 4u);
}

// The first line is a count, then each group is name, x, y, width and height. The count does not
// limit the result: the first text says 3 and gives four parts. In the second text the empty line
// becomes the name of part two, so b is read as its x, 5 as its y, 6 and 7 as its size, and the
// left-over 8 names a third part.
TEST_F(Textures, TextDescriptionGroupsOfFive) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        int secondY;
    } cases[] = {
        {"3\nA\n1\n2\n3\n4\nB\n5\n6\n7\n8\nC\n0\n0\n1\n1\nD\n0\n0\n1\n1\n", {"A", "B", "C", "D"}, 6},
        // An empty line between groups shifts every later field by one line.
        {"2\r\na\r\n1\r\n2\r\n3\r\n4\r\n\r\nb\r\n5\r\n6\r\n7\r\n8\r\n", {"A", "", "8"}, 5},
        {"  \n\n ", {}, 0},
    };
    for (auto& c : cases) {
        // The rows share one path, so without this the cache would answer with the first row's
        // texture.
        imagesTextState.Reset();
        Picture("SHEET.png", 8, 8);
        File("SHEET.txt", c.text);
        auto t = ImagesManager::GetAppTexture(dir.Str("SHEET.png"), -1, 1);
        std::vector<std::string> names;
        for (auto& p : t->images) names.push_back(p->Url);
        EXPECT_EQ(names, c.names) << c.text;
        // The blank text gives no parts, so there is no second one to look at.
        if (names.size() > 1) {
            EXPECT_EQ(t->images.ValueAtIndex(1)->y, c.secondY) << c.text;
        }
    }
}

TEST_F(Textures, ToStringListsTheParts) {
    Picture("T.png", 8, 8);
    File("T.txt", "2\nA\n0\n0\n1\n1\nB\n1\n1\n1\n1");
    auto t = ImagesManager::GetAppTexture(dir.Str("T.png"), -1, 1);
    EXPECT_EQ(t->ToString(), "Texture: " + dir.Str("T.png") + "\nA\nB\n");
}

TEST_F(Textures, SwapCounterCountsChangesOfTheDrawnTexture) {
    Picture("ONE.png", 4, 4);
    Picture("TWO.png", 4, 4);
    auto a = LoadAppImage(dir.Str("ONE.png"));
    auto a2 = LoadAppImage(dir.Str("ONE.png"));
    auto b = LoadAppImage(dir.Str("TWO.png"));
    DrawAppImage(a, 0, 0);
    EXPECT_EQ(imagesTextState.Swaps, 0) << "off by default";
    imagesTextState.isSwapCounterOn = 1;
    ImagesManager::Reset();
    // a and a2 share a texture. Drawing a, a2, b, a therefore changes it three times: to ONE, to
    // TWO and back to ONE.
    for (auto& img : {a, a2, b, a}) DrawAppImage(img, 0, 0);
    EXPECT_EQ(imagesTextState.Swaps, 3);
    EXPECT_EQ(imagesTextState.Que.Count(), 3);
    ImagesManager::Reset();
    EXPECT_EQ(imagesTextState.Swaps, 0);
    EXPECT_TRUE(imagesTextState.Que.IsEmpty());
}

class Images : public AssetsTest {};

TEST_F(Images, SizesAndHandlesOfAPart) {
    auto t = New<TAppTexture>();
    auto part = t->AddPart("P", 0, 0, 33, 21);
    part->DrawScaleX = 0.5f;
    // Half of 33 is 16.5, cut down to 16. With the argument 1 the draw scale is left out.
    EXPECT_EQ(part->GetWidth(0), 16);
    EXPECT_EQ(part->GetWidth(1), 33);
    part->MidHandle();
    // The handle comes from the unscaled size: 33 / 2 gives 16 and 21 / 2 gives 10, although the
    // part is drawn at half width.
    EXPECT_EQ(part->GetHandleX(), 16);
    EXPECT_EQ(part->GetHandleY(), 10);
}

TEST_F(Images, CutIntoThreeByTwo) {
    auto t = New<TAppTexture>();
    auto part = t->AddPart("P", 10, 20, 100, 50);
    part->DrawScaleX = 2;
    // 100 / 3 gives cells 33 wide, so they start at 10, 43 and 76 and the last pixel column
    // belongs to no cell. The draw scale is handed on to the cells but does not change their
    // rectangles.
    auto cells = part->CutInto(3, 2);
    ASSERT_EQ(cells.size(), 6u);
    const int xs[] = {10, 43, 76}, ys[] = {20, 45};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Cells come row by row, so the second row starts at index 3.
            auto& cell = cells[size_t(r * 3 + c)];
            EXPECT_EQ(cell->x, xs[c]);
            EXPECT_EQ(cell->y, ys[r]);
            EXPECT_EQ(cell->w, 33);
            EXPECT_EQ(cell->h, 25);
            EXPECT_EQ(cell->DrawScaleX, 2);
            EXPECT_EQ(cell->GetTexture(), t);
            EXPECT_EQ(cell->Url, "");
        }
    EXPECT_EQ(t->images.Count(), 1) << "cells are not parts of the texture";
    // Zero columns give an empty list instead of a division by zero.
    EXPECT_TRUE(part->CutInto(0, 2).empty());
}

TEST_F(Images, MidHandledCellTakesItsHandleAtTheFirstSubDraw) {
    Picture("SUB.png", 64, 64);
    auto img = LoadAppImage(dir.Str("SUB.png"));
    ASSERT_TRUE(img);
    img->isMidHandled = 1;
    auto cell = img->CutInto(2, 2)[0];
    // The handle becomes half of the drawn size, 40 by 30, and not half of the 32 by 32 cell. It
    // is fixed from then on, so the 10 by 10 draw below leaves it at 20.
    cell->DrawSub(0, 0, 40, 30, 0, 0, 32, 32, 0, 0);
    EXPECT_EQ(cell->Handle_X, 20);
    EXPECT_EQ(cell->Handle_Y, 15);
    cell->DrawSub(0, 0, 10, 10, 0, 0, 32, 32, 0, 0);
    EXPECT_EQ(cell->Handle_X, 20);
}

TEST_F(Images, DrawAppliesTheDrawScaleAndRestoresTheLayers) {
    Picture("S.png", 8, 8);
    auto withTexture = LoadAppImage(dir.Str("S.png"));
    auto noTexture = New<TAppImage>();
    auto flat = New<TAppTexture>();
    flat->isLoaded = 1;
    auto noSize = flat->AddPart("Z", 0, 0, 0, 5);
    // The three images take different ways through Draw: one has pixels, one has no texture and
    // one has no width. Each has to put back the scale 0.5 it found, or its own draw scale of 2
    // would carry over to whatever is drawn next.
    for (auto& img : {withTexture, noTexture, flat->Share(noSize)}) {
        img->SetDrawScale(2, 2);
        SetScale(0.5f, 0.5f);
        img->Draw(4, 4);
        float sx = 0, sy = 0;
        GetScale(sx, sy);
        EXPECT_EQ(sx, 0.5f);
        EXPECT_EQ(sy, 0.5f);
    }
}

TEST_F(Images, SinglesOfOneTextureDrawWithTheirOwnHandles) {
    Picture("H.png", 4, 4, 0xFFFF0000);
    auto a = LoadAppImage(dir.Str("H.png"));
    auto b = LoadAppImage(dir.Str("H.png"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    a->SetHandle(0, 0);
    b->SetHandle(10, 10);
    SetBlend(SOLIDBLEND);
    DrawAppImage(a, 20, 20);
    DrawAppImage(b, 20, 20);
    auto f = Frame();
    // With its handle at 0, a covers 20 to 23. The handle 10 moves b to 10 to 13. The pixel at 16
    // lies between them and stays black, so neither image has used the other's handle.
    EXPECT_EQ(At(*f, 21, 21).r, 255);
    EXPECT_EQ(At(*f, 11, 11).r, 255);
    EXPECT_EQ(At(*f, 16, 16).r, 0);
}

TEST_F(Images, NullImagesAreAccepted) {
    Ref<TAppImage> none = LoadAppImage("");
    EXPECT_FALSE(none);
    EXPECT_EQ(DrawAppImage(none, 1, 1), 0);
    EXPECT_EQ(DrawSubAppImageRect(none, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0), 0);
    EXPECT_EQ(MidHandleAppImage(none), 0);
    EXPECT_EQ(SetAppImageHandle(none, 3, 3), 0);
    EXPECT_EQ(AppImageWidth(none), 0);
    EXPECT_EQ(AppImageHeight(none, 1), 0);
    // Not 0 as in the calls above: 1 is the neutral scale, so a caller that multiplies by the
    // result keeps its sizes.
    EXPECT_EQ(SetProperScale(none, 10, 10), 1.0f);
    EXPECT_EQ(DrawPartImg(none, 0, 0, 0.5f, 0), 0);
}

TEST_F(Images, LoadAppImageUrls) {
    Picture("GFX.png", 128, 128);
    File("GFX.xml", kAtlasXml);
    // Only GFX.png is written, and this first request asks for gfx.png. The file has to be found
    // whatever the case of its name, and so does the part after the bar.
    auto lower = LoadAppImage(dir.Str("gfx.png") + "|button");
    auto upper = LoadAppImage(dir.Str("GFX.PNG") + "|BUTTON");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower.get(), upper.get()) << "one shared part";
    // A named part is one object for all who load it, so a handle set through one reference shows
    // in the other. Whole pictures differ: each load gives an image of its own.
    SetAppImageHandle(upper, 7, 9);
    EXPECT_EQ(lower->GetHandleX(), 7);
    EXPECT_FALSE(LoadAppImage(dir.Str("GFX.png") + "|MISSING"));
    // Deferring does not hide a missing part, because the part names are known before the pixels
    // are loaded.
    EXPECT_FALSE(LoadAppImage(dir.Str("GFX.png") + "|MISSING", -1, 1));
    // An empty name after the bar stands for the whole picture.
    auto whole = LoadAppImage(dir.Str("GFX.png") + "|");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->isSingle, 1);
    EXPECT_EQ(whole->w, 128);
    // The size of a deferred whole picture stays 0 until Load has read the file.
    auto later = LoadAppImage(dir.Str("GFX.png"), -1, 1);
    EXPECT_EQ(later->w, 0);
    later->Load();
    EXPECT_EQ(later->w, 128);
    // Without deferring, a missing file gives null. With it, an image is returned and the failure
    // shows only at Load.
    EXPECT_FALSE(LoadAppImage(dir.Str("NOWHERE.png")));
}

TEST_F(Images, BrokenAtlasesAreReportedWithTheirFileAndGiveNoPart) {
    struct Case {
        const char* what;
        const char* picture;  // the atlas picture's bytes, or null for a real picture
        const char* xml;
        std::vector<std::string> reported;  // parts of one error
        bool part;
    } cases[] = {
        {"a whole atlas", nullptr, kAtlasXml, {}, true},
        {"a description cut short", nullptr, "<atlas><part name=\"button\" x=\"1\"", {"atlas description", ".xml"}, false},
        {"a description of junk", nullptr, "\x01\x02 junk", {"atlas description", ".xml"}, false},
        {"a picture that is no picture", "not a picture", kAtlasXml, {".png", "not a PNG"}, false},
        {"a picture cut short", "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", kAtlasXml, {".png"}, false},
    };
    int k = 0;
    for (const Case& c : cases) {
        egtest::ReportCapture reports;
        // Each row needs its own file name, since the cache could otherwise answer with the atlas
        // of an earlier row.
        const std::string base = "Atlas" + std::to_string(k++);
        // The bytes go through a C string, which ends at the first zero. The picture cut short is
        // therefore just the eight bytes of the PNG signature.
        if (c.picture) File(base + ".png", c.picture);
        else Picture(base + ".png", 128, 128);
        File(base + ".xml", c.xml);
        auto part = LoadAppImage(dir.Str(base + ".png") + "|button");
        EXPECT_EQ(part != nullptr, c.part) << c.what;
        // The whole atlas must load without a single report, and there is nothing further to
        // search for.
        if (c.reported.empty()) {
            EXPECT_TRUE(reports.Lines().empty()) << c.what;
            continue;
        }
        bool found = false;
        for (auto& l : reports.Lines()) {
            // One line has to hold everything at once: the error prefix, this row's file name and
            // each expected piece. Pieces spread over several reports do not count.
            bool all = l.rfind("ERROR: ", 0) == 0 && l.find(base) != std::string::npos;
            for (auto& p : c.reported) all = all && l.find(p) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << c.what << ": " << (reports.Lines().empty() ? "" : reports.Lines()[0]);
    }
}

TEST_F(Images, DeferredSingleThatCannotLoadReportsAndDrawsThePlaceholder) {
    egtest::ReportCapture reports;
    auto img = LoadAppImage(dir.Str("NOWHERE.png"), -1, 1);
    ASSERT_TRUE(img);
    img->Load();
    EXPECT_TRUE(reports.Has("Couldn't load image asset:"));
    SetColor(255, 255, 255);
    DrawAppImage(img, 10, 40);
    auto f = Frame();
    // Counts bright pixels in a band around the draw position. The limit of 20 only asks that some
    // text is there, so the test does not depend on exact letter shapes.
    int lit = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 10; x < 150; ++x) lit += At(*f, x, y).r > 128;
    EXPECT_GT(lit, 20) << "the placeholder text";
}

TEST_F(Images, LoadAppImageTextureLoadsADeferredTexture) {
    Picture("ALL.png", 128, 128);
    File("ALL.xml", kAtlasXml);
    ImagesManager::GetAppTexture(dir.Str("ALL.png"), -1, 1);
    // Unlike the cache hit of GetAppTexture, this call loads the pixels of a texture it finds
    // deferred, and it gives the parts the draw scale passed in.
    auto parts = LoadAppImageTexture(dir.Str("ALL.png"), -1, 1, 0.5f, 0.5f);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_TRUE(parts[0]->GetTexture()->Img);
    EXPECT_EQ(parts[0]->DrawScaleX, 0.5f);
}

// Only the longer side is held against its limit. At 200 by 100 with limits 300 and 50 the width
// fits, so the result is 1 although the height is over its own limit. A picture smaller than both
// limits is not enlarged, as 50 by 50 within 60 by 60 shows.
TEST_F(Images, ProperScaleFollowsTheLongerSide) {
    struct Case {
        int w, h;
        float maxW, maxH, want;
    } cases[] = {{200, 100, 100, 100, 0.5f}, {200, 100, 300, 50, 1.0f}, {100, 200, 100, 100, 0.5f}, {50, 50, 60, 60, 1}};
    for (auto& c : cases) {
        auto t = New<TAppTexture>();
        auto img = t->Share(t->AddPart("P", 0, 0, c.w, c.h));
        EXPECT_EQ(SetProperScale(img, c.maxW, c.maxH), c.want) << c.w << "x" << c.h;
        float sx = 0, sy = 0;
        GetScale(sx, sy);
        EXPECT_EQ(sx, c.want);
        EXPECT_EQ(sy, c.want);
    }
}

TEST_F(Images, PartialDrawRevealsFromEachSide) {
    Picture("P.png", 40, 40, 0xFF00FF00);
    auto img = LoadAppImage(dir.Str("P.png"));
    SetBlend(SOLIDBLEND);
    struct Case {
        int direction;
        // The picture covers 10 to 49 both ways and half of it is 20 pixels. Direction 0 shows the
        // left half, 1 the top, 2 the right and 3 the bottom, so 15 and 45 fall on opposite sides
        // of the cut at 30.
        int litX, litY, darkX, darkY;
    } cases[] = {{0, 15, 25, 45, 25}, {1, 25, 15, 25, 45}, {2, 45, 25, 15, 25}, {3, 25, 45, 25, 15}};
    for (auto& c : cases) {
        Cls();
        DrawPartImg(img, 10, 10, 0.5f, c.direction);
        auto f = Frame();
        EXPECT_EQ(At(*f, c.litX, c.litY).g, 255) << c.direction;
        EXPECT_EQ(At(*f, c.darkX, c.darkY).g, 0) << c.direction;
    }
    Cls();
    // Direction 4 is none of the four sides and draws nothing, even with the full part asked for.
    DrawPartImg(img, 10, 10, 1, 4);
    EXPECT_EQ(At(*Frame(), 25, 25).g, 0);
}

TEST_F(Images, AlphaAnimatedDrawsTheImagesThatShow) {
    Picture("R.png", 8, 8, 0xFFFF0000);
    Picture("B.png", 8, 8, 0xFF0000FF);
    std::vector<Ref<TAppImage>> imgs = {LoadAppImage(dir.Str("R.png")), LoadAppImage(dir.Str("B.png"))};
    std::vector<float> alphas(2, 0);
    SetBlend(ALPHABLEND);
    DrawAlphaAnimated(imgs, 0.75f, alphas, 4, 4);
    EXPECT_EQ(alphas[1], 0.5f);
    // The call leaves the current alpha at that of the image it drew, so code that follows has to
    // set its own.
    EXPECT_EQ(GetAlpha(), 0.5f);
    auto f = Frame();
    // Blue at alpha 0.5 over black gives about half of 255. Red adds nothing at this point of the
    // animation.
    EXPECT_NEAR(At(*f, 6, 6).b, 128, 3);
    EXPECT_EQ(At(*f, 6, 6).r, 0);
}

TEST_F(Images, DrawingStateHelpers) {
    auto c = CreateRGB(10, 20, 30, 0.5f);
    SetAlpha(1);
    SetColorRGB(c);
    // SetColorRGB sets the colour alone, while SetRGB takes over the alpha of 0.5 as well.
    EXPECT_EQ(GetAlpha(), 1.0f);
    SetRGB(c);
    EXPECT_EQ(GetAlpha(), 0.5f);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(g, 20);
    SetScale(1, 2);
    IncScale(0.5f, 0);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1.5f);
    EXPECT_EQ(sy, 2.0f);
    SetRotation(30);
    MultiplyRotation(2);
    EXPECT_EQ(GetRotation(), 60.0f);
    // Scale and rotation are replaced here, not added to: the rotation goes from 60 to 15.
    SetTFR(CreateTFR(2, 3, 15));
    GetScale(sx, sy);
    EXPECT_EQ(sy, 3.0f);
    EXPECT_EQ(GetRotation(), 15.0f);
}

class Packs : public AssetsTest {};

// Cells are named from 1, row by row, so in a grid of four columns 6 is the second cell of the
// second row. 130 / 4 gives a width of 32 and leaves two pixels over, which puts the cell at 32,
// 32.
TEST_F(Packs, GridCellsAreFittedWhenThePixelsLoad) {
    Picture("GRID.png", 130, 64);
    for (int later : {0, 1}) {
        auto pack = LoadAppImagePack(dir.Str("GRID.png"), 4, 2, -1, later, 1, 1);
        ASSERT_EQ(pack->images.Count(), 8);
        auto six = pack->GetImage("6");
        ASSERT_TRUE(six);
        if (later) {
            EXPECT_EQ(six->w, 0);
            EXPECT_EQ(six->x, 1) << "grid column until loaded";
            // Loading one cell loads the texture they share, and that fits all the cells, number 6
            // among them.
            pack->GetImage("1")->Load();
        }
        EXPECT_EQ(six->x, 32);
        EXPECT_EQ(six->y, 32);
        EXPECT_EQ(six->w, 32);
        EXPECT_EQ(six->Handle_X, 16);
    }
}

TEST_F(Packs, ArraysAndSeparatePixelsPerCall) {
    Picture("ROW.png", 30, 10);
    auto a = LoadAppImageArray(dir.Str("ROW.png"), 3, 1, -1, 0, 1, 1);
    auto b = LoadAppImageArray(dir.Str("ROW.png"), 3, 1, -1, 0, 1, 1);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0]->Url, "1");
    // The path is the same in both calls, yet nothing is shared: unlike GetAppTexture, each call
    // makes its own texture and pixels.
    EXPECT_NE(a[0]->GetTexture(), b[0]->GetTexture());
    EXPECT_NE(a[0]->GetTexture()->Img, b[0]->GetTexture()->Img);
}

TEST_F(Packs, FrameStripLoadsItsFramesAndDrawsThem) {
    auto pm = CreatePixmap(300, 100);
    // Three cells of 100 pixels in red, green and blue, so the colour on screen tells which frame
    // was drawn.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) pm->WritePixel(x, y, x < 100 ? 0xFFFF0000 : x < 200 ? 0xFF00FF00 : 0xFF0000FF);
    ASSERT_TRUE(SavePixmapPNG(*pm, dir.Str("STRIP.png")));
    auto frames = LoadAppImageFrames(dir.Str("STRIP.png"), 300, 100, 3, 1, -1, 1, 1, 1);
    ASSERT_EQ(frames.size(), 3u);
    auto strip = std::dynamic_pointer_cast<TAppImageFrames>(frames[0]->GetTexture());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->CellWidth, 100);
    EXPECT_EQ(strip->CellCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[size_t(i)]->isSingle, 1);
        EXPECT_EQ(frames[size_t(i)]->Frame, i);
    }
    for (auto& f : frames) f->Load();
    EXPECT_EQ(frames[2]->w, 100);
    SetBlend(SOLIDBLEND);
    // At a tenth of its size a frame is ten pixels wide, which keeps the two draws apart.
    SetScale(0.1f, 0.1f);
    DrawAppImage(frames[2], 0, 0);
    DrawAppImage(frames[1], 20, 0);
    SetScale(1, 1);
    auto f = Frame();
    EXPECT_EQ(At(*f, 5, 5).b, 255);
    EXPECT_EQ(At(*f, 25, 5).g, 255);
}

TEST_F(Packs, AnimationPlaysItsListByTime) {
    Picture("ANIM.png", 30, 10);
    auto anim = LoadAppImageAnim(dir.Str("ANIM.png"), 3, 1, "0,100 1 2,50 ", -1, 0, 1, 1);
    EXPECT_EQ(anim->Frames, (std::vector<int>{0, 1, 2}));
    // A frame without a time takes the one before it, so frame 1 also gets 100. The space at the
    // end of the list adds no frame.
    EXPECT_EQ(anim->FramesTime, (std::vector<int>{100, 100, 50}));
    EXPECT_EQ(anim->w, 10);
    AppMilliSecs();
    egtest::g_assetsClock += 10;  // the application clock is past the new anim's time 0
    anim->Draw(0, 0);
    EXPECT_EQ(anim->CurrFrame, 1);
    // A frame gives way only when more than its time has passed: after exactly 100 ms frame 1
    // still shows, and one more brings frame 2. That one lasts 50 ms, then the list starts again
    // at 0.
    const struct {
        int advance, frame;
    } steps[] = {{100, 1}, {1, 2}, {50, 2}, {1, 0}, {101, 1}};
    for (auto& s : steps) {
        egtest::g_assetsClock += s.advance;
        anim->Draw(0, 0);
        EXPECT_EQ(anim->CurrFrame, s.frame) << "after " << s.advance;
    }
}

}  // namespace
}  // namespace eg
