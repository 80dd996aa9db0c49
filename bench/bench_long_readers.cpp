// Reading a 65,536-point scan through the readers of instrument files (xylib's two-column
// text, RAS, BRML), from memory, against a bare std::from_chars parse of the same numbers.

#include "bench_files.h"
#include "bench_ratios.h"

#include "core/DiffractogramFormats.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int Points = MaxReadPoints;
constexpr double Start = 4.5;
constexpr double Step = 0.002;

// A smooth background with peaks and seeded noise, counts up to about 20,000.
std::vector<double> MakeCounts() {
    std::vector<double> counts(Points);
    uint32_t seed = 12345;
    for (int i = 0; i < Points; ++i) {
        const double angle = Start + Step * i;
        double c = 200.0 + 3000.0 / angle;
        for (const double peak : {8.8, 12.4, 20.9, 26.6, 35.0, 50.1, 60.0, 68.2, 120.0})
            c += 18000.0 * std::exp(-std::pow((angle - peak) / 0.05, 2.0));
        seed = seed * 1664525u + 1013904223u;
        counts[i] = std::round(c + (seed >> 24) % 40) + 0.25;
    }
    return counts;
}

std::string Number(const char* format, double v) {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

struct LongFile {
    std::string key, path, bytes;
    std::string numbers; // the same numbers as plain text, for the bare parse
    DataLayout layout;
};

LongFile XyFile(const std::vector<double>& counts) {
    LongFile f{"xy", "/bench/long.xy", "", "", {{TokenKind::Angle, TokenKind::RealCount}}};
    for (int i = 0; i < Points; ++i)
        f.bytes += Number("%.4f", Start + Step * i) + " " + Number("%.2f", counts[i]) + "\n";
    f.numbers = f.bytes;
    return f;
}

LongFile RasFile(const std::vector<double>& counts) {
    LongFile f{"ras",
               "/bench/long.ras",
               "",
               "",
               {{TokenKind::Angle, TokenKind::RealCount, TokenKind::Angle}}};
    f.bytes = "*RAS_DATA_START\r\n*RAS_HEADER_START\r\n*FILE_SAMPLE \"bench\"\r\n"
              "*HW_XG_TARGET_NAME \"Cu\"\r\n*MEAS_SCAN_START \"4.5\"\r\n*MEAS_SCAN_STEP "
              "\"0.002\"\r\n*RAS_HEADER_END\r\n*RAS_INT_START\r\n";
    for (int i = 0; i < Points; ++i)
        f.numbers +=
            Number("%.4f", Start + Step * i) + " " + Number("%.4f", counts[i]) + " 1.0000\r\n";
    f.bytes += f.numbers + "*RAS_INT_END\r\n*RAS_DATA_END\r\n";
    return f;
}

std::string Zipped(const std::string& name, const std::string& text) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_file_add(archive, name.c_str(),
                 zip_source_buffer_create(text.data(), text.size(), 0, &error), ZIP_FL_OVERWRITE);
    zip_close(archive);
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        char piece[1 << 16];
        for (zip_int64_t n; (n = zip_source_read(buffer, piece, sizeof piece)) > 0;)
            bytes.append(piece, static_cast<std::size_t>(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

LongFile BrmlFile(const std::vector<double>& counts) {
    LongFile f{"brml",
               "/bench/long.brml",
               "",
               "",
               {{TokenKind::Angle, TokenKind::Angle, TokenKind::Angle, TokenKind::Angle,
                 TokenKind::RealCount},
                ','}};
    std::string xml = "<?xml version=\"1.0\"?>\n<RawData><DataRoutes><DataRoute "
                      "RouteFlag=\"Measured\"><ScanInformation><ScanAxes><ScanAxisInfo "
                      "AxisName=\"TwoTheta\"><Start>4.5</Start><Increment>0.002</Increment>"
                      "</ScanAxisInfo></ScanAxes></ScanInformation>\n";
    for (int i = 0; i < Points; ++i) {
        const std::string datum = "19.2,1," + Number("%.4f", Start + Step * i) + "," +
                                  Number("%.4f", (Start + Step * i) / 2) + "," +
                                  Number("%.0f", counts[i]);
        xml += "<Datum>" + datum + "</Datum>\n";
        f.numbers += datum + "\n";
    }
    xml += "</DataRoute></DataRoutes></RawData>\n";
    f.bytes = Zipped("Experiment0/RawData0.xml", xml);
    return f;
}

Work ReadWork(const LongFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Points);
    const LongFile* file = &f;
    return [values, file] {
        const TReadResult r =
            ReadDiffractogramFileBytes(file->bytes, file->path, values->data(), Points - 1);
        benchmark::DoNotOptimize(values->data());
        return r.Ok && r.LastIndex == Points - 1 && r.Notice.empty();
    };
}

Work BareParseWork(const LongFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Points);
    const LongFile* file = &f;
    return [values, file] {
        const int stored =
            ParseDataSection(file->numbers, file->layout, values->data(), Points - 1);
        benchmark::DoNotOptimize(values->data());
        return stored == Points;
    };
}

// The BRML numbers come zipped: unpacking them, then the bare parse.
Work UnzipAndParseWork(const LongFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Points);
    const LongFile* file = &f;
    return [values, file] {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(file->bytes.data(), file->bytes.size(), 0, &error);
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        zip_error_fini(&error);
        if (!archive) return false;
        zip_stat_t stat;
        zip_stat_index(archive, 0, 0, &stat);
        std::string xml(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, 0, 0);
        const zip_int64_t n = entry ? zip_fread(entry, xml.data(), xml.size()) : -1;
        if (entry) zip_fclose(entry);
        zip_discard(archive);
        benchmark::DoNotOptimize(xml.data());
        const int stored =
            ParseDataSection(file->numbers, file->layout, values->data(), Points - 1);
        benchmark::DoNotOptimize(values->data());
        return n == static_cast<zip_int64_t>(xml.size()) && stored == Points;
    };
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<double> counts = MakeCounts();
    static const std::vector<LongFile> files = {XyFile(counts), RasFile(counts), BrmlFile(counts)};
    for (const LongFile& f : files) {
        if (!ReadWork(f)()) throw std::runtime_error("the " + f.key + " reader fails its file");
        if (!BareParseWork(f)()) throw std::runtime_error("the bare parse fails " + f.key);
        AddFigure("read_long/" + f.key, ReadWork(f), Points);
        AddFigure("from_chars_long/" + f.key, BareParseWork(f), Points);
        AddRatio("read_long_" + f.key + "_vs_from_chars", ReadWork(f), BareParseWork(f), 3,
                 GoalSide::AtMost);
    }
    const LongFile& brml = files.back();
    AddFigure("unzip_and_from_chars_long/brml", UnzipAndParseWork(brml), Points);
    AddRatio("read_long_brml_vs_unzip_and_from_chars", ReadWork(brml), UnzipAndParseWork(brml), 3,
             GoalSide::AtMost);
    return RunFiguresAndRatios(argc, argv);
}
