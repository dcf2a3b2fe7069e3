// With a headless display: the particle image list read from "ParticlesList.txt", emitters
// keeping their images as numbers in it, and particles as a player sees them.
#include <cstdint>

#include "engine/assets/image_functions.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/folders.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "tests/engine/particles/particles_fixture.h"
#include "tests/support/temp_dir.h"

namespace particletest {
namespace {

using eg::Ref;
using eg::TAppImage;

class ParticleFrameTest : public ParticleTest {
protected:
    static constexpr int kW = 64, kH = 64;
    egtest::TempDir dir{"particle-frame"};
    std::string savedData_;

    void SetUp() override {
        ParticleTest::SetUp();
        ASSERT_TRUE(eg::Graphics(kW, kH)) << "no headless GL window";
        eg::ImagesTextState::Reset();
        savedData_ = eg::AppData;
        eg::AppData = dir.Str() + "/";
        Picture("spark.png", 8, 8, 0xFFFFFFFF);
        Picture("glow.png", 4, 4, 0xFF808080);
    }
    void TearDown() override {
        eg::AppData = savedData_;
        eg::ImagesTextState::Reset();
        eg::SetScale(1, 1);
        eg::SetRotation(0);
        eg::SetAlpha(1);
        eg::SetBlend(eg::ALPHABLEND);
        ParticleTest::TearDown();
    }
    void Picture(const std::string& name, int w, int h, uint32_t argb) {
        auto pm = eg::CreatePixmap(w, h);
        for (auto& p : pm->pixels) p = argb;
        ASSERT_TRUE(eg::SavePixmapPNG(*pm, dir.Str(name)));
    }
    void List(const std::string& text) { ASSERT_TRUE(eg::SaveBytes(text, dir.Str("ParticlesList.txt"))); }
};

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
        eg::AppInit_Particles();
        ASSERT_EQ(eg::ParticleImages.size(), c.present.size()) << c.text;
        for (size_t i = 0; i < c.present.size(); ++i)
            EXPECT_EQ(eg::ParticleImages[i] != nullptr, c.present[i] == 1) << c.text << " line " << i;
    }
    List("spark.png\n\nglow.png\n");
    eg::AppInit_Particles();
    Ref<TAppImage> glow = eg::ParticleImages[2];
    EXPECT_EQ(eg::AppImageWidth(glow), 4);
    EXPECT_EQ(eg::FindAppParticleImageIndex(glow), 2);
    EXPECT_EQ(eg::FindAppParticleImageByIndex(2), glow);
    for (int outside : {-1, 3, 1 << 30}) EXPECT_EQ(eg::FindAppParticleImageByIndex(outside), nullptr) << outside;
    EXPECT_EQ(eg::FindAppParticleImageIndex(eg::LoadAppImage(dir.Str("glow.png"))), 0);
    eg::ParticleImages.push_back(glow);
    EXPECT_EQ(eg::FindAppParticleImageIndex(glow), 2);  // the lowest number
}

TEST_F(ParticleFrameTest, AMissingListIsReportedAndKeepsTheImages) {
    List("spark.png\n");
    eg::AppInit_Particles();
    eg::SaveBytes("", dir.Str("x"));
    std::filesystem::remove(dir.Str("ParticlesList.txt"));
    reports.Clear();
    eg::AppInit_Particles();
    EXPECT_TRUE(reports.Has("Can't read '" + dir.Str("ParticlesList.txt") + "' - File not found! "));
    EXPECT_EQ(eg::ParticleImages.size(), 1u);
}

TEST_F(ParticleFrameTest, EmittersKeepTheirImagesAsListNumbers) {
    List("spark.png\n\nglow.png\n");
    eg::AppInit_Particles();
    auto e = eg::CreateStandardEmitter();
    e->Images = {eg::ParticleImages[2], eg::ParticleImages[0], eg::LoadAppImage(dir.Str("spark.png"))};
    auto bf = eg::CreateBlockFile("Object");
    reports.Clear();
    e->SaveEmitterData(bf);
    // An image outside the list is left out rather than saved as number 0.
    EXPECT_EQ(eg::GetBFString(bf, "Images"), "2 0");
    EXPECT_TRUE(reports.Has("not in the particle image list"));

    auto back = eg::CreateStandardEmitter();
    back->LoadEmitterData(bf);
    EXPECT_EQ(back->Images, (std::vector<Ref<TAppImage>>{eg::ParticleImages[2], eg::ParticleImages[0]}));
    EXPECT_EQ(back->Counter, 2000);
    EXPECT_EQ(eg::GetBFString(bf, "Shape"), "0|0.00000000|0.00000000");

    // Numbers that name no image are skipped; the same number twice counts twice.
    eg::AddStringToBlock(bf, "Images", "0 0 1 2 77 -3 x", 0);
    back->LoadEmitterData(bf);
    EXPECT_EQ(back->Images.size(), 4u);

    // No images: no entry, and loading such a block keeps the images held.
    auto bare = eg::CreateStandardEmitter();
    auto bareBlock = eg::CreateBlockFile("Object");
    bare->SaveEmitterData(bareBlock);
    EXPECT_FALSE(eg::isBFEntry(bareBlock, "Images"));
    EXPECT_FALSE(eg::isBFEntry(bareBlock, "LockedObject"));
    back->LoadEmitterData(bareBlock);
    EXPECT_EQ(back->Images.size(), 4u);
    EXPECT_EQ(back->LockedObjectId, 0);
}

TEST_F(ParticleFrameTest, LightSparksGlowWhereTheyAreAndNowhereElse) {
    List("spark.png\n");
    eg::AppInit_Particles();
    auto e = eg::CreateParticleSystemEmitter(4, nullptr);
    e->Images = {eg::ParticleImages[0]};
    // Two sparks still at (20, 20) and one at (44, 40) in a darker orange, additive.
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(eg::CreateSysParticleStandard(*e, 0, 20, 20, 20, 20, 20, 20, 20, 20, 100, 60, 20, 100, 60, 20, 1, 1,
                                                1, 1, 1, 1, 0, 0, 4, 0, 1000, -1, 0, 0, 0, 0, 0, 0, 0, 0),
                  nullptr);
    ASSERT_NE(eg::CreateSysParticleStandard(*e, 0, 44, 40, 44, 40, 44, 40, 44, 40, 200, 0, 0, 200, 0, 0, 0.5f, 0.5f,
                                            1, 1, 1, 1, 0, 0, 4, 0, 1000, -1, 0, 0, 0, 0, 0, 0, 0, 0),
              nullptr);
    eg::SetClsColor(10, 10, 30);
    eg::Cls();
    e->Draw();
    auto frame = eg::GrabPixmap(0, 0, kW, kH);
    auto px = [&](int x, int y) {
        uint32_t p = frame->ReadPixel(x, y);
        return std::vector<int>{int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    };
    auto near = [](std::vector<int> got, std::vector<int> want) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 3) return false;
        return true;
    };
    EXPECT_TRUE(near(px(20, 20), {210, 130, 70})) << px(20, 20)[0] << "," << px(20, 20)[1] << "," << px(20, 20)[2];
    EXPECT_TRUE(near(px(17, 23), {210, 130, 70}));
    EXPECT_TRUE(near(px(44, 40), {110, 10, 30})) << px(44, 40)[0] << "," << px(44, 40)[1];
    EXPECT_TRUE(near(px(30, 30), {10, 10, 30}));
    EXPECT_TRUE(near(px(20, 26), {10, 10, 30}));  // the 8 × 8 spark is centred on its point
}

}  // namespace
}  // namespace particletest
