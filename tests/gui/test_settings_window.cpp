// The settings file as the toolkit knows it (files of earlier versions read, files written now
// read by them), and a settings file that is no settings file at the window's start.

#include "MainWindowFixture.h"

#include "app/SettingsFile.h"

#include <QSettings>

#include <filesystem>

#include <sys/stat.h>

namespace dorvane::test {
namespace {

namespace fs = std::filesystem;

// Checks the settings file in both directions against QSettings in INI format: what QSettings
// writes is loaded with LoadSettingsFile and compared, then that same loaded object goes out
// through SaveSettingsFile and QSettings reads it back. The second half therefore rests on the
// first, since a value lost in loading would be missing from the saved file too. The window test
// hands UseSettings a link to a named pipe, looks at the message and the defaults, then closes the
// window and reads what was written in the link's place.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Holds what an INI value can trip over: text beyond ASCII, the comma that would split an unquoted
// value into a list, the semicolon that would start a comment, quotes, a backslash, a tab and a
// blank at the end that trimming would lose.
const QString Tricky = QString::fromUtf8("/home/u/\xc3\xa9 \xe4\xb8\xad, x;y=z \"q\" \\ #h\tt ");
// The first item has a comma of its own, which must not be taken for the one between items. A
// leading @ marks a typed value in QSettings files, so it has to be escaped, here and in "@start"
// below.
const QStringList Recent = {"/a/b,c.uxd", "/d \"e\".dvw", QString::fromUtf8("/\xc3\xb6/\x01x"),
                            "@at.uxd", " blank "};

TEST(SettingsAndTheToolkit, EachReadsWhatTheOtherWrote) {
    PatternFolder folder("gui-settings-toolkit");
    const QString byToolkit = QString::fromStdString(folder.Path("toolkit.conf"));
    {
        // The block ends the life of this object, and its destructor writes the file, so the load
        // below finds all the values on disk.
        QSettings s(byToolkit, QSettings::IniFormat);
        s.setValue("window/geometry", AllBytes());
        s.setValue("folders/open", Tricky);
        s.setValue("folders/work", "@start");
        s.setValue("chart/fontSize", 12);
        s.setValue("chart/colouredCurves", true);
        s.setValue("recentFiles", Recent);
        // An empty list must come back as no items, not as one empty text.
        s.setValue("cleared", QStringList{});
    }
    const TSettingsLoad load = LoadSettingsFile(byToolkit.toStdString());
    ASSERT_TRUE(load.Message.empty()) << load.Message;
    const TSettings& read = load.Settings;
    EXPECT_EQ(read.Bytes("window/geometry"), AllBytes().toStdString());
    EXPECT_EQ(read.Text("folders/open"), Tricky.toStdString());
    EXPECT_EQ(read.Text("folders/work"), "@start");
    EXPECT_EQ(read.Int("chart/fontSize"), 12);
    EXPECT_EQ(read.Bool("chart/colouredCurves"), true);
    std::vector<std::string> recent;
    for (const QString& f : Recent)
        recent.push_back(f.toStdString());
    EXPECT_EQ(read.List("recentFiles"), recent);
    EXPECT_TRUE(read.List("cleared").empty());

    const std::string byUs = folder.Path("ours.conf");
    ASSERT_TRUE(SaveSettingsFile(byUs, read));
    const QSettings s(QString::fromStdString(byUs), QSettings::IniFormat);
    EXPECT_EQ(s.status(), QSettings::NoError);
    EXPECT_EQ(s.value("window/geometry").toByteArray(), AllBytes());
    EXPECT_EQ(s.value("folders/open").toString(), Tricky);
    EXPECT_EQ(s.value("folders/work").toString(), "@start");
    EXPECT_EQ(s.value("chart/fontSize").toInt(), 12);
    EXPECT_EQ(s.value("chart/colouredCurves").toBool(), true);
    EXPECT_EQ(s.value("recentFiles").toStringList(), Recent);
    EXPECT_TRUE(s.value("cleared").toStringList().isEmpty());
}

class SettingsWindow : public MainWindowTest {
  protected:
    SettingsWindow() : MainWindowTest("gui-settings") {}
};

// A named pipe (here behind a link) as the settings file kept the program from ever showing its
// window. Now the window starts with its defaults and says once what became of the file.
TEST_F(SettingsWindow, ANamedPipeAsSettingsIsSetAsideAndTheWindowStarts) {
    const std::string pipe = folder.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string settings = folder.Path("Dorvane.conf");
    // Setting the file aside must move the link and leave the pipe it points to, which the checks
    // after closing tell apart.
    fs::create_symlink(pipe, settings);

    window->UseSettings(QString::fromStdString(settings));
    // Once the window shows.
    QTest::qWait(20);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Text, "The settings file \"" + settings +
                                    "\" could not be used: it is not a regular file. It was set "
                                    "aside as \"Dorvane.conf.unreadable\", and Dorvane starts "
                                    "with its default settings.");
    EXPECT_EQ(messages[0].Title, "Caution");
    EXPECT_FALSE(window->Action(Command("ColouredCurves1"))->isChecked());
    EXPECT_TRUE(window->RecentFiles().empty());

    // Changes one setting from its default, so the file written on closing has something to show.
    window->Action(Command("ColouredCurves1"))->trigger();
    window->close();
    EXPECT_TRUE(fs::is_fifo(pipe));
    // symlink_status does not follow links, so this fails if the link is still there, even one
    // that leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(settings)));
    const QSettings s(QString::fromStdString(settings), QSettings::IniFormat);
    EXPECT_TRUE(s.value("chart/colouredCurves").toBool());
}

} // namespace
} // namespace dorvane::test
