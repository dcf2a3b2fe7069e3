// The quarter of the screen a point lies in.
#include <gtest/gtest.h>

#include "engine/services/display.h"
#include "engine/services/screenpart.h"
#include "engine/services/services_state.h"

namespace eg {
namespace {

// Checks that quarters are numbered clockwise from the top left, and that a point on a centre line
// belongs to the left or upper side.
TEST(ScreenPart, Quarters) {
    // Saved and put back by hand, as no fixture restores them here.
    int w = servicesState.WorkbenchWidth, h = servicesState.WorkbenchHeight;
    servicesState.WorkbenchWidth = 1024;
    servicesState.WorkbenchHeight = 768;
    EXPECT_EQ(DetectScreenPart(512, 384), 0);
    EXPECT_EQ(DetectScreenPart(513, 384), 1);
    EXPECT_EQ(DetectScreenPart(513, 385), 2);
    EXPECT_EQ(DetectScreenPart(512, 385), 3);
    EXPECT_EQ(DetectScreenPart(0, 0), 0);
    servicesState.WorkbenchWidth = w;
    servicesState.WorkbenchHeight = h;
}

}  // namespace
}  // namespace eg
