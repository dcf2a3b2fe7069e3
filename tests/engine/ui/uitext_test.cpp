// The text widgets: where their text comes from and how it is saved, and where a label anchors its
// line, also turned.
#include <string>
#include <vector>

#include "engine/data/blockpath.h"
#include "engine/data/tagtexts.h"
#include "engine/data/txtfile.h"
#include "engine/scene/value_pointer.h"
#include "tests/engine/ui/ui_fixture.h"
#include "engine/assets/images_text_state.h"
#include "engine/data/data_state.h"

namespace {

using namespace eg;

// A style that records where it was asked to draw instead of drawing.
class RecordingStyle : public TTextClass {
public:
    // Holds one entry for each draw call in the order they came, so a test can check both the
    // place of a text and whether it was drawn at all. The list grows until a test clears it,
    // which is why it is emptied before each draw that is to be counted.
    std::vector<std::pair<float, float>> points;
    // Takes the place of the real drawing and keeps only the position. The text and the format are
    // ignored, so this style cannot tell which word was drawn.
    int DrawTextXY(const std::string&, float x, float y, const Ref<TAppTextFormat>&) override {
        points.push_back({x, y});
        return 0;
    }
};

// Gives the tests a screen with a three-line text file and a tag list with one entry, the two
// places besides a literal from which a widget can take its text.
class TextWidgets : public uitest::UITest {
protected:
    // The base set-up runs first because the screen is used here. Rotation and scale are graphics
    // state shared between tests, and the expected positions below count on no turn and scale 1.
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(Graphics(64, 64));
        SetRotation(0);
        SetScale(1, 1);
        SetAlpha(1);
        auto txt = New<TTxtFile>();
        // Lines count from 1 in the widgets, so TextLine 3 is "third" and 0 is left to mean that
        // no line is set.
        txt->txt = {"first", "second", "third"};
        screen->TxtFile = txt;
        auto tag = New<TTextTag>();
        tag->Tag = "HELLO";
        tag->Text = "Hello there";
        dataState.TaggedTextFile.AddLast(tag);
        // The tag list is shared state: it is marked as set up here together with its one entry,
        // and TearDown undoes both so that HELLO does not reach the next test.
        dataState.isTagTextsInitiated = 1;
    }
    void TearDown() override {
        dataState.TaggedTextFile.Clear();
        dataState.isTagTextsInitiated = 0;
        UITest::TearDown();
    }
    // The widget joins the screen before it loads, because a TextLine is looked up in the text
    // file that hangs on the screen.
    template <class W> Ref<W> LoadInScreen(const Ref<TBlockFile>& bf) {
        auto w = New<W>();
        CreateNewGameObject(*w);
        screen->AddChild(w);
        w->Load(bf);
        return w;
    }
};

// One mix of text sources. A line of 0 or an empty tag means that key is left out of the block,
// while the literal text is written in each case.
struct SourceRow {
    int line;
    const char* tag;
    const char* text;
    const char* shown;
    const char* savedKey;
};

// The rows go from the strongest source to the weakest. The tag is written in small letters though
// the list has HELLO, so the second row also needs the lookup to ignore case. In the last row the
// missing line still wins over the literal and gives an empty text.
const SourceRow kSources[] = {
    {3, "hello", "literal", "third", "TextLine"},
    {0, "hello", "literal", "Hello there", "Tag"},
    {0, "", "literal", "literal", "Text"},
    {9, "", "literal", "", "TextLine"},  // past the end of the file
};

// Loads a widget from each row, compares the text it shows, then saves it into a fresh block. The
// loader comes in as a function because LoadInScreen is protected in the fixture and out of reach
// for a free function.
template <class W> void CheckSources(TextWidgets& t, const std::function<Ref<W>(const Ref<TBlockFile>&)>& load) {
    for (const SourceRow& r : kSources) {
        SCOPED_TRACE(std::to_string(r.line) + "|" + r.tag);
        auto bf = CreateBlockFile("Object");
        if (r.line) AddIntToBlock(bf, "TextLine", r.line);
        if (*r.tag) AddStringToBlock(bf, "Tag", r.tag);
        AddStringToBlock(bf, "Text", r.text);
        auto w = load(bf);
        EXPECT_EQ(w->CurrText, r.shown);
        auto out = CreateBlockFile("Object");
        w->SaveOwn(out);
        // Adds up how many of the three keys were saved. The sum must be 1 even for the first row,
        // which loaded all three, and the check after it tells which one it was.
        int sources = 0;
        for (const char* key : {"TextLine", "Tag", "Text"}) sources += isBFEntry(out, key);
        EXPECT_EQ(sources, 1);
        EXPECT_EQ(isBFEntry(out, r.savedKey), 1);
    }
    (void)t;
}

TEST_F(TextWidgets, TheTextComesFromTheLineElseTheTagElseTheLiteral) {
    // The widget type is given explicitly because a lambda is not a std::function, so the compiler
    // could not deduce it from the argument.
    CheckSources<TUITextBox>(*this, [&](const Ref<TBlockFile>& bf) { return LoadInScreen<TUITextBox>(bf); });
    CheckSources<TUILabel>(*this, [&](const Ref<TBlockFile>& bf) { return LoadInScreen<TUILabel>(bf); });
}

TEST_F(TextWidgets, ATextBoxRebuildsItsLayoutForTextAndWidthButNotForAlignment) {
    auto w = New<TUITextBox>();
    EXPECT_EQ(w->CurrText, "Text");
    EXPECT_FLOAT_EQ(w->Dim->w, 128);
    ASSERT_NE(w->TextBox, nullptr);
    // The pointer serves as the mark of a rebuild: it stays the same after a change of alignment
    // and differs after a change of width. The first layout's height is also read later, when the
    // widget already has another one.
    auto box = w->TextBox;
    w->SetAlign(2);
    EXPECT_EQ(w->TextBox, box);
    w->SetWidth(20);
    EXPECT_NE(w->TextBox, box);
    w->SetText("one two three four five six");
    EXPECT_GT(w->GetHeight(), box->height);  // wrapped to the narrow width
    auto copy = Cast<TUITextBox>(w->Copy());
    EXPECT_EQ(copy->CurrText, w->CurrText);
    EXPECT_EQ(copy->Align, 2);
}

// The anchor moves the line by half or all of its size, and that offset is turned about the
// label's point. Centred both ways the offset is (-W/2, -H/2), and a turn of 90 degrees makes it
// (H/2, -W/2), as in the fourth row.
TEST_F(TextWidgets, ALabelAnchorsItsLineAndTurnsTheOffsetWithTheRotation) {
    auto style = New<RecordingStyle>();
    // The sizes are measured, so the expected positions hold whatever font is in use.
    const float W = TextWidth("Score"), H = TextHeight("Score");
    ASSERT_GT(W, 0);
    struct Row {
        int align, valign;
        float rotation;
        float x, y;
        int isInt;
        float wantX, wantY;
    };
    // The last two rows draw at whole pixels by cutting towards zero: 10.7 becomes 10, and -3.5
    // becomes -3 where rounding down would give -4.
    const Row rows[] = {
        {0, 0, 0, 100, 50, 0, 100, 50},
        {1, 1, 0, 100, 50, 0, 100 - W / 2, 50 - H / 2},
        {2, 2, 0, 100, 50, 0, 100 - W, 50 - H},
        {1, 1, 90, 100, 50, 0, 100 + H / 2, 50 - W / 2},
        {7, 7, 0, 100, 50, 0, 100, 50},  // unknown anchors act as 0
        {0, 0, 0, 10.7f, 20.2f, 1, 10, 20},
        {0, 0, 0, -3.5f, 0, 1, -3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.align) + " " + std::to_string(r.valign) + " rot " + std::to_string(r.rotation));
        auto l = New<TUILabel>();
        l->SetClass(style);
        l->SetText("Score");
        l->Align = r.align;
        l->VAlign = r.valign;
        l->isInt = r.isInt;
        l->x = r.x;
        l->y = r.y;
        SetRotation(r.rotation);
        style->points.clear();
        l->DrawType();
        // The rotation is put back before the assertion, since a failed ASSERT leaves the test
        // body at once and would leave the turn behind.
        SetRotation(0);
        ASSERT_EQ(style->points.size(), 1u);
        EXPECT_NEAR(style->points[0].first, r.wantX, 0.01);
        EXPECT_NEAR(style->points[0].second, r.wantY, 0.01);
        // Width is the unturned width of the line, also in the row drawn at 90 degrees.
        EXPECT_FLOAT_EQ(l->Width, W);
    }
    auto l = New<TUILabel>();
    l->SetClass(style);
    // This draw of the starting text gives Width a value, so that the empty text afterwards has
    // something to preserve.
    l->DrawType();
    const float w = l->Width;
    l->SetText("");
    style->points.clear();
    l->DrawType();
    EXPECT_TRUE(style->points.empty());
    EXPECT_FLOAT_EQ(l->Width, w);  // keeps the size of the text last drawn
}

TEST_F(TextWidgets, ABoundLabelShowsItsValueEveryFrameAndRebindsWhenPrepared) {
    int score = 7;
    // The label finds the number by this name and reads it anew on updates. It is a local
    // variable, so the label may be updated only while this test runs.
    AppRegisterGlobalInt(&score, "Score");
    auto bf = CreateBlockFile("Object");
    AddStringToBlock(bf, "Text", "none yet");
    AddStringToBlock(bf, "PointerName", "Score");
    auto l = LoadInScreen<TUILabel>(bf);
    EXPECT_EQ(l->CurrText, "none yet");
    // Loading alone leaves the literal text in place. The number shows after Start and an Update.
    l->Start();
    l->Update();
    EXPECT_EQ(l->CurrText, "7");
    score = 12;
    l->SetText("from code");
    l->Update();
    EXPECT_EQ(l->CurrText, "12");  // code's text lasts only until the next update
    auto out = CreateBlockFile("Object");
    l->SaveOwn(out);
    EXPECT_EQ(GetBFString(out, "PointerName"), "Score");

    l->PointerName = "NoSuchValue";
    // Prepare looks the name up again. A name that is not registered clears the old binding, and
    // from then on Update leaves the text alone.
    l->Prepare();
    EXPECT_EQ(l->AppPointer, nullptr);
    l->SetText("stays");
    l->Update();
    EXPECT_EQ(l->CurrText, "stays");
    auto copy = Cast<TUILabel>(l->Copy());
    // The source still carries NoSuchValue as its name, so the empty name here shows that the name
    // itself is not copied either.
    EXPECT_EQ(copy->PointerName, "");
    EXPECT_EQ(copy->CurrText, "stays");
}

// A copy takes the text and where it came from, but neither the source's line spacing and
// whole-pixel drawing nor its binding or its values, and it is not started by being copied.
TEST_F(TextWidgets, ACopyTakesTheTextButNotTheFormatTheBindingOrTheValues) {
    auto style = New<TTextClass>();
    auto box = New<TUITextBox>();
    box->SetClass(style);
    box->SetWidth(40);
    box->SetAlign(2);
    box->SetVAlign(0);
    box->SetTag("hello");
    box->TextLine = 2;
    // Spacing 2 and isInt 1 differ from the 1 and 0 expected in the copy, so a copy that took them
    // over would be noticed.
    box->VSpace = 2.0f;
    box->isInt = 1;
    box->SetText("one two three four five six");
    box->AddAppVar(CreateAppVar("glow"));
    box->Start();
    auto boxCopy = Cast<TUITextBox>(box->Copy());
    ASSERT_TRUE(boxCopy);
    EXPECT_EQ(boxCopy->Class, style);
    EXPECT_EQ(boxCopy->TextLine, 2);
    EXPECT_EQ(boxCopy->Align, 2);
    EXPECT_EQ(boxCopy->VAlign, 0);
    EXPECT_EQ(boxCopy->Tag, "HELLO");
    EXPECT_EQ(boxCopy->CurrText, "one two three four five six");
    EXPECT_FLOAT_EQ(boxCopy->VSpace, 1.0f);
    EXPECT_EQ(boxCopy->isInt, 0);
    // Laid out anew, at the copied width with its own line spacing.
    auto plain = New<TUITextBox>();
    plain->SetClass(style);
    plain->SetWidth(40);
    plain->SetText(box->CurrText);
    ASSERT_TRUE(boxCopy->TextBox);
    EXPECT_NE(boxCopy->TextBox, box->TextBox);
    // The reference box has the same style, width and text with untouched spacing. Equal heights
    // mean the copy was not laid out with the source's spacing of 2.
    EXPECT_FLOAT_EQ(boxCopy->GetHeight(), plain->GetHeight());
    EXPECT_TRUE(boxCopy->GameObjectSpecialVars.IsEmpty());
    EXPECT_EQ(boxCopy->isStarted, 0);

    int lamps = 3;
    AppRegisterGlobalInt(&lamps, "Lamps");
    auto label = New<TUILabel>();
    label->SetClass(style);
    label->SetAlign(2);
    label->SetVAlign(1);
    label->SetTag("hello");
    label->TextLine = 2;
    // The sizes are set by hand and stay, as this label is not drawn. The copy takes the width of
    // 77 but starts with height 0.
    label->Width = 77;
    label->Height = 12;
    label->isInt = 1;
    label->PointerName = "Lamps";
    label->AddAppVar(CreateAppVar("glow"));
    label->Start();
    label->Update();
    ASSERT_EQ(label->CurrText, "3");
    auto labelCopy = Cast<TUILabel>(label->Copy());
    ASSERT_TRUE(labelCopy);
    EXPECT_EQ(labelCopy->Class, style);
    EXPECT_FLOAT_EQ(labelCopy->Width, 77);
    EXPECT_EQ(labelCopy->TextLine, 2);
    EXPECT_EQ(labelCopy->Align, 2);
    EXPECT_EQ(labelCopy->VAlign, 1);
    EXPECT_EQ(labelCopy->CurrText, "3");
    EXPECT_EQ(labelCopy->Tag, "HELLO");
    EXPECT_EQ(labelCopy->isInt, 0);
    EXPECT_FLOAT_EQ(labelCopy->Height, 0);
    EXPECT_EQ(labelCopy->PointerName, "");
    EXPECT_EQ(labelCopy->AppPointer, nullptr);
    EXPECT_TRUE(labelCopy->GameObjectSpecialVars.IsEmpty());
    EXPECT_EQ(labelCopy->isStarted, 0);
    // The number changes after the copy was made, so a copy that was still bound would show 4
    // after its update.
    lamps = 4;
    labelCopy->Start();
    labelCopy->Update();
    EXPECT_EQ(labelCopy->CurrText, "3");  // bound to nothing, even once started
}

TEST_F(TextWidgets, ATextBoxHangsFromItsTopOrBottomEdgeAlsoTurned) {
    auto style = New<RecordingStyle>();
    auto w = New<TUITextBox>();
    w->SetClass(style);
    w->SetText("Word");
    // With alignment 0 the first word starts at the left edge of the box, so its x also tells
    // where the box lies.
    w->SetAlign(0);
    w->x = 200;
    w->y = 100;
    // The box is centred across its point whatever its alignment. At the default width of 128 the
    // left edge is 200 - 64 = 136.
    const float half = w->GetHeight() / 2, left = 200 - w->Dim->w / 2;
    ASSERT_GT(half, 0);
    const float top = 100, halfW = w->Dim->w / 2;
    struct Row {
        int valign;
        float rotation;
        bool drawn;
        float wantX, wantY;  // where the first word starts
    };
    // Turned by 90 degrees the box hangs to the left of the point, its first word above it.
    for (Row r : {Row{1, 0, true, left, top - half}, Row{0, 0, true, left, top}, Row{2, 0, true, left, top - 2 * half},
                  Row{0, 90, true, 200, top - halfW}, Row{5, 0, false, 0, 0}}) {
        SCOPED_TRACE(std::to_string(r.valign) + " rot " + std::to_string(r.rotation));
        style->points.clear();
        w->SetVAlign(r.valign);
        SetRotation(r.rotation);
        w->DrawType();
        SetRotation(0);
        ASSERT_EQ(style->points.empty(), !r.drawn);
        if (!r.drawn) continue;
        EXPECT_NEAR(style->points[0].first, r.wantX, 0.5);
        EXPECT_NEAR(style->points[0].second, r.wantY, 0.5);
    }
    style->points.clear();
    // The loop ended with anchor 5, which draws nothing by itself. A valid anchor is set again so
    // that the empty result comes from the alignment alone.
    w->SetVAlign(1);
    w->SetAlign(3);  // justified lines are not drawn
    w->DrawType();
    EXPECT_TRUE(style->points.empty());
}

TEST_F(TextWidgets, StylesFallBackToTheDefaultAndSaveByName) {
    // The default style is shared state and is put back on the last line. The checks between are
    // EXPECTs, which do not leave the test early.
    auto keep = imagesTextState.DefaultTextClass;
    auto def = New<TTextClass>();
    def->Name = "Plain";
    imagesTextState.DefaultTextClass = def;
    auto bf = CreateBlockFile("Object");
    AddStringToBlock(bf, "Class", "NoSuchStyle");
    // One Align key holds two values: index 0 is the horizontal alignment and index 1 the vertical
    // one.
    AddIntToBlock(bf, "Align", 2, 0);
    AddIntToBlock(bf, "Align", 0, 1);
    auto w = LoadInScreen<TUITextBox>(bf);
    EXPECT_EQ(w->Class, def);
    EXPECT_EQ(w->Align, 2);
    EXPECT_EQ(w->VAlign, 0);
    auto out = CreateBlockFile("Object");
    w->SaveOwn(out);
    // The name saved is that of the style in use, so the unknown name from the block is lost on
    // saving.
    EXPECT_EQ(GetBFString(out, "Class"), "Plain");
    imagesTextState.DefaultTextClass = keep;
}

}  // namespace
