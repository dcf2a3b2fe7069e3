// The newsletter pop-up from its shipped files: its timing, its choices, and its sign-up against a
// real server on 127.0.0.1 with the gold it pays.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/textclass.h"
#include "platform/files/files.h"
#include "core/text.h"
#include "tests/game/online/newsletter_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "game/frame/frame_state.h"
#include "game/online/online_state.h"

namespace {

using namespace eg;
using egtest::LoopbackHttpServer;
using newslettertest::NewsletterTest;

TEST_F(NewsletterTest, TheFilesHoldEveryNamedObjectAndTheMarkerIsOneFolder) {
    // The first nine checks only prove that each reference is filled, which the later tests rely
    // on when they go straight through these pointers.
    EXPECT_TRUE(popUp->Center);
    EXPECT_TRUE(popUp->EntName);
    EXPECT_TRUE(popUp->EntAdress);
    EXPECT_TRUE(popUp->ButtonMaybe);
    EXPECT_TRUE(popUp->ButtonSign);
    EXPECT_TRUE(popUp->ButtonDont[0]);
    EXPECT_TRUE(popUp->ButtonDont[1]);
    EXPECT_TRUE(popUp->DontShow);
    EXPECT_TRUE(popUp->Status);
    EXPECT_EQ(popUp->txtInvalidAdress, "The typed email address is invalid.");
    EXPECT_EQ(popUp->txtSomeFieldsAreMissing, "You need to fill up the form.");
    // "Branding/newsletter" and "Branding/Newsletter/" are one folder to the file layer: only one
    // may exist, or which one is found would depend on the folder listing.
    EXPECT_EQ(FileType("DataFolder/Branding/newsletter"), FILETYPE_DIR);
    // Names are lowercased before they go in, so two entries that differ only in case collide.
    // insert() then returns false in its second member and the failure names the entry.
    std::set<std::string> names;
    for (auto& n : ReadDir("DataFolder/Branding")) EXPECT_TRUE(names.insert(ToLower(n)).second) << n;
    // The shipped settings point at this machine.
    EXPECT_EQ(LoadNewsletterServer("DataFolder/Branding/Newsletter/Server.txt").host, "127.0.0.1");
}

// The count starts at 29:58 and needs two ticks: the first gives 29:59 with the pop-up still
// closed, the second rolls over to 30:00 and opens it.
TEST_F(NewsletterTest, TheOfferIsDueAfterThirtyMinutesOfTicksOnePerSecond) {
    auto& s = onlineState;
    s.Newsletter_Minutes = 29;
    s.Newsletter_Seconds = 58;
    // The next tick is put a full second ahead, so the first call below falls before it and must
    // leave the seconds alone.
    s.Newsletter_NextSecond = AppMilliSecs() + 1000;
    CheckNewsLetter();
    EXPECT_EQ(s.Newsletter_Seconds, 58) << "no tick before the second is over";
    Wait(1001);
    CheckNewsLetter();
    CheckNewsLetter();  // the same moment: no second tick
    EXPECT_EQ(s.Newsletter_Seconds, 59);
    EXPECT_FALSE(Open());
    Wait(1001);
    CheckNewsLetter();
    EXPECT_EQ(s.Newsletter_Minutes, 30);
    EXPECT_EQ(s.Newsletter_Seconds, 0);
    EXPECT_TRUE(Open());
}

TEST_F(NewsletterTest, NothingIsCountedOnceSubscribedOrDeclined) {
    auto& s = onlineState;
    // Each pass clears both flags and sets just one through the pointer, which proves that either
    // flag is enough to stop the count on its own.
    for (int* flag : {&s.Newsletter_Zapisany, &s.Newsletter_NiePokazujWiecej}) {
        s.Newsletter_Zapisany = s.Newsletter_NiePokazujWiecej = 0;
        *flag = 1;
        // 40 minutes is already past the 30 at which the offer opens, so only the flag can be what
        // keeps it closed. The 1,500 ms wait would otherwise be enough for a tick.
        s.Newsletter_Minutes = 40;
        s.Newsletter_Seconds = 3;
        Wait(1500);
        CheckNewsLetter();
        EXPECT_EQ(s.Newsletter_Seconds, 3);
        EXPECT_FALSE(Open());
    }
}

TEST_F(NewsletterTest, TheCheatKeyMakesTheOfferDue) {
    frameState.CheatsMode = 1;
    // The key is scripted for the coming input frame, so that frame has to run before
    // CheckNewsLetter can find the offer due.
    runtimetest::Script(runtimetest::NextInputFrame(), InputEvent::KeyPress, 121);
    Frames(1);
    CheckNewsLetter();
    EXPECT_TRUE(Open());
    // The checks above are EXPECTs, which carry on after a failure, so the mode is taken back here
    // even when the offer did not open.
    frameState.CheatsMode = 0;
}

TEST_F(NewsletterTest, DontShowComesWithTheFourthShowingAndMaybeRestartsTheCount) {
    auto& s = onlineState;
    for (int showing = 1; showing <= 4; ++showing) {
        // The count is set to a value other than zero on each pass, so the zeros checked after the
        // click can only come from Maybe.
        s.Newsletter_Minutes = 31;
        s.Newsletter_Seconds = 12;
        Show();
        ASSERT_TRUE(Open());
        EXPECT_EQ(s.Newsletter_IleRazy, showing);
        // Showings 1 to 3 must leave the choice disabled and the fourth must enable it.
        // Newsletter_IleRazy goes up by one with each Show.
        EXPECT_EQ(popUp->DontShow->isEnabled, showing >= 4 ? 1 : 0) << showing;
        Click(popUp->ButtonMaybe);
        Frames(30);
        EXPECT_FALSE(Open()) << "faded out and hidden";
        EXPECT_EQ(s.Newsletter_Minutes, 0);
        EXPECT_EQ(s.Newsletter_Seconds, 0);
    }
    // The count of showings reached the state file with the last Maybe.
    onlineState.Newsletter_IleRazy = 0;
    // The count in memory was zeroed just before, so the 4 can only have been read back from the
    // file.
    LoadNewsLetter();
    EXPECT_EQ(onlineState.Newsletter_IleRazy, 4);
}

TEST_F(NewsletterTest, DontShowDeclinesForGood) {
    // Three showings are already counted, so this Show is the fourth and the first to offer
    // DontShow.
    onlineState.Newsletter_IleRazy = 3;
    Show();
    ASSERT_TRUE(popUp->DontShow->isEnabled);
    // ButtonDont holds two faces of one choice: [1] is the unticked one that takes the click and
    // [0] the ticked one. Exactly one of them is enabled at a time.
    EXPECT_TRUE(popUp->ButtonDont[1]->isEnabled);
    EXPECT_FALSE(popUp->ButtonDont[0]->isEnabled);
    Click(popUp->ButtonDont[1]);
    Frames(1);
    EXPECT_TRUE(popUp->ButtonDont[0]->isEnabled) << "the ticked face shows while it fades";
    EXPECT_FALSE(popUp->ButtonDont[1]->isEnabled);
    Frames(30);
    EXPECT_FALSE(Open());
    EXPECT_EQ(FileType(NewsletterMarkerPath()), FILETYPE_FILE);
    // 45 minutes would make the offer due, so the pop-up staying closed shows that the refusal
    // still holds after it has been hidden.
    onlineState.Newsletter_Minutes = 45;
    Wait(1500);
    CheckNewsLetter();
    EXPECT_FALSE(Open());
}

TEST_F(NewsletterTest, TabMovesTheFocusAndTheFieldsTakeOnlyText) {
    Show();
    // Only the three letters may stay. The backspace has nothing to delete yet, and 27 is a
    // control code, not text.
    TypeCodes({KEY_BACKSPACE, 'A', 27, 'n', 'n'});
    EXPECT_EQ(popUp->EntName->CurrText, "Ann");
    EXPECT_EQ(popUp->CurrEnter, popUp->EntName);
    // The empty name adds nothing to "Ann"; what matters here is that the focus moves on and the
    // address lands in the second field.
    Fill("", "ann@ex.com");
    EXPECT_EQ(popUp->CurrEnter, popUp->EntAdress);
    EXPECT_EQ(popUp->EntAdress->CurrText, "ann@ex.com");
    EXPECT_EQ(popUp->EntName->CurrText, "Ann");
    TypeCodes({KEY_BACKSPACE, KEY_BACKSPACE});
    EXPECT_EQ(popUp->EntAdress->CurrText, "ann@ex.c");
}

TEST_F(NewsletterTest, AClickInAFieldMovesTheTypingToIt) {
    Show();
    // Move, press and release go into three frames in a row, so the pointer is already over the
    // field when the button goes down. Four frames are then run to get past the release.
    auto clickIn = [](const Ref<TEnterTextObject>& field) {
        const int f = runtimetest::NextInputFrame();
        runtimetest::Script(f, InputEvent::MouseMoveTo, int(field->x) + 40, int(field->y) + 10);
        runtimetest::Script(f + 1, InputEvent::ButtonPress, MOUSE_LEFT);
        runtimetest::Script(f + 2, InputEvent::ButtonRelease, MOUSE_LEFT);
        Frames(4);
    };
    // The address comes first because Show puts the focus in the name field; a click there would
    // prove nothing yet.
    clickIn(popUp->EntAdress);
    EXPECT_EQ(popUp->CurrEnter, popUp->EntAdress);
    Type("ann@ex.com");
    clickIn(popUp->EntName);
    EXPECT_EQ(popUp->CurrEnter, popUp->EntName);
    Type("Ann");
    EXPECT_EQ(popUp->EntName->CurrText, "Ann");
    EXPECT_EQ(popUp->EntAdress->CurrText, "ann@ex.com");
    // isTurnedOn has to follow CurrEnter, so that only the field being typed into is on.
    EXPECT_TRUE(popUp->EntName->isTurnedOn);
    EXPECT_FALSE(popUp->EntAdress->isTurnedOn);
}

TEST_F(NewsletterTest, ASignUpPaysOnlyOnARealPositiveAnswer) {
    using LS = LoopbackHttpServer;
    // exchangeMs is the time limit handed to PointAt. 20000 leaves the server's own answer to end
    // the exchange, while the shorter limits are there to run out.
    struct Case {
        const char* what;
        LS::Step step;
        bool pays;
        int exchangeMs;
    };
    // Payment takes a complete reply. The chunks of 6 and 4 bytes join to "Thank you!" and pay,
    // but the same 10 bytes under a Content-Length of 50 do not. At one byte a second, a 4,000 ms
    // limit passes long before the reply is whole.
    const Case cases[] = {
        {"a thank-you", LS::Reply(LS::HttpReply(200, "Thank you!")), true, 20000},
        {"a thank-you ending in a line break", LS::Reply(LS::HttpReply(200, "Thank you!\r\n")), true, 20000},
        {"a chunked thank-you",
         LS::Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n6\r\nThank \r\n4\r\nyou!\r\n0\r\n\r\n"),
         true, 20000},
        {"a thank-you cut short of its length", LS::Reply("HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nThank you!"),
         false, 20000},
        {"an error reply", LS::Reply(LS::HttpReply(503, "Try later")), false, 20000},
        {"an empty answer", LS::Reply(""), false, 20000},
        // Limits long enough that a busy machine still sees the pop-up sending before they pass.
        {"no answer", LS::Silent(), false, 3000},
        {"one byte a second", LS::Trickle(LS::HttpReply(200, "Thank you!")), false, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        onlineState.Newsletter_Zapisany = onlineState.Newsletter_NiePokazujWiecej = 0;
        // Dropping the sender drops its lastSendTime too, so the one-second guard left by the
        // previous case cannot swallow this case's click.
        onlineState.sender.reset();
        profile->Gold = 50;
        LS server(c.step);
        PointAt(server.Port(), c.exchangeMs);
        Show();
        Fill("Ann", "ann@ex.com");
        // The reply is held back until the status has been read; a quick answer could otherwise
        // replace the sending text before the check.
        server.HoldReplies(true);
        Click(popUp->ButtonSign);
        EXPECT_EQ(StatusText(), popUp->GetTxt(8)) << "it says it is sending";
        server.HoldReplies(false);
        // A server that never finishes its answer is ended by the pop-up's own limit.
        WaitForAnswer(c.exchangeMs == 20000 ? 0 : popuptest::kFrameMs);
        Frames(30);
        // A sign-up adds 1,000 to the 50 set above; a failed one leaves the gold untouched.
        EXPECT_EQ(profile->Gold, c.pays ? 1050 : 50);
        EXPECT_EQ(onlineState.Newsletter_Zapisany, c.pays ? 1 : 0);
        EXPECT_EQ(Open(), !c.pays);
        if (!c.pays) {
            EXPECT_EQ(StatusText(), popUp->GetTxt(9));
            EXPECT_EQ(popUp->EntName->CurrText, "Ann") << "the typed texts stay for another try";
            // A failed sign-up leaves the pop-up open, so Maybe closes it before the next case
            // shows it again.
            Click(popUp->ButtonMaybe);
            Frames(30);
        } else {
            {
                // The flag in memory is not enough: the subscription must also be in the saved
                // file.
                auto saved = loadBGKFile(NewsletterFilePath());
                EXPECT_EQ(saved->getFloat("NewsLetter::Subscribed", 0, 0), 1.0f);
            }
        }
        // An ASSERT, because a pop-up still open here would spoil the starting point of the next
        // case.
        ASSERT_FALSE(Open());
    }
}

TEST_F(NewsletterTest, ClicksDuringTheFadeOutPayNothingMore) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, "Thank you!")));
    PointAt(server.Port());
    Show();
    Fill("Ann", "ann@ex.com");
    Click(popUp->ButtonSign);
    WaitForAnswer();
    ASSERT_EQ(profile->Gold, 1050);
    ASSERT_TRUE(Open()) << "still fading out";
    Wait(1500);  // past the send guard: only the choice already made keeps a second sign-up out
    // Both buttons are tried while the pop-up is still visible. Neither may start another exchange
    // or pay again, hence one accepted connection and gold still at 1050.
    Click(popUp->ButtonSign);
    Click(popUp->ButtonMaybe);
    Frames(30);
    EXPECT_FALSE(Open());
    EXPECT_EQ(profile->Gold, 1050);
    EXPECT_EQ(server.Accepted(), 1);
    EXPECT_EQ(onlineState.Newsletter_Minutes, 0);
}

TEST_F(NewsletterTest, TheServersRefusalsShowTheirMessagesAndKeepTheOffer) {
    struct Case { const char* answer; std::string message; };
    // Both refusals arrive with status 200, so the body text alone decides. The second ends in a
    // line break, which must not keep it from being recognised.
    const Case cases[] = {
        {"Invalid email address.", "The typed email address is invalid."},
        {"Some fields are missing.\n", "You need to fill up the form."},
    };
    for (const Case& c : cases) {
        onlineState.sender.reset();
        LoopbackHttpServer server(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(200, c.answer)));
        PointAt(server.Port());
        Show();
        Fill("Ann", "nonsense");
        Click(popUp->ButtonSign);
        WaitForAnswer();
        Settle();
        EXPECT_TRUE(Shown(frameState.InfoPopUp)) << c.answer;
        // The player sees the pop-up's own message, not the server's wording.
        EXPECT_EQ(frameState.InfoPopUp->Text->CurrText, c.message);
        EXPECT_TRUE(Open());
        EXPECT_EQ(popUp->EntAdress->CurrText, "nonsense");
        EXPECT_EQ(profile->Gold, 50);
        // The message is closed first, and the offer beneath it must still be there to take the
        // Maybe click.
        Click(frameState.InfoPopUp->Button_Ok);
        Settle();
        EXPECT_FALSE(Shown(frameState.InfoPopUp));
        Click(popUp->ButtonMaybe);
        Frames(30);
    }
}

TEST_F(NewsletterTest, ASecondSignWithinASecondSendsNothing) {
    // An error reply keeps the pop-up open, which leaves the Sign button there for the second and
    // third clicks.
    LoopbackHttpServer server(LoopbackHttpServer::Reply(LoopbackHttpServer::HttpReply(500, "")));
    PointAt(server.Port());
    Show();
    Fill("Ann", "ann@ex.com");
    Click(popUp->ButtonSign);
    WaitForAnswer();
    ASSERT_TRUE(server.WaitForRequests(1));
    const int sentAt = onlineState.sender->lastSendTime;
    // The guard counts from the first send; the clock stands at 999 and then 1,001 ms past it while
    // each click goes in.
    runtimetest::g_clock = sentAt + 999;
    Click(popUp->ButtonSign, 0);
    // isSending at 0 with still one accepted connection means the click was dropped, not queued
    // for later.
    EXPECT_EQ(popUp->isSending, 0) << "999 ms after the send";
    EXPECT_EQ(server.Accepted(), 1);
    runtimetest::g_clock = sentAt + 1001;
    Click(popUp->ButtonSign, 0);
    // A new lastSendTime proves that this click started an exchange of its own. Exactly 1,000 ms
    // is left untested.
    EXPECT_EQ(onlineState.sender->lastSendTime, sentAt + 1001) << "1,001 ms after the send";
    WaitForAnswer();
    ASSERT_TRUE(server.WaitForRequests(2));
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(NewsletterTest, ALongEntryShowsItsEndWithinTheField) {
    Show();
    auto& field = *popUp->EntAdress;
    field.CurrText = "a.very.long.address.of.somebody.who.likes.glass.puzzles@workshop.example.com";
    // TextClassWidth takes no class argument, so the class set here is the one the widths below
    // are measured in.
    SetTextClass(GetTextClass("HeroPanel_Title"));
    const std::string shown = field.VisibleText();
    // Something must have been cut off, or the test would prove nothing; it also keeps the
    // subtraction in the substr below from wrapping.
    ASSERT_LT(shown.size(), field.CurrText.size());
    EXPECT_EQ(field.CurrText.substr(field.CurrText.size() - shown.size()), shown) << "the end, where the caret is";
    // The width of one space must stay free next to the text, so the visible part is a little
    // shorter than the field alone would allow.
    EXPECT_LE(TextClassWidth(shown) + TextClassWidth(" "), field.Dim->w);
    field.CurrText = "Ann";
    EXPECT_EQ(field.VisibleText(), "Ann");
}

}  // namespace
