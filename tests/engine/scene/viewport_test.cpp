// The viewport: its rectangle from the owner's world placement, the Dim entry, and nested
// viewports clipping within each other and giving the outer one back when they close.
#include "tests/engine/scene/frame_fixture.h"

#include "engine/data/blockpath.h"
#include "engine/scene/primitive.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

using ViewPortRect = scenetest::SceneTest;
using ViewPortFrame = scenetest::FrameTest;

// The owner's scale applies to the view's size but not to its offset: at 0.5 a view of 50 becomes
// 25 while its offset of 10 stays. Results are cut to whole pixels, so 3.9 gives 3 and 10.7 gives
// 10.
TEST_F(ViewPortRect, TheRectangleFollowsTheOwnersPositionAndScale) {
    const struct {
        float x, y, scale;
        Ref<TDim> view;  // none: the default
        int want[4];
    } cases[] = {
        {100, 50, 2, nullptr, {100, 50, 256, 256}},
        {0, 0, 0.5f, CreateDim(10, 10, 50, 50), {10, 10, 25, 25}},  // the offset is not scaled
        {3.9f, 0, 1, CreateDim(0, 0, 10.7f, 4), {3, 0, 10, 4}},
    };
    for (auto& c : cases) {
        auto o = New<TGameObject>();
        o->Dim->x = c.x;
        o->Dim->y = c.y;
        o->TFR->sx = o->TFR->sy = c.scale;
        // The rectangle comes from the world placement, so that has to be worked out after the
        // position and scale are set.
        o->Calculate();
        auto v = CreateAppViewPort(o);
        EXPECT_EQ(o->ViewPort, v);
        if (c.view) v->View = c.view;
        int r[4] = {};
        ASSERT_EQ(v->ClipRect(r[0], r[1], r[2], r[3]), 1);
        EXPECT_EQ(std::vector<int>(r, r + 4), std::vector<int>(c.want, c.want + 4)) << c.scale;
    }
}

TEST_F(ViewPortRect, TheDimEntryReadsBack) {
    auto v = New<TAppViewPort>();
    v->View = CreateDim(4, 5, 60.5f, 70);
    auto bf = CreateBlockFile("ViewPort");
    v->Save(bf);
    auto back = New<TAppViewPort>();
    back->Load(bf);
    EXPECT_EQ(back->View->ToString(), v->View->ToString());
    // Loading replaces the view read before, so its width of 60.5 must not survive.
    back->Load(CreateBlockFile("ViewPort"));  // no entry: an empty rectangle
    EXPECT_FLOAT_EQ(back->View->w, 0);
}

// Adds a plain coloured rectangle, placed relative to its parent.
Ref<TAppPrimitive> Fill(const Ref<TAppObj>& parent, float x, float y, float w, float h, int r, int g, int b) {
    auto p = New<TAppPrimitive>();
    p->Dim->SetData(x, y, w, h);
    p->RGB->r = r;
    p->RGB->g = g;
    p->RGB->b = b;
    parent->AddChild(p);
    return p;
}

TEST_F(ViewPortFrame, AnInnerViewportClipsWithinTheOuterAndGivesItBack) {
    auto outer = New<TGameObject>();
    outer->Dim->x = outer->Dim->y = 8;
    CreateAppViewPort(outer)->View = CreateDim(0, 0, 32, 32);  // 8 to 40
    auto inner = New<TGameObject>();
    inner->Dim->x = inner->Dim->y = 16;
    outer->AddChild(inner);
    CreateAppViewPort(inner)->View = CreateDim(0, 0, 32, 32);  // 24 to 56, cut at 40
    // Placed at 24 - 24 = 0 and 64 wide, it would cover the whole surface, so the clipping alone
    // shapes what is seen.
    Fill(inner, -24, -24, 64, 64, 0, 255, 0);
    Fill(outer, -8, -8, 64, 16, 255, 0, 0);  // drawn after the inner viewport closed
    outer->CalculateChildren();
    outer->Draw();

    // 39, 39 is the last pixel inside both viewports. 45, 45 lies in the inner rectangle but
    // beyond the outer edge at 40. 39, 12 is red only if the outer viewport is back in force, and
    // 50, 10 shows that it still clips.
    const struct {
        int x, y;
        uint32_t rgb;
    } pixels[] = {
        {30, 30, 0x00FF00}, {39, 39, 0x00FF00}, {45, 45, 0}, {20, 20, 0},
        {10, 10, 0xFF0000}, {39, 12, 0xFF0000}, {50, 10, 0}, {4, 10, 0},
    };
    for (auto& p : pixels) EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << p.x << ", " << p.y;
    int x, y, w, h;
    GetAspectViewport(x, y, w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, 64, 64}));
    // After the draw the whole 64 by 64 surface is open again and no viewport is marked as set.
    EXPECT_EQ(servicesState.isAppViewPortSet, 0);
}

}  // namespace
