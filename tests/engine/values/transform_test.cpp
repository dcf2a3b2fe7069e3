/*
 * Covers transforms, ordered arrays of keys for two scales and a rotation. Sampling finds the pair
 * around a position and blends it straight, eased or along a Bezier curve, as set on the first key
 * of the pair. Results go into plain variables, a given key or a new one. The second half checks
 * editing by position and index, the text form, and the helpers that turn a value into an offset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/values/values.h"

namespace eg {
namespace {

TEST(Transforms, Sampling) {
    // Makes a new transform for each row, with the easing mode on the first key, where sampling
    // looks for it.
    auto linear = [](int easing) {
        return CreateTransform({CreateTFR(1, 1, 0, 0, easing), CreateTFR(2, 3, 90, 1)});
    };
    // The unset handle for the second scale stays 0, so at 0.5 it dips to 0.25 + 0.25 = 0.5. The
    // first scale gives 0.25 + 0.5 * 3 + 0.25 = 2 and the rotation 0.5 * 180 = 90.
    auto quad = CreateTransform({CreateTFR(1, 1, 0, 0, 0, 1), CreateTFR(1, 1, 0, 1)});
    quad->tfr[0]->mrot1 = 180;
    quad->tfr[0]->mx1 = 3;
    // Both handles of the second scale are 0, so at 0.25 only the end key counts: 0.25 cubed is
    // 0.015625. A second handle of 1 adds 0.140625 to the other two values.
    auto cubic = CreateTransform({CreateTFR(0, 0, 0, 0, 0, 2), CreateTFR(1, 1, 1, 1)});
    cubic->tfr[0]->mx1 = 0;
    cubic->tfr[0]->mx2 = 1;
    cubic->tfr[0]->mrot1 = 0;
    cubic->tfr[0]->mrot2 = 1;
    const float eased = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Ref<TTransform> tr;
        float at;
        float sx, sy, rot;
    };
    const Case cases[] = {
        {"linear middle", linear(0), 0.5f, 1.5f, 2, 45},
        {"linear start", linear(0), 0, 1, 1, 0},
        {"linear end", linear(0), 1, 2, 3, 90},
        {"before the first key gives the last", linear(0), -0.5f, 2, 3, 90},
        {"eased by sine", linear(1), 0.5f, 1 + eased, 1 + 2 * eased, 90 * eased},
        {"easing outside the table stays at the first key", linear(7), 0.5f, 1, 1, 0},
        {"quadratic handles", quad, 0.5f, 2, 0.5f, 90},
        {"cubic handles", cubic, 0.25f, 0.15625f, 0.015625f, 0.15625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float sx = -1, sy = -1, rot = -1;
        c.tr->PutToVar(sx, sy, rot, c.at);
        EXPECT_NEAR(sx, c.sx, 1e-5);
        EXPECT_NEAR(sy, c.sy, 1e-5);
        EXPECT_NEAR(rot, c.rot, 1e-4);
        auto k = c.tr->GetTfr(c.at);
        EXPECT_NEAR(k->sx, c.sx, 1e-5);
        EXPECT_EQ(k->Position, 0);  // sampling does not set the position
    }

    auto steps = linear(0);
    float sx, sy, rot;
    // Without blending the first key holds up to 0.99, and the second takes over once its position
    // 1 is reached.
    steps->PutSolidToVar(sx, sy, rot, 0.99f);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(rot, 0);
    steps->PutSolidToVar(sx, sy, rot, 1);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(rot, 90);

    auto one = CreateTransform({CreateTFR(4, 5, 6, 0.7f, 1, 2)});
    one->tfr[0]->mrot1 = 9;
    auto target = New<TTFR>();
    one->PutTfr(target, 0.1f);
    // A single key passes on its own position, unlike a blended sample, but its easing mode,
    // Bezier kind and rotation handle stay behind.
    EXPECT_EQ(target->ToString(), "4,5,6,0.699999988,0,0,0,0,0,0,0,0,");
    one->PutTfr(Ref<TTFR>(), 0.1f);  // no target: nothing to fill
}

TEST(Transforms, EditingAndText) {
    auto t = CreateTransform({CreateTFR(1, 1, 0, 0), CreateTFR(3, 3, 0, 1)});
    // The scale is 1 + 2 * 0.25 = 1.5, and the split sets the position that sampling leaves at 0.
    auto k = t->SplitIn(0.25f);
    ASSERT_EQ(t->tfr.size(), 3u);
    EXPECT_EQ(t->GetIndex(k), 1);
    EXPECT_FLOAT_EQ(k->sx, 1.5f);
    EXPECT_FLOAT_EQ(k->Position, 0.25f);
    // Insertion goes by position: 0.1 falls between 0 and 0.25, which pushes k to index 2 until
    // the removal below.
    t->AddTFR(CreateTFR(9, 9, 0, 0.1f));
    EXPECT_EQ(t->tfr[1]->sx, 9);
    t->RemoveTFR(1);
    EXPECT_EQ(t->tfr[1], k);
    // As with tracks, 0 is also the answer for a key that is not there.
    EXPECT_EQ(t->GetIndex(CreateTFR()), 0);

    const char* text = "1,1,0,0,0,0,0,0,0,0,0,0,#2,2,0,0,0,0,0,0,0,0,0,0,";
    auto fixed = LoadTransformFromString(text);
    EXPECT_EQ(fixed->tfr[1]->Position, 1);  // two keys at 0 and 0: the second moves to 1
    auto raw = New<TTransform>();
    // Reading into an existing transform keeps the positions as written; the correction belongs to
    // LoadTransformFromString.
    raw->FromString(text);
    EXPECT_EQ(raw->tfr[1]->Position, 0);
    EXPECT_EQ(raw->ToString(), text);
    EXPECT_EQ(SaveTransformToString(raw), text);
    EXPECT_TRUE(LoadTransformFromString("")->tfr.empty());

    auto def = CreateDefaultTransform();
    EXPECT_EQ(def->ToString(), "1,1,0,0,0,0,0,0,0,0,0,0,#1,1,0,1,0,0,0,0,0,0,0,0,");
    // The arguments come in start and end pairs: rotation 10 to 20, first scale 1 to 2, second
    // scale 3 to 4.
    auto simple = CreateSimpleTransform(10, 20, 1, 2, 3, 4);
    EXPECT_EQ(simple->ToString(), "1,3,10,0,0,0,0,0,0,0,0,0,#2,4,20,1,0,0,0,0,0,0,0,0,");

    auto copy = simple->Copy();
    copy->position = 5;
    // The transform's own position is not part of the text, so the two still match.
    EXPECT_EQ(copy->ToString(), simple->ToString());
    EXPECT_NE(copy->tfr[0], simple->tfr[0]);
    EXPECT_EQ(simple->Copy()->position, 0);

    struct V {
        float value, expect;
    };
    // One unit is a quarter of the size, and the result stops at half the size either way: 3 would
    // give 75 but yields 50.
    for (auto v : {V{1, 25}, V{3, 50}, V{-3, -50}, V{0.5f, 12.5f}}) EXPECT_EQ(t->CountValue(v.value, 100), v.expect);
    // The X version adds a plain fraction, 10 + 0.5 * 200 = 110, while the Y version below matches
    // CountValue, 10 + 25 = 35.
    EXPECT_EQ(t->CountTrackX(10, 0.5f, 200), 110);
    EXPECT_EQ(t->CountTrackY(10, 1, 100), 35);
}

}  // namespace
}  // namespace eg
