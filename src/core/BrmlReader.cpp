#include "core/InstrumentReaders.h"
#include "core/Text.h"
#include "core/XylibMetadata.h"
#include "core/ZipArchive.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dorvane {

namespace {

std::string ReadEntry(zip_t* archive, zip_uint64_t index, const std::string& name,
                      TInstrumentFile& file) {
    return ReadZipEntry(archive, index, name, file, "BRML", "This BRML file's part ");
}

// "Experiment3/RawData12.xml" gives {3, 12}; other names false.
bool RawDataNumbers(std::string_view name, long& experiment, long& raw) {
    constexpr std::string_view head = "Experiment", middle = "/RawData", tail = ".xml";
    if (name.substr(0, head.size()) != head) return false;
    name.remove_prefix(head.size());
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), experiment);
    if (ec != std::errc()) return false;
    name.remove_prefix(static_cast<std::size_t>(p - name.data()));
    if (name.substr(0, middle.size()) != middle) return false;
    name.remove_prefix(middle.size());
    auto [q, ec2] = std::from_chars(name.data(), name.data() + name.size(), raw);
    if (ec2 != std::errc()) return false;
    name.remove_prefix(static_cast<std::size_t>(q - name.data()));
    return name == tail;
}

double NumberOf(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    (void)end;
    return ec == std::errc() ? v : NAN;
}

double Number(const char* text) {
    return NumberOf(text);
}

// The columns of a Datum line: where the 2θ angle and the counts are.
struct DatumColumns {
    int Angle = 2;
    int Counts = -1; // -1: the last
};

DatumColumns ColumnsOf(const pugi::xml_node& route) {
    DatumColumns columns;
    for (const pugi::xml_node view : route.child("DataViews").children("RawDataView")) {
        const int start = view.attribute("Start").as_int(-1);
        const std::string_view type = view.attribute("xsi:type").value();
        if (type == "RecordedRawDataView" && columns.Counts < 0 && start >= 0) {
            columns.Counts = start;
        } else if (type == "VaryingRawDataView" && start >= 0) {
            int field = 0;
            for (const pugi::xml_node def : view.child("Varying").children("FieldDefinitions")) {
                if (std::string_view(def.attribute("FieldName").value()) == "TwoTheta")
                    columns.Angle = start + field;
                ++field;
            }
        }
    }
    return columns;
}

// The i-th comma-separated field of a Datum line, NaN when it has none.
double Field(std::string_view line, int index) {
    for (int i = 0; i < index; ++i) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return NAN;
        line.remove_prefix(comma + 1);
    }
    return NumberOf(line.substr(0, line.find(',')));
}

double LastField(std::string_view line) {
    const std::size_t comma = line.rfind(',');
    return NumberOf(comma == std::string_view::npos ? line : line.substr(comma + 1));
}

// One RawData part: its measured route's 2θ axis and points; the first part also names the
// sample and the radiation.
// xml is parsed in place (its text is changed).
void ReadRawData(std::string& xml, const std::string& name, TInstrumentFile& file) {
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(xml.data(), xml.size()))
        throw EInstrumentFileRefusal{"This BRML file's part " + name + " is not well-formed XML"};
    const pugi::xml_node raw = doc.child("RawData");
    if (!raw) throw EInstrumentFileRefusal{"This BRML file's part " + name + " holds no scan"};
    pugi::xml_node route;
    for (const pugi::xml_node r : raw.child("DataRoutes").children("DataRoute")) {
        if (!route) route = r;
        if (std::string_view(r.attribute("RouteFlag").value()) == "Measured") {
            route = r;
            break;
        }
    }
    if (!route) throw EInstrumentFileRefusal{"This BRML file's part " + name + " holds no scan"};

    TFileRange scan;
    for (const pugi::xml_node axis :
         route.child("ScanInformation").child("ScanAxes").children("ScanAxisInfo"))
        if (std::string_view(axis.attribute("AxisName").value()) == "TwoTheta") {
            scan.HeaderStart = Number(axis.child_value("Start"));
            scan.HeaderStep = Number(axis.child_value("Increment"));
        }
    const DatumColumns columns = ColumnsOf(route);
    for (const pugi::xml_node datum : route.children("Datum")) {
        const std::string_view line = datum.child_value();
        const double angle = Field(line, columns.Angle);
        const double counts = columns.Counts < 0 ? LastField(line) : Field(line, columns.Counts);
        if (!std::isfinite(angle) || !std::isfinite(counts))
            throw EInstrumentFileRefusal{"Point " + GroupedNumber(scan.FilePoints + 1) + " of " +
                                         name + " has no 2\u03b8 angle and count"};
        scan.Add(angle, counts);
    }
    if (scan.FilePoints == 0) return;
    file.AddRange(std::move(scan));
    if (file.Ranges.size() > 1) return;

    const pugi::xpath_node sample = doc.select_node("//InfoItem[@Name='SampleName']");
    if (sample) file.Name = TextFromFile(Unquoted(sample.node().attribute("Value").value()));
    const pugi::xpath_node tube = doc.select_node("//TubeMaterial");
    if (tube) file.Anode = std::string(AnodeOfName(tube.node().child_value()));
    const pugi::xpath_node alpha1 = doc.select_node("//WaveLengthAlpha1");
    if (alpha1) {
        const double angstrom = Number(alpha1.node().attribute("Value").value());
        if (std::isfinite(angstrom) && angstrom > 0.0) file.Wavelength = angstrom;
    }
    // A Kα2 ratio of 0: a monochromated beam of Kα1 alone.
    const pugi::xpath_node ratio = doc.select_node("//WaveLengthRatio");
    file.Alpha1Only =
        file.Wavelength > 0.0 && ratio && Number(ratio.node().attribute("Value").value()) == 0.0;
}

} // namespace

void ReadBrml(std::string_view bytes, TInstrumentFile& file) {
    const TZipArchive archive = OpenZipArchive(bytes);
    if (!archive)
        throw EInstrumentFileRefusal{"This is not a Bruker BRML file: it is no zip archive"};
    struct Part {
        long Experiment, Raw;
        zip_uint64_t Index;
        std::string Name;
    };
    std::vector<Part> parts;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        long experiment = 0, raw = 0;
        if (entryName && RawDataNumbers(entryName, experiment, raw))
            parts.push_back({experiment, raw, static_cast<zip_uint64_t>(i), entryName});
    }
    if (parts.empty())
        throw EInstrumentFileRefusal{
            "This is not a Bruker BRML file: the archive holds no RawData"};
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.Experiment != b.Experiment ? a.Experiment < b.Experiment : a.Raw < b.Raw;
    });
    for (const Part& part : parts) {
        std::string xml = ReadEntry(archive.get(), part.Index, part.Name, file);
        ReadRawData(xml, part.Name, file);
    }
    if (file.Ranges.empty()) throw EInstrumentFileRefusal{"This BRML file holds no measured scan"};
}

} // namespace dorvane
