// A file whose name is not UTF-8 (a Latin-1 name from an old disk) opens from the window as
// it does from the command line: the toolkit shows such a name with U+FFFD in it.

#include "MainWindowFixture.h"

#include "platform/qt/LocalFileNames.h"

#include <filesystem>
#include <fstream>

namespace dorvane::test {
namespace {

namespace fs = std::filesystem;

// The name as the toolkit holds it: its odd bytes replaced.
QString Shown(const std::string& bytes) {
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

TEST(LocalFileNames, ANameTheToolkitCannotHoldIsFoundByItsFolder) {
    PatternFolder folder("gui-file-names");
    const std::string odd = folder.Path("b\xe9ton");
    fs::create_directory(odd);
    const std::string file = odd + "/K\xe9.uxd";
    std::ofstream(file) << "x";
    ASSERT_TRUE(Shown(file).contains(QChar::ReplacementCharacter));
    EXPECT_EQ(LocalFileName(Shown(file)), file);
    // UTF-8 names and names of no file stay as they are.
    EXPECT_EQ(LocalFileName(QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9.uxd")),
              "/tmp/\xc3\xa9t\xc3\xa9.uxd");
    EXPECT_EQ(LocalFileName(Shown(odd + "/gone\xe9.uxd")),
              Shown(odd + "/gone\xe9.uxd").toStdString());
    // Two names shown alike are not guessed between.
    std::ofstream(odd + "/K\xe8.uxd") << "y";
    EXPECT_EQ(LocalFileName(Shown(file)), Shown(file).toStdString());
}

class FileNamesWindow : public MainWindowTest {
  protected:
    FileNamesWindow() : MainWindowTest("gui-file-names-window") {}
};

TEST_F(FileNamesWindow, APatternNamedInLatin1OpensFromTheCommandLineAndADrop) {
    const std::string file = WidePattern("b\xe9ton");
    window->OpenCommandLine({Shown(file)});
    ASSERT_TRUE(messages.empty()) << messages[0].Text;
    ASSERT_EQ(State().DiffractogramCount, 1);
    EXPECT_EQ(State().Diffractograms[0]->SampleName, "b\xc3\xa9ton");
    // The recent file opens again.
    ASSERT_FALSE(window->RecentFiles().empty());
    EXPECT_EQ(window->RecentFiles().front(), fs::absolute(file).string());

    window->OpenDroppedFiles({Shown(file)});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(State().DiffractogramCount, 2);
}

} // namespace
} // namespace dorvane::test
