// The data files Export data and --convert write, read back as File › Open reads them: whatever
// the sample name, the grid and the counts, an .xy or .csv export opens with the same grid and
// the same counts. The input gives the sample name, the grid and the counts; its first byte
// chooses the kind of file.

#include "core/Diffractogram.h"
#include "core/DiffractogramFormats.h"
#include "core/Text.h"
#include "output/DataExport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dorvane;

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T> T Take(std::string_view& bytes) {
    T value{};
    if (bytes.size() >= sizeof value) {
        std::memcpy(&value, bytes.data(), sizeof value);
        bytes.remove_prefix(sizeof value);
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) return 0;
    const bool csv = (bytes.front() & 1) != 0;
    const bool twoColumns = (bytes.front() & 2) != 0;
    bytes.remove_prefix(1);
    // A grid a pattern can have: as opened, on angles a diffractometer measures.
    TDataGrid grid;
    grid.Start2Theta = -10.0 + (Take<uint16_t>(bytes) % 10000) * 0.01;
    grid.Step = 0.001 + (Take<uint16_t>(bytes) % 2000) * 0.0001;
    const std::size_t nameLength = Take<uint8_t>(bytes);
    std::string name = TextFromFile(bytes.substr(0, std::min(nameLength, bytes.size())));
    bytes.remove_prefix(std::min(nameLength, bytes.size()));
    std::vector<int32_t> counts;
    while (bytes.size() >= sizeof(int32_t) && counts.size() < 8000)
        counts.push_back(Take<int32_t>(bytes));
    while (counts.size() < 2)
        counts.push_back(static_cast<int32_t>(counts.size()));
    grid.PointCount = static_cast<int32_t>(counts.size());
    if (!IsMeasurableTwoTheta(grid.Start2Theta + (grid.PointCount - 1) * grid.Step)) return 0;

    std::string text;
    if (csv) {
        std::vector<TDataColumn> columns{{name, counts}};
        if (twoColumns) columns.push_back({name + "2", counts});
        text = CsvText(grid, columns);
    } else {
        TDataHeader header;
        header.SampleName = name;
        header.Anode = "Cu";
        header.Wavelength = 1.5418;
        text = XyText(grid, header, counts);
    }

    std::vector<int32_t> values(MaxLongPoints + 1, 0);
    const TReadResult r = ReadDiffractogramFileBytes(text, csv ? "back.csv" : "back.xy",
                                                     values.data(), MaxLongPoints);
    Check(r.Ok);
    Check(r.LastIndex == grid.PointCount - 1);
    Check(std::abs(r.ReadStart - grid.Start2Theta) <= grid.Step * 1e-6);
    Check(std::abs(r.ReadStep - grid.Step) <= grid.Step * 1e-6);
    for (int32_t i = 0; i < grid.PointCount; ++i)
        Check(values[i] == counts[i]);
    return 0;
}
