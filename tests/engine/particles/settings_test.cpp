// Particle settings: ranges, lists and switches read from a settings file, and particles drawn
// from them.
#include <set>

#include "platform/files/files.h"
#include "tests/engine/particles/particles_fixture.h"
#include "tests/support/temp_dir.h"
#include "engine/particles/particles_state.h"

namespace particletest {
namespace {

using eg::New;
using eg::Ref;
using eg::TSysParticle;
using eg::TSysParticleSettings;

// Feeds settings through a real file, so that the tests cover reading and parsing as well as the
// drawing of values.
class SettingsTest : public ParticleTest {
protected:
    egtest::TempDir dir{"particle-settings"};
    void SetUp() override {
        ParticleTest::SetUp();
        // Eight places make the image indexes 0 to 7 usable. The entries may stay null: an index
        // counts as usable by its range, not by whether an image stands there.
        eg::particlesState.ParticleImages.assign(8, nullptr);
    }
    // Each call overwrites the same file. Settings loaded earlier in a test keep their values but
    // remember a path whose content has changed, which matters as soon as Reload is called.
    Ref<TSysParticleSettings> Settings(const std::string& text) {
        std::string path = dir.Str("Sparks.txt");
        EXPECT_TRUE(eg::SaveBytes(text, path));
        return eg::LoadSysParticleSettings(path);
    }
    static TSysParticle Drawn(TSysParticleSettings& s) {
        TSysParticle p;
        EXPECT_EQ(s.SetParticle(p), 1);
        return p;
    }
};

TEST_F(SettingsTest, RangesDrawWholeOrRealNumbersBetweenTheirBounds) {
    auto s = Settings("Images = \"3\"\nx1 = 20, 10\ny1 = 10\nAlpha1 = 0.5, 0.5\nScaleX1 = 1, 2\nLifeTime = 100, 200\n");
    // Sets gather the distinct values drawn. With 11 equally likely whole numbers, 400 draws miss
    // one of them with a chance of about 11 * (10/11)^400, or 3e-16, so the exact count below is
    // dependable.
    std::set<float> xs, ys;
    for (int i = 0; i < 400; ++i) {
        TSysParticle p = Drawn(*s);
        xs.insert(p.x1);
        ys.insert(p.y1);
        EXPECT_FLOAT_EQ(p.a1, 0.5f);
        EXPECT_GE(p.sx1, 1.0f);
        // Real ranges leave out their upper bound, unlike the whole-number ranges, which reach
        // both ends.
        EXPECT_LT(p.sx1, 2.0f);
        EXPECT_GE(p.LifeTime, 100);
        EXPECT_LE(p.LifeTime, 200);
        // The text has no delay, and a missing range draws 0.
        EXPECT_EQ(p.DelayTime, 0);
    }
    // The bounds "20, 10" are given in reverse and still span 10 to 20, both ends included, which
    // makes 11 values.
    EXPECT_EQ(xs.size(), 11u);
    EXPECT_EQ(*xs.begin(), 10);
    EXPECT_EQ(*xs.rbegin(), 20);
    EXPECT_EQ(*ys.begin(), 0);  // one value reads its second bound as 0
    EXPECT_EQ(*ys.rbegin(), 10);
}

TEST_F(SettingsTest, ImagesCurvesAndTracksArePickedFromTheirLists) {
    auto three = New<eg::TAppImage>(), seven = New<eg::TAppImage>();
    eg::particlesState.ParticleImages[3] = three;
    eg::particlesState.ParticleImages[7] = seven;
    auto s = Settings(
        "Images = \"3 7\"\n"
        "Transform = \"" + eg::CreateDefaultTransform()->ToString() + "\"\n"
        "Transform = \"" + eg::CreateSimpleTransform(0, 90, 1, 1, 1, 1)->ToString() + "\"\n"
        "Transform = \"" + eg::CreateSimpleTransform(0, 45, 1, 1, 1, 1)->ToString() + "\"\n"
        "Track = \"" + eg::CreateSimpleAppTrack(0, 0, 10, 10)->ToString() + "\"\n"
        "ModX = 0, 10\nModY = 100, 200\n");
    // Repeated Transform lines add to the list in file order; a later line does not replace an
    // earlier one.
    ASSERT_EQ(s->Transform.size(), 3u);
    EXPECT_EQ(s->Transform[1]->ToString(), eg::CreateSimpleTransform(0, 90, 1, 1, 1, 1)->ToString());
    ASSERT_EQ(s->Track.size(), 1u);
    std::set<eg::TAppImage*> images;
    std::set<eg::TTransform*> transforms;
    for (int i = 0; i < 200; ++i) {
        TSysParticle p = Drawn(*s);
        images.insert(p.Img.get());
        transforms.insert(p.Transform.get());
        // Particles share the track object held by the settings instead of getting their own copy,
        // so a change to it would reach each particle that uses it.
        EXPECT_EQ(p.Track, s->Track[0]);
        // ModX and ModY become the random start offset of the particle.
        EXPECT_GE(p.StartX, 0);
        EXPECT_LE(p.StartX, 10);
        EXPECT_GE(p.StartY, 100);
        EXPECT_LE(p.StartY, 200);
        EXPECT_EQ(p.Gradient, nullptr);
    }
    EXPECT_EQ(images, (std::set<eg::TAppImage*>{three.get(), seven.get()}));
    EXPECT_EQ(transforms.size(), 3u);
}

TEST_F(SettingsTest, SwitchesAreClearedOnlyByTheirKeys) {
    struct Case {
        const char* text;
        int alphaBack;
    } cases[] = {{"isAlphaBack = FALSE\n", 0}, {"isAlphaBack = 0\n", 0}, {"isalphaback = true\n", 1}, {"", 1}};
    for (const auto& c : cases) {
        auto s = Settings(std::string("Images = \"0\"\n") + c.text);
        EXPECT_EQ(s->isAlphaBack, c.alphaBack) << c.text;
        // Clearing one switch must leave its neighbours at their starting value of 1.
        EXPECT_EQ(s->isRouteSin, 1) << c.text;
        EXPECT_EQ(Drawn(*s).isAlphaBack, c.alphaBack) << c.text;
    }
}

TEST_F(SettingsTest, SettingsWithoutAUsableImageLaunchNothing) {
    auto e = eg::CreateParticleSystemEmitter(2, nullptr);
    // Three ways to end up without images: no key, an empty list, and indexes just outside 0 to 7
    // on either side.
    for (const char* text : {"", "Images = \"\"\n", "Images = \"8 -1\"\n"}) {
        // Clearing on each pass means that the check after the loop sees the reports of the last
        // text, the one with 8 and -1.
        reports.Clear();
        auto s = Settings(text);
        EXPECT_TRUE(s->Images.empty()) << text;
        TSysParticle p;
        EXPECT_EQ(s->SetParticle(p), 0) << text;
        EXPECT_EQ(eg::CreateSysParticle(*e, *s, nullptr, 0), nullptr) << text;
        // A refused launch must not use up a place: both particles of the pool are still free.
        EXPECT_EQ(e->Package->FreeCount(), 2) << text;
    }
    EXPECT_TRUE(reports.Has("outside the particle image list"));
    // Tracks without keys are left out too.
    auto s = Settings("Images = \"1\"\nTrack = \"\"\n");
    EXPECT_TRUE(s->Track.empty());
}

TEST_F(SettingsTest, CreateSysParticleLaunchesWithTheSettingsAndAnOptionalImage) {
    auto e = eg::CreateParticleSystemEmitter(2, nullptr);
    auto s = Settings("Images = \"2\"\nLifeTime = 500, 500\n");
    auto own = New<eg::TAppImage>();
    auto p = eg::CreateSysParticle(*e, *s, own, 1);
    ASSERT_NE(p, nullptr);
    // Index 2 of the image list is null in this fixture, so a match with the image passed in shows
    // that the argument wins over the settings.
    EXPECT_EQ(p->Img, own);
    EXPECT_EQ(p->isLocked, 1);
    EXPECT_EQ(p->Blend, 3);
    EXPECT_EQ(p->LifeTime, 500);
    // A particle with blend 3 is filed in the package's alpha list.
    EXPECT_EQ(e->Package->AlphaCount(), 1);
}

TEST_F(SettingsTest, ReloadReadsTheRememberedFileAgain) {
    // Settings that were never loaded have no path to read from, and Reload must cope with that.
    TSysParticleSettings empty;
    empty.Reload();
    EXPECT_TRUE(empty.TheUrl.empty());
    auto s = Settings("Images = \"1\"\nisColorSin = 0\n");
    EXPECT_TRUE(eg::SaveBytes("Images = \"4 5\"\n", s->TheUrl));
    s->Reload();
    // The image list is replaced, not extended: 1 from the first reading is gone.
    EXPECT_EQ(s->Images, (std::vector<int>{4, 5}));
    EXPECT_EQ(s->isColorSin, 0);  // a switch the new file leaves out keeps its value
}

}  // namespace
}  // namespace particletest
