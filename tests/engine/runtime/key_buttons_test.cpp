// Escape and Return press the buttons a screen's file names for them: through the frame loop, with
// scripted keys, the screen hands out the named button as the clicked widget, exactly as for the
// pointer, and a press that finds no button to click, or comes while the screen takes no input, is
// used up.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/blockpath.h"
#include "engine/runtime/mainloop.h"
#include "engine/ui/ui.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "engine/ui/ui_state.h"

using namespace eg;
using namespace runtimetest;

namespace {

// Asks for the clicked widget in its input step, as the game's screens do.
class KeysScreen : public TAppScreen {
public:
    std::vector<std::string> clicked;
    int Interface() override {
        if (auto w = GetClickedUI()) clicked.push_back(w->Name);
        return 0;
    }
};

Ref<TBlockFile> Button(const Ref<TBlockFile>& parent, const std::string& name, int x, int y) {
    auto b = CreateBlockFile("Object", parent);
    AddIntToBlock(b, "Type", TUILightButton::kType, 0);
    AddStringToBlock(b, "Base", name, 0);
    AddStringToBlock(b, "State", std::to_string(x) + "," + std::to_string(y) + ",300,100", 0);
    return b;
}

class KeyButtonsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        uiState.Reset();
        SetViewport(0, 0, 1920, 1080);
        uiState.OnClickFunc = [this] { return ++clickHooks; };
    }
    void TearDown() override {
        uiState.Reset();
        RuntimeTest::TearDown();
    }
    // A screen whose file names "Close" for Escape and, unless told otherwise, "Ok" for Return; its
    // buttons "Close" (inside the panel "Panel"), "Ok" and "Other".
    Ref<KeysScreen> Build(const std::string& returnButton = "Ok") {
        auto root = CreateBlockFile("Screen");
        auto data = CreateBlockFile("Data", root);
        AddStringToBlock(data, "EscapeButton", "Close", 0);
        if (!returnButton.empty()) AddStringToBlock(data, "ReturnButton", returnButton, 0);
        auto panel = CreateBlockFile("Object", root);
        AddIntToBlock(panel, "Type", 0, 0);
        AddStringToBlock(panel, "Base", "Panel", 0);
        AddStringToBlock(panel, "State", "0,0,0,0", 0);
        Button(panel, "Close", 100, 100);
        Button(root, "Ok", 100, 300);
        Button(root, "Other", 100, 500);
        auto s = New<KeysScreen>();
        s->Name = "Keys";
        s->LoadData(root);
        s->LoadChildren(root);
        ChangeScreenInstantly(s, nullptr);
        Frames(3);
        return s;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    static void Key(int frame, int key) {
        Script(frame, InputEvent::KeyPress, key);
        Script(frame + 1, InputEvent::KeyRelease, key);
    }
    int clickHooks = 0;
};

TEST_F(KeyButtonsTest, TheFileNamesTheButtonsAndSavesThemBack) {
    auto s = Build();
    EXPECT_EQ(s->EscapeButton, "Close");
    EXPECT_EQ(s->ReturnButton, "Ok");
    auto saved = CreateBlockFile("Data");
    s->SaveData(saved);
    EXPECT_EQ(GetBFString(saved, "EscapeButton", 0), "Close");
    EXPECT_EQ(GetBFString(saved, "ReturnButton", 0), "Ok");
    auto none = New<TAppScreen>();
    auto empty = CreateBlockFile("Data");
    none->SaveData(empty);
    EXPECT_FALSE(isBFEntry(empty, "EscapeButton"));
    EXPECT_FALSE(isBFEntry(empty, "ReturnButton"));
}

struct KeyCase {
    const char* what;
    const char* returnButton;  // what the file names for Return
    // Before the key: the screen as the case wants it.
    std::function<void(KeysScreen&)> before;
    int key;
    // After the key has had its frame: the screen put back, so that a kept press would show.
    std::function<void(KeysScreen&)> after;
    std::vector<std::string> clicked;  // what the screen was handed, in order
};

TEST_F(KeyButtonsTest, EachKeyClicksItsNamedButtonOnlyWhenThePointerCouldHave) {
    auto nothing = [](KeysScreen&) {};
    auto set = [](const char* name, bool on) {
        return [name, on](KeysScreen& s) {
            auto o = s.FindObject(name);
            on ? o->Enable() : o->Disable();
        };
    };
    auto active = [](bool on) {
        return [on](KeysScreen& s) {
            auto b = Cast<TUIObject>(s.FindObject("Close"));
            on ? b->Activate() : b->Deactivate();
        };
    };
    const KeyCase cases[] = {
        {"Escape clicks its button", "Ok", nothing, KEY_ESCAPE, nothing, {"Close"}},
        {"Return clicks its button", "Ok", nothing, KEY_RETURN, nothing, {"Ok"}},
        {"a key the file names nothing for", "", nothing, KEY_RETURN, nothing, {}},
        {"the button disabled: used up", "Ok", set("Close", false), KEY_ESCAPE, set("Close", true), {}},
        {"its panel disabled: used up", "Ok", set("Panel", false), KEY_ESCAPE, set("Panel", true), {}},
        {"the button inactive: used up", "Ok", active(false), KEY_ESCAPE, active(true), {}},
        {"the screen locked: used up", "Ok", [](KeysScreen& s) { s.Lock(0); }, KEY_ESCAPE,
         [](KeysScreen& s) { s.Unlock(); }, {}},
        {"no such button", "Missing", nothing, KEY_RETURN, nothing, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Build(c.returnButton);
        clickHooks = 0;
        c.before(*s);
        Key(NextInputFrame(), c.key);
        Frames(2);
        c.after(*s);
        Frames(3);
        EXPECT_EQ(s->clicked, c.clicked);
        // The click runs the game-wide click hook (the button's sound) as the pointer's does.
        EXPECT_EQ(clickHooks, int(c.clicked.size()));
    }
}

// The screen's own code can still read a key its file names nothing for.
TEST_F(KeyButtonsTest, AKeyWithoutAButtonStaysForTheScreensOwnCode) {
    auto s = Build("");
    Key(NextInputFrame(), KEY_RETURN);
    Frames(2);
    EXPECT_EQ(KeyHit(KEY_RETURN), 1);
    EXPECT_TRUE(s->clicked.empty());
}

// A pointer click handed out in the same frame is not hidden by the key: the key's click follows in
// the next frame.
TEST_F(KeyButtonsTest, APointerClickInTheSameFrameGoesFirst) {
    auto s = Build();
    const int f = NextInputFrame();
    Script(f, InputEvent::MouseMoveTo, 250, 550);
    Script(f + 1, InputEvent::ButtonPress, 1);
    Script(f + 1, InputEvent::ButtonRelease, 1);
    // The widgets see the pointer's frame in the next frame's update; the key is read at once.
    Key(f + 2, KEY_ESCAPE);
    Frames(6);
    EXPECT_EQ(s->clicked, (std::vector<std::string>{"Other", "Close"}));
}

TEST_F(KeyButtonsTest, BothKeysInOneFrameClickOneButtonAFrame) {
    auto s = Build();
    const int f = NextInputFrame();
    Key(f, KEY_ESCAPE);
    Key(f, KEY_RETURN);
    RunFrame();
    EXPECT_EQ(s->clicked, std::vector<std::string>{"Close"});
    Frames(3);
    EXPECT_EQ(s->clicked, (std::vector<std::string>{"Close", "Ok"}));
}

// A press made while another screen had the input does not act on the screen that comes next.
TEST_F(KeyButtonsTest, APressForAnotherScreenIsDropped) {
    auto s = Build();
    auto other = New<KeysScreen>();
    other->Name = "Other";
    ChangeScreenInstantly(other, nullptr);
    Frames(2);
    Key(NextInputFrame(), KEY_ESCAPE);
    Frames(2);
    ChangeScreenInstantly(s, nullptr);
    Frames(3);
    EXPECT_TRUE(s->clicked.empty());
    Key(NextInputFrame(), KEY_ESCAPE);
    Frames(2);
    EXPECT_EQ(s->clicked, std::vector<std::string>{"Close"});
}

}  // namespace
