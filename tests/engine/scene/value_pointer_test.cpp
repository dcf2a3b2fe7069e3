// Value pointers: registered globals and their re-pointing, dotted paths through reflected fields
// and methods, what each pointer reads, and every refusal with its warning.
#include "tests/engine/scene/scene_fixture.h"

#include "engine/scene/value_pointer.h"
#include "core/reflect.h"
#include "engine/scene/scene_state.h"

using namespace eg;

namespace {

// Nick begins with digits to show how a text reads as a number.
class TPlayer : public Object {
    EG_REFLECT(TPlayer)
    int Lives = 3;
    float Speed = 1.5f;
    std::string Nick = "12abc";
};

class TGame : public Object {
    EG_REFLECT(TGame)
    Ref<TPlayer> Player = New<TPlayer>();
    // Stays null, so that a path through it has an object field without an object to go on with.
    Ref<TPlayer> Empty;
    int Level = 4;
    std::vector<int> Scores{1, 2};
    int Bumps = 0;
    std::string Title() const { return "Glass " + std::to_string(Level); }
    // Has a visible side effect, so tests can tell a real call from a mere lookup.
    int Bump() { return ++Bumps; }
};

// Registers the two classes and one global of each kind before each test. The numbers are
// registered by address, so score and speed are members here and live as long as the test body
// that reads them.
class ValuePointers : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ClassInfo& p = RegisterClassOf<TPlayer>("TPlayer", "");
        EG_FIELD(p, TPlayer, Lives);
        EG_FIELD(p, TPlayer, Speed);
        EG_FIELD(p, TPlayer, Nick);
        ClassInfo& g = RegisterClassOf<TGame>("TGame", "");
        EG_FIELD(g, TGame, Player);
        EG_FIELD(g, TGame, Empty);
        EG_FIELD(g, TGame, Level);
        EG_FIELD(g, TGame, Scores);
        EG_METHOD(g, TGame, Title);
        EG_METHOD(g, TGame, Bump);
        AppRegisterGlobalObject(game, "Game");
        AppRegisterGlobalInt(&score, "Score");
        AppRegisterGlobalFloat(&speed, "Speed");
    }
    Ref<TGame> game = New<TGame>();
    int score = 7;
    float speed = 2.75f;
};

// A pointer to a global number keeps its address and not its value, so the later assignments show
// up without creating it again.
TEST_F(ValuePointers, GlobalNumbersAreReadAfreshAtEachCall) {
    auto s = CreateAppPointer("Score");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetValue(), "7");
    EXPECT_EQ(s->GetValueFloat(), 7.0f);
    score = -12;
    EXPECT_EQ(s->GetValue(), "-12");
    EXPECT_EQ(s->GetValueInt(), -12);
    EXPECT_FALSE(s->GetObject());

    auto f = CreateAppPointer("Speed");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetValue(), "2.75000000");
    EXPECT_EQ(f->GetValueInt(), 2);
    speed = -2.75f;
    // Conversion to int cuts towards zero: -2.75 gives -2, not -3.
    EXPECT_EQ(f->GetValueInt(), -2);
    EXPECT_EQ(f->GetValueFloat(), -2.75f);

    // A trailing dot is dropped.
    auto dotted = CreateAppPointer("Score.");
    ASSERT_TRUE(dotted);
    EXPECT_EQ(dotted->GetValue(), "-12");
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(ValuePointers, RegisteringAgainRePointsTheEntryOfTheSameKind) {
    auto s = CreateAppPointer("Score");
    int other = 99;
    AppRegisterGlobalInt(&other, "Score");
    // The same kind under the same name reuses its entry, so the count stays at 1 and the pointer
    // created earlier already reads the new variable.
    EXPECT_EQ(sceneState.AppRegisteredGlobalInts.Count(), 1);
    EXPECT_EQ(s->GetValue(), "99");

    // Another kind under a taken name gets an entry of its own that no search reaches.
    float shadow = 5;
    AppRegisterGlobalFloat(&shadow, "Score");
    // The fixture's Speed and this shadow entry make two, yet the name Score still leads to the
    // int.
    EXPECT_EQ(sceneState.AppRegisteredGlobalFloats.Count(), 2);
    EXPECT_EQ(CreateAppPointer("Score")->GetValue(), "99");

    // Names are exact.
    EXPECT_FALSE(AppFindRegisteredGlobal("score", 0));
    EXPECT_TRUE(reports.Lines().empty());
}

// Only the members after the first dot are matched in any letter case. Text becomes a number from
// its leading digits: 12abc gives 12, while Glass 4 starts with a letter and gives 0. Object and
// list fields do yield a pointer, but it reads as empty text and 0.
TEST_F(ValuePointers, PathsThroughFieldsAndMethods) {
    struct Case {
        const char* path;
        const char* text;
        int asInt;
        float asFloat;
    } cases[] = {
        {"Game.Player.Lives", "3", 3, 3.0f},
        {"Game.PLAYER.lives", "3", 3, 3.0f},  // members in any letter case
        {"Game.Player.Speed", "1.50000000", 1, 1.5f},
        {"Game.Player.Nick", "12abc", 12, 12.0f},
        {"Game.Level", "4", 4, 4.0f},
        {"Game.Player", "", 0, 0.0f},  // an object field reads as no text
        {"Game.Scores", "", 0, 0.0f},
        {"Game.Title", "Glass 4", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto p = CreateAppPointer(c.path);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetValue(), c.text);
        EXPECT_EQ(p->GetValueInt(), c.asInt);
        EXPECT_EQ(p->GetValueFloat(), c.asFloat);
    }
    EXPECT_TRUE(reports.Lines().empty());

    auto lives = CreateAppPointer("Game.Player.Lives");
    game->Player->Lives = 1;
    EXPECT_EQ(lives->GetValue(), "1");
    // The path is followed once, at creation. The replacement player has 3 lives, but the pointer
    // still reads 1 from the old one.
    game->Player = New<TPlayer>();  // the pointer keeps the player it reached
    EXPECT_EQ(lives->GetValue(), "1");
}

TEST_F(ValuePointers, AMethodWithoutAStringResultRunsAndReadsAsNothing) {
    auto bump = CreateAppPointer("Game.Bump");
    ASSERT_TRUE(bump);
    EXPECT_EQ(bump->GetValue(), "");
    EXPECT_EQ(bump->Run(), 0);
    EXPECT_EQ(bump->GetValueInt(), 0);
    // Three calls leave the count at 2, so at least one of them answers without calling the
    // method.
    EXPECT_EQ(game->Bumps, 2);
}

// Warnings are compared as whole lists, so their number and order count too. A lone unknown name
// is reported twice. Score exists but is a number, so a path through it lacks an object, not a
// global. A middle part is looked up as a field, whereas a missing last part is reported as a
// method. A number in the middle is not refused itself; the warning names the part after it.
TEST_F(ValuePointers, EveryFailureIsRefusedWithItsWarning) {
    const std::string notFound = "WARNING: Registered global '";
    struct Case {
        const char* path;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"Game", {}},  // an object alone is no value
        {".", {notFound + "' not found!", notFound + "' not found!"}},
        {"Nope", {notFound + "Nope' not found!", notFound + "Nope' not found!"}},
        {"Score.Lives", {"WARNING: No object 'Score' found! Pointer not created!"}},
        {"game.Player.Lives",
         {notFound + "game' not found!", "WARNING: No object 'game' found! Pointer not created!"}},
        {"Game.Playr.Lives", {"WARNING: No Field 'Playr' found! Pointer not created!"}},
        {"Game.Empty.Lives", {"WARNING: Field 'Empty' is not an object type! Pointer not created!"}},
        {"Game.Nothing", {"WARNING: No Method 'Nothing' found! Pointer not created!"}},
        {"Game.Player.Lives.Extra", {"WARNING: No Method 'Extra' found! Pointer not created!"}},
        {"Game.Level.Extra.More", {"WARNING: No Field 'Extra' found! Pointer not created!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Drops the previous case's warnings, since the comparison covers everything captured.
        reports.Clear();
        EXPECT_FALSE(CreateAppPointer(c.path));
        EXPECT_EQ(reports.Lines(), c.lines);
    }
}

TEST_F(ValuePointers, AFreedPointerReadsAsNothing) {
    // Takes one pointer of each sort: int, float, field and method.
    std::vector<Ref<TAppPointer>> all{CreateAppPointer("Score"), CreateAppPointer("Speed"),
                                      CreateAppPointer("Game.Level"), CreateAppPointer("Game.Bump")};
    for (auto& p : all) {
        ASSERT_TRUE(p);
        p->Free();
        EXPECT_EQ(p->GetValue(), "");
        EXPECT_EQ(p->GetValueInt(), 0);
        EXPECT_EQ(p->GetValueFloat(), 0.0f);
        EXPECT_EQ(p->Run(), 0);
    }
    // A freed method pointer no longer calls its method, and creating one did not call it either.
    EXPECT_EQ(game->Bumps, 0);
}

// The refused null does not overwrite the entry already held under that name: Game still resolves,
// and each of the two attempts leaves one warning.
TEST_F(ValuePointers, ANoneObjectIsNotRegistered) {
    AppRegisterGlobalObject(nullptr, "Game");
    AppRegisterGlobalObject(nullptr, "Nobody");
    EXPECT_EQ(sceneState.AppRegisteredGlobalObjects.Count(), 1);
    EXPECT_TRUE(CreateAppPointer("Game.Level"));
    EXPECT_EQ(reports.Lines().size(), 2u);
}

}  // namespace
