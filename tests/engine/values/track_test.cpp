/*
 * Exercises tracks, which are ordered arrays of position keys that a point moves along. Sampling
 * picks the pair of keys around a position, works out the fraction within that pair, and then
 * moves in a straight line or along a curve, as the first key of the pair decides. The fraction is
 * left in valuesState, where the sampling test reads it. Other cases cover how creation,
 * insertion, sorting and splitting place keys, and how the text form treats empty pieces.
 */
#include <gtest/gtest.h>

#include "engine/values/values.h"
#include "engine/values/values_state.h"

namespace eg {
namespace {

// Builds a key without size, with the position moved forward and the curve data optional, since
// most tests need no more.
Ref<TDim> Key(float x, float y, float pos, int bez = 0, float x1 = 0, float y1 = 0, float x2 = 0, float y2 = 0) {
    return CreateDim(x, y, 0, 0, pos, x1, y1, x2, y2, bez);
}

TEST(Tracks, Sampling) {
    auto linear = CreateAppTrack({CreateDim(0, 0, 10, 20, 0), CreateDim(100, 50, 30, 40, 1)});
    auto three = CreateAppTrack({Key(0, 0, 0), Key(10, 10, 0.5f), Key(20, 0, 1)});
    // The curve kind and its handle belong to the first key of the pair; the end key stays plain.
    auto bezier = CreateAppTrack({Key(0, 0, 0, 1, 50, -50), Key(100, 0, 1)});
    auto cubicSecond = CreateAppTrack({Key(0, 0, 0), Key(10, 0, 0.5f, 2, 10, 40, 20, 40), Key(20, 0, 1)});
    auto single = CreateAppTrack({CreateDim(7, 8, 1, 2, 0.3f)});
    struct Case {
        const char* what;
        Ref<TTrack> track;
        float at;
        float x, y, w, h;
        float per;  // the fraction of the pair found (-1: not checked)
    };
    // The quadratic case gives x = 0.5 * 50 + 0.25 * 100 = 50 and y = 0.5 * -50 = -25. In the
    // cubic case 0.75 is halfway through the second pair, so y = 0.375 * 40 + 0.375 * 40 = 30.
    // Straight pairs also blend w and h, whereas curved ones leave the target's 5 and 6.
    const Case cases[] = {
        {"linear start", linear, 0, 0, 0, 10, 20, 0},
        {"linear middle", linear, 0.5f, 50, 25, 20, 30, 0.5f},
        {"linear end", linear, 1, 100, 50, 30, 40, 1},
        {"before first key gives the last", linear, -0.1f, 100, 50, 30, 40, 1},
        {"after last key", linear, 1.2f, 100, 50, 30, 40, 1},
        {"middle key starts the second pair", three, 0.5f, 10, 10, 0, 0, 0},
        {"quadratic handle", bezier, 0.5f, 50, -25, 5, 6, -1},
        {"cubic bends only its own segment (first)", cubicSecond, 0.25f, 5, 0, 0, 0, -1},
        {"cubic bends only its own segment (second)", cubicSecond, 0.75f, 15, 30, 5, 6, -1},
        {"single key", single, 0.9f, 7, 8, 1, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The size 5, 6 differs from what the straight rows expect, so it shows whether sampling
        // wrote w and h.
        auto target = CreateDim(0, 0, 5, 6);
        c.track->PutDim(target, c.at);
        EXPECT_FLOAT_EQ(target->x, c.x);
        EXPECT_FLOAT_EQ(target->y, c.y);
        EXPECT_FLOAT_EQ(target->w, c.w);
        EXPECT_FLOAT_EQ(target->h, c.h);
        if (c.per >= 0) {
            // The fraction is shared by all tracks, so it is read right after the sampling it
            // belongs to.
            EXPECT_FLOAT_EQ(valuesState.TTrack.Per, c.per);
        }
        // A single key gives its own position; otherwise the target takes the sampled one.
        EXPECT_FLOAT_EQ(target->position, c.track == single ? 0.3f : c.at);
    }
    // A sampled key keeps its own easing mode.
    auto eased = CreateDim(0, 0);
    eased->isSplaszczenie = 3;
    single->PutDim(eased, 0);
    EXPECT_EQ(eased->isSplaszczenie, 3);
}

TEST(Tracks, CreationAndOrdering) {
    // With two keys both at 0, creation moves the second to 1 so that the track has a length.
    // Three keys at 0 are left alone.
    auto fixed = CreateAppTrack({Key(0, 0, 0), Key(1, 1, 0)});
    EXPECT_EQ(fixed->dim[1]->position, 1);
    auto three = CreateAppTrack({Key(0, 0, 0), Key(1, 1, 0), Key(2, 2, 0)});
    EXPECT_EQ(three->dim[1]->position, 0);
    EXPECT_EQ(three->dim[2]->position, 0);

    // After the two points come the two handles. With -1000000 as the first handle's x, that
    // handle reads 0,0 and its y of 5 is dropped; the second handle makes the key cubic.
    auto simple = CreateSimpleAppTrack(0, 0, 100, 0, -1000000, 5, 30, 40);
    EXPECT_EQ(simple->ToString(), "0,0,0,0,0,0,30,40,0,2,0,|100,0,0,0,0,0,0,0,1,0,0,");
    // A single handle gives the quadratic kind.
    auto quad = CreateSimpleAppTrack(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(quad->dim[0]->isBezier, 1);
    EXPECT_EQ(quad->dim[0]->x1, 5);
    // The second key needs the long text form because its position is 1.
    EXPECT_EQ(CreateDefaultTrack()->ToString(), "0,0|0,0,0,0,0,0,0,0,1,0,0,");
    EXPECT_EQ(CreateOneDimTrack(3, 4)->ToString(), "3,4|3,4,0,0,0,0,0,0,1,0,0,");

    // A new key goes after keys it is less than 1/1000 below, before those it is further below.
    struct Case {
        float newPos;
        int expectIndex;
    };
    // 0.4996 is 0.0004 below the key at 0.5 and so goes after it, at index 2; 0.4989 is 0.0011
    // below and goes before it, at index 1.
    for (auto c : {Case{0.5f, 2}, Case{0.4996f, 2}, Case{0.4989f, 1}, Case{1.0f, 3}, Case{-1.0f, 0}}) {
        SCOPED_TRACE(c.newPos);
        auto t = CreateAppTrack({Key(0, 0, 0), Key(0, 0, 0.5f), Key(0, 0, 1)});
        auto k = Key(9, 9, c.newPos);
        t->PutIn(k);
        ASSERT_EQ(t->dim.size(), 4u);
        EXPECT_EQ(t->GetIndex(k), c.expectIndex);
    }

    auto unsorted = CreateAppTrack({Key(1, 0, 0.9f), Key(2, 0, 0.1f), Key(3, 0, 0.5f)});
    auto firstArr = unsorted->dim;
    // Creation keeps the order given, so sorting by position is a separate step.
    unsorted->Sort();
    EXPECT_EQ(unsorted->dim[0]->x, 2);
    EXPECT_EQ(unsorted->dim[1]->x, 3);
    EXPECT_EQ(unsorted->dim[2]->x, 1);

    auto split = CreateAppTrack({Key(0, 0, 0), Key(100, 0, 1)});
    // The new key is the sample itself, 100 * 0.25 = 25, and gets the position it was taken at.
    auto added = split->SplitIn(0.25f);
    EXPECT_EQ(split->GetIndex(added), 1);
    EXPECT_FLOAT_EQ(added->x, 25);
    EXPECT_FLOAT_EQ(added->position, 0.25f);
    split->RemoveDim(1);
    EXPECT_EQ(split->dim.size(), 2u);
    // An absent key gives the same 0 as the first key, so the index alone does not prove that a
    // key is in the track.
    EXPECT_EQ(split->GetIndex(added), 0);  // absent
    split->RemoveDimObj(Key(0, 0, 0));    // another object with equal fields: nothing removed
    EXPECT_EQ(split->dim.size(), 2u);
    split->RemoveDimObj(split->dim[0]);
    EXPECT_EQ(split->dim.size(), 1u);
}

TEST(Tracks, TextFormAndCopy) {
    struct Case {
        const char* text;
        size_t keys;
    };
    // A closing bar adds no key, but a leading or doubled bar does, because the empty piece before
    // it counts.
    const Case cases[] = {
        {"", 0}, {"1,2|3,4|", 2}, {"1,2||3,4", 3}, {"|1,2", 2}, {"1,2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = LoadTrackFromString(c.text);
        EXPECT_EQ(t->dim.size(), c.keys);
    }
    auto t = LoadTrackFromString("1,2||3,4");
    // The empty piece becomes a key with its fields at zero.
    EXPECT_EQ(t->dim[1]->ToString(), "0,0");
    EXPECT_EQ(t->ToString(), "1,2|0,0|3,4");
    // Reading keeps the order given and fixes no positions.
    auto raw = LoadTrackFromString("1,2|3,4");
    // Unlike CreateAppTrack, reading does not move the second of two keys at 0 to position 1.
    EXPECT_EQ(raw->dim[1]->position, 0);

    auto src = CreateSimpleAppTrack(0, 0, 10, 10, 5, 5);
    auto copy = src->Copy();
    EXPECT_EQ(copy->ToString(), src->ToString());
    // Changing the copy must not reach the source, so the keys have to be separate objects.
    copy->dim[0]->x = 99;
    EXPECT_EQ(src->dim[0]->x, 0);
    copy->Free();
    EXPECT_TRUE(copy->dim.empty());
}

}  // namespace
}  // namespace eg
