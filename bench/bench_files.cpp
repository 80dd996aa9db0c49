#include "bench_files.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace dorvane::bench {

namespace {

constexpr double Wavelength = 1.5418; // Cu

struct Peak {
    double d;      // angstrom
    double fwhm;   // degrees 2-theta
    double height; // counts above background
    double eta;    // Lorentzian fraction
};

// Glycolated illite-smectite with illite, kaolinite and quartz, as in the bundled samples,
// plus the stronger reflections above 40 degrees.
const Peak Peaks[] = {
    {17.0, 1.10, 2500, 0.6}, {8.60, 1.00, 160, 0.6},   {5.60, 0.80, 240, 0.6},  // I/S
    {10.0, 0.38, 900, 0.6},  {5.00, 0.32, 280, 0.6},   {3.33, 0.28, 650, 0.6},  // illite
    {2.00, 0.35, 150, 0.6},  {1.50, 0.40, 220, 0.6},                            //
    {7.16, 0.30, 1100, 0.5}, {3.58, 0.30, 800, 0.5},   {2.38, 0.35, 120, 0.5},  // kaolinite
    {4.26, 0.12, 380, 0.5},  {3.343, 0.12, 1900, 0.5}, {2.458, 0.14, 160, 0.5}, // quartz
    {2.282, 0.14, 140, 0.5}, {1.818, 0.16, 260, 0.5},  {1.541, 0.18, 170, 0.5},
};

double TwoTheta(double d) {
    return 2.0 * std::asin(Wavelength / (2.0 * d)) * 180.0 / std::numbers::pi;
}

double PseudoVoigt(double x, double centre, double fwhm, double eta) {
    const double t = (x - centre) / fwhm;
    return eta / (1.0 + 4.0 * t * t) + (1.0 - eta) * std::exp(-4.0 * std::numbers::ln2 * t * t);
}

double AngleOf(int i) {
    return BenchStart + i * BenchStep;
}

std::string Format(const char* format, auto... args) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Builds a file line by line with CR LF ends and remembers where the data begin.
class FileText {
  public:
    void Line(std::string_view line) {
        text_.append(line);
        text_.append("\r\n");
    }
    void StartData() { dataStart_ = text_.size(); }
    // counts[first, last) in rows of perLine fields of the given printf format, joined by joiner.
    void Rows(const std::vector<int32_t>& counts, int perLine, const char* field,
              std::string_view joiner = "") {
        for (std::size_t i = 0; i < counts.size(); i += static_cast<std::size_t>(perLine)) {
            std::string row;
            for (std::size_t j = i; j < counts.size() && j < i + static_cast<std::size_t>(perLine);
                 ++j) {
                if (j > i) row.append(joiner);
                row.append(Format(field, counts[j]));
            }
            Line(row);
        }
    }
    void AngleCountRows(const std::vector<int32_t>& counts, int first, int last) {
        for (int i = first; i < last; ++i)
            Line(Format("%8.3f%8d", AngleOf(i), counts[i]));
    }
    std::string& Text() { return text_; }
    std::size_t DataStart() const { return dataStart_; }

  private:
    std::string text_;
    std::size_t dataStart_ = 0;
};

BenchFile Finish(std::string key, std::string fileName, FileText& t, DataLayout layout,
                 const std::vector<int32_t>& counts, int expectedPoints) {
    BenchFile f;
    f.key = std::move(key);
    f.fileName = std::move(fileName);
    f.dataStart = t.DataStart();
    f.text = std::move(t.Text());
    f.layout = std::move(layout);
    f.expected.assign(counts.begin(), counts.begin() + expectedPoints);
    return f;
}

const DataLayout AngleAndCount{{TokenKind::Angle, TokenKind::Count}};
const DataLayout RealList{{TokenKind::RealCount}};

BenchFile MakeEx(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("XRD 17 synthetic illite-smectite EG 11/06/24");
    t.Line("Cu 40 kV 30 mA, 1 s per step");
    t.Line("  2Theta  Counts");
    t.StartData();
    t.AngleCountRows(c, 0, static_cast<int>(c.size()));
    return Finish("ex", "bench.ex", t, AngleAndCount, c, BenchPoints);
}

BenchFile MakeExDollar(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("Synthetic illite-smectite EG");
    t.Line("Cu 2.00 - 82.00 deg");
    t.Line(Format("%10.3f", BenchStart));
    t.Line(Format("%10.3f", BenchStep));
    t.Line(Format("%10d", BenchPoints));
    t.StartData();
    t.Rows(c, 10, "%7d");
    return Finish("ex_dollar", "bench.ex$", t, RealList, c, BenchPoints);
}

BenchFile MakeExAmpersand(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("Synthetic illite-smectite EG");
    t.Line("Cu  ");
    t.Line(Format("%10.3f", BenchStart));
    t.Line(Format("%10.3f", BenchStep));
    t.Line("  2Theta  Counts");
    t.StartData();
    t.AngleCountRows(c, 0, static_cast<int>(c.size()));
    // The row at index 4000 ends the reading unstored; its empty slot repeats the one before.
    BenchFile f = Finish("ex_amp", "bench.ex&", t,
                         DataLayout{{TokenKind::Position, TokenKind::Count}}, c, BenchPoints);
    f.expected.back() = c[BenchPoints - 2];
    return f;
}

BenchFile MakeInt(const std::vector<int32_t>& c) {
    FileText t;
    t.Line(Format("%10.3f", BenchStart));
    t.Line(Format("%10.3f", BenchStep));
    t.StartData();
    t.Rows(c, 8, "%8d");
    return Finish("int", "bench.int", t, RealList, c, BenchPoints);
}

BenchFile MakeMac(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("Synthetic illite-smectite EG");
    t.Line("Operator: bench");
    t.Line("Wavelength:");
    t.Line(" 1.5418 ");
    t.Line("40 kV 30 mA");
    t.Line("Divergence 1.0");
    t.Line("Start:");
    t.Line(Format("%10.3f", BenchStart));
    t.Line("Step:");
    t.Line(Format("%10.3f", BenchStep));
    t.StartData();
    t.Rows(c, 8, "%8d");
    return Finish("mac", "bench.mac", t, RealList, c, BenchPoints);
}

BenchFile MakeDatPlain(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("Synthetic diffractogram");
    for (int line = 2; line <= 8; ++line)
        t.Line(Format("Header line %d", line));
    t.Line("Sample: illite-smectite EG ");
    for (int line = 10; line <= 13; ++line)
        t.Line(Format("Header line %d", line));
    t.Line(Format("%-27s%.3f", "Step width (deg 2Theta)   :", BenchStep));
    for (int line = 15; line <= 24; ++line)
        t.Line(Format("Header line %d", line));
    t.StartData();
    // Each row: the angle of its first point, then five intensities.
    for (std::size_t i = 0; i < c.size(); i += 5) {
        std::string row = Format("%8.3f", AngleOf(static_cast<int>(i)));
        for (std::size_t j = i; j < c.size() && j < i + 5; ++j)
            row.append(Format("%8d", c[j]));
        t.Line(row);
    }
    DataLayout layout{{TokenKind::Angle, TokenKind::RealCount, TokenKind::RealCount,
                       TokenKind::RealCount, TokenKind::RealCount, TokenKind::RealCount}};
    return Finish("dat_plain", "bench_plain.dat", t, layout, c, 4000);
}

BenchFile MakeDatZoned(const std::vector<int32_t>& c) {
    // Two zones that meet without a gap: 2 - 42 and 42.02 - 82 degrees.
    const int firstZone = 2001;
    FileText t;
    t.Line("    2 zones");
    t.Line(Format("%8.3f%8.3f%8.3f", AngleOf(0), AngleOf(firstZone - 1), BenchStep));
    t.Line(Format("%8.3f%8.3f%8.3f", AngleOf(firstZone), AngleOf(BenchPoints - 1), BenchStep));
    t.Line("Synthetic illite-smectite EG");
    t.Line(Format("%.4f", Wavelength));
    t.Line("  2Theta  Counts");
    t.StartData();
    t.AngleCountRows(c, 0, static_cast<int>(c.size()));
    return Finish("dat_zoned", "bench_zoned.dat", t, AngleAndCount, c, 4000);
}

BenchFile MakeVal(const std::vector<int32_t>& c) {
    FileText t;
    for (int line = 1; line <= 6; ++line)
        t.Line(Format("Header line %d", line));
    t.Line("CU");
    for (int line = 8; line <= 13; ++line)
        t.Line(Format("Header line %d", line));
    t.Line(Format("%10.3f", BenchStart));
    t.Line("Step:");
    t.Line(Format("%10.3f", BenchStep));
    for (int line = 17; line <= 24; ++line)
        t.Line(Format("Header line %d", line));
    t.StartData();
    t.Rows(c, 8, "%8d");
    return Finish("val", "bench.val", t, RealList, c, BenchPoints);
}

BenchFile MakeUdf(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("SampleIdent,Synthetic illite-smectite EG,/");
    t.Line("Title1,Synthetic clay diffractogram,/");
    t.Line("Title2,benchmark input,/");
    t.Line("DiffrType,synthetic,/");
    t.Line("DiffrNumber,1,/");
    t.Line("Anode,Cu,/");
    t.Line(Format("LabdaAlpha1,%.4f,/", Wavelength));
    t.Line(Format("LabdaAlpha2,%.4f,/", Wavelength));
    t.Line("RatioAlpha21,0.500,/");
    t.Line("DivergenceSlit,1.0,/");
    t.Line("ReceivingSlit,0.2,/");
    t.Line("MonochromatorUsed,NO,/");
    t.Line("GeneratorVoltage,40,/");
    t.Line("TubeCurrent,30,/");
    t.Line("FileDateTime,2024-06-11 12:00,/");
    t.Line(Format("DataAngleRange,%9.4f,%9.4f,/", AngleOf(0), AngleOf(BenchPoints - 1)));
    t.Line(Format("ScanStepSize,%9.4f,/", BenchStep));
    t.Line("ScanType,CONTINUOUS,/");
    t.Line("ScanStepTime,1.00,/");
    t.Line("RawScan");
    t.StartData();
    t.Rows(c, 8, "%8d", ",");
    // The end mark follows the last field's separator on the last line.
    t.Text().insert(t.Text().size() - 2, ",/");
    return Finish("udf", "bench.udf", t, DataLayout{{TokenKind::Count}, ',', '/'}, c, BenchPoints);
}

BenchFile MakeUxd(const std::vector<int32_t>& c) {
    FileText t;
    t.Line("; Synthetic clay diffractogram, benchmark input");
    t.Line("_FILEVERSION=1");
    t.Line("_SAMPLE='Synthetic illite-smectite EG'");
    for (const char* line :
         {"_SITE='bench'", "_DATE='2024-06-11'", "_TIME='12:00:00'", "_OPERATOR='bench'",
          "_DIVERGENCE=1.0", "_ANTISCATTER=1.0", "_RECEIVING=0.2", "_GONIOMETER_RADIUS=185.0"})
        t.Line(line);
    t.Line("_ANODE=Cu");
    t.Line(Format("_WL1=%.4f", Wavelength));
    t.Line("_KV=40");
    t.Line("_MA=30");
    t.Line(Format("_STEPSIZE=%.3f", BenchStep));
    t.Line("_STEPTIME=1.0");
    t.Line("_STEPMODE=C");
    t.Line(Format("_START=%.3f", BenchStart));
    t.Line(Format("_STOP=%.3f", AngleOf(BenchPoints - 1)));
    t.Line(Format("_STEPCOUNT=%d", BenchPoints));
    t.Line("_DRIVE='COUPLED'");
    for (int line = 23; line <= 29; ++line)
        t.Line(";");
    t.Line("_COUNTS");
    t.StartData();
    t.Rows(c, 8, "%8d");
    return Finish("uxd", "bench.uxd", t, RealList, c, 4000);
}

} // namespace

std::vector<int32_t> MakeBenchCounts() {
    std::mt19937 random(20240611);
    std::vector<int32_t> counts(BenchPoints);
    for (int i = 0; i < BenchPoints; ++i) {
        const double x = AngleOf(i);
        double mean = 100.0 + 25.0 / std::sin(x / 2.0 * std::numbers::pi / 180.0);
        for (const Peak& p : Peaks)
            mean += p.height * PseudoVoigt(x, TwoTheta(p.d), p.fwhm, p.eta);
        counts[i] = std::poisson_distribution<int32_t>(mean)(random);
    }
    return counts;
}

std::vector<BenchFile> MakeBenchFiles(const std::vector<int32_t>& counts) {
    return {MakeEx(counts),  MakeExDollar(counts), MakeExAmpersand(counts), MakeInt(counts),
            MakeMac(counts), MakeDatPlain(counts), MakeDatZoned(counts),    MakeVal(counts),
            MakeUdf(counts), MakeUxd(counts)};
}

BenchFile MakeTwoColumnFile(const std::vector<int32_t>& counts) {
    FileText t;
    t.StartData();
    t.AngleCountRows(counts, 0, static_cast<int>(counts.size()));
    return Finish("xy", "bench.xy", t, AngleAndCount, counts, BenchPoints);
}

BenchFile MakeHeaderedTwoColumnFile(const std::vector<int32_t>& counts) {
    FileText t;
    t.Line("bench pattern of a diffractometer");
    t.Line("angle count");
    t.StartData();
    t.AngleCountRows(counts, 0, static_cast<int>(counts.size()));
    return Finish("xy", "bench_headered.xy", t, AngleAndCount, counts, BenchPoints);
}

std::string UxdKeywordText(const std::vector<int32_t>& counts) {
    std::string list;
    for (std::size_t i = 0; i < counts.size(); ++i)
        list += (i % 8 ? " " : i ? "\r\n" : "") + std::to_string(counts[i]);
    return "; bench\r\n_FILEVERSION=2\r\n_SAMPLE='bench'\r\n_WL1=1.540600\r\n"
           "_WL2=1.544390\r\n_WLRATIO=0.500000\r\n_ANODE='Cu'\r\n"
           "; (Data for Range number 1)\r\n_DRIVE='COUPLED'\r\n_STEPTIME=1.000000\r\n"
           "_STEPSIZE=0.020000\r\n_START=2.000000\r\n_2THETA=2.000000\r\n_COUNTS\r\n" +
           list + "\r\n";
}

std::string XrdmlText(const std::vector<int32_t>& counts) {
    std::string list;
    for (std::size_t i = 0; i < counts.size(); ++i)
        list += (i % 8 ? " " : i ? "\r\n" : "") + std::to_string(counts[i]);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xrdMeasurements "
           "xmlns=\"http://www.xrdml.com/XRDMeasurement/1.5\">\n<sample><name>bench</name>"
           "</sample>\n<xrdMeasurement><usedWavelength><kAlpha1>1.5405980</kAlpha1><kAlpha2>"
           "1.5444260</kAlpha2><ratioKAlpha2KAlpha1>0.5</ratioKAlpha2KAlpha1></usedWavelength>"
           "<incidentBeamPath><xRayTube><anodeMaterial>Cu</anodeMaterial></xRayTube>"
           "</incidentBeamPath>\n<scan><dataPoints><positions axis=\"2Theta\"><startPosition>"
           "2.00</startPosition><endPosition>82.00</endPosition></positions>"
           "<commonCountingTime>1.0</commonCountingTime><intensities unit=\"counts\">" +
           list + "</intensities></dataPoints></scan></xrdMeasurement></xrdMeasurements>\n";
}

std::string BrukerRawV3(const std::vector<int32_t>& counts) {
    std::string b(712, '\0');
    std::memcpy(b.data(), "RAW1.01", 7);
    const auto put32 = [&](std::size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const auto put64 = [&](std::size_t at, double v) { std::memcpy(b.data() + at, &v, 8); };
    put32(8, 1);
    put32(12, 1);
    std::memcpy(b.data() + 326, "bench sample", 12);
    std::memcpy(b.data() + 608, "Cu", 2);
    const double lines[] = {1.54184, 1.5406, 1.54439, 1.39222, 0.5};
    for (std::size_t i = 0; i < 5; ++i)
        put64(616 + 8 * i, lines[i]);
    const std::size_t range = b.size();
    b.resize(range + 304, '\0');
    put32(range, 304);
    put32(range + 4, static_cast<uint32_t>(counts.size()));
    put64(range + 16, BenchStart);
    put64(range + 176, BenchStep);
    put32(range + 252, 4);
    for (const int32_t c : counts) {
        const float f = static_cast<float>(c);
        char bytes[4];
        std::memcpy(bytes, &f, 4);
        b.append(bytes, 4);
    }
    return b;
}

void WriteBenchFiles(const std::filesystem::path& folder, std::vector<BenchFile>& files) {
    for (BenchFile& f : files) {
        f.path = folder / f.fileName;
        std::ofstream out(f.path, std::ios::binary);
        out.write(f.text.data(), static_cast<std::streamsize>(f.text.size()));
        if (!out) throw std::runtime_error("cannot write " + f.path.string());
    }
}

namespace {

// A decimal integer, digit by digit: the least any reader of the count must do. q is moved past
// it; false when no digit starts it.
bool TightInteger(const char*& q, const char* end, int32_t& v) {
    bool negative = false;
    if (q < end && (*q == '-' || *q == '+')) negative = *q++ == '-';
    if (q == end || *q < '0' || *q > '9') return false;
    int64_t n = 0;
    while (q < end && *q >= '0' && *q <= '9' && n < (int64_t{1} << 40))
        n = n * 10 + (*q++ - '0');
    v = static_cast<int32_t>(negative ? -n : n);
    return true;
}

// A fixed-point decimal "123.456", digit by digit; an exponent is left to from_chars.
bool TightDecimal(const char*& q, const char* end, double& v) {
    const char* start = q;
    bool negative = false;
    if (q < end && (*q == '-' || *q == '+')) negative = *q++ == '-';
    int64_t whole = 0, fraction = 0, scale = 1;
    bool digit = false;
    while (q < end && *q >= '0' && *q <= '9') {
        whole = whole * 10 + (*q++ - '0');
        digit = true;
    }
    if (q < end && *q == '.') {
        ++q;
        while (q < end && *q >= '0' && *q <= '9') {
            if (scale < 1000000000000LL) {
                fraction = fraction * 10 + (*q - '0');
                scale *= 10;
            }
            ++q;
            digit = true;
        }
    }
    if (!digit) return false;
    if (q < end && (*q == 'e' || *q == 'E')) {
        const auto r = std::from_chars(start, end, v);
        q = r.ptr;
        return r.ec == std::errc();
    }
    v = static_cast<double>(whole) + static_cast<double>(fraction) / static_cast<double>(scale);
    if (negative) v = -v;
    return true;
}

} // namespace

int ParseDataSection(std::string_view data, const DataLayout& layout, int32_t* values, int limit) {
    const char* p = data.data();
    const char* const end = p + data.size();
    auto atTokenEnd = [&](const char* q) {
        return q == end || static_cast<unsigned char>(*q) <= 32 || *q == layout.separator;
    };
    std::size_t kind = 0;
    int stored = 0;
    int slot = -1; // where the count after a Position goes
    while (stored <= limit) {
        while (p < end && (static_cast<unsigned char>(*p) <= 32 || *p == layout.separator))
            ++p;
        if (p == end || *p == layout.endMark) break;
        const TokenKind k = layout.cycle[kind];
        kind = kind + 1 == layout.cycle.size() ? 0 : kind + 1;
        switch (k) {
        case TokenKind::Angle:
            while (!atTokenEnd(p))
                ++p;
            break;
        case TokenKind::Position: {
            double angle = 0.0;
            if (!TightDecimal(p, end, angle)) return -1;
            slot = static_cast<int>(std::nearbyint((angle - BenchStart) / BenchStep));
            if (slot < 0 || slot > limit) return -1;
            break;
        }
        case TokenKind::Count:
        case TokenKind::RealCount: {
            int32_t v = 0;
            const char* start = p;
            if (!TightInteger(p, end, v)) return -1;
            if (k == TokenKind::RealCount && p != end && (*p == '.' || *p == 'e' || *p == 'E')) {
                double real = 0.0;
                p = start;
                if (!TightDecimal(p, end, real)) return -1;
                v = static_cast<int32_t>(std::nearbyint(real));
            }
            values[slot >= 0 ? slot : stored] = v;
            ++stored;
            slot = -1;
            break;
        }
        }
    }
    return stored;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    std::fclose(f);
    return bytes;
}

} // namespace dorvane::bench
