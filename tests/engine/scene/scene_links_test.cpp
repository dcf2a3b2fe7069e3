// What the lower layers reach of the scene through the functions it registers: a screen's folder
// for "[SCR]" paths, and an object's records for eased values.
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/paths.h"
#include "engine/scene/appobj.h"
#include "engine/scene/scene.h"
#include "engine/values/appvar.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "engine/base/base_state.h"

namespace eg {
namespace {

class SceneLinks : public ::testing::Test {
protected:
    void SetUp() override { RegisterSceneClasses(); }
};

TEST_F(SceneLinks, ScreenFolderReplacesScrAndComesOffOnTheWayBack) {
    auto screen = New<TAppScreen>();
    screen->Init(1, "Title");
    std::string folder = screen->GetUrl();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(ConvertPath("[SCR]bg.png", screen), folder + "bg.png");
    EXPECT_EQ(ConvertPathBack(folder + "bg.png", screen), "bg.png");
    EXPECT_EQ(ConvertExportPath(folder + "bg.png", screen), "bg.png");
}

TEST_F(SceneLinks, EasedValuesWriteIntoTheObjectsRecords) {
    float savedDelta = baseState.delta;
    baseState.delta = 1.0f;
    auto obj = New<TAppObj>();
    struct Case {
        int type;
        float* field;
    };
    const Case cases[] = {{1, &obj->RGB->a}, {2, &obj->TFR->sx}, {3, &obj->TFR->sy}, {4, &obj->TFR->Rotation}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto b = New<TAppVar>();
        b->Load("0|V|0.05|0.05|0|0|" + std::to_string(c.type), obj);
        b->SetBoth(0.25f);
        b->Update();
        EXPECT_EQ(*c.field, 0.25f);
    }
    float out = -7;
    auto unbound = New<TAppVar>();
    unbound->SetMyPointer(&out);
    unbound->PointerType = 9;
    unbound->UpdatePointerType(obj);
    unbound->SetBoth(0.75f);
    unbound->Update();
    EXPECT_EQ(out, 0.75f);  // an unknown kind leaves the pointer as it was

    // A var bound before the object replaced its record keeps writing safely into the old one.
    auto alpha = New<TAppVar>();
    alpha->Load("0|A|0.05|0.05|0|0|1", obj);
    obj->RGB = CreateRGB(1, 2, 3);
    alpha->SetBoth(0.5f);
    alpha->Update();
    EXPECT_EQ(obj->RGB->a, 1.0f);
    alpha->UpdatePointerType(obj);
    alpha->Update();
    EXPECT_EQ(obj->RGB->a, 0.5f);
    baseState.delta = savedDelta;
}

}  // namespace
}  // namespace eg
