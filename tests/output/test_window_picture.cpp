// The window picture of the method windows: Shift+P writes "picture.bmp".

#include "SampleChart.h"
#include "output/qt/WindowPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <fstream>

namespace dorvane {
namespace {

TEST(WindowPicture, OnlyShiftPIsTheShortcut) {
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Shortcut;
    } cases[] = {
        {Qt::Key_P, Qt::ShiftModifier, true},
        {Qt::Key_P, Qt::NoModifier, false},
        {Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::Key_O, Qt::ShiftModifier, false},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers);
        EXPECT_EQ(IsWindowPictureShortcut(event), c.Shortcut);
    }
}

TEST(WindowPicture, WritesTheClientAreaIntoTheCurrentFolder) {
    const auto dir = test::OutputFolder("window-picture");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::remove("picture.bmp");
    { std::ofstream("picture.bmp") << "an older file"; }
    QWidget window;
    window.resize(320, 200);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Close"));
    test::RecordingUiHost host;
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::ShiftModifier);
    EXPECT_TRUE(HandleWindowPictureKey(key, window, host));
    const QImage picture("picture.bmp", "BMP");
    std::filesystem::current_path(old);
    EXPECT_TRUE(host.Messages.empty());
    ASSERT_FALSE(picture.isNull()); // the older file was replaced
    EXPECT_EQ(picture.size(), QSize(320, 200));
}

TEST(WindowPicture, AFolderInTheWayIsADiskError) {
    const auto dir = test::OutputFolder("window-picture-blocked");
    const auto blocked = dir / "picture.bmp";
    std::filesystem::create_directories(blocked);
    QWidget window;
    window.resize(100, 80);
    test::RecordingUiHost host;
    EXPECT_FALSE(SaveWindowClientPicture(window, host, blocked.c_str()));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0],
              (test::ShownMessage{"Some disk error has occured: it is a folder", "Sorry!"}));
}

} // namespace
} // namespace dorvane
