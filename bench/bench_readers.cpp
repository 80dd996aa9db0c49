// Reading speed of every pattern format, against a tight digit loop over the same numbers (from
// memory, and with the file read like the reader reads it) and against xylib on the formats
// both read. The formats of today's instruments against the least their layout needs: RAW the
// file read and its floats taken, XRDML the file read, parsed as XML (pugixml) and its counts
// taken by the digit loop, RASX the archive unpacked, its conditions parsed and the profile
// taken by the loop, UXD keywords and GSAS by the loop. The input is written into a temporary
// folder at start.

#include "bench_files.h"
#include "bench_ratios.h"

#include "core/OpenDiffractogram.h"
#include "core/ReaderProcess.h"
#include "core/SafeFile.h"
#include "core/XylibReader.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <xylib/xylib.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace dorvane;
using namespace dorvane::bench;

constexpr int Limit = 4000;

class QuietHost : public TUiHost {
  public:
    void MessageBox(const std::string& text, const std::string& title) override {
        last = title + ": " + text;
    }
    std::string last;
};

class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-bench-XXXXXX");
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Each work owns its buffers, so a call does what a caller of the reader does: open, read, close.
Work ReaderWork(const BenchFile& f) {
    struct State {
        TOpenDiffractogram dialog;
        QuietHost host;
        std::vector<int32_t> values = std::vector<int32_t>(Limit + 1);
    };
    auto s = std::make_shared<State>();
    s->dialog.FileName = f.path.string();
    return [s] {
        const bool ok =
            s->dialog.ReadDiffractogram(s->values.data(), Limit, TOpenWording::Dialog, s->host)
                .has_value();
        benchmark::DoNotOptimize(s->values.data());
        return ok;
    };
}

Work MemoryParseWork(const BenchFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Limit + 1);
    const std::string_view data = std::string_view(f.text).substr(f.dataStart);
    const DataLayout* layout = &f.layout;
    return [values, data, layout] {
        const int stored = ParseDataSection(data, *layout, values->data(), Limit);
        benchmark::DoNotOptimize(values->data());
        return stored >= 0;
    };
}

Work FileParseWork(const BenchFile& f) {
    auto values = std::make_shared<std::vector<int32_t>>(Limit + 1);
    const BenchFile* file = &f;
    return [values, file] {
        const std::string bytes = ReadFileBytes(file->path);
        if (bytes.size() < file->dataStart) return false;
        const int stored = ParseDataSection(std::string_view(bytes).substr(file->dataStart),
                                            file->layout, values->data(), Limit);
        benchmark::DoNotOptimize(values->data());
        return stored >= 0;
    };
}

// The format xylib picks for the file, resolved once so the timed calls do not guess.
std::string XylibFormatOf(const BenchFile& f) {
    std::ifstream in(f.path, std::ios::binary);
    const xylib::FormatInfo* info = xylib::guess_filetype(f.path.string(), in, nullptr);
    return info ? info->name : "";
}

Work XylibWork(const BenchFile& f, const std::string& format) {
    const std::string path = f.path.string();
    const int points = static_cast<int>(f.expected.size());
    return [path, format, points] {
        try {
            std::unique_ptr<xylib::DataSet> data(xylib::load_file(path, format));
            const xylib::Block* block = data->get_block(0);
            const int read = block->get_point_count();
            if (read < points) return false;
            benchmark::DoNotOptimize(block->get_column(2).get_value(read - 1));
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "xylib on %s: %s\n", path.c_str(), e.what());
            return false;
        }
    };
}

// A reader that is fast but wrong is no result: check every file once before timing.
void CheckReaders(const std::vector<BenchFile>& files, const std::vector<int32_t>& counts) {
    for (const BenchFile& f : files) {
        TOpenDiffractogram dialog;
        dialog.FileName = f.path.string();
        QuietHost host;
        std::vector<int32_t> values(Limit + 1, -7);
        std::string problem;
        const auto header =
            dialog.ReadDiffractogram(values.data(), Limit, TOpenWording::Dialog, host);
        if (!header) {
            problem = "returned false (" + host.last + ")";
        } else if (header->LastIndex + 1 != static_cast<int>(f.expected.size())) {
            problem = "read " + std::to_string(header->LastIndex + 1) + " points, expected " +
                      std::to_string(f.expected.size());
        } else if (header->ReadStart != BenchStart ||
                   std::abs(header->ReadStep - BenchStep) > 1e-9) {
            problem = "wrong start or step";
        } else {
            for (std::size_t i = 0; i < f.expected.size() && problem.empty(); ++i)
                if (values[i] != f.expected[i])
                    problem = "point " + std::to_string(i) + " is " + std::to_string(values[i]) +
                              ", expected " + std::to_string(f.expected[i]);
        }
        std::vector<int32_t> parsed(Limit + 1);
        const int stored = ParseDataSection(std::string_view(f.text).substr(f.dataStart), f.layout,
                                            parsed.data(), Limit);
        if (stored != BenchPoints || !std::equal(counts.begin(), counts.end(), parsed.begin()))
            problem += " (the bare parse of this file is wrong too)";
        std::printf("check read/%-10s %s\n", f.key.c_str(),
                    problem.empty() ? "ok" : problem.c_str());
    }
    std::fflush(stdout);
}

// The time an open of a file of another instrument gains by reading it in the reader program:
// File › Open's whole read (file, reader process, answer) against the same file read with
// xylib in this process, alternately, medians of many calls. Printed as
//   ADDED <name> <milliseconds> <goal milliseconds>
// and as a MISSED line when over the goal.
void MeasureReaderProcessCost(const BenchFile& f) {
    TOpenDiffractogram dialog;
    dialog.FileName = f.path.string();
    QuietHost host;
    std::vector<int32_t> values(Limit + 1);
    const auto inProcess = [&] {
        std::string bytes;
        if (ReadRegularFile(f.path.string(), MaxDiffractogramFileBytes, bytes) != TFileRead::Read)
            return false;
        return ReadDiffractogramWithXylib(bytes, f.path.string(), values.data(), Limit).Ok;
    };
    const auto throughReader = [&] {
        return dialog.ReadDiffractogram(values.data(), Limit, TOpenWording::Dialog, host)
            .has_value();
    };
    if (!inProcess() || !throughReader()) {
        std::printf(
            "ADDED open_%s_through_reader nan 5\nMISSED open_%s_through_reader nan 5 (%s)\n",
            f.key.c_str(), f.key.c_str(), host.last.c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ours, theirs;
    for (int i = 0; i < 200; ++i) {
        const auto t0 = Clock::now();
        throughReader();
        const auto t1 = Clock::now();
        inProcess();
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double added = median(ours) - median(theirs);
    std::printf("open/%s through the reader %.3f ms, in this process %.3f ms\n", f.key.c_str(),
                median(ours), median(theirs));
    std::printf("ADDED open_%s_through_reader %.3f 5\n", f.key.c_str(), added);
    if (added > 5) std::printf("MISSED open_%s_through_reader %.3f 5\n", f.key.c_str(), added);
    std::fflush(stdout);
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The counts of a data section by the tight loop: numbers separated by blanks (and tabs, line
// ends), every `every`-th one from `first` is a count. The token before each count, when
// `angleToo`, is taken digit by digit as well (the angle a reader checks against the grid);
// the others are passed over. Returns how many counts were taken.
int DigitLoop(std::string_view text, int first, int every, int32_t* values, int limit,
              bool angleToo = false) {
    const char* p = text.data();
    const char* const end = p + text.size();
    int token = 0, stored = 0;
    int64_t sink = 0;
    while (p < end && stored <= limit) {
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end) break;
        const bool wanted = token >= first && (token - first) % every == 0;
        const bool angle = angleToo && token + 1 >= first && (token + 1 - first) % every == 0;
        ++token;
        if (angle) {
            int64_t a = 0;
            for (; p < end && !IsBlank(*p); ++p)
                if (*p >= '0' && *p <= '9') a = a * 10 + (*p - '0');
            sink += a;
            continue;
        }
        if (!wanted) {
            while (p < end && !IsBlank(*p))
                ++p;
            continue;
        }
        int32_t v = 0;
        while (p < end && *p >= '0' && *p <= '9')
            v = v * 10 + (*p++ - '0');
        while (p < end && !IsBlank(*p))
            ++p;
        values[stored++] = v;
    }
    benchmark::DoNotOptimize(sink);
    return stored;
}

// One of today's formats: its file, and the baseline that does the least its layout needs.
struct OwnFormat {
    std::string key;
    std::filesystem::path path;
    std::function<bool(const std::string& bytes, int32_t* values)> bare;
};

std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, text] : parts) {
        zip_source_t* part = zip_source_buffer_create(text.data(), text.size(), 0, &error);
        zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        char piece[4096];
        for (zip_int64_t n; (n = zip_source_read(buffer, piece, sizeof piece)) > 0;)
            bytes.append(piece, static_cast<std::size_t>(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

std::string EntryOf(zip_t* archive, const char* name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name, 0, &stat) != 0) return {};
    zip_file_t* entry = zip_fopen(archive, name, 0);
    if (!entry) return {};
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t n = zip_fread(entry, text.data(), text.size());
    zip_fclose(entry);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::vector<OwnFormat> MakeOwnFormats(const std::filesystem::path& folder,
                                      const std::vector<int32_t>& counts) {
    std::vector<OwnFormat> formats;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const std::filesystem::path p = folder / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    };
    const int n = static_cast<int>(counts.size());
    std::string list, rows, rasxRows, gsasRows;
    char line[96];
    for (int i = 0; i < n; ++i) {
        list += (i % 8 ? " "
                 : i   ? "\r\n"
                       : "") +
                std::to_string(counts[static_cast<std::size_t>(i)]);
        std::snprintf(line, sizeof line, "%.4f\t%d\t1\n", BenchStart + i * BenchStep,
                      counts[static_cast<std::size_t>(i)]);
        rasxRows += line;
        std::snprintf(line, sizeof line, "%10.3f %8d %8.2f\n", (BenchStart + i * BenchStep) * 100,
                      counts[static_cast<std::size_t>(i)],
                      std::sqrt(static_cast<double>(counts[static_cast<std::size_t>(i)])));
        gsasRows += line;
    }

    // Bruker RAW v3: the file and its floats.
    formats.push_back({"raw", write("bench.raw", BrukerRawV3(counts)),
                       [n](const std::string& bytes, int32_t* values) {
                           const std::size_t at = 712 + 304;
                           if (bytes.size() < at + 4 * static_cast<std::size_t>(n)) return false;
                           for (int i = 0; i < n; ++i) {
                               float f;
                               std::memcpy(&f, bytes.data() + at + 4 * i, 4);
                               values[i] = static_cast<int32_t>(std::nearbyint(f));
                           }
                           return true;
                       }});

    // XRDML 2.x: the document parsed, the counts by the digit loop.
    const std::string xrdml = XrdmlText(counts);
    formats.push_back(
        {"xrdml", write("bench.xrdml", xrdml), [](const std::string& bytes, int32_t* values) {
             pugi::xml_document doc;
             if (!doc.load_buffer(bytes.data(), bytes.size())) return false;
             const pugi::xml_node c = doc.document_element()
                                          .child("xrdMeasurement")
                                          .child("scan")
                                          .child("dataPoints")
                                          .child("intensities");
             return DigitLoop(c.child_value(), 0, 1, values, Limit) > 0;
         }});

    // RASX: the archive unpacked, the conditions parsed, the profile's angles and counts by the
    // loop.
    const std::string conditions =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MeasurementConditions><GeneralInformation>"
        "<SampleName>bench</SampleName></GeneralInformation><HWConfigurations><XrayGenerator>"
        "<TargetName>Cu</TargetName><WaveType>Ka</WaveType><WavelengthKalpha1>1.540593"
        "</WavelengthKalpha1></XrayGenerator></HWConfigurations><ScanInformation><AxisName>"
        "TwoThetaTheta</AxisName><Start>2.0000</Start><Stop>82.0000</Stop><Step>0.0200</Step>"
        "<IntensityUnit>counts</IntensityUnit></ScanInformation></MeasurementConditions>\n";
    formats.push_back(
        {"rasx",
         write("bench.rasx", ZipOf({{"root.xml", "<Root/>"},
                                    {"Data0/Profile0.txt", rasxRows},
                                    {"Data0/MesurementConditions0.xml", conditions}})),
         [](const std::string& bytes, int32_t* values) {
             zip_error_t error;
             zip_error_init(&error);
             zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
             zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
             zip_error_fini(&error);
             if (!archive) {
                 zip_source_free(source);
                 return false;
             }
             const std::string profile = EntryOf(archive, "Data0/Profile0.txt");
             std::string xml = EntryOf(archive, "Data0/MesurementConditions0.xml");
             zip_discard(archive);
             pugi::xml_document doc;
             if (!doc.load_buffer_inplace(xml.data(), xml.size())) return false;
             return DigitLoop(profile, 1, 3, values, Limit, true) > 0;
         }});

    // UXD in the keyword layout of today's converters.
    const std::string uxd = UxdKeywordText(counts);
    const std::size_t uxdData = uxd.find("_COUNTS") + 7;
    formats.push_back({"uxd_keywords", write("bench_keywords.uxd", uxd),
                       [uxdData](const std::string& bytes, int32_t* values) {
                           return DigitLoop(std::string_view(bytes).substr(uxdData), 0, 1, values,
                                            Limit) > 0;
                       }});

    // GSAS FXYE in centidegrees; the reader needs each angle (on the grid?) and count.
    const std::string gsas =
        "bench pattern\nBANK 1 4001 4001 CONST 200.0 2.0 0 0 FXYE\n" + gsasRows;
    const std::size_t gsasData = gsas.find("FXYE\n") + 5;
    formats.push_back({"gsas_fxye", write("bench.fxye", gsas),
                       [gsasData](const std::string& bytes, int32_t* values) {
                           return DigitLoop(std::string_view(bytes).substr(gsasData), 1, 3, values,
                                            Limit, true) > 0;
                       }});
    return formats;
}

} // namespace

int main(int argc, char** argv) {
    SetReaderProgram(DORVANE_READER_PROGRAM);
    TemporaryFolder folder;
    const std::vector<int32_t> counts = MakeBenchCounts();
    std::vector<BenchFile> files = MakeBenchFiles(counts);
    std::vector<BenchFile> others{MakeTwoColumnFile(counts), MakeHeaderedTwoColumnFile(counts)};
    WriteBenchFiles(folder.path, files);
    WriteBenchFiles(folder.path, others);
    CheckReaders(files, counts);
    // A file that goes through the reader program (plain columns are read in this process).
    MeasureReaderProcessCost(others.back());

    // Today's formats, our own readers: a check of every point, then each against the least its
    // layout needs.
    for (const OwnFormat& f : MakeOwnFormats(folder.path, counts)) {
        BenchFile file;
        file.key = f.key;
        file.path = f.path;
        file.expected = counts;
        const Work read = ReaderWork(file);
        TOpenDiffractogram dialog;
        dialog.FileName = f.path.string();
        QuietHost host;
        std::vector<int32_t> values(Limit + 1, -7), bare(Limit + 1, -7);
        const auto header =
            dialog.ReadDiffractogram(values.data(), Limit, TOpenWording::Dialog, host);
        const std::string bytes = ReadFileBytes(f.path);
        const bool bareOk = f.bare(bytes, bare.data());
        const bool ok = header && header->LastIndex + 1 == static_cast<int>(counts.size()) &&
                        std::equal(counts.begin(), counts.end(), values.begin()) && bareOk &&
                        std::equal(counts.begin(), counts.end(), bare.begin());
        std::printf("check read/%-10s %s\n", f.key.c_str(),
                    ok ? "ok" : ("wrong: " + host.last).c_str());
        const auto path = f.path;
        const auto parse = f.bare;
        const Work baseline = [path, parse] {
            std::vector<int32_t> v(Limit + 1);
            const bool done = parse(ReadFileBytes(path), v.data());
            benchmark::DoNotOptimize(v.data());
            return done;
        };
        AddFigure("read/" + f.key, read, static_cast<int>(counts.size()));
        AddFigure("bare/" + f.key, baseline, static_cast<int>(counts.size()));
        AddRatio("read_" + f.key + "_vs_bare_layout", read, baseline, 2, GoalSide::AtMost);
    }

    for (const BenchFile& f : files) {
        const int points = static_cast<int>(f.expected.size());
        const Work read = ReaderWork(f);
        const Work memory = MemoryParseWork(f);
        const Work file = FileParseWork(f);
        AddFigure("read/" + f.key, read, points);
        AddFigure("digit_loop/" + f.key, memory, points);
        AddFigure("file_digit_loop/" + f.key, file, points);
        AddRatio("read_" + f.key + "_vs_digit_loop", read, memory, 2, GoalSide::AtMost);
        AddRatio("read_" + f.key + "_vs_file_digit_loop", read, file, 2, GoalSide::AtMost);
    }

    // xylib against our reader of the same points: the two header formats it shares with us,
    // and its plain two-column text against our two-column ".ex".
    auto find = [&](const std::string& key) -> const BenchFile& {
        for (const BenchFile& f : files)
            if (f.key == key) return f;
        throw std::logic_error("no bench file " + key);
    };
    const BenchFile& twoColumns = others.front();
    for (const BenchFile* f : {&find("uxd"), &find("udf"), &twoColumns}) {
        const Work xylibRead = XylibWork(*f, f == &twoColumns ? "text" : XylibFormatOf(*f));
        const BenchFile& ours = f == &twoColumns ? find("ex") : *f;
        AddFigure("xylib/" + f->key, xylibRead, static_cast<int>(f->expected.size()));
        AddRatio("xylib_" + f->key + "_vs_read_" + ours.key, xylibRead, ReaderWork(ours), 1,
                 GoalSide::AtLeast);
    }

    return RunFiguresAndRatios(argc, argv);
}
