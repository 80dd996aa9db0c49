// The window picture of the method windows: Shift+P asks where, proposing "picture.bmp".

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

TEST(WindowPicture, AsksWhereAndReplacesAnOlderFileOnlyWhenTheNewOneIsWhole) {
    const auto dir = test::OutputFolder("window-picture");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::remove(dir / "picture.bmp");
    { std::ofstream(dir / "kept.bmp") << "an older file"; }
    QWidget window;
    window.resize(320, 200);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Close"));
    test::RecordingUiHost host;
    const QKeyEvent key(QEvent::KeyPress, Qt::Key_P, Qt::ShiftModifier);

    // Cancelled: nothing is written, nothing is said, and the current folder stays clean.
    EXPECT_TRUE(HandleWindowPictureKey(key, window, host));
    ASSERT_EQ(host.SaveProposals.size(), 1u);
    EXPECT_EQ(host.SaveProposals[0], (dir / "picture.bmp").string());
    EXPECT_FALSE(std::filesystem::exists(dir / "picture.bmp"));

    host.SaveAnswer = (dir / "kept.bmp").string();
    EXPECT_TRUE(HandleWindowPictureKey(key, window, host));
    std::filesystem::current_path(old);
    const QImage picture(QString::fromStdString(host.SaveAnswer), "BMP");
    ASSERT_FALSE(picture.isNull()); // the older file was replaced
    EXPECT_EQ(picture.size(), QSize(320, 200));
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "picture.bmp"));

    // A name ending in .png is a PNG; the dialog proposes the folder used last.
    const auto other = test::OutputFolder("window-picture-other");
    host.SaveAnswer = (other / "window.PNG").string();
    EXPECT_TRUE(SaveWindowClientPicture(window, host));
    EXPECT_FALSE(QImage(QString::fromStdString(host.SaveAnswer), "PNG").isNull());
    EXPECT_TRUE(SaveWindowClientPicture(window, host));
    EXPECT_EQ(host.SaveProposals.back(), (other / "picture.bmp").string());
}

TEST(WindowPicture, AFolderInTheWayIsADiskError) {
    const auto dir = test::OutputFolder("window-picture-blocked");
    const auto blocked = dir / "picture.bmp";
    std::filesystem::create_directories(blocked);
    QWidget window;
    window.resize(100, 80);
    test::RecordingUiHost host;
    host.SaveAnswer = blocked.string();
    EXPECT_FALSE(SaveWindowClientPicture(window, host));
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0],
              (test::ShownMessage{"Some disk error has occured: it is a folder", "Sorry!"}));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

} // namespace
} // namespace dorvane
