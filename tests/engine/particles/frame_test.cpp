// With a headless display: the particle image list read from "ParticlesList.txt", emitters
// keeping their images as numbers in it, and particles as a player sees them.
#include <cstdint>

#include "engine/assets/image_functions.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/folders.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "tests/engine/particles/particles_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/particles/particles_state.h"

namespace particletest {
namespace {

using eg::Ref;
using eg::TAppImage;

// Each test writes its own pictures and list into a temporary folder that SetUp makes the data
// folder. A new list takes effect only with the next AppInit_Particles, so the order is List,
// AppInit_Particles, then the images by number. The drawing tests clear the screen, draw and read
// the pixels back; two of them draw one pool particle by particle and again through the pool's own
// Draw, and accept no differing pixel. The data folder, the loaded images and the drawing state
// are global, so TearDown puts them back before the base fixture does its part.
class ParticleFrameTest : public ParticleTest {
protected:
    static constexpr int kW = 64, kH = 64;
    egtest::TempDir dir{"particle-frame"};
    std::string savedData_;

    void SetUp() override {
        ParticleTest::SetUp();
        ASSERT_TRUE(eg::Graphics(kW, kH)) << "no headless GL window";
        eg::imagesTextState.Reset();
        // AppData outlives the fixture, so the old folder is kept for TearDown.
        savedData_ = eg::baseState.AppData;
        eg::baseState.AppData = dir.Str() + "/";
        // Opaque white leaves a particle's own colour unchanged, so expected pixels can be worked
        // out from the tint alone. The other picture has a different size, so that its width tells
        // the two apart.
        Picture("spark.png", 8, 8, 0xFFFFFFFF);
        Picture("glow.png", 4, 4, 0xFF808080);
    }
    void TearDown() override {
        eg::baseState.AppData = savedData_;
        eg::imagesTextState.Reset();
        // Drawing particles can leave scale, rotation, alpha and blend changed, and the next test
        // would inherit them.
        eg::SetScale(1, 1);
        eg::SetRotation(0);
        eg::SetAlpha(1);
        eg::SetBlend(eg::ALPHABLEND);
        ParticleTest::TearDown();
    }
    // Fills the whole picture with one colour, given as alpha, red, green, blue from the highest
    // byte down. A failed save is recorded and ends this helper, not the test that called it.
    void Picture(const std::string& name, int w, int h, uint32_t argb) {
        auto pm = eg::CreatePixmap(w, h);
        for (auto& p : pm->pixels) p = argb;
        ASSERT_TRUE(eg::SavePixmapPNG(*pm, dir.Str(name)));
    }
    void List(const std::string& text) { ASSERT_TRUE(eg::SaveBytes(text, dir.Str("ParticlesList.txt"))); }
};

// A line's position is its image's number, so a blank line or a missing picture holds an empty
// place and later numbers do not shift: in the first case the second picture is number 2, not 1.
// Spaces around a name and either kind of line ending are ignored, and a final line break adds no
// place.
TEST_F(ParticleFrameTest, TheListKeepsLineNumbers) {
    struct Case {
        const char* text;
        std::vector<int> present;  // 1 where the line gave an image
    } cases[] = {
        {"spark.png\n\nglow.png\n", {1, 0, 1}},
        {"spark.png\r\nglow.png\r\n", {1, 1}},
        {"spark.png\nglow.png", {1, 1}},
        {"missing.png\n  \nspark.png  \n", {0, 0, 1}},
        {"", {}},
    };
    for (const auto& c : cases) {
        List(c.text);
        // Each call replaces the list rather than adding to it: the sizes go 3, 2, 2, 3, 0 from
        // case to case.
        eg::AppInit_Particles();
        // This must stop the test on a wrong size, because the loop below indexes the images by
        // the expected count.
        ASSERT_EQ(eg::particlesState.ParticleImages.size(), c.present.size()) << c.text;
        for (size_t i = 0; i < c.present.size(); ++i)
            EXPECT_EQ(eg::particlesState.ParticleImages[i] != nullptr, c.present[i] == 1) << c.text << " line " << i;
    }
    // The last case left the list empty, so it is filled again for the lookups.
    List("spark.png\n\nglow.png\n");
    eg::AppInit_Particles();
    Ref<TAppImage> glow = eg::particlesState.ParticleImages[2];
    EXPECT_EQ(eg::AppImageWidth(glow), 4);
    EXPECT_EQ(eg::FindAppParticleImageIndex(glow), 2);
    EXPECT_EQ(eg::FindAppParticleImageByIndex(2), glow);
    for (int outside : {-1, 3, 1 << 30}) EXPECT_EQ(eg::FindAppParticleImageByIndex(outside), nullptr) << outside;
    // The same file loaded again is another object, and the lookup goes by object. It answers 0
    // for an image it does not find, which is also the number of the first line, so 0 alone does
    // not prove a match.
    EXPECT_EQ(eg::FindAppParticleImageIndex(eg::LoadAppImage(dir.Str("glow.png"))), 0);
    eg::particlesState.ParticleImages.push_back(glow);
    EXPECT_EQ(eg::FindAppParticleImageIndex(glow), 2);  // the lowest number
}

// A list that can't be read differs from an empty one: the empty file in the test above clears the
// images, while here the one image already loaded stays.
TEST_F(ParticleFrameTest, AMissingListIsReportedAndKeepsTheImages) {
    List("spark.png\n");
    eg::AppInit_Particles();
    eg::SaveBytes("", dir.Str("x"));
    std::filesystem::remove(dir.Str("ParticlesList.txt"));
    // Only what the second call reports may satisfy the check below.
    reports.Clear();
    eg::AppInit_Particles();
    EXPECT_TRUE(reports.Has("Can't read '" + dir.Str("ParticlesList.txt") + "' - File not found! "));
    EXPECT_EQ(eg::particlesState.ParticleImages.size(), 1u);
}

TEST_F(ParticleFrameTest, EmittersKeepTheirImagesAsListNumbers) {
    List("spark.png\n\nglow.png\n");
    eg::AppInit_Particles();
    auto e = eg::CreateStandardEmitter();
    // The third image shows the same picture as the second but was loaded separately, so it has no
    // number in the list.
    e->Images = {eg::particlesState.ParticleImages[2], eg::particlesState.ParticleImages[0], eg::LoadAppImage(dir.Str("spark.png"))};
    auto bf = eg::CreateBlockFile("Object");
    reports.Clear();
    e->SaveEmitterData(bf);
    // An image outside the list is left out rather than saved as number 0.
    EXPECT_EQ(eg::GetBFString(bf, "Images"), "2 0");
    EXPECT_TRUE(reports.Has("not in the particle image list"));

    auto back = eg::CreateStandardEmitter();
    back->LoadEmitterData(bf);
    // The order of the images is kept, and the numbers lead back to the very objects in the list,
    // not to fresh copies.
    EXPECT_EQ(back->Images, (std::vector<Ref<TAppImage>>{eg::particlesState.ParticleImages[2], eg::particlesState.ParticleImages[0]}));
    EXPECT_EQ(back->Counter, 2000);
    // The test gives the emitter no shape, yet the block still gets a full entry for one.
    EXPECT_EQ(eg::GetBFString(bf, "Shape"), "0|0.00000000|0.00000000");

    // Numbers that name no image are skipped; the same number twice counts twice.
    eg::AddStringToBlock(bf, "Images", "0 0 1 2 77 -3 x", 0);
    back->LoadEmitterData(bf);
    // The four are 0, 0, 2 and the x, which reads as number 0. Number 1 is the blank line, 77 and
    // -3 lie outside the list, and the two images held before are replaced.
    EXPECT_EQ(back->Images.size(), 4u);

    // No images: no entry, and loading such a block keeps the images held.
    auto bare = eg::CreateStandardEmitter();
    auto bareBlock = eg::CreateBlockFile("Object");
    bare->SaveEmitterData(bareBlock);
    EXPECT_FALSE(eg::isBFEntry(bareBlock, "Images"));
    // Without a lock object there is no entry either, and loading then leaves the id at 0.
    EXPECT_FALSE(eg::isBFEntry(bareBlock, "LockedObject"));
    back->LoadEmitterData(bareBlock);
    EXPECT_EQ(back->Images.size(), 4u);
    EXPECT_EQ(back->LockedObjectId, 0);
}

TEST_F(ParticleFrameTest, LightSparksGlowWhereTheyAreAndNowhereElse) {
    List("spark.png\n");
    eg::AppInit_Particles();
    auto e = eg::CreateParticleSystemEmitter(4, nullptr);
    e->Images = {eg::particlesState.ParticleImages[0]};
    // Two sparks still at (20, 20) and one at (44, 40) in a darker orange, additive.
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(eg::CreateSysParticleStandard(*e, 0, 20, 20, 20, 20, 20, 20, 20, 20, 100, 60, 20, 100, 60, 20, 1, 1,
                                                1, 1, 1, 1, 0, 0, 4, 0, 1000, -1, 0, 0, 0, 0, 0, 0, 0, 0),
                  nullptr);
    // At alpha 0.5 the red of 200 adds 100 to the background's 10, which gives the 110 expected
    // below; green and blue add nothing.
    ASSERT_NE(eg::CreateSysParticleStandard(*e, 0, 44, 40, 44, 40, 44, 40, 44, 40, 200, 0, 0, 200, 0, 0, 0.5f, 0.5f,
                                            1, 1, 1, 1, 0, 0, 4, 0, 1000, -1, 0, 0, 0, 0, 0, 0, 0, 0),
              nullptr);
    eg::SetClsColor(10, 10, 30);
    eg::Cls();
    // Draw alone is called, because Update is the step that emits and the frame should hold just
    // the three sparks placed by hand.
    e->Draw();
    auto frame = eg::GrabPixmap(0, 0, kW, kH);
    auto px = [&](int x, int y) {
        uint32_t p = frame->ReadPixel(x, y);
        return std::vector<int>{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    };
    // Each channel may be off by up to 3, which leaves room for rounding when colours are blended.
    auto near = [](std::vector<int> got, std::vector<int> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 3) return false;
        return true;
    };
    // Both sparks add to the background: 10 + 2 × 100 = 210 red, 10 + 2 × 60 = 130 green, 30 + 2 ×
    // 20 = 70 blue.
    EXPECT_TRUE(near(px(20, 20), {210, 130, 70})) << px(20, 20)[0] << "," << px(20, 20)[1] << "," << px(20, 20)[2];
    // Around (20, 20) the spark covers pixels 16 to 23 each way, so this one lies in its bottom
    // row.
    EXPECT_TRUE(near(px(17, 23), {210, 130, 70}));
    EXPECT_TRUE(near(px(44, 40), {110, 10, 30})) << px(44, 40)[0] << "," << px(44, 40)[1];
    EXPECT_TRUE(near(px(30, 30), {10, 10, 30}));
    EXPECT_TRUE(near(px(20, 26), {10, 10, 30}));  // the 8 × 8 spark is centred on its point
}

TEST_F(ParticleFrameTest, ThePoolsBatchedPassDrawsWhatEachParticleDrewAlone) {
    // A picture whose texels all differ, so that a wrong corner or texture coordinate shows.
    auto pm = eg::CreatePixmap(8, 8);
    // Red rises by 32 a column and green by 32 a row, up to 224, which still fits a byte. The two
    // bottom rows are only a quarter opaque, so the picture's own alpha is compared as well.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pm->WritePixel(x, y, (y < 6 ? 0xFF000000u : 0x40000000u) | uint32_t(x * 32) << 16 | uint32_t(y * 32) << 8 | 0x60);
    ASSERT_TRUE(eg::SavePixmapPNG(*pm, dir.Str("grid.png")));
    Ref<TAppImage> single = eg::LoadAppImage(dir.Str("grid.png"), 0);
    Ref<TAppImage> scaled = eg::LoadAppImage(dir.Str("grid.png"), eg::FILTEREDIMAGE);
    Ref<TAppImage> handled = eg::LoadAppImage(dir.Str("spark.png"));
    ASSERT_TRUE(single && scaled && handled);
    eg::MidHandleAppImage(single);
    scaled->SetDrawScale(2.0f, 0.5f);
    eg::SetAppImageHandle(handled, 1, 6);
    auto parts = eg::LoadAppImageArray(dir.Str("grid.png"), 2, 2, 0, 0, 1.0f, 1.0f);
    ASSERT_EQ(parts.size(), 4u);
    eg::MidHandleAppImage(parts[3]);
    auto anim = eg::LoadAppImageAnim(dir.Str("grid.png"), 2, 2, "3 3", 0, 0, 1.0f, 1.0f);
    ASSERT_TRUE(anim);
    // The images differ in handle, draw scale, filtering and in being part of a picture or
    // animated, since each of these can change the corners or texture coordinates of a particle.
    const std::vector<Ref<TAppImage>> images{single, scaled, handled, parts[1], parts[3], anim, nullptr};

    // Uneven scales and an odd offset make a mix-up of the axes visible. The locked case at (40,
    // 20) with scales 0.5 and 2 lands at (45, 17) with scales 0.75 and 1.5.
    auto lock = eg::CreateEmptyGameObject(5, -3, nullptr, "lock", 0);
    lock->ScaleX = 1.5f;
    lock->ScaleY = 0.75f;
    lock->Alpha = 0.6f;
    // The cases include colours outside 0 to 255, alpha above 1, a negative scale and several
    // blends, so both ways of drawing have to treat these alike too.
    struct Case {
        int image;  // into images; 6 is none
        int blend, locked;
        float x, y, rotation, sx, sy, alpha;
        int r, g, b;
    } cases[] = {
        {0, 3, 0, 10, 10, 0, 1, 1, 1, 255, 255, 255},      {0, 3, 0, 20.5f, 12.25f, 33.5f, 2, 1.5f, 0.7f, 255, 120, 40},
        {0, 4, 0, 30, 30, -90, 1, 1, 0.9f, 300, -5, 128},  {0, 4, 1, 40, 20, 200, 0.5f, 2, 1.7f, 90, 200, 255},
        {1, 4, 0, 12, 44, 15, 1, 1, 0.8f, 255, 255, 0},    {1, 1, 0, 50, 50, 0, -1, 1, 1, 255, 255, 255},
        {2, 3, 0, 33, 40, 45, 1.25f, 1.25f, 0.5f, 0, 255, 255}, {3, 9, 0, 8, 56, 10, 3, 3, 1, 255, 255, 255},
        {4, 4, 1, 48, 8, -30, 2, 2, 0.75f, 200, 100, 50},  {0, 5, 0, 24, 52, 0, 2, 2, 1, 200, 200, 200},
        {5, 3, 0, 56, 30, 0, 1, 1, 1, 255, 255, 255},      {6, 4, 0, 3, 3, 0, 4, 4, 1, 255, 0, 0},
        {0, 4, 0, 44, 34, 70, 1, 1, 0.6f, 255, 200, 100},  {0, 2, 0, 60, 60, 0, 1, 1, 1, 255, 255, 255},
    };
    eg::TParticlePackage pool;
    // The pool has exactly one particle for each case, so none is free once the loop below is
    // done.
    pool.Init(int(std::size(cases)), eg::New<eg::TParticle>(), lock);
    pool.Alpha = 0.9f;
    for (const Case& c : cases) {
        // The argument only picks the list the particle joins; its Blend field still has to be set
        // below.
        Ref<eg::TParticle> p = pool.GetEmptyParticle(c.blend);
        ASSERT_TRUE(p);
        p->Img = images[size_t(c.image)];
        p->Blend = c.blend;
        p->isLocked = c.locked;
        p->x = c.x;
        p->y = c.y;
        p->Rotation = c.rotation;
        p->ScaleX = c.sx;
        p->ScaleY = c.sy;
        p->Alpha = c.alpha;
        p->Red = c.r;
        p->Green = c.g;
        p->Blue = c.b;
        // The pool's Draw also ages its particles, so the life is long enough that none ends
        // during the test.
        p->LifeTime = 100000;
    }
    struct Drawn {
        Ref<eg::Pixmap> frame;
        int blend, r, g, b;
        float alpha, rotation, sx, sy;
    };
    auto draw = [&](bool batched) {
        eg::SetClsColor(10, 10, 30);
        eg::Cls();
        if (batched) {
            pool.Draw();
        } else {
            // Alpha list first, then light list, as the pool itself draws them; where particles
            // overlap, another order would give other pixels.
            for (auto list : {eg::TParticlePackage::kAlphaList, eg::TParticlePackage::kLightList})
                for (eg::TParticle* p : pool.ListOf(list)) p->Draw();
        }
        // The drawing state is read before the resets below, as it is part of the result: whatever
        // is drawn next would inherit it.
        Drawn d{eg::GrabPixmap(0, 0, kW, kH), eg::GetBlend(), 0, 0, 0, eg::GetAlpha(), eg::GetRotation(), 0, 0};
        eg::GetColor(d.r, d.g, d.b);
        eg::GetScale(d.sx, d.sy);
        // The next pass must not start with the blend and rotation this one ended on.
        eg::SetBlend(eg::ALPHABLEND);
        eg::SetRotation(0);
        return d;
    };
    // The pass ends on a batched particle, then on one drawn alone, and the state it leaves is seen.
    for (int order = 0; order < 2; ++order) {
        const Drawn alone = draw(false), batched = draw(true);
        int differing = 0, lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                differing += alone.frame->ReadPixel(x, y) != batched.frame->ReadPixel(x, y);
                // Counts pixels that differ from the clear colour (10, 10, 30), so that two
                // equally empty frames do not pass.
                lit += (alone.frame->ReadPixel(x, y) & 0xFFFFFF) != 0x0A0A1E;
            }
        EXPECT_EQ(differing, 0) << "order " << order;
        EXPECT_GT(lit, 400) << "order " << order;  // the particles are on the frame at all
        EXPECT_EQ(batched.blend, alone.blend);
        EXPECT_EQ(batched.alpha, alone.alpha);
        EXPECT_EQ(batched.rotation, alone.rotation);
        EXPECT_EQ(batched.sx, alone.sx);
        EXPECT_EQ(batched.sy, alone.sy);
        EXPECT_EQ(std::vector<int>({batched.r, batched.g, batched.b}), std::vector<int>({alone.r, alone.g, alone.b}));
        // The light list's first particle comes back at its end, without a picture.
        auto light = pool.ListOf(eg::TParticlePackage::kLightList);
        ASSERT_FALSE(light.empty());
        light[0]->Img = nullptr;
        // With the pool full, this is the only free particle, so the next request returns this
        // same one and puts it last in the light list. The second round therefore ends on a
        // particle without an image.
        pool.DestroyParticle(light[0]);
        Ref<eg::TParticle> again = pool.GetEmptyParticle(4);
        ASSERT_TRUE(again);
        again->Blend = 4;
        again->x = again->y = 32;
        again->Rotation = 12;
        again->Alpha = 0.5f;
        again->LifeTime = 100000;
    }
}

TEST_F(ParticleFrameTest, AFullPoolDrawsWhatEachParticleDrewAlone) {
    // A big pool of light particles in runs of two pictures, faint enough that every one of them adds
    // to the pixels it covers: a particle the batched pass loses or draws twice shows.
    Ref<TAppImage> spark = eg::LoadAppImage(dir.Str("spark.png"), eg::FILTEREDIMAGE | eg::MIPMAPPEDIMAGE);
    Ref<TAppImage> glow = eg::LoadAppImage(dir.Str("glow.png"), eg::FILTEREDIMAGE | eg::MIPMAPPEDIMAGE);
    ASSERT_TRUE(spark && glow);
    eg::MidHandleAppImage(spark);
    eg::MidHandleAppImage(glow);
    constexpr int kParticles = 2500;
    eg::TParticlePackage pool;
    pool.Init(kParticles, eg::New<eg::TParticle>(), nullptr);
    for (int i = 0; i < kParticles; ++i) {
        Ref<eg::TParticle> p = pool.GetEmptyParticle(4);
        ASSERT_TRUE(p);
        // Particles 0 to 699 use the first picture, 700 to 1399 the second, 1400 to 2099 the first
        // again and the last 400 the second, so the picture changes three times within the pass.
        p->Img = (i / 700) % 2 ? glow : spark;
        p->Blend = 4;
        // The remainders scatter the particles over x from 0 to 60.75 and y from 0 to 58.5, and
        // the fractions put many of them between whole pixels.
        p->x = float((i * 37) % 61) + 0.25f * float(i % 4);
        p->y = float((i * 53) % 59) + 0.5f * float(i % 2);
        p->Rotation = float((i * 29) % 360);
        p->ScaleX = p->ScaleY = 0.4f + 0.1f * float(i % 7);
        // Alpha runs from 0.04 to 0.08. Even the faintest particle with the half-grey picture adds
        // about 255 × 0.5 × 0.04 = 5 to red.
        p->Alpha = 0.04f + 0.01f * float(i % 5);
        p->Red = 255;
        p->Green = 100 + i % 150;
        p->Blue = 40 + i % 60;
        p->LifeTime = 100000;
    }
    // Walking the light list alone is enough here, as every particle was requested with blend 4.
    auto draw = [&](bool batched) {
        eg::SetClsColor(10, 10, 30);
        eg::Cls();
        if (batched)
            pool.Draw();
        else
            for (eg::TParticle* p : pool.ListOf(eg::TParticlePackage::kLightList)) p->Draw();
        return eg::GrabPixmap(0, 0, kW, kH);
    };
    const auto alone = draw(false), batched = draw(true);
    int differing = 0, lit = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            differing += alone->ReadPixel(x, y) != batched->ReadPixel(x, y);
            lit += (alone->ReadPixel(x, y) & 0xFFFFFF) != 0x0A0A1E;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 3000);  // the particles cover most of the frame
}

}  // namespace
}  // namespace particletest
