// Primitive and curve objects: what they draw, their type entries, copies and creation by type.
#include "tests/engine/scene/frame_fixture.h"

#include <cmath>
#include <limits>

#include "engine/data/blockpath.h"
#include "engine/scene/curve.h"
#include "engine/scene/primitive.h"
#include "engine/values/track.h"

using namespace eg;

namespace {

using Shapes = scenetest::SceneTest;
using ShapeFrames = scenetest::FrameTest;

// Checks curves at two levels: as the list of pieces a curve would draw, and as pixels in a real
// frame. Pieces turns the track into rectangles for level or upright parts, lines for slanted ones
// and a run of short lines for a bezier, offset by the object's computed position. Calculate must
// therefore come after a change of placement and before Pieces or Draw. Type data is saved to a
// block and loaded into a fresh object, to show which values survive and what a missing entry
// leaves.
std::vector<float> Flat(const std::vector<CurvePiece>& pieces) {
    std::vector<float> out;
    for (auto& p : pieces) out.insert(out.end(), {float(p.kind), p.x1, p.y1, p.x2, p.y2});
    return out;
}

Ref<TAppCurve> CurveAt(float x, float y, Ref<TTrack> track, int thick) {
    auto c = New<TAppCurve>();
    c->Dim->x = x;
    c->Dim->y = y;
    if (track) c->Track = track;
    c->LineThick = thick;
    c->Calculate();
    return c;
}

TEST_F(Shapes, StraightPiecesAreRectanglesOrLines) {
    const float R = CurvePiece::Rect, L = CurvePiece::Line;
    const struct {
        float x, y;
        Ref<TTrack> track;
        int thick;
        std::vector<float> want;
    } cases[] = {
        {10, 20, nullptr, 1, {R, 10, 20, 128, 1}},
        {10, 20, nullptr, 4, {R, 10, 18, 128, 4}},
        {0, 0, CreateSimpleAppTrack(5, 0, 5, 40), 3, {R, 4, -1, 3, 40}},
        {1, 2, CreateSimpleAppTrack(0, 0, 30, 40), 2, {L, 1, 2, 31, 42}},
    };
    // Half the thickness is taken in whole numbers. A level piece of thickness 4 starts at 20 - 2
    // = 18; the upright one of thickness 3 starts at (5 - 1, 0 - 1) and keeps its height of 40.
    // The slanted line is only moved by the object's position, from (1, 2) to (31, 42).
    for (auto& c : cases) {
        auto got = Flat(CurveAt(c.x, c.y, c.track, c.thick)->Pieces());
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-3) << i;
    }
}

TEST_F(Shapes, ABezierPieceIsSampledByItsStep) {
    auto track = CreateSimpleAppTrack(0, 0, 40, 0, 20, 40);
    ASSERT_EQ(track->dim[0]->isBezier, 1);
    auto c = CurveAt(10, 10, track, 1);
    c->CurveDetails = 0.25f;
    auto pieces = c->Pieces();
    // A step of 0.25 gives four lines, so the second ends at the middle: x is 10 + 0.5 * 20 + 0.25
    // * 40 = 30 and y is 10 + 0.5 * 40 = 30.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_FLOAT_EQ(pieces[0].x1, 10);
    EXPECT_FLOAT_EQ(pieces[0].y1, 10);
    EXPECT_NEAR(pieces[1].x2, 30, 1e-3);  // the middle of the curve, pulled halfway to the handle
    EXPECT_NEAR(pieces[1].y2, 30, 1e-3);
    EXPECT_NEAR(pieces[3].x2, 50, 1e-3);
    EXPECT_NEAR(pieces[3].y2, 10, 1e-3);

    // Steps that would never reach the end are brought into range.
    const struct {
        float details;
        size_t lines;
    } steps[] = {{0, 100}, {-1, 100}, {std::numeric_limits<float>::quiet_NaN(), 100}, {5, 1}, {1e-9f, 1000}};
    // Zero, negative and NaN steps act as 0.01, a step above 1 becomes a single line, and a tiny
    // one is held at 0.001.
    for (auto& s : steps) {
        c->CurveDetails = s.details;
        EXPECT_NEAR(double(c->Pieces().size()), double(s.lines), 1.0) << s.details;  // float steps may add one
    }
}

TEST_F(Shapes, TypeEntriesAndCopies) {
    auto p = New<TAppPrimitive>();
    auto bf = CreateBlockFile("Object");
    p->SaveTypeData(bf);
    // The default 0 is not written, so a missing entry has to read back as 0.
    EXPECT_FALSE(isBFEntry(bf, "PrimType"));
    p->PrimType = 2;
    p->SaveTypeData(bf);
    EXPECT_EQ(GetBFInt(bf, "PrimType"), 2);
    auto back = New<TAppPrimitive>();
    back->LoadTypeData(bf);
    EXPECT_EQ(back->PrimType, 2);
    // Loading into a used object must reset the value, or the earlier 2 would remain. A curve
    // without a track entry differs: it keeps the track it has.
    back->LoadTypeData(CreateBlockFile("Object"));
    EXPECT_EQ(back->PrimType, 0);

    auto c = New<TAppCurve>();
    const std::string defaultTrack = c->Track->ToString();
    c->LoadTypeData(CreateBlockFile("Object"));
    EXPECT_EQ(c->Track->ToString(), defaultTrack);
    c->Track = CreateSimpleAppTrack(1, 2, 3, 4);
    c->LineThick = 5;
    auto cb = CreateBlockFile("Object");
    c->SaveTypeData(cb);
    auto cback = New<TAppCurve>();
    cback->LoadTypeData(cb);
    EXPECT_EQ(cback->Track->ToString(), c->Track->ToString());
    EXPECT_EQ(cback->LineThick, 5);

    auto copy = Cast<TAppCurve>(c->Copy());
    ASSERT_TRUE(copy);
    // The copy has a track of its own with equal content, so changing one curve's track does not
    // change the other's.
    EXPECT_NE(copy->Track, c->Track);
    EXPECT_EQ(copy->Track->ToString(), c->Track->ToString());
    EXPECT_EQ(copy->LineThick, 5);
    p->PrimType = 1;
    EXPECT_EQ(Cast<TAppPrimitive>(p->Copy())->PrimType, 1);
}

TEST_F(Shapes, MadeByTypeNumberOrClassName) {
    const struct {
        int type;
        const char* cls;
        int want;
    } cases[] = {{16, "", 16}, {18, "", 18}, {0, "TAppPrimitive", 16}, {0, "tappcurve", 18}};
    // Number and class name lead to the same classes, and the name is matched without regard to
    // case.
    for (auto& c : cases) {
        auto g = GetAppObjectType(c.type, c.cls);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->GetType(), c.want);
        EXPECT_EQ(g->GetClass(), FindClass(c.want == 16 ? "TAppPrimitive" : "TAppCurve"));
    }
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(ShapeFrames, ARotatedCurveTurnsOnce) {
    auto c = CurveAt(32, 10, CreateSimpleAppTrack(0, 0, 20, 0), 3);
    c->TFR->Rotation = 90;
    // CurveAt has already calculated once, before the rotation was set, so the placement is
    // computed again.
    c->Calculate();
    c->Draw();
    EXPECT_EQ(Pixel(32, 20), 0xFFFFFFu);  // straight down from the object
    // Turning twice would make 180 degrees and run the line left from (32, 10) through this pixel.
    EXPECT_EQ(Pixel(20, 10), 0u);
    EXPECT_FLOAT_EQ(GetRotation(), 90);  // the drawing state is given back
}

TEST_F(ShapeFrames, APrimitiveLineRunsByItsLocalSize) {
    auto p = New<TAppPrimitive>();
    p->PrimType = TAppPrimitive::kLine;
    // Width and height are the offset to the end point and may be negative: the line runs from
    // (40, 10) to (10, 50) and is at x = 25 halfway down.
    p->Dim->SetData(40, 10, -30, 40);
    p->Calculate();
    p->Draw();
    int lit = 0;
    // Allows two pixels to either side, as the exact pixel depends on how the line is rasterized.
    for (int x = 23; x <= 27; ++x) lit += Pixel(x, 30) == 0xFFFFFFu;
    EXPECT_GE(lit, 1);  // the line passes (25, 30)
    // Dropping the sign of the width would put the line here, at 40 + 15 = 55.
    EXPECT_EQ(Pixel(55, 30), 0u);
}

}  // namespace
