/*
 * Checks a value that moves towards a target a little on each update, with its switching modes,
 * its output pointer and its text form. Update moves the value by its speed times the shared frame
 * delta, picks a new target when a switcher has arrived, and writes the result to the bound float.
 * The tests set that delta themselves, since the step sizes depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/clock.h"
#include "engine/values/values.h"
#include "platform/os/system.h"
#include "engine/base/base_state.h"

namespace eg {
namespace {

// Makes one update move by exactly the speed. The old delta is stored before the constructor
// changes it and comes back when the scope ends, also after a failed assertion.
struct DeltaOne {
    float saved = baseState.delta;
    DeltaOne() { baseState.delta = 1.0f; }
    ~DeltaOne() { baseState.delta = saved; }
};

TEST(EasedValues, Motion) {
    DeltaOne d;
    auto v = New<TAppVar>();
    v->SetDValue(1);
    for (int i = 1; i <= 19; ++i) v->Update();
    EXPECT_LT(v->Value(), 1.0f);
    v->Update();
    EXPECT_EQ(v->Value(), 1.0f);  // arrives exactly on the 20th update
    EXPECT_EQ(v->ValueIsEven(1), 1);

    auto stuck = New<TAppVar>();
    // With speed 0 the value cannot reach its target, and a switcher turns round only on arrival,
    // so the target stays 1.
    stuck->SetIncSpeed(0);
    stuck->isSwitcher = 1;
    stuck->SetDValue(1);
    for (int i = 0; i < 5; ++i) stuck->Update();
    EXPECT_EQ(stuck->Value(), 0);
    EXPECT_EQ(stuck->DValue(), 1);

    auto sw = New<TAppVar>();
    sw->isSwitcher = 1;
    sw->SetBoth(0.5f);
    sw->Update();
    EXPECT_EQ(sw->DValue(), 0);  // 0.5 is not 0: the target becomes 0
    sw->SetBothSpeed(0.25f, 0.25f);
    std::vector<float> seen;
    // Starting from 0.5 with target 0, the value turns at 0 and at 1 without resting there for an
    // extra update.
    for (int i = 0; i < 8; ++i) {
        sw->Update();
        seen.push_back(sw->Value());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f}));

    // From 0 this mode picks -1 or 1 at random. The seed makes the draws repeatable, and 40 of
    // them are enough to see both.
    SeedRnd(7);
    int minus = 0, plus = 0;
    for (int i = 0; i < 40; ++i) {
        auto m = New<TAppVar>();
        m->isSwitcherMinus = 1;
        m->Update();
        (m->DValue() == -1 ? minus : plus)++;
        EXPECT_TRUE(m->DValue() == -1 || m->DValue() == 1);
    }
    EXPECT_GT(minus, 0);
    EXPECT_GT(plus, 0);
    auto m = New<TAppVar>();
    m->isSwitcherMinus = 1;
    m->SetBoth(1);
    m->Update();
    EXPECT_EQ(m->DValue(), -1);
    m->SetBoth(-1);
    m->Update();
    EXPECT_EQ(m->DValue(), 1);

    // Half speed at 120 frames per second.
    baseState.delta = 0.5f;
    // One step up is 0.05 * 0.5 = 0.025. The step down uses its own speed, 0.1 * 0.5 = 0.05, which
    // leads to -0.025.
    auto h = New<TAppVar>();
    h->SetDValue(1);
    h->Update();
    EXPECT_FLOAT_EQ(h->Value(), 0.025f);
    h->SetDValue(-1);
    h->SetDecSpeed(0.1f);
    h->Update();
    EXPECT_FLOAT_EQ(h->Value(), -0.025f);
}

TEST(EasedValues, OutputAndBinding) {
    DeltaOne d;
    float out = -7;
    auto v = New<TAppVar>();
    v->SetMyPointer(&out);
    v->SetBoth(0.5f);
    v->Update();  // written also when nothing moves
    EXPECT_EQ(out, 0.5f);
    // The value counts as a part of 90 degrees, so 0.5 writes the cosine of 45. For the value 1
    // below, the sine gives 1 where the cosine would give 0.
    v->isValueCosinusoided = 1;
    v->Update();
    EXPECT_NEAR(out, std::cos(M_PI / 4), 1e-6);
    v->isValueSinusoided = 1;  // the sine wins
    v->SetBoth(1);
    v->Update();
    EXPECT_NEAR(out, 1, 1e-6);
    // Here the argument is the full angle in degrees, reached at value 1.
    EXPECT_NEAR(v->ValueSin(30), 0.5, 1e-6);
    EXPECT_NEAR(v->ValueCos(60), 0.5, 1e-6);
}

TEST(EasedValues, TextAndCopy) {
    auto def = New<TAppVar>();
    EXPECT_EQ(def->ToString(), "Var, id = 0, value = 0.00000000  dp = 0.00000000");
    EXPECT_EQ(def->Save(), "0|Var|0.0500000007|0.0500000007|0|0|0|0.00000000|0");

    auto v = New<TAppVar>();
    // A text with two fields sets the id and name and leaves the default speeds.
    v->Load("7|Glow", nullptr);
    EXPECT_EQ(v->Id, 7);
    EXPECT_EQ(v->Name, "Glow");
    EXPECT_EQ(v->speedInc, 0.05f);
    EXPECT_EQ(v->speedDec, 0.05f);

    const char* text = "3|Pulse|0.100000001|0.200000003|1|0|2|0.500000000|1";
    v->Load(text, nullptr);
    EXPECT_EQ(v->Save(), text);
    EXPECT_EQ(v->ValueOnPrepare, 0.5f);
    EXPECT_EQ(v->isValuedOnPrepare, 1);
    v->Load("", nullptr);
    EXPECT_EQ(v->Save(), text);

    auto made = CreateGameObjectVar(4, "Fade", 0.1f, 0.2f);
    EXPECT_EQ(made->Save(), "4|Fade|0.100000001|0.200000003|0|0|0|0.00000000|0");
    EXPECT_EQ(CreateAppVar("X")->Id, 0);

    auto src = CreateAppVar("Move");
    src->isSwitcher = 1;
    src->MaxVal = 5;
    src->PointerType = 3;
    src->SetValue(0.3f);
    // The target differs from the value, so the copy's target of 0.3 shows that a copy rests where
    // it is. It has no output pointer either, so two values do not write to one float.
    src->SetDValue(1);
    float out = 0;
    src->SetMyPointer(&out);
    auto copy = src->Copy();
    EXPECT_EQ(copy->Value(), 0.3f);
    EXPECT_EQ(copy->DValue(), 0.3f);
    EXPECT_EQ(copy->isSwitcher, 1);
    EXPECT_EQ(copy->MaxVal, 5);
    EXPECT_EQ(copy->PointerType, 3);
    EXPECT_EQ(copy->Pointer, nullptr);
}

}  // namespace
}  // namespace eg
