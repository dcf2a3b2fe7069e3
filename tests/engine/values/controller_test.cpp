/*
 * Checks curves made of keys, each with a value, a position, a kind and up to two controls.
 * GetValue looks for the pair of neighbouring keys around a position and blends between them by
 * the kind of the first one. That search needs the keys in order of position, which the creating
 * and editing calls see to but loading from text does not. Keys save as position, value, kind and
 * controls joined by bars.
 */
#include <gtest/gtest.h>

#include "engine/values/values.h"

namespace eg {
namespace {

TEST(Controllers, GetValue) {
    auto linear = CreateAppController({CreateCVS(0, 0), CreateCVS(10, 1)});
    // Kind 2 is a cubic with two controls. With 0, 0, 10, 10 at 0.25 it gives 3 * 0.75 * 0.0625 *
    // 10 + 0.015625 * 10 = 1.5625. Kind 1 has a single control: 0, 10, 0 in the middle gives 2 *
    // 0.5 * 0.5 * 10 = 5.
    auto cubic = CreateAppController({CreateCVS(0, 0, 2, 0, 10), CreateCVS(10, 1)});
    auto quad = CreateAppController({CreateCVS(0, 0, 1, 10), CreateCVS(0, 1)});
    auto smooth = CreateAppController({CreateCVS(0, 0), CreateCVS(10, 1)}, 1);
    auto single = CreateAppController({CreateCVS(7, 0.5f)});
    auto odd = CreateAppController({CreateCVS(7, 0.5f, 5)});
    // The text puts the key at position 1 before the one at 0 and loading keeps that order. No
    // pair encloses 0.5 until Sort has run.
    auto unsorted = LoadAppControllerFromString("1|1|0 0|0|0");
    struct Case {
        const char* what;
        Ref<TAppController> c;
        float at;
        float expect;
    };
    const Case cases[] = {
        {"linear", linear, 0.25f, 2.5f},
        {"linear at the end", linear, 1, 10},
        {"before the first key gives the last", linear, -0.5f, 10},
        {"beyond the last key", linear, 2, 10},
        {"cubic middle", cubic, 0.5f, 5},
        {"cubic ease", cubic, 0.25f, 1.5625f},
        {"quadratic", quad, 0.5f, 5},
        {"smoothed keys ease in and out", smooth, 0.25f, 1.5625f},
        {"single key", single, 0.1f, 7},
        {"single key of unknown kind", odd, 0.1f, 0},
        {"unsorted keys find no pair", unsorted, 0.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.c->GetValue(c.at), c.expect);
    }
    unsorted->Sort();
    EXPECT_FLOAT_EQ(unsorted->GetValue(0.5f), 0.5f);
}

TEST(Controllers, TextForms) {
    struct Case {
        Ref<TContValStat> key;
        const char* text;
    };
    // The kind decides how many controls are written: none for 0, one for 1 and two for 2. Another
    // kind saves as an empty text.
    const Case cases[] = {
        {CreateCVS(100, 0.5f), "0.500000000|100|0"},
        {CreateCVS(1, 0, 2, 1, 2), "0|1|2|1|2"},
        {CreateCVS(-3, 1, 1, 0.25f, 9), "1|-3|1|0.250000000"},
        {CreateCVS(1, 1, 3, 1, 1), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.key->Save(), c.text);
        if (*c.text) {
            EXPECT_EQ(LoadCVSFromString(c.text)->Save(), c.text);
        }
    }
    // Controls are read whenever present.
    auto k = LoadCVSFromString("0.5|2|0|3|4");
    EXPECT_EQ(k->Mod1, 3);
    EXPECT_EQ(k->Mod2, 4);

    // The middle key has an unknown kind and saves as nothing, which leaves two spaces in a row.
    // Loading turns that gap into a key of zeros, so the count stays 3 but the 5 is lost.
    auto c = CreateAppController({CreateCVS(0, 0), CreateCVS(5, 0.5f, 3), CreateCVS(10, 1, 2, 1, 2)});
    EXPECT_EQ(c->Save(), "0|0|0  1|10|2|1|2");
    auto back = LoadAppControllerFromString(c->Save());
    ASSERT_EQ(back->Values.size(), 3u);
    EXPECT_EQ(back->Values[1]->Save(), "0|0|0");  // the empty key comes back as a zero key
    auto lastEmpty = CreateAppController({CreateCVS(0, 0), CreateCVS(5, 0.5f, 3)});
    // At the end of the text an empty key leaves no gap to read, so it does not come back.
    EXPECT_EQ(LoadAppControllerFromString(lastEmpty->Save())->Values.size(), 1u);
    EXPECT_EQ(New<TAppController>()->Save(), "");
    EXPECT_TRUE(LoadAppControllerFromString("")->Values.empty());

    auto copy = c->Copy();
    EXPECT_EQ(copy->Save(), c->Save());
    EXPECT_NE(copy->Values[0], c->Values[0]);
}

TEST(Controllers, Editing) {
    auto a = CreateCVS(1, 0.5f);
    auto b = CreateCVS(2, 0.5004f);
    auto c = CreateAppController({b, a});
    // Positions closer than 1/1000 keep their order.
    EXPECT_EQ(c->Values[0], b);
    c = CreateAppController({a, b});
    EXPECT_EQ(c->Values[0], a);

    auto ctl = CreateAppController({CreateCVS(0, 0), CreateCVS(10, 1)});
    auto older = CreateCVS(3, 0.5f);
    auto newer = CreateCVS(4, 0.5f);
    ctl->AddNewPoint(older);
    // A point at a taken position goes behind the one already there, and a search by position
    // finds the earlier of the two.
    ctl->AddNewPoint(newer);
    EXPECT_EQ(ctl->Values[1], older);
    EXPECT_EQ(ctl->Values[2], newer);
    EXPECT_EQ(ctl->FindCVSOnPosition(0.5f), older);
    EXPECT_EQ(ctl->FindCVSOnPosition(0.25f), nullptr);
    EXPECT_EQ(ctl->GetNextCVS(older), newer);
    EXPECT_EQ(ctl->GetNextCVS(ctl->Values.back()), nullptr);
    EXPECT_EQ(ctl->GetNextCVS(CreateCVS(0, 0)), nullptr);
    ctl->RemovePoint(older);
    ctl->RemovePoint(newer);
    // Points are matched as objects: a new key equal to the first one removes nothing.
    ctl->RemovePoint(CreateCVS(0, 0));  // absent: only sorts
    EXPECT_EQ(ctl->Values.size(), 2u);

    // The new key takes the value the curve already has there, so the shape does not change.
    // Between (0.3, 3) and (1, 10), position 0.65 is halfway and gives 6.5 as before.
    auto put = ctl->PutNewPoint(0.3f);
    EXPECT_FLOAT_EQ(put->Value, 3);
    EXPECT_EQ(ctl->Values[1], put);
    EXPECT_FLOAT_EQ(ctl->GetValue(0.3f), 3);
    EXPECT_FLOAT_EQ(ctl->GetValue(0.65f), 6.5f);

    TList<Ref<Object>> mixed;
    mixed.AddLast(CreateCVS(1, 0));
    mixed.AddLast(CreateRGB(1, 1, 1));
    ctl->CreateValuesFromList(mixed);
    ASSERT_EQ(ctl->Values.size(), 2u);
    // An entry that is not a key still takes up a slot, so the size is no count of usable keys.
    EXPECT_EQ(ctl->Values[1], nullptr);
    EXPECT_FLOAT_EQ(ctl->GetValue(0.5f), 1);  // empty slots are never read
}

}  // namespace
}  // namespace eg
