// PANalytical XRDML (XML, schema versions 1.0 to 2.x):
//   xrdMeasurements
//     sample / name, id
//     xrdMeasurement*
//       usedWavelength / kAlpha1, kAlpha2, ratioKAlpha2KAlpha1
//       incidentBeamPath / xRayTube / anodeMaterial
//       scan*
//         dataPoints
//           positions axis="2Theta": startPosition + endPosition, or listPositions
//           commonCountingTime, or countingTimes (one per point)
//           intensities (1.x) or counts (2.x), unit "counts" or "cps"
//           beamAttenuationFactors (one per point), where an attenuator was in the beam
// Every scan with a 2θ axis is a range.

#include "core/LabFormatReaders.h"

#include "core/Text.h"
#include "core/XylibMetadata.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace dorvane {

namespace {

// The name without a namespace prefix: "xrd:scan" is "scan".
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node& parent, std::string_view name) {
    for (const pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && LocalName(c) == name) return c;
    return {};
}

template <class F> void EachChild(const pugi::xml_node& parent, std::string_view name, F f) {
    for (const pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && LocalName(c) == name) f(c);
}

// The first element of that name below parent, at most `depth` levels down (the tube's anode
// is a few levels below its measurement; a deeper search would only let a crafted file run the
// stack out).
pugi::xml_node Find(const pugi::xml_node& parent, std::string_view name, int depth = 6) {
    if (depth <= 0) return {};
    for (const pugi::xml_node c : parent.children()) {
        if (c.type() != pugi::node_element) continue;
        if (LocalName(c) == name) return c;
        if (const pugi::xml_node below = Find(c, name, depth - 1)) return below;
    }
    return {};
}

double TidyDecimal(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    return std::strtod(text, nullptr);
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The numbers of an element's text, blank-separated; false at anything else.
bool Numbers(const char* text, std::vector<double>& out) {
    out.clear();
    const std::string_view s(text);
    std::size_t at = 0;
    while (true) {
        while (at < s.size() && IsBlank(s[at]))
            ++at;
        if (at == s.size()) return true;
        const char* p = s.data() + at;
        double v = 0.0;
        if (!NextDataNumber(p, s.data() + s.size(), v)) return false;
        if (p < s.data() + s.size() && !IsBlank(*p)) return false;
        out.push_back(v);
        at = static_cast<std::size_t>(p - s.data());
    }
}

double Number(const pugi::xml_node& node) {
    std::vector<double> v;
    if (!node || !Numbers(node.child_value(), v) || v.size() != 1) return NAN;
    return v[0];
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

[[noreturn]] void Refuse(int scan, const std::string& why) {
    throw EInstrumentFileRefusal{"Scan " + std::to_string(scan) + " of this XRDML file " + why};
}

// One scan: a range, or nothing when it has no 2θ axis.
void ReadScan(const pugi::xml_node& scan, int number, TInstrumentFile& file) {
    const pugi::xml_node points = Child(scan, "dataPoints");
    if (!points) return;
    pugi::xml_node twoTheta;
    EachChild(points, "positions", [&](const pugi::xml_node& p) {
        if (!twoTheta && std::string_view(p.attribute("axis").value()) == "2Theta") twoTheta = p;
    });
    if (!twoTheta) return;
    std::vector<double> angles;
    const pugi::xml_node list = Child(twoTheta, "listPositions");
    if (list && !Numbers(list.child_value(), angles))
        Refuse(number, "has a 2θ position that is no number");
    double start = Number(Child(twoTheta, "startPosition"));
    double end = Number(Child(twoTheta, "endPosition"));
    // A 2θ held at one position is no 2θ scan (a rocking curve).
    if (!list && !(std::isfinite(start) && std::isfinite(end))) return;

    pugi::xml_node values = Child(points, "counts");
    if (!values) values = Child(points, "intensities");
    if (!values) Refuse(number, "holds no intensities");
    std::vector<double> counts;
    if (!Numbers(values.child_value(), counts))
        Refuse(number, "has an intensity that is no number");
    const std::size_t n = counts.size();
    if (list && angles.size() != n)
        Refuse(number, "lists " + std::to_string(angles.size()) + " 2θ positions for " +
                           std::to_string(n) + " intensities");

    // An attenuator in the beam: the detector saw count / factor.
    std::vector<double> factors;
    if (const pugi::xml_node a = Child(points, "beamAttenuationFactors")) {
        if (!Numbers(a.child_value(), factors) || (factors.size() != n && factors.size() != 1))
            Refuse(number, "has beam attenuation factors that do not fit its intensities");
    }
    // Counts per second become counts over the time each point was counted; points counted for
    // different times are brought to the time of the first.
    const std::string unit = Lower(values.attribute("unit").value());
    const bool perSecond = unit == "cps" || unit == "counts/s" || unit == "counts per second";
    const double common = Number(Child(points, "commonCountingTime"));
    std::vector<double> times;
    if (const pugi::xml_node t = Child(points, "countingTimes")) {
        if (!Numbers(t.child_value(), times) || (times.size() != n && times.size() != 1))
            Refuse(number, "has counting times that do not fit its intensities");
    }
    for (const double t : times)
        if (!(t > 0.0) || !std::isfinite(t))
            Refuse(number, "has a counting time that is not positive");

    // A scan run downwards is the same pattern from its lowest angle up.
    if (list ? n >= 2 && angles[n - 1] < angles[0] : n >= 2 && end < start) {
        std::reverse(counts.begin(), counts.end());
        std::reverse(angles.begin(), angles.end());
        if (!factors.empty()) std::reverse(factors.begin(), factors.end());
        if (times.size() == n) std::reverse(times.begin(), times.end());
        std::swap(start, end);
    }
    TFileRange range;
    // Listed angles on an even grid give it as the instrument set it.
    if (list && n >= 2) {
        const double step = TidyDecimal((angles[n - 1] - angles[0]) / static_cast<double>(n - 1));
        bool even = step > 0.0;
        for (std::size_t i = 0; i < n && even; ++i)
            even =
                std::fabs(angles[i] - (angles[0] + static_cast<double>(i) * step)) <= 1e-6 * step;
        if (even) {
            range.HeaderStart = angles[0];
            range.HeaderStep = step;
        }
    }
    if (!list && n >= 2) {
        range.HeaderStart = start;
        // The step the instrument set, not the last bits of the division: 0.02, not
        // 0.020000000000000018, so that scans on one grid compare equal.
        range.HeaderStep = TidyDecimal((end - start) / static_cast<double>(n - 1));
    }
    if (!factors.empty() || !times.empty() || perSecond) {
        for (std::size_t i = 0; i < n; ++i) {
            double& c = counts[i];
            if (!factors.empty()) c *= factors.size() == 1 ? factors[0] : factors[i];
            const double t = times.empty() ? common : times.size() == 1 ? times[0] : times[i];
            if (perSecond && std::isfinite(t) && t > 0.0)
                c *= t;
            else if (!perSecond && times.size() == n)
                c *= times[0] / times[i];
        }
    }
    if (list) {
        for (std::size_t i = 0; i < n; ++i)
            range.Add(angles[i], counts[i]);
    } else {
        range.FilePoints = static_cast<int64_t>(n);
        if (n > static_cast<std::size_t>(MaxReadPoints)) counts.resize(MaxReadPoints);
        range.Counts = std::move(counts);
    }
    if (!list && n >= 1) range.LastAngle = end;
    file.AddRange(std::move(range));
}

} // namespace

void ReadXrdml(std::string_view bytes, TInstrumentFile& file) {
    if (bytes.size() > MaxArchiveEntryBytes)
        throw EInstrumentFileRefusal{"This XRDML file is too large to be a measurement"};
    // Every element costs the parser a node of some 64 bytes; a measurement has a few hundred
    // (its points are text), so a file of millions is no measurement and would cost gigabytes.
    constexpr std::size_t MaxElements = 200000;
    std::size_t tags = 0;
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos && tags <= MaxElements;
         at = bytes.find('<', at + 1))
        ++tags;
    if (tags > MaxElements)
        throw EInstrumentFileRefusal{"This XRDML file holds more than " +
                                     GroupedNumber(MaxElements) +
                                     " XML elements; no measurement has that many"};
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed)
        throw EInstrumentFileRefusal{std::string("This XRDML file is not well-formed XML (") +
                                     parsed.description() + " at byte " +
                                     std::to_string(parsed.offset) + ")"};
    const pugi::xml_node root = doc.document_element();
    if (LocalName(root) != "xrdMeasurements")
        throw EInstrumentFileRefusal{"This is not an XRDML file: its root element is <" +
                                     TextFromFile(root.name()) + ">, not <xrdMeasurements>"};

    MetadataPairs sample;
    if (const pugi::xml_node s = Child(root, "sample")) {
        if (const pugi::xml_node name = Child(s, "name"))
            sample.emplace_back("SampleName", name.child_value());
        if (const pugi::xml_node id = Child(s, "id"))
            sample.emplace_back("SampleId", id.child_value());
    }
    file.Name = SampleNameFromMetadata(sample);

    int scans = 0;
    bool radiation = false;
    EachChild(root, "xrdMeasurement", [&](const pugi::xml_node& m) {
        if (!radiation) {
            const pugi::xml_node used = Child(m, "usedWavelength");
            const double alpha1 = Number(Child(used, "kAlpha1"));
            const double alpha2 = Number(Child(used, "kAlpha2"));
            const double ratio = Number(Child(used, "ratioKAlpha2KAlpha1"));
            const pugi::xml_node anode = Find(m, "anodeMaterial");
            if (std::isfinite(alpha1) && alpha1 > 0.0) file.Wavelength = alpha1;
            if (anode) file.Anode = std::string(AnodeOfName(anode.child_value()));
            if (file.Anode.empty()) file.Anode = std::string(AnodeOfWavelength(file.Wavelength));
            file.Alpha1Only = file.Wavelength > 0.0 &&
                              ((std::isfinite(ratio) && ratio == 0.0) || !(alpha2 > 0.0));
            radiation = used || anode;
        }
        EachChild(m, "scan", [&](const pugi::xml_node& s) { ReadScan(s, ++scans, file); });
    });
    if (scans == 0) throw EInstrumentFileRefusal{"This XRDML file holds no scan"};
    if (file.Ranges.empty())
        throw EInstrumentFileRefusal{
            "This XRDML file holds no 2\u03b8 scan (its scans move other axes)"};
}

} // namespace dorvane
