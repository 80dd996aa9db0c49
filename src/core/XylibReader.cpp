#include "core/XylibReader.h"

#include "core/Dyfraktogram.h"
#include "core/Numbers.h"
#include "core/XylibMetadata.h"

#include <xylib/xylib.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <memory>
#include <set>
#include <sstream>

namespace dorvane {

namespace {

PatternReadResult Refused(const char* message, const char* title) {
    PatternReadResult r;
    r.Message = message;
    r.Title = title;
    return r;
}

PatternReadResult UnknownType() {
    return Refused("Unknown file type", "Caution");
}

PatternReadResult WrongFormat() {
    return Refused("Wrong file format", "Sorry!");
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

// Angles, counts and header of the first block; may throw where xylib does.
PatternReadResult PatternFromData(const LoadedFile& loaded, std::string_view bytes,
                                  int32_t* Values, int Limit) {
    const xylib::DataSet& data = *loaded.Data;
    if (data.get_block_count() < 1 || !data.get_block(0)) return UnknownType();
    const xylib::Block& block = *data.get_block(0);
    if (block.get_column_count() < 2) return WrongFormat();
    const xylib::Column& angles = block.get_column(1);
    const xylib::Column& counts = block.get_column(2);
    const int blockPoints = block.get_point_count();
    if (blockPoints < 0) return WrongFormat(); // endless generated columns only
    const int n = std::min(
        {PointsOf(angles, blockPoints), PointsOf(counts, blockPoints), std::max(Limit + 1, 0)});
    if (n < 2) return WrongFormat();

    const double first = angles.get_value(0);
    const double step = (angles.get_value(n - 1) - first) / (n - 1);
    if (!std::isfinite(first) || !std::isfinite(step) || !(step > 0.0)) return WrongFormat();
    // Files print their angles rounded, so each may stray from its grid place, but by no more
    // than a tenth of a step.
    for (int i = 0; i < n; ++i) {
        const double off = angles.get_value(i) - (first + i * step);
        if (!(std::fabs(off) <= 0.1 * step)) return WrongFormat();
        const double count = counts.get_value(i);
        if (!FitsInt32(count)) return WrongFormat();
        Values[i] = Round(count);
    }

    PatternReadResult r;
    r.Ok = true;
    r.LastIndex = n - 1;
    r.ReadMaxCount = std::max(0, *std::max_element(Values, Values + n));
    r.ReadStart = first;
    r.ReadStep = step;
    MetadataPairs header;
    AppendMetadata(data.meta, header);
    AppendMetadata(block.meta, header);
    if (loaded.FormatName == "xrdml") {
        const MetadataPairs xrdml = XrdmlMetadata(bytes);
        header.insert(header.end(), xrdml.begin(), xrdml.end());
    }
    r.ReadName = SampleNameFromMetadata(header);
    r.LampIndex = LampFromMetadata(header);
    return r;
}

} // namespace

PatternReadResult ReadPatternWithXylib(std::string_view bytes, std::string_view path,
                                       int32_t* Values, int Limit) {
    if (bytes.size() > MaxXylibFileBytes) return UnknownType();
    const CNumbersInThisThread cNumbers;
    const LoadedFile loaded = LoadWithXylib(bytes, path);
    if (!loaded.Data) return UnknownType();
    try {
        return PatternFromData(loaded, bytes, Values, Limit);
    } catch (...) {
        return WrongFormat();
    }
}

} // namespace dorvane
