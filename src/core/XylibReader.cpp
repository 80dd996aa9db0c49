#include "core/XylibReader.h"

#include "core/Diffractogram.h"
#include "core/InstrumentFile.h"
#include "core/InstrumentReaders.h"
#include "core/Numbers.h"
#include "core/XylibMetadata.h"

#include <xylib/xylib.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace dorvane {

namespace {

TReadResult UnknownType() {
    return TReadResult::Refused("Unknown file type", "Caution");
}

TReadResult WrongFormat() {
    return TReadResult::Refused("Wrong file format", "Sorry!");
}

// xylib converts numbers with the C library, which follows the locale; the window's toolkit
// may have set one with a decimal comma. This thread reads with "." while the object lives.
class CNumbersInThisThread {
  public:
    CNumbersInThisThread() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (c_) before_ = uselocale(c_);
    }
    ~CNumbersInThisThread() {
        if (!c_) return;
        uselocale(before_);
        freelocale(c_);
    }
    CNumbersInThisThread(const CNumbersInThisThread&) = delete;
    CNumbersInThisThread& operator=(const CNumbersInThisThread&) = delete;

  private:
    locale_t c_;
    locale_t before_ = static_cast<locale_t>(0);
};

struct LoadedFile {
    std::unique_ptr<xylib::DataSet> Data;
    std::string FormatName;
};

// Some malformed files make xylib put one block (or column) into its data set twice; such a
// set cannot be deleted safely.
bool OwnsItsPartsOnce(const xylib::DataSet& data) {
    std::set<const void*> parts;
    for (int b = 0; b < data.get_block_count(); ++b) {
        const xylib::Block* block = data.get_block(b);
        if (!block || !parts.insert(block).second) return false;
        // Column 0 is the library's one shared index column.
        for (int c = 1; c <= block->get_column_count(); ++c)
            if (!parts.insert(&block->get_column(c)).second) return false;
    }
    return true;
}

// The type guessed from the content, then the file read as that type; no Data when xylib
// cannot read it. The library reports trouble by throwing, not always std::exception. When
// reading throws, its loader drops the half-read data set without freeing it (a few hundred
// bytes); deleting such a set ourselves can free its blocks twice, so the loader is used as is.
LoadedFile LoadWithXylib(std::string_view bytes, std::string_view path) {
    LoadedFile loaded;
    try {
        std::string buffer(bytes);
        std::istringstream in(buffer);
        std::string details;
        const xylib::FormatInfo* format = xylib::guess_filetype(std::string(path), in, &details);
        if (!format || !format->name) return loaded;
        // xylib's text reader never returns from a file that holds this log banner; no pattern
        // does.
        if (buffer.find("LAMMPS (") != std::string::npos) return loaded;
        loaded.FormatName = format->name;
        if (loaded.FormatName == "xrdml") buffer = XrdmlWithIntensities(buffer);
        loaded.Data.reset(xylib::load_string(buffer, loaded.FormatName));
    } catch (...) {
        loaded.Data.reset();
    }
    if (loaded.Data && !OwnsItsPartsOnce(*loaded.Data)) {
        // Deleting it would free a shared part twice; the file is refused and the set kept.
        static_cast<void>(loaded.Data.release());
    }
    return loaded;
}

void AppendMetadata(const xylib::MetaData& meta, MetadataPairs& pairs) {
    for (std::size_t i = 0; i < meta.size(); ++i) {
        const std::string& key = meta.get_key(i);
        pairs.emplace_back(key, meta.get(key));
    }
}

// Points a column can give: a generated column (an angle grid) has no count of its own.
int PointsOf(const xylib::Column& column, int blockPoints) {
    const int n = column.get_point_count();
    return n < 0 ? blockPoints : std::min(n, blockPoints);
}

// The value of "_KEY=value" on each line of a UXD text that sets KEY, in the file's order.
std::vector<double> UxdValues(std::string_view text, std::string_view key) {
    std::vector<double> values;
    const std::string prefix = "_" + std::string(key) + "=";
    for (std::size_t at = text.find(prefix); at != std::string_view::npos;
         at = text.find(prefix, at + 1)) {
        if (at > 0 && text[at - 1] != '\n' && text[at - 1] != '\r') continue;
        const std::string_view rest = text.substr(at + prefix.size());
        double v = NAN;
        std::from_chars(rest.data(), rest.data() + rest.size(), v);
        values.push_back(v);
    }
    return values;
}

// Every block a range; angles, counts, the grid a header states, name and radiation. May throw
// where xylib does.
TInstrumentFile MeasuredFromData(const LoadedFile& loaded, std::string_view bytes) {
    const xylib::DataSet& data = *loaded.Data;
    TInstrumentFile file;
    MetadataPairs header;
    AppendMetadata(data.meta, header);
    if (loaded.FormatName == "xrdml") {
        const MetadataPairs xrdml = XrdmlMetadata(bytes);
        header.insert(header.end(), xrdml.begin(), xrdml.end());
    }
    // xylib keeps a UXD's _START and _STEPSIZE to itself; one of each per range.
    std::vector<double> uxdStarts, uxdSteps;
    if (loaded.FormatName == "uxd") {
        uxdStarts = UxdValues(bytes, "START");
        uxdSteps = UxdValues(bytes, "STEPSIZE");
    }
    for (int b = 0; b < data.get_block_count(); ++b) {
        const xylib::Block* block = data.get_block(b);
        if (!block) continue;
        if (b == 0) AppendMetadata(block->meta, header);
        TFileRange scan;
        const int blockPoints = block->get_point_count();
        if (block->get_column_count() >= 2 && blockPoints >= 0) {
            const xylib::Column& angles = block->get_column(1);
            const xylib::Column& counts = block->get_column(2);
            const int n = std::min(PointsOf(angles, blockPoints), PointsOf(counts, blockPoints));
            const bool generated = angles.get_point_count() < 0;
            const int kept = std::min(n, MaxReadPoints);
            scan.Counts.reserve(static_cast<std::size_t>(kept));
            if (generated) {
                scan.HeaderStart = angles.get_value(0);
                scan.HeaderStep = angles.get_step();
                for (int i = 0; i < kept; ++i)
                    scan.Counts.push_back(counts.get_value(i));
            } else {
                scan.Angles.reserve(static_cast<std::size_t>(kept));
                for (int i = 0; i < kept; ++i) {
                    scan.Angles.push_back(angles.get_value(i));
                    scan.Counts.push_back(counts.get_value(i));
                }
                if (n > 0) scan.LastAngle = angles.get_value(n - 1);
            }
            scan.FilePoints = n;
            const auto range = static_cast<std::size_t>(b);
            if (range < uxdStarts.size() && range < uxdSteps.size() &&
                uxdStarts.size() == uxdSteps.size()) {
                scan.HeaderStart = uxdStarts[range];
                scan.HeaderStep = uxdSteps[range];
            }
        }
        file.AddRange(std::move(scan));
    }
    file.Name = SampleNameFromMetadata(header);
    file.Anode = AnodeFromMetadata(header);
    file.Wavelength = WavelengthFromMetadata(header);
    if (file.Wavelength == 0.0 && loaded.FormatName == "text")
        file.Wavelength = WavelengthFromComments(bytes);
    if (file.Anode.empty()) file.Anode = std::string(AnodeOfWavelength(file.Wavelength));
    return file;
}

} // namespace

TReadResult ReadDiffractogramWithXylib(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit, int range,
                                       std::string* formatName) {
    if (formatName) formatName->clear();
    if (bytes.size() > MaxXylibFileBytes) return TReadResult::TooLarge(MaxXylibFileBytes);
    // A log with this banner is no pattern (and sends xylib's text reader into an endless loop).
    if (bytes.find("LAMMPS (") != std::string_view::npos) return UnknownType();
    // Plain columns are read here, many times faster than xylib's text reader and alike.
    TInstrumentFile columns;
    if (ReadPlainColumns(bytes, columns)) {
        if (formatName) *formatName = "text";
        return DiffractogramFromInstrumentFile(columns, range, Values, Limit);
    }
    const CNumbersInThisThread cNumbers;
    const LoadedFile loaded = LoadWithXylib(bytes, path);
    if (!loaded.Data) return UnknownType();
    if (formatName) *formatName = loaded.FormatName;
    TInstrumentFile file;
    try {
        file = MeasuredFromData(loaded, bytes);
    } catch (...) {
        return WrongFormat();
    }
    if (file.Ranges.empty()) return UnknownType();
    return DiffractogramFromInstrumentFile(file, range, Values, Limit);
}

} // namespace dorvane
