// The play screen's backgrounds: one game object to a numbered file, loaded on demand.
#include "game/frame/background.h"
#include "tests/game/frame/profile_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using namespace profiletest;

namespace {

// Each test writes small background files under the base folder with Write, loads them by number
// through LoadBackground and checks the object that comes back; the tree is deleted after each
// test, so numbers never carry over.
class BackgroundTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterBackgroundClass();
        RegisterTempScreenClass();
    }
    void TearDown() override {
        DeleteDir(baseState.BDir + "Backgrounds", true);
        ProfileTest::TearDown();
    }
    static void Write(int n, const std::string& text) {
        std::string folder = baseState.BDir + "Backgrounds/Background-" + std::to_string(n);
        // Parent folder first, then the numbered one: Write(3, ...) ends at
        // Backgrounds/Background-3/Background.GameObject.
        CreateDir(baseState.BDir + "Backgrounds");
        CreateDir(folder);
        SaveText(text, folder + "/Background.GameObject");
    }
};

TEST_F(BackgroundTest, LoadsTheNumberedFileStartedAndLeftOutOfSaves) {
    Write(3, "Type = 0, \"TBackground\"\nBase = \"Dusk\", 0\nFields{\n\tBackgroundIndex = \"3\"\n}\n");
    Write(1, "Type = 0, \"TBackground\"\nBase = \"Other\", 0\n");
    auto a = LoadBackground(3);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->BackgroundIndex, 3);
    EXPECT_EQ(a->Name, "Dusk");
    EXPECT_EQ(a->isStarted, 1);
    EXPECT_EQ(a->isNotSaved, 1);
    EXPECT_FALSE(a->Parent.lock()) << "the caller places it";
    auto b = LoadBackground(3);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b) << "each call makes its own object";
    EXPECT_EQ(LoadBackground(1)->Name, "Other");
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(reports->Lines().empty()) << reports->Lines().front();
}

TEST_F(BackgroundTest, AnotherClassOrNoFileGivesNone) {
    // File 2 exists but names another class, while number 4 is never written: both must give a
    // null result.
    Write(2, "Type = 0, \"TGameObject\"\n");
    EXPECT_FALSE(LoadBackground(2));
    EXPECT_FALSE(LoadBackground(4));
}

}  // namespace
