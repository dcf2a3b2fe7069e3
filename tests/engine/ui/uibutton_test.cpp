// The four-state button: its state from the pointer, the fades of its children between states and
// the "ChangeTime" and "DontHideWhen" tables read from and written to the screen file.
#include <string>

#include "engine/data/blockpath.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace eg;

class Buttons : public uitest::UITest {
protected:
    // A button at (0, 0) with its eight standard children, started in the screen.
    Ref<TUIButton> Button(const Ref<TBlockFile>& file = nullptr) {
        auto b = CreateNewUIButton();
        if (file) b->LoadOwn(file);
        Place<TUIButton>(0, 0, b);
        b->Start();
        return b;
    }
    static std::string Alphas(const TUIButton& b) {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%s%.2f", i ? " " : "", b.Image[i] ? b.Image[i]->RGB->a : -1.0f);
            s += buf;
        }
        return s;
    }
    static std::string Targets(const TUIButton& b) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += (i ? " " : "") + std::to_string(int(b.dStatePer[i]));
        return s;
    }
    static void Frames(const Ref<TUIButton>& b, int n) {
        for (int i = 0; i < n; ++i) b->Update();
    }
};

TEST_F(Buttons, StatesFadeTheirChildrenOverTheChangeTimes) {
    auto b = Button();
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(b->Image[i], nullptr);
        ASSERT_NE(b->Text[i], nullptr);
    }
    Pointer(10, 10, false);
    Frames(b, 1);
    EXPECT_EQ(Targets(*b), "1 1 0 0");
    Frames(b, 14);
    EXPECT_EQ(Alphas(*b), "1.00 0.50 0.00 0.00");
    Frames(b, 15);  // 500 ms at 60 frames per second
    EXPECT_EQ(Alphas(*b), "1.00 1.00 0.00 0.00");
    EXPECT_FLOAT_EQ(b->Text[1]->RGB->a, 1);
    Pointer(10, 10, true);
    Frames(b, 1);
    EXPECT_EQ(Targets(*b), "1 0 1 0");
    Frames(b, 29);
    EXPECT_EQ(Alphas(*b), "1.00 0.00 1.00 0.00");
    Pointer(200, 200, false);  // released away: the click frame still counts as click
    Frames(b, 1);
    EXPECT_EQ(Targets(*b), "1 0 1 0");
    Frames(b, 30);
    EXPECT_EQ(Alphas(*b), "1.00 0.00 0.00 0.00");
    b->Deactivate();
    Frames(b, 30);
    EXPECT_EQ(Targets(*b), "1 0 0 1");
    EXPECT_EQ(Alphas(*b), "1.00 0.00 0.00 1.00");
}

TEST_F(Buttons, TablesReadFromTheFileMissingNumbersAsZero) {
    struct Row {
        const char* changeTime;  // nullptr: no entry
        const char* dontHide;
        int frames;              // hovered this many frames
        const char* alphas;
    };
    const Row rows[] = {
        // Over children appear in the frame the state changes.
        {"500 500 0 0 500 500 500 500", "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0", 1, "1.00 1.00 0.00 0.00"},
        // No tables at all: only the current state's children, at once; the normal ones go too.
        {nullptr, nullptr, 1, "0.00 1.00 0.00 0.00"},
        // 100 ms in and 200 ms out for normal, 300 ms in for over, the rest at once.
        {"100 200 300", nullptr, 3, "0.75 0.17 0.00 0.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.changeTime ? r.changeTime : "(none)");
        auto bf = CreateBlockFile("Object");
        if (r.changeTime) AddStringToBlock(bf, "ChangeTime", r.changeTime);
        if (r.dontHide) AddStringToBlock(bf, "DontHideWhen", r.dontHide);
        auto b = Button(bf);
        Pointer(10, 10, false);
        Frames(b, r.frames);
        EXPECT_EQ(Alphas(*b), r.alphas);
        screen->RemoveChild(b);
    }
    auto b = Button();
    auto bf = CreateBlockFile("Object");
    AddStringToBlock(bf, "ChangeTime", "100 200 300");
    b->LoadOwn(bf);
    EXPECT_EQ(b->ChangeTime[0][0], 100);
    EXPECT_EQ(b->ChangeTime[0][1], 200);
    EXPECT_EQ(b->ChangeTime[1][0], 300);
    EXPECT_EQ(b->ChangeTime[3][1], 0);
}

TEST_F(Buttons, ANewButtonSavesItsDefaultTables) {
    auto out = CreateBlockFile("Object");
    New<TUIButton>()->SaveOwn(out);
    EXPECT_EQ(GetBFString(out, "ChangeTime"), "500 500 500 500 500 500 500 500");
    EXPECT_EQ(GetBFString(out, "DontHideWhen"), "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0");
    auto copy = New<TUIButton>();
    auto src = New<TUIButton>();
    src->ChangeTime[2][1] = 7;
    src->CopyOwn(copy);
    EXPECT_EQ(copy->ChangeTime[2][1], 7);
}

TEST_F(Buttons, ChildrenAreFoundByNameAndKindAndForgottenWhenRemoved) {
    auto b = New<TUIButton>();
    auto wrongKind = New<TUITextBox>();
    wrongKind->Name = "ClickImg";
    b->AddChild(wrongKind);
    auto over = New<TUIImage>();
    over->Name = "OverImg";
    b->AddChild(over);
    b->InitSubButtonObjects();
    EXPECT_EQ(b->Image[1], over);
    EXPECT_EQ(b->Image[2], nullptr);
    b->RemoveChild(over);
    EXPECT_EQ(b->Image[1], nullptr);

    auto t = CreateNewUITextButton();
    auto img = New<TUIImage>();
    img->Name = "NormalImg";
    t->AddChild(img);
    t->InitSubButtonObjects();
    EXPECT_EQ(t->Image[0], nullptr);
    t->SetText("Play");
    for (auto& text : t->Text) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->CurrText, "Play");
    }
    New<TUIButton>()->SetText("nothing to set");
}

}  // namespace
