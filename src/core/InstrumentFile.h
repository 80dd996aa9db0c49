#pragma once
// What the readers of instrument files (xylib, BRML, RAS) find in a file before it becomes a
// pattern: its ranges, each a list of angles and counts with the grid its header gives, and the
// sample's name and radiation. One rule puts every range on its angle grid.

#include "core/DiffractogramReaders.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvane {

// A reader's refusal of a file: what the file is and why it cannot be read.
struct EInstrumentFileRefusal {
    std::string Message;
};

// The ranges a file may hold: far more than any instrument writes. A file of more is refused
// as it is read, before its ranges take the memory.
inline constexpr std::size_t MaxFileRanges = 4096;
// What the parts of an archive (BRML, RASX) may unpack to in all: as much as a file may be.
inline constexpr std::size_t MaxUnpackedBytes = 256u << 20;

// One range (scan) of a file. Only the first MaxReadPoints points are kept; FilePoints counts
// them all and LastAngle is the file's last angle.
struct TFileRange {
    std::vector<double> Angles; // 2θ of each kept point; empty when the header's grid gives them
    std::vector<double> Counts;
    double HeaderStart = NAN; // the grid the header states, NaN where it states none
    double HeaderStep = NAN;
    int64_t FilePoints = 0;
    double LastAngle = NAN;

    // The grid of a range whose points were let go (TInstrumentFile::AddRange).
    std::optional<TRangeGrid> Summary;

    // Adds a point while fewer than MaxReadPoints are kept; counts it either way.
    void Add(double angle, double count);
};

struct TInstrumentFile {
    std::vector<TFileRange> Ranges;
    std::string Name;        // UTF-8, "" when the file names no sample
    std::string Anode;       // "Cu", "Mo", … as AnodeOfName gives it; "" when none is known
    double Wavelength = 0.0; // Å; 0 when the file names none
    // The file states a beam of Kα1 alone (no Kα2, or a Kα2 ratio of 0): Wavelength is then the
    // one to measure with, not the anode's Kα mean.
    bool Alpha1Only = false;
    // The range (from 0) whose points are kept; -1 keeps every range's. The others keep their
    // grid only, so that a file of many ranges costs their grids, not their points.
    int Wanted = -1;
    // What the archive's parts unpacked to so far.
    std::size_t Unpacked = 0;

    // Adds the next range of the file, letting its points go unless it is the one wanted;
    // refuses the file beyond MaxFileRanges.
    void AddRange(TFileRange range);
    // The next part of the archive, of bytes bytes, is to be unpacked: refused when the parts
    // would pass MaxUnpackedBytes.
    void CountUnpacked(std::size_t bytes, std::string_view format);
};

// The grid and the summary line of a range: the header's start and step, or a least-squares fit
// of the angles.
TRangeGrid RangeOf(const TFileRange& scan);

// Puts range `range` (0-based) of the file into Values[0..LastIndex] (Limit + 1 slots): start and
// step from the header where it gives both, otherwise fitted by least squares over all angles;
// every point within half a step of its place on that grid is put there. A point further off
// refuses the file, naming it. Points beyond Limit + 1 (or MaxReadPoints) are left out and
// Notice says which angles. Counts are rounded and must fit int32. Name, lamp and wavelength come
// from the file; ReadName stays "" when it names no sample.
TReadResult DiffractogramFromInstrumentFile(const TInstrumentFile& file, int range, int32_t* Values,
                                            int Limit);

// The lamp and wavelength of r from the file's anode, wavelength and Alpha1Only: the lamp of the
// anode (its Kα mean), or Kα1 alone as a wavelength of its own.
void SetRadiationOfFile(const TInstrumentFile& file, TReadResult& r);

// One line per range for the chooser: "Range 2: 30.00° to 35.00°, step 0.2000°, 26 points".
std::vector<std::string> RangeChoiceLines(const std::vector<TRangeGrid>& ranges);

// "12,345": the thousands grouped for messages.
std::string GroupedNumber(int64_t n);

} // namespace dorvane
