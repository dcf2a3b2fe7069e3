/*
 * Pins down the plain value records: a rectangle or track key (TDim), a scale and rotation key
 * (TTFR) and a colour key (TRGB). For each it checks the exact text written, reading that text
 * back, and which fields the copy and set methods carry over. Reading fills fields from left to
 * right and leaves those the text does not reach, so a short text updates a record partially. The
 * geometry checks also cover rotation, where one method leaves a measurement in shared state for
 * another to read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/values/values.h"

namespace eg {
namespace {

TEST(ValueRecords, DimTextForms) {
    struct Case {
        const char* what;
        Ref<TDim> dim;
        const char* text;
    };
    auto withW = CreateDim(3, 4, 10);
    auto withPos = CreateDim(3, 4, 10, 0, 0.5f);
    auto eased = CreateDim(0, 0);
    // The easing mode is not a parameter of CreateDim, so it is set afterwards.
    eased->isSplaszczenie = 2;
    // Position is the fifth argument, ahead of the handles, but the ninth field in the text, after
    // them.
    auto bez = CreateDim(1.5f, -2, 0, 0, 0, 0.1f, 0, 0, 0, 2);
    // The text is as short as the values allow: two fields for a bare point, four once there is a
    // size, and eleven with a closing comma once a handle, position, Bezier kind or easing mode is
    // set. Fractions print with nine significant digits, enough to read back the same float.
    // Negative zero prints as 0, which still compares equal.
    const Case cases[] = {
        {"point", CreateDim(3, 4), "3,4"},
        {"rectangle", withW, "3,4,10,0"},
        {"long form", withPos, "3,4,10,0,0,0,0,0,0.500000000,0,0,"},
        {"easing alone", eased, "0,0,0,0,0,0,0,0,0,0,2,"},
        {"bezier key", bez, "1.50000000,-2,0,0,0.100000001,0,0,0,0,2,0,"},
        {"negative zero", CreateDim(-0.0f, 0), "0,0"},
        {"beyond int range", CreateDim(3e9f, 0), "3.00000000e+09,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.dim->ToString(), c.text);
        auto back = CreateDIMFromString(c.text);
        EXPECT_EQ(back->ToString(), c.text);
        EXPECT_EQ(back->x, c.dim->x);
        EXPECT_EQ(back->w, c.dim->w);
        EXPECT_EQ(back->x1, c.dim->x1);
        EXPECT_EQ(back->position, c.dim->position);
        EXPECT_EQ(back->isBezier, c.dim->isBezier);
        EXPECT_EQ(back->isSplaszczenie, c.dim->isSplaszczenie);
    }
}

TEST(ValueRecords, DimFromStringKeepsMissingFields) {
    auto d = CreateDim(1, 2, 7, 8);
    // Two pieces set x and y only; the size 7, 8 stays from before.
    d->FromString("5,6");
    EXPECT_EQ(d->x, 5);
    EXPECT_EQ(d->y, 6);
    EXPECT_EQ(d->w, 7);
    EXPECT_EQ(d->h, 8);
    d->FromString("");
    EXPECT_EQ(d->ToString(), "5,6,7,8");
    // Empty inner pieces read as 0, extra pieces are ignored, unparsable numbers read as 0.
    d->FromString("9,,x,4,0,0,0,0,0,1.9,3,77,88");
    // Here 1.9 lands in the tenth field, the Bezier kind, and 3 in the eleventh, the easing mode;
    // 77 and 88 have no field left.
    EXPECT_EQ(d->x, 9);
    EXPECT_EQ(d->y, 0);
    EXPECT_EQ(d->w, 0);
    EXPECT_EQ(d->h, 4);
    EXPECT_EQ(d->isBezier, 1);  // integers stop at the point
    EXPECT_EQ(d->isSplaszczenie, 3);
    // Leading spaces, an exponent and a missing zero before the point are accepted.
    d->FromString(" 2.5e1, -.5");
    EXPECT_EQ(d->x, 25);
    EXPECT_EQ(d->y, -0.5f);
}

TEST(ValueRecords, DimCopyAndSet) {
    auto src = CreateDim(1, 2, 3, 4, 0.25f, 5, 6, 7, 8, 2);
    src->isSplaszczenie = 4;
    auto copy = src->Copy();
    EXPECT_NE(copy, src);
    EXPECT_EQ(copy->ToString(), src->ToString());

    auto target = CreateDim(0, 0);
    // A value different from the source's 4 shows whether the call overwrites the easing mode; it
    // does not.
    target->isSplaszczenie = 9;
    target->SetDataFromOtherDim(src);
    EXPECT_EQ(target->isSplaszczenie, 9);
    // Once the one field left out is made equal, the texts must match, which proves that the
    // others were copied.
    target->isSplaszczenie = 4;
    EXPECT_EQ(target->ToString(), src->ToString());

    // SetData changes x, y, w and h only; handles, position and both modes stay.
    target->SetData(10, 20, 30, 40);
    EXPECT_EQ(target->ToString(), "10,20,30,40,5,6,7,8,0.250000000,2,4,");
    // The corners are stored in the same four fields that hold the Bezier handles, so calling this
    // on a curved key loses its handles. Here x2 = 10 + 30 and y2 = 20 + 40.
    target->CountCorners();
    EXPECT_EQ(target->x1, 10);
    EXPECT_EQ(target->y1, 20);
    EXPECT_EQ(target->x2, 40);
    EXPECT_EQ(target->y2, 60);
}

TEST(ValueRecords, DimGeometry) {
    // The corners run from x, y along the width, then the height, and back. Each record carries
    // its number from 1 to 4 in w.
    auto corners = CreateDimCorners(CreateDim(10, 20, 30, 40));
    ASSERT_EQ(corners.size(), 4u);
    const float expect[4][2] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i]->x, expect[i][0]);
        EXPECT_EQ(corners[i]->y, expect[i][1]);
        EXPECT_EQ(corners[i]->w, i + 1);
        EXPECT_EQ(corners[i]->h, 0);
    }

    auto p = CreateDim(1, 0);
    // CountRotatedX must come first: it takes the measurement that CountRotatedY then uses.
    EXPECT_NEAR(p->CountRotatedX(90), 0, 1e-6);
    EXPECT_NEAR(p->CountRotatedY(90), 1, 1e-6);
    // CountRotatedY reads the point measured last, whatever record it is called on.
    auto q = CreateDim(0, 5);
    p->CountRotatedX(0);
    // The last measurement was of p at 1, 0, so this gives p's 0 and not q's 5. After q's own
    // CountRotatedX below, the same call gives 5.
    EXPECT_NEAR(q->CountRotatedY(0), 0, 1e-6);
    EXPECT_NEAR(q->CountRotatedX(0), 0, 1e-5);
    EXPECT_NEAR(q->CountRotatedY(0), 5, 1e-5);

    TObjectList list;
    list.AddLast(CreateDim(1, 1));
    list.AddLast(CreateRGB(1, 2, 3));
    list.AddLast(CreateDim(2, 2));
    // The array is as long as the list, but records of other types are skipped and the rest move
    // up, so the unused places at the end are null.
    auto arr = ConvertDimListToArray(list);
    ASSERT_EQ(arr.size(), 3u);
    EXPECT_EQ(arr[0]->x, 1);
    EXPECT_EQ(arr[1]->x, 2);
    EXPECT_EQ(arr[2], nullptr);
}

TEST(ValueRecords, TFRTextForms) {
    auto def = New<TTFR>();
    // A scale and rotation key writes twelve fields even at its defaults: two scales, rotation,
    // position, easing mode, Bezier kind, then the six handle values.
    EXPECT_EQ(def->ToString(), "1,1,0,0,0,0,0,0,0,0,0,0,");
    auto t = CreateTFR(2, 0.5f, 45, 0.1f, 1, 2);
    t->mx1 = 1; t->my1 = 2; t->mx2 = 3; t->my2 = 4; t->mrot1 = -90; t->mrot2 = 0.25f;
    const char* text = "2,0.500000000,45,0.100000001,1,2,1,2,3,4,-90,0.250000000,";
    EXPECT_EQ(t->ToString(), text);
    auto back = CreateTFRFromString(text);
    EXPECT_EQ(back->ToString(), text);
    EXPECT_EQ(LoadTFRFromString(def->ToString())->ToString(), def->ToString());
    EXPECT_EQ(SaveTFRToString(t), text);

    auto partial = CreateTFR(3, 3, 10, 0.5f, 2, 1);
    // Fields beyond the two given keep their old values, as with TDim.
    partial->FromString("7,8");
    EXPECT_EQ(partial->ToString(), "7,8,10,0.500000000,2,1,0,0,0,0,0,0,");
}

TEST(ValueRecords, TFRCopyAndSet) {
    auto src = CreateTFR(2, 3, 30, 0.5f, 1, 2);
    src->mx1 = 1; src->my1 = 2; src->mx2 = 3; src->my2 = 4; src->mrot1 = 5; src->mrot2 = 6;
    EXPECT_EQ(src->Copy()->ToString(), src->ToString());
    auto target = New<TTFR>();
    target->SetDataFromOtherTFR(src);
    // The rotation handles, the easing mode and the Bezier kind stay the target's.
    EXPECT_EQ(target->ToString(), "2,3,30,0.500000000,0,0,1,2,3,4,0,0,");
    // SetData takes scales, rotation and position; the handles copied before stay.
    target->SetData(9, 8, 7, 0.75f);
    EXPECT_EQ(target->ToString(), "9,8,7,0.750000000,0,0,1,2,3,4,0,0,");
}

TEST(ValueRecords, TFREasing) {
    struct Case {
        int mode;
        float t;
        float expect;
    };
    // Mode 0 passes the value through without limits. Modes 1 to 3 fit a sine over a quarter, half
    // and full turn, modes 4 to 6 a cosine over the same spans, and other modes give 0. So the
    // factor can be negative or end at 0: mode 2 is back at 0 when t is 1.
    const Case cases[] = {
        {0, 0.3f, 0.3f}, {0, 1.7f, 1.7f}, {0, -2.0f, -2.0f},
        {1, 0.5f, std::sqrt(0.5f)}, {1, 1.0f, 1.0f},
        {2, 0.5f, 1.0f}, {2, 1.0f, 0.0f},
        {3, 0.25f, 1.0f}, {3, 0.75f, -1.0f},
        {4, 0.0f, 1.0f}, {4, 1.0f, 0.0f},
        {5, 0.0f, 1.0f}, {5, 1.0f, -1.0f},
        {6, 0.5f, -1.0f}, {6, 1.0f, 1.0f},
        {7, 0.5f, 0.0f}, {-1, 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " t " << c.t);
        auto k = CreateTFR(1, 1, 0, 0, c.mode);
        // Sine and cosine leave tiny remainders where the exact result is 0, hence the tolerance.
        EXPECT_NEAR(k->GetSplatPer(c.t), c.expect, 1e-6);
    }
}

TEST(ValueRecords, RGBTextForms) {
    EXPECT_EQ(New<TRGB>()->ToString(), "0,0,0,1,1,0");
    // Three channels are enough; alpha, position and index stay at the defaults of a new record.
    auto c = CreateRGBFromString("255,128,0");
    EXPECT_EQ(c->r, 255);
    EXPECT_EQ(c->g, 128);
    EXPECT_EQ(c->b, 0);
    EXPECT_EQ(c->a, 1.0f);
    EXPECT_EQ(c->position, 1.0f);
    EXPECT_EQ(c->Index, 0);
    EXPECT_EQ(c->ToString(), "255,128,0,1,1,0");

    auto d = CreateRGB(10, 20, 30, 0.1f, 0.5f, 3);
    const char* text = "10,20,30,0.100000001,0.500000000,3";
    EXPECT_EQ(d->ToString(), text);
    EXPECT_EQ(SaveRGBToString(d), text);
    auto back = LoadRGBFromString(text);
    EXPECT_EQ(back->a, 0.1f);
    EXPECT_EQ(back->Index, 3);
    EXPECT_EQ(back->ToString(), text);
    // Integer channels read with the platform conversion: "$" hex, "%" binary, stop at a point.
    back->FromString("$ff,%101,7.9");
    EXPECT_EQ(back->r, 255);
    EXPECT_EQ(back->g, 5);
    EXPECT_EQ(back->b, 7);
    // The text had three pieces, so alpha is still the one read before.
    EXPECT_EQ(back->a, 0.1f);

    auto copy = d->Copy();
    EXPECT_EQ(copy->ToString(), text);
    auto set = New<TRGB>();
    // Unlike its TDim and TTFR counterparts, this setter leaves no field out, position and index
    // included.
    set->SetDataFromOtherRGB(d);
    EXPECT_EQ(set->ToString(), text);
}

}  // namespace
}  // namespace eg
