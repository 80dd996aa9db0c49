// The corner where the tool windows open, on screens anywhere on the desktop.

#include "platform/qt/ScreenPlace.h"

#include <gtest/gtest.h>

namespace dorvane {
namespace {

TEST(ScreenPlace, TopRightCornerOfTheWorkArea) {
    struct Case {
        const char* what;
        QRect workArea;
        QSize window;
        QPoint expected;
    };
    const Case cases[] = {
        {"one screen", {0, 0, 1600, 1000}, {282, 530}, {1318, 0}},
        {"a panel along the top", {0, 28, 1600, 972}, {282, 530}, {1318, 28}},
        {"a second screen to the right", {1920, 0, 1280, 1024}, {282, 530}, {2918, 0}},
        {"a screen left of the primary", {-1280, 0, 1280, 1024}, {282, 530}, {-282, 0}},
        {"wider than the screen", {100, 0, 200, 600}, {282, 530}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint p = TopRightCorner(c.workArea, c.window);
        EXPECT_EQ(p, c.expected);
    }
}

// A window centred over the main window near a screen's edge, or taller than the screen, still
// shows its title bar and as much of itself as the work area holds.
TEST(ScreenPlace, KeptInTheWorkArea) {
    struct Case {
        const char* what;
        QRect workArea;
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside already", {0, 0, 1600, 1000}, {400, 200, 600, 600}, {400, 200}},
        {"below the bottom", {0, 0, 1600, 1000}, {480, 209, 663, 830}, {480, 170}},
        {"above a top panel", {0, 28, 1600, 972}, {480, -40, 663, 500}, {480, 28}},
        {"past the right of a second screen",
         {1920, 0, 1280, 1024},
         {2900, 100, 663, 500},
         {2537, 100}},
        {"left of a screen left of the primary",
         {-1280, 0, 1280, 1024},
         {-1400, 0, 300, 300},
         {-1280, 0}},
        {"taller than the screen", {0, 0, 1366, 768}, {350, 100, 663, 830}, {350, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeptInWorkArea(c.workArea, c.frame), c.expected);
    }
}

} // namespace
} // namespace dorvane
