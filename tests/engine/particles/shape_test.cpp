// Emission shapes: their text forms, bad texts from data, and where their points fall.
#include <cmath>

#include "tests/engine/particles/particles_fixture.h"

namespace particletest {
namespace {

using eg::LoadEmittShapeFromString;
using eg::TEmittShapeCircle;

class ShapeTest : public ParticleTest {};

TEST_F(ShapeTest, TextsMakeTheirShapes) {
    // A text is kind, width and height parted by bars. Kind 1 makes a circle and 0 the plain
    // shape; missing or unreadable sizes, such as abc or 1e999, become 0 in silence, and a fourth
    // field is ignored. An unknown kind warns and yields a plain shape of size 0, so a caller gets
    // a shape in each of these cases.
    struct Case {
        const char* text;
        bool circle;
        float width, height;
        bool warns;
    } cases[] = {
        {"1|25|12.5", true, 25, 12.5f, false}, {"0|8", false, 8, 0, false},     {"0", false, 0, 0, false},
        {"", false, 0, 0, false},              {"0|3|4|9", false, 3, 4, false}, {"7|5|5", false, 0, 0, true},
        {"x", false, 0, 0, true},              {"0|abc|1e999", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        reports.Clear();
        auto s = LoadEmittShapeFromString(c.text);
        ASSERT_NE(s, nullptr) << c.text;
        EXPECT_EQ(eg::Cast<TEmittShapeCircle>(s) != nullptr, c.circle) << c.text;
        EXPECT_FLOAT_EQ(s->Width, c.width) << c.text;
        EXPECT_FLOAT_EQ(s->Height, c.height) << c.text;
        EXPECT_EQ(!reports.Lines().empty(), c.warns) << c.text;
    }
}

TEST_F(ShapeTest, TextFormsKeepNineDigits) {
    EXPECT_EQ(eg::TEmittShape().ToString(), "0|0.00000000|0.00000000");
    // The nearest float to 123.456789 prints as 123.456787 in nine digits. Nine significant digits
    // are enough to bring a float back unchanged, so text and value survive the round trip.
    auto s = LoadEmittShapeFromString("1|123.456789|0.5");
    EXPECT_EQ(s->ToString(), "1|123.456787|0.500000000");
    auto back = LoadEmittShapeFromString(s->ToString());
    EXPECT_FLOAT_EQ(back->Width, s->Width);
    EXPECT_EQ(back->Copy()->ToString(), s->ToString());
}

TEST_F(ShapeTest, PointsFallInsideTheirArea) {
    eg::TAppObj plain, turned, scaled;
    turned.Rotation = 90;
    scaled.ScaleX = 2;
    eg::TDim d;
    eg::TEmittShape point;
    eg::TEmittShapeCircle dot;
    eg::TEmittShape thin;
    thin.SetDim(1, 0);
    eg::TEmittShape rect;
    rect.SetDim(10, 4);
    eg::TEmittShapeCircle ellipse;
    ellipse.SetDim(10, 5);
    for (int i = 0; i < 300; ++i) {
        point.GetRandomDim(d, plain);
        EXPECT_FLOAT_EQ(d.x, 0);
        EXPECT_FLOAT_EQ(d.y, 0);
        dot.GetRandomDim2(d);
        // The sum of the absolute values is 0 only when both coordinates are, whatever their sign.
        EXPECT_FLOAT_EQ(std::fabs(d.x) + std::fabs(d.y), 0);
        thin.GetRandomDim(d, scaled);
        // A width of 1 yields just its two ends, -0.5 and 0.5, which ScaleX 2 doubles to -1 and 1.
        // GetRandomDim2 below takes no object and so answers without the scale.
        EXPECT_TRUE(d.x == -1.0f || d.x == 1.0f) << d.x;
        thin.GetRandomDim2(d);
        EXPECT_TRUE(d.x == -0.5f || d.x == 0.5f) << d.x;
        rect.GetRandomDim(d, turned);
        // The sides of 10 and 4 reach 5 and 2 from the centre, and the quarter turn swaps the
        // axes. The small allowance covers rounding in the rotation.
        EXPECT_LE(std::fabs(d.x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 5.0f + 1e-4f);
        ellipse.GetRandomDim(d, plain);
        // For the ellipse 10 and 5 are used as half axes, where the rectangle halves its sizes.
        EXPECT_LE((d.x / 10) * (d.x / 10) + (d.y / 5) * (d.y / 5), 1.0f + 1e-5f);
        ellipse.GetRandomDim(d, turned);
        EXPECT_LE((d.y / 10) * (d.y / 10) + (d.x / 5) * (d.x / 5), 1.0f + 1e-4f);
    }
}

}  // namespace
}  // namespace particletest
