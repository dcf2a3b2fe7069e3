// The collider and its polygon: the default square placed, scaled and turned, the whole-pixel
// rules, copies, the Shape block and moving a vertex.
#include "tests/engine/scene/scene_fixture.h"

#include <cmath>

#include "engine/services/mouse.h"
#include "engine/data/blockpath.h"
#include "engine/scene/shape.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

using Collider = scenetest::SceneTest;

// Puts points, given in screen pixels, against a collider placed at an owner's position, rotation
// and scale, and expects 1 for inside and 0 for outside. The polygon is kept as a distance and an
// angle per vertex around a centre; CountPoly turns these into drawn coordinates for one
// placement, so the Draw values belong to the latest placement counted. Loading, copying and
// MovePoint are checked through the same stored values and hit tests.
struct Probe {
    float px, py;
    int inside;
};

void ExpectProbes(TAppCollider& c, float x, float y, float rotation, float sx, float sy,
                  std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(c.isPointInShape(p.px, p.py, x, y, rotation, sx, sy), p.inside)
            << "(" << p.px << ", " << p.py << ") at rotation " << rotation << ", scale " << sx << " x " << sy;
}

TEST_F(Collider, TheDefaultSquareKeepsItsRightAndBottomEdges) {
    auto c = CreateAppCollider();
    // The square is 64 wide, reaching from 68 to 132 around 100: the left and top edges are
    // outside, the right and bottom ones inside. At scale 2 the sides move to 36 and 164.
    ExpectProbes(*c, 100, 100, 0, 1, 1,
                 {{69, 69, 1}, {132, 132, 1}, {68, 100, 0}, {100, 68, 0}, {133, 100, 0}, {100, 133, 0}});
    ExpectProbes(*c, 100, 100, 0, 2, 1, {{37, 100, 1}, {36, 100, 0}, {164, 100, 1}, {165, 100, 0}, {100, 133, 0}});
    // Turned by 45 degrees: a diamond whose corners lie about 45.25 from the middle.
    ExpectProbes(*c, 100, 100, 45, 1, 1,
                 {{144, 101, 1}, {145, 101, 0}, {100, 55, 1}, {100, 54, 0}, {69, 69, 0}, {120, 120, 1}});
}

TEST_F(Collider, AnOffsetShapeTurnsWithItsOwner) {
    auto c = New<TAppCollider>();
    c->Shape = CreateAppShape_Rect(10, 10, 10, 0);
    ExpectProbes(*c, 100, 100, 0, 1, 1, {{110, 100, 1}, {100, 110, 0}});
    ExpectProbes(*c, 100, 100, 90, 1, 1, {{100, 110, 1}, {110, 100, 0}});  // y grows downward
}

TEST_F(Collider, TheOwnersYIsTakenInWholePixelsButItsXIsNot) {
    auto c = New<TAppCollider>();
    c->Shape = CreateAppShape_Rect(63, 63, 0, 0);
    // Half of 63 is 31.5. With x kept at 100.9 the right edge is 132.4, so 132 is inside; with y
    // cut to 100 the bottom edge is 131.5, so 132 is outside and 131 inside.
    ExpectProbes(*c, 100.9f, 100.9f, 0, 1, 1, {{132, 100, 1}, {100, 132, 0}, {100, 131, 1}});
}

TEST_F(Collider, TheGameObjectTestsTheMouseAgainstItsPlacement) {
    auto o = New<TGameObject>();
    o->Collider = CreateAppCollider();
    o->Dim->x = o->Dim->y = 100;
    o->Calculate();
    servicesState.Mouse.x = 120;
    servicesState.Mouse.y = 80;
    // The mouse is (20, -20) away from the object, within the half width of 32.
    EXPECT_EQ(o->isObjectOver(), 1);
    EXPECT_EQ(o->Collider->isSimplyOver(), 0);  // the shape at the screen's origin
    servicesState.Mouse.x = 20;
    servicesState.Mouse.y = -20;
    EXPECT_EQ(o->Collider->isSimplyOver(), 1);
    // The mouse position is shared state, so it is set back for whatever runs next.
    servicesState.Mouse.x = servicesState.Mouse.y = 0;
}

TEST_F(Collider, TheShapeBlockReadsBackAndACopyKeepsTheCentre) {
    auto bf = CreateBlockFile("Collider");
    auto shape = CreateBlockFile("Shape", bf);
    AddIntToBlock(shape, "Points", 3);
    AddFloatToBlock(shape, "Center", 20, 0);
    for (int i = 1; i <= 3; ++i) {
        // Value 0 is the distance from the centre and value 1 the angle in degrees, giving a
        // triangle of radius 5 around (20, 0).
        AddFloatToBlock(shape, "Point" + std::to_string(i), 5, 0);
        AddFloatToBlock(shape, "Point" + std::to_string(i), 120.0f * float(i), 1);
    }
    auto c = New<TAppCollider>();
    c->Load(bf);
    auto copy = c->Copy();
    EXPECT_EQ(copy->isPointInShape(120, 100, 100, 100, 0, 1, 1), 1);
    EXPECT_EQ(copy->isPointInShape(100, 100, 100, 100, 0, 1, 1), 0);
    // Left behind by the hit tests above: the owner's 100 plus the centre's 20.
    EXPECT_FLOAT_EQ(copy->Shape->DrawCX, 120);

    auto square = CreateAppCollider();
    auto saved = CreateBlockFile("Collider");
    square->Save(saved);
    EXPECT_EQ(GetBFInt(saved, "Shape::Points"), 4);
    auto back = New<TAppCollider>();
    back->Load(saved);
    ASSERT_EQ(back->Shape->PolyDist.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(back->Shape->PolyDist[i], square->Shape->PolyDist[i], 1e-5);
        EXPECT_NEAR(back->Shape->PolyRot[i], square->Shape->PolyRot[i], 1e-5);
    }
}

TEST_F(Collider, AMissingShapeContainsNothing) {
    const int points[] = {0, -3};
    for (int n : points) {
        auto bf = CreateBlockFile("Collider");
        // A count of 0 here means no Shape block at all, while -3 writes a block with a negative
        // count. Both must give an empty shape and not a null one.
        if (n != 0) AddIntToBlock(CreateBlockFile("Shape", bf), "Points", n);
        auto c = New<TAppCollider>();
        c->Load(bf);
        ASSERT_TRUE(c->Shape);
        EXPECT_TRUE(c->Shape->PolyDist.empty());
        EXPECT_EQ(c->isPointInShape(0, 0, 0, 0, 0, 1, 1), 0);
    }
}

TEST_F(Collider, MovingAVertexOnTheGrid) {
    auto s = CreateAppShape_Rect(64, 64, 0, 0);
    s->CountPoly(3, 5, 0, 1, 1);  // the centre snaps to (0, 0)
    // The vertex lands on (8, 16): coordinates go down to a multiple of 8, as rounding to the
    // nearest would give (16, 24). Its distance from the centre is then sqrt(64 + 256), about
    // 17.9.
    s->MovePoint(1, 13, 21, 1);
    EXPECT_NEAR(s->PolyDist[1], std::sqrt(8.0f * 8 + 16 * 16), 1e-4);
    // The drawn coordinates are counted again, because they are read for the moved vertex.
    s->CountPoly(0, 0, 0, 1, 1);
    EXPECT_NEAR(s->DrawPolyX[1], 8, 1e-4);
    EXPECT_NEAR(s->DrawPolyY[1], 16, 1e-4);
}

}  // namespace
