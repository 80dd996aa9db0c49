#include "bench_screen.h"

#include "bench_files.h"

#include "app/MainWindowModel.h"
#include "output/PaintChart.h"
#include "platform/qt/QtCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace dorvane::bench {

namespace {

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-bench-XXXXXX");
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::vector<std::filesystem::path> WritePatterns(const std::filesystem::path& folder) {
    const std::vector<int32_t> base = MakeBenchCounts();
    std::vector<std::filesystem::path> paths;
    for (int k = 0; k < PatternCount; ++k) {
        std::vector<int32_t> counts(base.size());
        for (size_t i = 0; i < base.size(); ++i)
            counts[i] = static_cast<int32_t>(base[(i + 37 * k) % base.size()] * (1.0 + 0.07 * k));
        std::vector<BenchFile> files = MakeBenchFiles(counts);
        auto ex = std::find_if(files.begin(), files.end(),
                               [](const BenchFile& f) { return f.key == "ex"; });
        if (ex == files.end()) throw std::logic_error("no two-column bench file");
        ex->fileName = "pattern" + std::to_string(k) + ".ex";
        std::vector<BenchFile> one{*ex};
        WriteBenchFiles(folder, one);
        paths.push_back(one.front().path);
    }
    return paths;
}

ScreenHost::ScreenHost(TProgramState& state, int width, int height)
    : offscreen(WhiteImage(width, height)), screen(offscreen), surface(WhiteImage(width, height)),
      state_(state) {
    state_.OffscreenBitmap = {width, height};
}

void ScreenHost::MessageBox(const std::string& text, const std::string& title) {
    last = title + ": " + text;
}

void ScreenHost::FullRepaint() {
    // As the chart widget: the shown image lets go of the offscreen one before it is painted.
    screen = QImage();
    {
        QtCanvas canvas(&offscreen, offscreen.width(), offscreen.height());
        PaintOffscreen(state_, canvas);
    }
    screen = offscreen;
    pending = QRegion(screen.rect());
    Show();
}

void ScreenHost::OverlayRepaint() {
    QtCanvas canvas(&screen, screen.width(), screen.height());
    canvas.TrackChanges();
    PaintOverlay(state_, canvas);
    pending |= canvas.ChangedRegion();
}

// As the chart widget's paint event: the screen image where it changed.
void ScreenHost::Show() {
    QPainter painter(&surface);
    for (const QRect& r : pending)
        painter.drawImage(r, screen, r);
    pending = QRegion();
}

std::unique_ptr<TProgramState> OpenPatterns(const std::vector<std::filesystem::path>& paths,
                                            bool benchGrid) {
    auto state = std::make_unique<TProgramState>();
    ScreenHost quiet(*state);
    for (const auto& path : paths)
        if (!OpenFromCommandLine(*state, quiet, path.string()))
            throw std::runtime_error("cannot open " + path.string() + ": " + quiet.last);
    if (benchGrid &&
        (state->DiffractogramCount != PatternCount || state->Chart.PointCount != BenchPoints))
        throw std::runtime_error("the patterns did not all open with every point");
    return state;
}

Chart MakeChart(const std::vector<std::filesystem::path>& paths, int width, int height) {
    Chart c;
    c.state = OpenPatterns(paths);
    c.host = std::make_unique<ScreenHost>(*c.state, width, height);
    c.host->FullRepaint();
    return c;
}

} // namespace dorvane::bench
