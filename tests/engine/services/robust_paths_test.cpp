// Shortcut lists whose expansions would expand again: each shortcut applies once per conversion,
// so a path stays as long as its one pass makes it.
#include "tests/engine/services/services_fixture.h"
#include "engine/base/base_state.h"

using namespace eg;
using servicestest::ServicesTest;
using servicestest::WriteFile;

namespace {

class ShortcutGrowth : public ServicesTest {};

TEST_F(ShortcutGrowth, FortyLinesOfAToAaConvertOnce) {
    // Applied to each other's output, forty of these would make a path of 2^40 characters.
    std::string list;
    for (int i = 0; i < 40; ++i) list += "Path = a, aa\n";
    WriteFile(Tmp("R/App/FoldersList.txt"), list);
    AppInit_Folders("", "App", "en", Tmp("R"));
    ASSERT_EQ(baseState.AppPathsList.Count(), 40);
    EXPECT_EQ(ConvertPath("a/b"), "aa/b");
    EXPECT_EQ(ConvertPath("[BDIR]banana"), ConvertPath(baseState.BDir) + "baanaanaa");
}

TEST_F(ShortcutGrowth, ChainsDoNotReachIntoInsertedText) {
    baseState.AppPathsList.Clear();
    // Each shortcut's text is the next one's name: one pass puts in the first text only.
    for (int i = 0; i < 60; ++i)
        baseState.AppPathsList.AddLast(CreateAppPath("<" + std::to_string(i) + ">",
                                                        "<" + std::to_string(i + 1) + "><" + std::to_string(i + 1) + ">"));
    EXPECT_EQ(ConvertPath("x<0>y<59>"), "x<1><1>y<60><60>");
}

}  // namespace
