#include "app/qt/ExportCommand.h"

#include "app/ExportInput.h"
#include "app/MainWindowModel.h"
#include "minerals/UserMinerals.h"
#include "output/qt/PictureFiles.h"
#include "state/ProgramState.h"
#include "workfile/WorkFile.h"

#include <QCoreApplication>
#include <QString>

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

// Messages go to the terminal: the text and, in brackets, the title the window would show.
class StderrHost : public TUiHost {
  public:
    void MessageBox(const std::string& text, const std::string& title) override {
        const std::string subject = MessageSubject.empty() ? "" : MessageSubject + ": ";
        std::fprintf(stderr, "dorvane: %s%s (%s)\n", subject.c_str(), text.c_str(), title.c_str());
    }
};

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "dorvane: %s\nusage: dorvane --export OUT [--size WxH] [--range N] INPUT...\n"
                 "  OUT ends in .png, .bmp, .svg, .pdf, .emf or .wmf; an INPUT ending in .dvw\n"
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
    if (argc < 1) return Usage("no output file given");
    const std::string out = argv[0];
    int width = 800, height = 600;
    // Each input with the range (0-based) it is opened with.
    std::vector<std::pair<std::string, int>> inputs;
    int range = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) {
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

    TPictureKind kind = TPictureKind::Png;
    if (!PictureKindOfFileName(out, kind))
        return Usage("the output file must end in .png, .bmp, .svg, .pdf, .emf or .wmf");

    std::setlocale(LC_NUMERIC, "C");
    TProgramState state;
    StderrHost host;
    if (inputs.size() > static_cast<size_t>(MaxDiffractograms)) {
        std::fprintf(stderr, "dorvane: at most %d diffractograms can be shown together\n",
                     MaxDiffractograms);
        return 1;
    }
    // The user's minerals beside the program, as the window's start-up reads them.
    const std::filesystem::path minerals =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        UserMineralFileName;
    for (const auto& [input, inputRange] : inputs) {
        state.OpenDiffractogram1.RangeToRead = inputRange;
        const TMessageSubjectScope subject(host, inputs.size() > 1 ? input : "");
        if (!OpenInputForExport(state, host, input, minerals)) return 1;
    }
    Unzoom(state, host);
    state.OffscreenBitmap = {width, height};

    std::string reason;
    const TPictureFailure failure =
        WritePictureFile(state, kind, out, width, height, TPictureWrite::Safe, &reason);
    if (failure != TPictureFailure::None) {
        if (failure == TPictureFailure::NoSafeSave)
            std::fprintf(stderr, "dorvane: cannot write %s safely: its folder allows no new file\n",
                         argv[0]);
        else if (failure == TPictureFailure::NoMetafileLibrary)
            std::fprintf(stderr, "dorvane: cannot write %s: %s\n", argv[0],
                         NoMetafileLibraryMessage);
        else if (!reason.empty())
            std::fprintf(stderr, "dorvane: cannot write %s: %s\n", argv[0], reason.c_str());
        else
            std::fprintf(stderr, "dorvane: cannot write %s\n", argv[0]);
        return 1;
    }
    return 0;
}

} // namespace dorvane
