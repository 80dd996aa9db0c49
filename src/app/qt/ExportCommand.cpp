#include "app/qt/ExportCommand.h"

#include "app/ExportInput.h"
#include "app/MainWindowModel.h"
#include "core/SafeFile.h"
#include "core/Text.h"
#include "minerals/UserMinerals.h"
#include "output/qt/PictureFiles.h"
#include "state/ProgramState.h"
#include "workfile/WorkFile.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvane {

namespace {

constexpr int MaxExportSide = 10000;
// A PNG is never larger than its pixels unpacked (10000 x 10000 x 4 bytes) and a little more.
constexpr std::size_t MaxPictureBytes = std::size_t{512} << 20;

// Messages go to the terminal: the text and, in brackets, the title the window would show.
class StderrHost : public TUiHost {
  public:
    void MessageBox(const std::string& text, const std::string& title) override {
        const std::string line = TerminalMessage(MessageSubject, text, title);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
};

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "dorvane: %s\nusage: dorvane --export OUT [--size WxH] [--range N] INPUT...\n"
                 "  OUT ends in .png, .bmp, .svg, .pdf, .emf or .wmf (- is a PNG on standard\n"
                 "  output); an INPUT ending in .dvw\n"
                 "  is a work file, loaded on its own or before the patterns that follow it;\n"
                 "  --range N opens range N (from 1) of the files of several ranges after it\n",
                 problem);
    return 2;
}

// Digits only: no sign, no blank, nothing after; at most 9 of them.
bool ParseWhole(std::string_view text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseSize(const char* text, int& width, int& height) {
    const std::string_view t(text);
    const std::size_t x = t.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !ParseWhole(t.substr(0, x), w) ||
        !ParseWhole(t.substr(x + 1), h))
        return false;
    if (w < 50 || h < 50 || w > MaxExportSide || h > MaxExportSide) return false;
    width = w;
    height = h;
    return true;
}

} // namespace

bool NoDisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (!x11 || !*x11) && (!wayland || !*wayland);
}

int RunExportCommand(int argc, char** argv) {
    // "--" may come before OUT or anywhere after it: every word after it is a file.
    int first = 0;
    bool optionsEnd = false;
    if (argc >= 1 && std::strcmp(argv[0], "--") == 0) {
        first = 1;
        optionsEnd = true;
    }
    if (argc - first < 1) return Usage("no output file given");
    const std::string out = argv[first];
    int width = 800, height = 600;
    // Each input with the range (0-based) it is opened with.
    std::vector<std::pair<std::string, int>> inputs;
    int range = 0;
    for (int i = first + 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--") == 0) {
            optionsEnd = true;
        } else if (optionsEnd) {
            inputs.emplace_back(argv[i], range);
        } else if (std::strcmp(argv[i], "--size") == 0) {
            if (i + 1 >= argc || !ParseSize(argv[i + 1], width, height))
                return Usage("--size takes WIDTHxHEIGHT, each 50 to 10000 pixels");
            ++i;
        } else if (std::strcmp(argv[i], "--range") == 0) {
            int n = 0;
            if (i + 1 >= argc || !ParseWhole(argv[i + 1], n) || n < 1)
                return Usage("--range takes the number of a range, from 1");
            range = n - 1;
            ++i;
        } else {
            inputs.emplace_back(argv[i], range);
        }
    }
    if (inputs.empty()) return Usage("no input file given");

    // "-": a PNG on standard output, written through a file of its own and then copied out.
    const bool toStandardOutput = out == "-";
    TPictureKind kind = TPictureKind::Png;
    if (!toStandardOutput && !PictureKindOfFileName(out, kind))
        return Usage("the output file must end in .png, .bmp, .svg, .pdf, .emf or .wmf, or be -");
    QTemporaryDir pipeFolder;
    if (toStandardOutput && !pipeFolder.isValid()) {
        std::fprintf(stderr, "dorvane: no temporary folder for the picture: %s\n",
                     pipeFolder.errorString().toLocal8Bit().constData());
        return 1;
    }
    const std::string file =
        toStandardOutput ? pipeFolder.filePath("chart.png").toStdString() : out;

    std::setlocale(LC_NUMERIC, "C");
    TProgramState state;
    StderrHost host;
    if (inputs.size() > static_cast<size_t>(MaxDiffractograms)) {
        std::fprintf(stderr, "dorvane: at most %d diffractograms can be shown together\n",
                     MaxDiffractograms);
        return 1;
    }
    // The user's minerals, as the window's start-up reads them.
    const std::filesystem::path minerals = MineralFileToRead(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    for (const auto& [input, inputRange] : inputs) {
        state.OpenDiffractogram1.RangeToRead = inputRange;
        const TMessageSubjectScope subject(host, inputs.size() > 1 ? input : "");
        if (!OpenInputForExport(state, host, input, minerals)) return 1;
    }
    Unzoom(state, host);
    state.OffscreenBitmap = {width, height};

    std::string reason;
    const TPictureFailure failure =
        WritePictureFile(state, kind, file, width, height, TPictureWrite::Safe, &reason);
    if (failure != TPictureFailure::None) {
        if (failure == TPictureFailure::NoSafeSave)
            std::fprintf(stderr, "dorvane: cannot write %s safely: its folder allows no new file\n",
                         out.c_str());
        else if (failure == TPictureFailure::NoMetafileLibrary)
            std::fprintf(stderr, "dorvane: cannot write %s: %s\n", out.c_str(),
                         NoMetafileLibraryMessage);
        else if (!reason.empty())
            std::fprintf(stderr, "dorvane: cannot write %s: %s\n", out.c_str(), reason.c_str());
        else
            std::fprintf(stderr, "dorvane: cannot write %s\n", out.c_str());
        return 1;
    }
    if (toStandardOutput) {
        std::string picture;
        if (ReadRegularFile(file, MaxPictureBytes, picture) != TFileRead::Read ||
            std::fwrite(picture.data(), 1, picture.size(), stdout) != picture.size() ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "dorvane: cannot write the picture to standard output\n");
            return 1;
        }
    }
    return 0;
}

} // namespace dorvane
