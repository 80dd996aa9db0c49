// Rigaku RASX: a zip archive. Data<d>/Profile<k>.txt holds one scan, a line "angle intensity
// [attenuator factor]" per point; Data<d>/MesurementConditions<k>.xml (the vendor's spelling)
// its conditions:
//   MeasurementConditions
//     GeneralInformation / SampleName
//     HWConfigurations / XrayGenerator / TargetName, WaveType ("Ka", "Ka1", "Kb"),
//                                        WavelengthKalpha1, WavelengthKalpha2
//     ScanInformation / AxisName, Start, Step, Speed (deg/min), IntensityUnit ("counts", "cps")
// Every profile of a 2θ axis is a range, in the order of its folder and number.

#include "core/LabFormatReaders.h"
#include "core/ZipArchive.h"

#include "core/Text.h"
#include "core/XylibMetadata.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dorvane {

namespace {

[[noreturn]] void Refuse(const std::string& why) {
    throw EInstrumentFileRefusal{"This RASX file cannot be read: " + why};
}

std::string ReadEntry(zip_t* archive, zip_uint64_t index, const std::string& name,
                      TInstrumentFile& file) {
    return ReadZipEntry(archive, index, name, file, "RASX",
                        "This RASX file cannot be read: its part ");
}

// "Data3/Profile12.txt" gives {3, 12} with kind "Profile", ".txt".
bool NumberedName(std::string_view name, std::string_view kind, std::string_view tail, long& folder,
                  long& number) {
    constexpr std::string_view head = "Data";
    if (name.substr(0, head.size()) != head) return false;
    name.remove_prefix(head.size());
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), folder);
    if (ec != std::errc()) return false;
    name.remove_prefix(static_cast<std::size_t>(p - name.data()));
    if (name.substr(0, 1) != "/") return false;
    name.remove_prefix(1);
    if (name.substr(0, kind.size()) != kind) return false;
    name.remove_prefix(kind.size());
    auto [q, ec2] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (ec2 != std::errc()) return false;
    name.remove_prefix(static_cast<std::size_t>(q - name.data()));
    return name == tail;
}

double Number(const char* text) {
    std::string_view s(text);
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = NAN;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    (void)end;
    return ec == std::errc() ? v : NAN;
}

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// The conditions of one profile, as far as the file gives them.
struct TConditions {
    bool TwoThetaAxis = true;
    double Start = NAN, Step = NAN, Speed = NAN;
    bool PerSecond = false;
    std::string Sample, Target, WaveType;
    double Alpha1 = NAN, Alpha2 = NAN;
};

TConditions ConditionsOf(std::string& xml, const std::string& name) {
    TConditions c;
    pugi::xml_document doc;
    if (!doc.load_buffer_inplace(xml.data(), xml.size()))
        Refuse("its part " + name + " is not well-formed XML");
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node scan = root.child("ScanInformation");
    const std::string_view axis = scan.child_value("AxisName");
    // 2θ alone or coupled with θ, ω or χ; a scan of another axis is no powder pattern.
    c.TwoThetaAxis = axis.empty() || axis.starts_with("TwoTheta") || axis.starts_with("2Theta") ||
                     axis.starts_with("2-Theta");
    c.Start = Number(scan.child_value("Start"));
    c.Step = Number(scan.child_value("Step"));
    c.Speed = Number(scan.child_value("Speed"));
    const std::string_view unit = scan.child_value("IntensityUnit");
    c.PerSecond = unit == "cps" || unit == "CPS";
    c.Sample = TextFromFile(Unquoted(root.child("GeneralInformation").child_value("SampleName")));
    const pugi::xml_node generator = root.child("HWConfigurations").child("XrayGenerator");
    c.Target = generator.child_value("TargetName");
    c.WaveType = generator.child_value("WaveType");
    c.Alpha1 = Number(generator.child_value("WavelengthKalpha1"));
    c.Alpha2 = Number(generator.child_value("WavelengthKalpha2"));
    return c;
}

TFileRange ProfileOf(std::string_view text, const TConditions& c, const std::string& name) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TFileRange range;
    if (std::isfinite(c.Start) && std::isfinite(c.Step) && c.Step > 0.0) {
        range.HeaderStart = c.Start;
        range.HeaderStep = c.Step;
    }
    // Counts per second over the time a step takes at the scan's speed.
    const double stepSeconds =
        c.PerSecond && c.Speed > 0.0 && c.Step > 0.0 ? 60.0 * c.Step / c.Speed : 1.0;
    int64_t lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        double v[3] = {NAN, NAN, NAN};
        int count = 0;
        std::size_t i = 0;
        while (true) {
            while (i < line.size() && IsSeparator(line[i]))
                ++i;
            if (i == line.size()) break;
            const char* p = line.data() + i;
            double x = 0.0;
            if (!NextDataNumber(p, line.data() + line.size(), x) ||
                (p < line.data() + line.size() && !IsSeparator(*p)))
                Refuse("line " + GroupedNumber(lineNumber) + " of " + name + " is not a point");
            if (count < 3) v[count] = x;
            ++count;
            i = static_cast<std::size_t>(p - line.data());
        }
        if (count == 0) continue;
        if (count < 2)
            Refuse("line " + GroupedNumber(lineNumber) + " of " + name +
                   " has no angle and intensity");
        // The third number is the attenuator's factor.
        const double factor = count >= 3 && std::isfinite(v[2]) ? v[2] : 1.0;
        range.Add(v[0], v[1] * factor * stepSeconds);
    }
    return range;
}

} // namespace

void ReadRasx(std::string_view bytes, TInstrumentFile& file) {
    const TZipArchive archive = OpenZipArchive(bytes);
    if (!archive)
        throw EInstrumentFileRefusal{"This is not a Rigaku RASX file: it is no zip archive"};
    struct Part {
        long Folder, Number;
        zip_uint64_t Index;
        std::string Name;
    };
    std::vector<Part> profiles, conditions;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entryName = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!entryName) continue;
        long folder = 0, number = 0;
        if (NumberedName(entryName, "Profile", ".txt", folder, number))
            profiles.push_back({folder, number, static_cast<zip_uint64_t>(i), entryName});
        else if (NumberedName(entryName, "MesurementConditions", ".xml", folder, number) ||
                 NumberedName(entryName, "MeasurementConditions", ".xml", folder, number))
            conditions.push_back({folder, number, static_cast<zip_uint64_t>(i), entryName});
    }
    if (profiles.empty())
        throw EInstrumentFileRefusal{
            "This is not a Rigaku RASX file: the archive holds no Data*/Profile*.txt"};
    const auto order = [](const Part& a, const Part& b) {
        return a.Folder != b.Folder ? a.Folder < b.Folder : a.Number < b.Number;
    };
    std::sort(profiles.begin(), profiles.end(), order);
    bool first = true;
    for (const Part& profile : profiles) {
        TConditions c;
        const auto match = std::find_if(conditions.begin(), conditions.end(), [&](const Part& p) {
            return p.Folder == profile.Folder && p.Number == profile.Number;
        });
        if (match != conditions.end()) {
            std::string xml = ReadEntry(archive.get(), match->Index, match->Name, file);
            c = ConditionsOf(xml, match->Name);
        }
        if (!c.TwoThetaAxis) continue;
        const std::string text = ReadEntry(archive.get(), profile.Index, profile.Name, file);
        TFileRange range = ProfileOf(text, c, profile.Name);
        if (range.FilePoints == 0) continue;
        file.AddRange(std::move(range));
        if (!first) continue;
        // The first scan's conditions name the sample and the radiation.
        first = false;
        file.Name = c.Sample;
        if (std::isfinite(c.Alpha1) && c.Alpha1 > 0.0) file.Wavelength = c.Alpha1;
        file.Anode = std::string(AnodeOfName(c.Target));
        if (file.Anode.empty()) file.Anode = std::string(AnodeOfWavelength(file.Wavelength));
        file.Alpha1Only = file.Wavelength > 0.0 && (c.WaveType == "Ka1" || c.WaveType == "KA1");
    }
    if (file.Ranges.empty()) throw EInstrumentFileRefusal{"This RASX file holds no 2\u03b8 scan"};
}

} // namespace dorvane
