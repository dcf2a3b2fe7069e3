// The quarter of the screen a point lies in.
#include <gtest/gtest.h>

#include "engine/services/display.h"
#include "engine/services/screenpart.h"

namespace eg {
namespace {

TEST(ScreenPart, Quarters) {
    int w = OpenedGraphics::WorkbenchWidth, h = OpenedGraphics::WorkbenchHeight;
    OpenedGraphics::WorkbenchWidth = 1024;
    OpenedGraphics::WorkbenchHeight = 768;
    EXPECT_EQ(DetectScreenPart(512, 384), 0);
    EXPECT_EQ(DetectScreenPart(513, 384), 1);
    EXPECT_EQ(DetectScreenPart(513, 385), 2);
    EXPECT_EQ(DetectScreenPart(512, 385), 3);
    EXPECT_EQ(DetectScreenPart(0, 0), 0);
    OpenedGraphics::WorkbenchWidth = w;
    OpenedGraphics::WorkbenchHeight = h;
}

}  // namespace
}  // namespace eg
