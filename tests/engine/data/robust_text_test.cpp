// The shown tail of a long line (the console's entry) is found with a few measurements, and is the
// one that measuring every tail in turn would find.
#include <gtest/gtest.h>

#include "engine/data/specialtext.h"
#include "platform/gfx/gfx.h"
#include "core/text.h"

namespace eg {
namespace {

int W(const std::string& s) { return static_cast<int>(TextWidth(s)); }

// The first tail (from character 1 on) that fits; the last character when none does.
int TailByEveryMeasure(const std::string& text, int width) {
    if (W(text) <= width) return 0;
    int len = TextLength(text);
    for (int i = 1; i < len; ++i)
        if (W(TextMid(text, i)) <= width) return i;
    return len > 0 ? len - 1 : 0;
}

TEST(ShownTail, MatchesMeasuringEveryTail) {
    ASSERT_TRUE(Graphics(64, 64)) << "no headless GL window";
    SetImageFont(nullptr);
    std::string mixed;
    for (int i = 0; i < 40; ++i) mixed += i % 3 ? "iW" : "\xC5\x82 ";  // narrow, wide, two-byte and spaces
    for (const std::string& text : {mixed, std::string("a"), std::string("WWWW"), std::string()})
        for (int width : {-1, 0, 1, 7, 30, 100, 300, W(mixed) - 1, W(mixed)})
            EXPECT_EQ(isStringLongerThanWidth(text, width), TailByEveryMeasure(text, width))
                << TextLength(text) << " characters into " << width;
    // An entry far longer than a console line: the tail that fits, right up to the limit.
    std::string entry;
    for (int i = 0; i < 200000; ++i) entry += static_cast<char>('a' + i % 26);
    int start = isStringLongerThanWidth(entry, 1884);
    ASSERT_GT(start, 0);
    EXPECT_LE(W(TextMid(entry, start)), 1884);
    EXPECT_GT(W(TextMid(entry, start - 1)), 1884);
    EndGraphics();
}

}  // namespace
}  // namespace eg
