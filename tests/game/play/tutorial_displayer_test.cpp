// The tip panel of the real play screen: the tips in their order with their lines' texts, a text
// laid out in the largest style that fits a bar of 160 (or, fitting none, in the smallest with the
// bar grown to the text + 20, centred on the tip's height), and a missing tips file.
#include <fstream>

#include "engine/scene/primitive.h"
#include "engine/ui/uitextbox.h"
#include "tests/game/play/tutorial_fixture.h"
#include "engine/base/base_state.h"

namespace {

using playtest::TutorialScreenTest;

class TutorialDisplayerTest : public TutorialScreenTest {
protected:
    // A tip with this text, started on the panel.
    eg::Ref<eg::TTutorialTip> StartWith(const std::string& text) {
        auto tip = eg::New<eg::TTutorialTip>();
        tip->Text = text;
        Displayer().StartTip(tip);
        return tip;
    }
    int StyleIndex() {
        for (size_t k = 0; k < eg::playState.TTutorialDisplayer.Classes.size(); ++k)
            if (Displayer().Text->Class == eg::playState.TTutorialDisplayer.Classes[k]) return int(k);
        return -1;
    }
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
};

TEST_F(TutorialDisplayerTest, TheTwentyThreeTipsShowTheirLinesOfTheTipsFileInOrder) {
    ASSERT_EQ(eg::playState.TutorialTips.size(), 23u);
    std::ifstream in(eg::baseState.AppLocalFolder + "txt/TutorialTips.txt");
    std::string line;
    for (int k = 1; k <= 23; ++k) {
        ASSERT_TRUE(std::getline(in, line)) << "the tips file has 23 lines";
        EXPECT_EQ(eg::playState.TutorialTips[size_t(k - 1)]->Line, k);
        EXPECT_EQ(eg::playState.TutorialTips[size_t(k - 1)]->Text, line);
        EXPECT_FALSE(line.empty());
    }
}

TEST_F(TutorialDisplayerTest, TextTakesTheLargestStyleThatFitsTheBarOrTheBarGrows) {
    ASSERT_TRUE(Displayer().Text && Displayer().Bar && Displayer().CharImage);
    for (auto& style : eg::playState.TTutorialDisplayer.Classes) ASSERT_TRUE(style);
    auto& bar = *Displayer().Bar->Dim;
    auto& text = *Displayer().Text;
    const std::string sentence = "Uncover the lit tiles of this row with the hand, one after the other. ";
    const struct {
        int sentences;
        bool fits;
    } cases[] = {{1, true}, {3, true}, {4, true}, {5, true}, {30, false}};
    int lastStyle = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.sentences) + " sentences");
        auto tip = StartWith(Repeat(sentence, k.sentences));
        const int style = StyleIndex();
        ASSERT_GE(style, 0);
        EXPECT_GE(style, lastStyle) << "a longer text never takes a larger style";
        lastStyle = style;
        if (k.fits) {
            EXPECT_FLOAT_EQ(bar.h, 160.0f);
            EXPECT_LE(text.GetHeight(), 140.0f);
            if (style > 0) {  // the style before did not fit
                text.SetClass(eg::playState.TTutorialDisplayer.Classes[size_t(style - 1)]);
                EXPECT_GT(text.GetHeight(), 140.0f);
                text.SetClass(eg::playState.TTutorialDisplayer.Classes[size_t(style)]);
            }
        } else {
            EXPECT_EQ(style, 4);
            EXPECT_FLOAT_EQ(bar.h, text.GetHeight() + 20.0f);
        }
        EXPECT_FLOAT_EQ(bar.y, float(tip->GetY()) - bar.h / 2) << "the bar is centred on the tip's height";
        EXPECT_FLOAT_EQ(text.Dim->y, float(tip->GetY() + 8));
    }
    StartWith("Short.");
    EXPECT_EQ(StyleIndex(), 0) << "after a long text a short one takes the largest style again";
    EXPECT_FLOAT_EQ(bar.h, 160.0f);
}

TEST_F(TutorialDisplayerTest, EveryShippedTipFitsTheBar) {
    for (auto& tip : eg::playState.TutorialTips) {
        Displayer().StartTip(tip);
        EXPECT_FLOAT_EQ(Displayer().Bar->Dim->h, 160.0f) << "tip " << tip->Line << " is too long";
    }
}

TEST_F(TutorialDisplayerTest, AMissingTipsFileWarnsAndLeavesTheTipsEmpty) {
    eg::baseState.AppLocalFolder = Tmp("nowhere/");
    reports->Clear();
    eg::SetupTutorial();
    EXPECT_TRUE(reports->Has("WARNING")) << "the missing file is named";
    EXPECT_FALSE(reports->Has("ERROR"));
    ASSERT_EQ(eg::playState.TutorialTips.size(), 23u);
    for (auto& tip : eg::playState.TutorialTips) EXPECT_EQ(tip->Text, "");
    // The tutorial still runs on it: its first tip shows an empty text in a bar of 160.
    Displayer().StartTip(eg::playState.TutorialTips.front());
    EXPECT_FLOAT_EQ(Displayer().Bar->Dim->h, 160.0f);
}

}  // namespace
