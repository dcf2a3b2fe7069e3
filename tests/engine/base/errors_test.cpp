// The report sink: reports made before the console exists reach it in order, each with its kind;
// the engine's standard messages name what failed; the platform's resource errors and
// the shipped form's broken preconditions arrive as errors.
#include <utility>
#include <vector>

#include "core/assert.h"
#include "tests/engine/base/base_fixture.h"
#include "tests/support/shipped_asserts.h"
#include "engine/base/base_state.h"

using namespace eg;
using basetest::BaseTest;
using basetest::WriteFile;

namespace {

// Collect has no fixture object to write to, so what it receives goes here. The list is shared by
// the tests of this file, and SetUp empties it before each one.
std::vector<std::pair<ReportKind, std::string>> g_seen;
void Collect(ReportKind kind, const std::string& message) { g_seen.emplace_back(kind, message); }

class Reports : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        SetReportSink(&Collect);  // hands over whatever earlier tests left pending
        // Has to come after the sink is installed: that call may deliver leftovers into g_seen,
        // and the tests below count its entries exactly.
        g_seen.clear();
    }
};

TEST_F(Reports, KeptUntilASinkComesThenHandedOverInOrder) {
    SetReportSink(nullptr);
    EXPECT_EQ(GetReportSink(), nullptr);
    Error("first");
    Warning("second");
    Error("third");
    EXPECT_TRUE(g_seen.empty());

    // Installing the sink is what delivers the three held reports. The whole list is compared, so
    // a lost report, a changed kind or a warning moved behind the errors would fail here.
    SetReportSink(&Collect);
    const std::vector<std::pair<ReportKind, std::string>> expected = {
        {ReportKind::Error, "first"}, {ReportKind::Warning, "second"}, {ReportKind::Error, "third"}};
    EXPECT_EQ(g_seen, expected);

    // Handed over once: a sink installed again gets only what came after.
    g_seen.clear();
    SetReportSink(&Collect);
    EXPECT_TRUE(g_seen.empty());
    // With a sink in place a report arrives at once, without another SetReportSink call.
    Warning("fourth");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], std::make_pair(ReportKind::Warning, std::string("fourth")));
}

TEST_F(Reports, StandardMessagesNameWhatFailed) {
    // Error_TextTag puts this folder in front of "txt/TaggedTexts.txt", so the expected text below
    // depends on it.
    baseState.AppLocalFolder = "/Res/Local/en/";
    struct Case {
        // A lambda without captures converts to a plain function pointer, so each row can carry a
        // call with its own arguments.
        int (*report)();
        ReportKind kind;
        std::string text;
    } cases[] = {
        {[] { return Error_FileNotFound("gfx/a.png", "(title)"); }, ReportKind::Error,
         "Can't read 'gfx/a.png' - File not found! (title)"},
        {[] { return Warning_FileNotFound("snd/b.ogg"); }, ReportKind::Warning, "File 'snd/b.ogg' not found! "},
        {[] { return Error_TextTag(12, "No closing tag."); }, ReportKind::Error,
         "Syntax error in text file '/Res/Local/en/txt/TaggedTexts.txt', line 12. No closing tag."},
        {[] { return Warning_GameObjectNotLoaded("Lamp"); }, ReportKind::Warning, "Couldn't load game object 'Lamp'!"},
    };
    for (const Case& c : cases) {
        g_seen.clear();
        EXPECT_EQ(c.report(), 0);
        ASSERT_EQ(g_seen.size(), 1u) << c.text;
        EXPECT_EQ(g_seen[0].first, c.kind) << c.text;
        EXPECT_EQ(g_seen[0].second, c.text);
    }
}

TEST_F(Reports, AFileThatIsThereButRefusedIsReportedAsWhatItIs) {
    // 4096 bytes against a limit of 1024: the file exists, yet LoadBytes gives nothing.
    WriteFile(Tmp("big.txt"), std::string(4096, 'x'));
    int64_t limit = FileReadLimit();
    SetFileReadLimit(1024);
    EXPECT_FALSE(LoadBytes(Tmp("big.txt")));
    // Put back before the checks, because a failing ASSERT_EQ leaves the test at once and the
    // small limit would stay for later tests.
    SetFileReadLimit(limit);
    Error_FileNotFound(Tmp("big.txt"), "(x)");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].second.find("File not found"), std::string::npos) << g_seen[0].second;
    EXPECT_NE(g_seen[0].second.find("big.txt"), std::string::npos) << g_seen[0].second;
    EXPECT_NE(g_seen[0].second.find("(x)"), std::string::npos);
}

TEST_F(Reports, BrokenPreconditionsOfTheShippedFormArriveAsErrors) {
    egtest::ShippedAsserts shipped;
    const int slot = 9;
    // The next statement takes __LINE__ - 1 as the line of this assertion, so nothing may be put
    // between the two. The test also has to run on past the failed condition to see the report.
    EG_ASSERT(slot < 4);
    const int line = __LINE__ - 1;
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], std::make_pair(ReportKind::Error, "Assertion failed: slot < 4 at " + std::string(__FILE__) +
                                                               ":" + std::to_string(line)));
}

TEST_F(Reports, PlatformResourceErrorsArriveAsErrors) {
    ResourceError("Cannot read image x.png");
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], std::make_pair(ReportKind::Error, std::string("Cannot read image x.png")));
}

}  // namespace
