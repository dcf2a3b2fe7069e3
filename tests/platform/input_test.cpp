/*
 * Drives the input layer with scripted events, script files and events pushed into SDL's queue,
 * and checks what the key, mouse, character and application queries then answer. Scripted events
 * are set for a coming frame; a PollSystem call moves on one frame and applies what is due, so a
 * test schedules or pushes first, polls next and asks last. Several queries use up what they
 * return, among them KeyHit, MouseHit, GetChar and AppTerminate, so asking twice is itself part of
 * the checks. The state is shared by the whole process, which is why the fixture clears it before
 * each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/files/files.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/gfx/window_internal.h"
#include "io_fixture.h"

namespace eg {
namespace {

using E = InputEvent;

class Input : public testing::Test {
protected:
    void SetUp() override {
        // The order matters. The old script goes first so that none of its events can fire, then
        // the poll applies a resume that ends a suspension left by an earlier test. Only then are
        // keys and mouse flushed, as the poll may itself bring in events, and the last call uses
        // up a pending quit request.
        ClearInputScript();
        At(1, E::Resume);
        PollSystem();
        FlushKeys();
        FlushMouse();
        AppTerminate();
    }
    void TearDown() override { ClearInputScript(); }
    // Schedules an event `ahead` polls from now.
    static void At(int ahead, E::Type type, int a = 0, int b = 0) {
        E e;
        // Frames count from the poll last made, so 1 means the next PollSystem, also in the middle
        // of a test.
        e.frame = InputFrame() + ahead;
        e.type = type;
        e.a = a;
        e.b = b;
        ScriptInput(e);
    }
    // Empties the character queue, which answers 0 once nothing is left.
    static std::vector<int> Chars() {
        std::vector<int> out;
        while (int c = GetChar()) out.push_back(c);
        return out;
    }
};

TEST_F(Input, ScriptedKeysArriveOnTheirFrame) {
    At(1, E::KeyPress, KEY_A);
    At(1, E::KeyRelease, KEY_A);
    At(1, E::KeyPress, KEY_A);
    At(2, E::KeyPress, KEY_LSYS);
    At(3, E::KeyPress, KEY_Q);
    At(4, E::KeyRelease, KEY_LSYS);
    At(4, E::KeyRelease, KEY_A);

    PollSystem();
    EXPECT_TRUE(KeyDown(KEY_A));
    // Hits count presses, not the state at the end of the frame: press, release, press gives two,
    // with the key still held.
    EXPECT_EQ(KeyHit(KEY_A), 2);
    EXPECT_EQ(KeyHit(KEY_A), 0);  // the query resets the count
    EXPECT_FALSE(KeyDown(KEY_LSYS));
    PollSystem();
    EXPECT_TRUE(KeyDown(KEY_LSYS));
    EXPECT_EQ(KeyHit(KEY_Q), 0);
    PollSystem();
    EXPECT_TRUE(KeyDown(KEY_LSYS) && KeyHit(KEY_Q) == 1);
    PollSystem();
    EXPECT_FALSE(KeyDown(KEY_LSYS));
    EXPECT_FALSE(KeyDown(KEY_A));
    EXPECT_TRUE(KeyDown(KEY_Q));
    // Codes outside the key table answer 0.
    EXPECT_EQ(KeyHit(-1), 0);
    EXPECT_EQ(KeyHit(4000), 0);
}

TEST_F(Input, TypedCharactersQueueInOrder) {
    At(1, E::Char, 'h');
    At(1, E::Char, 0x142);  // ł
    At(1, E::KeyPress, KEY_BACKSPACE);
    At(2, E::KeyPress, KEY_ENTER);
    At(2, E::KeyPress, KEY_ESCAPE);
    At(2, E::KeyPress, KEY_A);  // a key press alone types nothing: characters come from text input
    PollSystem();
    // Backspace comes from its key press but still takes its place in the queue behind the typed
    // characters, as 8. Enter and Escape follow as 13 and 27.
    EXPECT_EQ(Chars(), (std::vector<int>{'h', 0x142, 8}));
    PollSystem();
    EXPECT_EQ(GetChar(), 13);
    EXPECT_EQ(GetChar(), 27);
    EXPECT_EQ(GetChar(), 0);
    At(1, E::Char, 'x');
    At(1, E::KeyPress, KEY_Z);
    PollSystem();
    // The flush drops waiting characters, held keys and hit counts alike.
    FlushKeys();
    EXPECT_EQ(GetChar(), 0);
    EXPECT_FALSE(KeyDown(KEY_Z));
    EXPECT_EQ(KeyHit(KEY_Z), 0);
}

TEST_F(Input, ScriptedMouseButtonsAndWheel) {
    At(1, E::MouseMoveTo, 100, 200);
    At(1, E::ButtonPress, MOUSE_LEFT);
    At(2, E::ButtonRelease, MOUSE_LEFT);
    At(2, E::ButtonPress, MOUSE_RIGHT);
    At(2, E::Wheel, 3);
    At(3, E::Wheel, -1);
    At(3, E::ButtonPress, MOUSE_MIDDLE);
    PollSystem();
    EXPECT_EQ(MouseX(), 100);
    EXPECT_EQ(MouseY(), 200);
    EXPECT_TRUE(MouseDown(MOUSE_LEFT));
    PollSystem();
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    // The press was on the frame before and the button is up again, but the hit waits until it is
    // asked for.
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 1);
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 0);
    EXPECT_TRUE(MouseDown(MOUSE_RIGHT));
    EXPECT_EQ(MouseZ(), 3);
    PollSystem();
    // The wheel position adds up over frames: 3, then 3 - 1 = 2.
    EXPECT_EQ(MouseZ(), 2);
    EXPECT_EQ(MouseHit(MOUSE_MIDDLE), 1);
    EXPECT_EQ(MouseHit(MOUSE_RIGHT), 1);
    FlushMouse();  // presses, held buttons and the wheel start again
    EXPECT_FALSE(MouseDown(MOUSE_RIGHT));
    EXPECT_EQ(MouseZ(), 0);
    EXPECT_EQ(MouseHit(4), 0);
    // Takes effect at once, without a poll.
    MoveMouse(7, 9);
    EXPECT_EQ(MouseX(), 7);
    EXPECT_EQ(MouseY(), 9);
}

// Takes the recorded transitions, which empties them, and writes them as words such as
// "press1@10,20" in the order they happened.
std::string Transitions() {
    std::string out;
    for (const ButtonTransition& t : TakeButtonTransitions())
        out += (out.empty() ? "" : " ") + std::string(t.down ? "press" : "release") + std::to_string(t.button) + "@" +
               std::to_string(t.x) + "," + std::to_string(t.y);
    return out;
}

TEST_F(Input, EveryButtonTransitionIsKeptInOrderWithItsPosition) {
    // A whole click, then a release and the next press, all inside one frame.
    At(1, E::MouseMoveTo, 10, 20);
    At(1, E::ButtonPress, MOUSE_LEFT);
    At(1, E::ButtonRelease, MOUSE_LEFT);
    At(1, E::MouseMoveTo, 30, 20);
    At(1, E::ButtonPress, MOUSE_RIGHT);
    At(1, E::ButtonRelease, MOUSE_RIGHT);
    At(1, E::ButtonPress, MOUSE_RIGHT);
    At(2, E::ButtonRelease, 7);  // no such button: nothing recorded
    PollSystem();
    EXPECT_FALSE(MouseDown(MOUSE_LEFT));
    EXPECT_TRUE(MouseDown(MOUSE_RIGHT));
    // Each transition keeps the position the pointer had at that moment. The left click stays at
    // 10,20 although the pointer ends the frame at 30,20.
    EXPECT_EQ(Transitions(), "press1@10,20 release1@10,20 press2@30,20 release2@30,20 press2@30,20");
    EXPECT_EQ(Transitions(), "");  // the take empties them
    PollSystem();
    EXPECT_EQ(Transitions(), "");

    // Nobody taking them: the oldest go first; a flush forgets them.
    for (size_t i = 0; i < MaxButtonTransitions + 3; ++i) At(1, i % 2 ? E::ButtonRelease : E::ButtonPress, MOUSE_MIDDLE);
    PollSystem();
    auto kept = TakeButtonTransitions();
    // Three more events than fit were scheduled, so numbers 0, 1 and 2 are gone and the list
    // starts with number 3, a release, as odd numbers are.
    ASSERT_EQ(kept.size(), MaxButtonTransitions);
    EXPECT_FALSE(kept.front().down);  // the first press was dropped
    At(1, E::ButtonPress, MOUSE_LEFT);
    PollSystem();
    FlushMouse();
    EXPECT_EQ(Transitions(), "");
}

TEST_F(Input, AKeyPressedAndReleasedBetweenTwoFramesReadsDownForOneFrame) {
    At(1, E::KeyPress, KEY_LSYS);
    At(1, E::KeyPress, KEY_Q);
    At(1, E::KeyRelease, KEY_Q);
    At(1, E::KeyRelease, KEY_LSYS);
    PollSystem();
    // The releases came in the same poll, but both keys read down until the next one, so a quick
    // key combination is not missed.
    EXPECT_TRUE(KeyDown(KEY_LSYS) && KeyHit(KEY_Q) == 1);
    EXPECT_TRUE(KeyDown(KEY_LSYS));  // the whole frame long
    PollSystem();
    EXPECT_FALSE(KeyDown(KEY_LSYS));
    At(1, E::KeyPress, KEY_A);
    At(1, E::KeyRelease, KEY_A);
    PollSystem();
    // A flush ends that one-frame hold early.
    FlushKeys();
    EXPECT_FALSE(KeyDown(KEY_A));
}

TEST_F(Input, SuspendAndQuitRequests) {
    At(1, E::Quit);
    At(2, E::Suspend);
    At(5, E::Resume);
    // Nothing is due before the first poll.
    EXPECT_FALSE(AppTerminate());
    PollSystem();
    EXPECT_TRUE(AppTerminate());
    EXPECT_FALSE(AppTerminate());  // answering clears the request
    PollSystem();
    ASSERT_TRUE(AppSuspended());
    // A wait loop that polls each pass reaches the scripted resume on its frame.
    int passes = 0;
    // Two polls are behind, so the resume of frame 5 comes on the third pass. The limit of 100
    // makes a lost resume fail the test instead of hanging it.
    do {
        ++passes;
        PollSystem();
    } while (AppSuspended() && passes < 100);
    EXPECT_EQ(passes, 3);
}

TEST_F(Input, ScriptFiles) {
    test::TempDir t;
    // A line holds a frame, counted from the loading of the script, a command and its arguments.
    // Blank lines and anything after a # are skipped.
    test::WriteRaw(t / "play.txt", "# a short game\n1 keydown 91\n1 keydown 81  # quit\n2 keyup 91\n"
                                   "2 move 10 20\n\n3 press 1\n3 char 65\n");
    std::string err;
    // The file was written as play.txt: the path is found whatever its case.
    ASSERT_TRUE(LoadInputScript(t / "PLAY.TXT", &err)) << err;
    PollSystem();
    EXPECT_TRUE(KeyDown(KEY_LSYS) && KeyHit(KEY_Q) == 1);
    PollSystem();
    EXPECT_FALSE(KeyDown(KEY_LSYS));
    EXPECT_EQ(MouseX(), 10);
    PollSystem();
    EXPECT_EQ(MouseHit(MOUSE_LEFT), 1);
    EXPECT_EQ(GetChar(), 'A');

    struct Bad { const char* text; const char* says; };
    // The error names the line at fault. Among the refused are an unknown command, a frame that is
    // no number, missing or surplus arguments and a window side of 0.
    for (Bad b : {Bad{"1 keydown 5\n2 jump 3\n", "line 2"}, Bad{"x keydown 5\n", "line 1"},
                  Bad{"1 move 5\n", "line 1"}, Bad{"1 quit now\n", "line 1"}, Bad{"1 resize 640\n", "line 1"},
                  Bad{"1 keydown 5\n2 resize 0 480\n", "line 2"}}) {
        test::WriteRaw(t / "bad.txt", b.text);
        EXPECT_FALSE(LoadInputScript(t / "bad.txt", &err)) << b.text;
        EXPECT_NE(err.find(b.says), std::string::npos) << err;
    }
    // Two of the scripts begin with a valid key press before the bad line, so this poll would show
    // it if lines took effect as they were read.
    PollSystem();
    EXPECT_EQ(KeyHit(5), 0);  // nothing of a bad script is scheduled
    EXPECT_FALSE(LoadInputScript(t / "none.txt", &err));
}

TEST_F(Input, ShotLinesNameAFileOfTheirFrame) {
    test::TempDir t;
    std::string err;
    // Taken before loading, as the script's frames count from here.
    const int base = InputFrame();
    test::WriteRaw(t / "shots.txt", "2 keydown 65\n12 shot title-1\n3 SHOT A_b.2.png  # kept as given\n12 shot x\n");
    ASSERT_TRUE(LoadInputScript(t / "shots.txt", &err)) << err;
    EXPECT_TRUE(TakeScriptedShots(base + 2).empty());
    // Asking for a frame gives the shots due up to it, not just those of that frame: the one of
    // frame 3 is still there at 11. The command may be in capitals.
    EXPECT_EQ(TakeScriptedShots(base + 11), (std::vector<std::string>{"A_b.2.png"}));
    EXPECT_EQ(TakeScriptedShots(base + 12), (std::vector<std::string>{"title-1", "x"}));
    EXPECT_TRUE(TakeScriptedShots(base + 100).empty());  // answered once
    // Asking for shots far ahead has not moved the frame on, so the key press of frame 2 still
    // takes two polls.
    PollSystem();
    PollSystem();
    EXPECT_EQ(KeyHit(KEY_A), 1);  // events around the shots go on as before

    // The name becomes a file in the shots folder: nothing that leaves it, hides it or is not plain.
    const std::string longest(100, 'n');
    struct Bad { std::string line; const char* why; };
    const Bad bad[] = {
        {"12 shot ../x", "bad shot name"}, {"12 shot a/b", "bad shot name"},
        {"12 shot /etc/x", "bad shot name"}, {"12 shot .hidden", "bad shot name"},
        {"12 shot ..", "bad shot name"}, {"12 shot a\\b", "bad shot name"},
        {"12 shot caf\xC3\xA9", "bad shot name"}, {"12 shot " + longest + "n", "bad shot name"},
        {"12 shot", "missing shot name"}, {"12 shot a b", "unexpected 'b'"}, {"0 shot a", "frames count from 1"},
    };
    for (const Bad& b : bad) {
        // The bad line comes third, after a valid event and a comment: comments count as lines in
        // the message, and the valid event must not be scheduled.
        test::WriteRaw(t / "bad.txt", "1 keydown 66\n# shots\n" + b.line + "\n");
        EXPECT_FALSE(LoadInputScript(t / "bad.txt", &err)) << b.line;
        EXPECT_NE(err.find("bad.txt line 3: "), std::string::npos) << b.line << ": " << err;
        EXPECT_NE(err.find(b.why), std::string::npos) << b.line << ": " << err;
    }
    PollSystem();
    EXPECT_EQ(KeyHit(66), 0);  // nothing of a refused script is scheduled
    EXPECT_TRUE(TakeScriptedShots(InputFrame() + 100).empty());

    // A name of 100 characters is the longest accepted; the table above has one of 101 refused.
    test::WriteRaw(t / "ok.txt", "1 shot " + longest + "\n5 shot y\n");
    ASSERT_TRUE(LoadInputScript(t / "ok.txt", &err)) << err;
    ClearInputScript();  // forgets the shots with the events
    EXPECT_TRUE(TakeScriptedShots(InputFrame() + 100).empty());
}

// System events, as SDL reports them, against the scripted events that stand for them.
void PushKey(SDL_Scancode sc, bool down) {
    // Only the scancode is filled in, so the mapping has to go by the physical key and not by
    // SDL's key symbol.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    SDL_PushEvent(&e);
}

TEST_F(Input, SystemEventsMapOntoTheEngineCodes) {
    // SDL has to be running before events can be pushed into its queue.
    ASSERT_TRUE(platform_internal::EnsureVideo());
    struct Key { SDL_Scancode sc; int code; };
    const Key keys[] = {{SDL_SCANCODE_A, 65}, {SDL_SCANCODE_Z, 90}, {SDL_SCANCODE_0, 48}, {SDL_SCANCODE_9, 57},
                        {SDL_SCANCODE_GRAVE, 192}, {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_BACKSPACE, 8},
                        {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_SPACE, 32}, {SDL_SCANCODE_F1, 112},
                        {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_DOWN, 40}, {SDL_SCANCODE_LCTRL, 91},
                        {SDL_SCANCODE_LGUI, 91}, {SDL_SCANCODE_LSHIFT, 160}, {SDL_SCANCODE_MINUS, 189}};
    for (Key k : keys) {
        PushKey(k.sc, true);
        PollSystem();
        EXPECT_EQ(KeyHit(k.code), 1) << SDL_GetScancodeName(k.sc);
        EXPECT_TRUE(KeyDown(k.code)) << SDL_GetScancodeName(k.sc);
        PushKey(k.sc, false);
        PollSystem();
        EXPECT_FALSE(KeyDown(k.code)) << SDL_GetScancodeName(k.sc);
    }
    // Of the keys in the table only Return, Backspace and Escape queue a character, here in table
    // order. The letters, digits and space leave none without a text event.
    EXPECT_EQ(Chars(), (std::vector<int>{13, 8, 27}));

    // Left Ctrl and left Super share 91: it stays held until both are up.
    PushKey(SDL_SCANCODE_LCTRL, true);
    PushKey(SDL_SCANCODE_LGUI, true);
    PushKey(SDL_SCANCODE_LCTRL, false);
    PollSystem();
    EXPECT_TRUE(KeyDown(91));
    PushKey(SDL_SCANCODE_LGUI, false);
    PollSystem();
    EXPECT_FALSE(KeyDown(91));

    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL hands over text as UTF-8: the bytes C5 82 are one character, 0x142.
    std::snprintf(e.text.text, sizeof e.text.text, "a\xC5\x82");
    SDL_PushEvent(&e);
    // SDL numbers the middle button 2 and the right one 3, while the engine's right button is 2,
    // so the codes cannot be passed through as they are.
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    for (Uint8 b : buttons) {
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = b;
        e.button.x = 30;
        e.button.y = 40;
        SDL_PushEvent(&e);
    }
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    SDL_PushEvent(&e);
    PollSystem();
    EXPECT_EQ(Chars(), (std::vector<int>{'a', 0x142}));
    for (int b : {MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE}) {
        EXPECT_EQ(MouseHit(b), 1) << b;
        EXPECT_TRUE(MouseDown(b)) << b;
    }
    EXPECT_EQ(MouseX(), 30);  // no window: virtual and window coordinates agree
    EXPECT_EQ(MouseY(), 40);
    EXPECT_EQ(MouseZ(), 2);

    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // There is no poll in between: AppSuspended takes in waiting system events itself, and so does
    // AppTerminate below.
    EXPECT_TRUE(AppSuspended());
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    EXPECT_FALSE(AppSuspended());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_TRUE(AppTerminate());
    EXPECT_FALSE(AppTerminate());
}

TEST_F(Input, MouseFollowsTheVirtualResolutionOfAnOpenWindow) {
    ASSERT_TRUE(Graphics(200, 100));
    SetVirtualResolution(400, 200);
    // A few frames let the events of the window's opening come through before its state is
    // checked.
    for (int i = 0; i < 3; ++i) {
        PollSystem();
        Flip();
    }
    EXPECT_FALSE(AppSuspended());  // a freshly opened window is not suspended
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 50;
    e.motion.y = 25;
    SDL_PushEvent(&e);
    PollSystem();
    // The virtual screen is twice the window's size each way, so the window's (50, 25) is (100,
    // 50).
    EXPECT_EQ(MouseX(), 100);
    EXPECT_EQ(MouseY(), 50);
    At(1, E::MouseMoveTo, 300, 150);  // scripts speak virtual coordinates
    PollSystem();
    EXPECT_EQ(MouseX(), 300);
    EXPECT_EQ(MouseY(), 150);
    // With the window closed, later tests again have window and virtual coordinates that agree.
    EndGraphics();
}

// A script resizes the window as the player would: the mode takes the size when the system's event
// comes, and the pointer maps through it.
TEST_F(Input, AScriptResizesTheWindow) {
    ASSERT_TRUE(Graphics(200, 100));
    SetVirtualResolution(400, 200);
    test::TempDir t;
    test::WriteRaw(t / "resize.txt", "1 resize 100 80\n");
    std::string err;
    ASSERT_TRUE(LoadInputScript(t / "resize.txt", &err)) << err;
    // The first poll carries out the script's resize, the second takes the size event that SDL
    // reports for it.
    PollSystem();
    PollSystem();
    EXPECT_EQ(GraphicsWidth(), 100);
    EXPECT_EQ(GraphicsHeight(), 80);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 50;
    e.motion.y = 20;
    SDL_PushEvent(&e);
    PollSystem();
    // The virtual 400 x 200 now lies over 100 x 80 pixels: x is 50 * 400 / 100 = 200 and y is 20 *
    // 200 / 80 = 50. With the old window size they would be 100 and 40.
    EXPECT_EQ(MouseX(), 200);
    EXPECT_EQ(MouseY(), 50);
    EndGraphics();
}

}  // namespace
}  // namespace eg
