#pragma once
// The results of the method windows as numbers: what Copy puts on the clipboard (tab-separated,
// for a spreadsheet) and Save as CSV writes, and what the command line prints. Each page gives
// one or more tables; numbers are written exactly (the shortest text that reads back as the same
// value), a figure the window shows as "?" is an empty cell.

#include "chart/Chart.h"
#include "methods/BwaAnalysis.h"
#include "methods/G2Tab.h"
#include "methods/IlliteModel.h"
#include "methods/MeringModel.h"
#include "physics/LpFactor.h"
#include "state/InteractionState.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dorvane {

struct TResultTable {
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
};

// Tables one after the other, an empty line between them. CSV quotes a text cell where needed
// (and guards one a spreadsheet would run as a formula); a cell that is a number stays as it is.
std::string TablesAsCsv(std::span<const TResultTable> tables);
// Tab-separated, as spreadsheets paste it; tabs and line breaks inside a cell become blanks.
std::string TablesAsTsv(std::span<const TResultTable> tables);

// A number as the tables write it; empty for none.
std::string ResultNumber(std::optional<double> value);

// The Lp factor page: 2θ and Lp of every point of the grid.
TResultTable LpFactorTable(const TChart& chart, TLpOption option);
// The Structure factor page: 2θ and G² of the chosen layer at every point.
TResultTable StructureFactorTable(const TChart& chart, const TG2Tab& g2);
// The name of the layer the Structure factor page has chosen.
std::string StructureName(const TG2Tab& g2);

// The BWA page's figures in one row (the columns of --bwa after the file's).
extern const std::vector<std::string> BwaResultColumns;
std::vector<std::string> BwaResultRow(const TBwaTab& tab, const TG2Tab& g2, TLpOption lp);
// The page: the figures, then the distribution (layers, thickness in nm, frequency, the
// log-normal curve).
std::vector<TResultTable> BwaTables(const TBwaTab& tab, const TG2Tab& g2, TLpOption lp);

// The Reichweite page: the Fourier synthesis over 0..60 Å, one row per point of the curve.
TResultTable ReichweiteTable(std::span<const TOrderingEntry> list, int pointCount, TLpOption lp,
                             double wavelength);

// Méring's window: each reflection's d and 1/d, with the composition the scroll bar reads.
extern const std::vector<std::string> MeringColumns;
std::vector<TResultTable> MeringTables(const TMeringModel& model, std::span<const double> list);
// Where the Méring lines of an ordering (0..3 for R0..R3) cross 1/d: the smectite percentages,
// lowest first. Empty where no line of the ordering reaches that 1/d.
std::vector<double> MeringLineCrossings(int ordering, double reciprocal);

// The Illite window: T, the expandability, the treatment, Tn and N.
extern const std::vector<std::string> IlliteColumns;
TResultTable IlliteTable(const TIlliteModel& model);

} // namespace dorvane
