// The one main of every test program that needs Qt: one application object, on the offscreen
// platform whatever the environment says. The tests are written for that platform (its screen,
// its window activation), and a desktop session that names another in QT_QPA_PLATFORM must not
// change what they see; the programs they start inherit the choice.

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Google Test takes its flags first, so the application never sees them.
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
