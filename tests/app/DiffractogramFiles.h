#pragma once
// Small diffractogram files written at run time into a folder of their own.

#include <filesystem>
#include <string>
#include <vector>

namespace dorvane::test {

class PatternFolder {
  public:
    explicit PatternFolder(const std::string& tag);
    ~PatternFolder();
    PatternFolder(const PatternFolder&) = delete;
    PatternFolder& operator=(const PatternFolder&) = delete;

    // A ".ex$" file (header, start, step, an intensity list) named <name>.ex$; the sample name
    // is the file's name.
    std::string WriteExDollar(const std::string& name, const std::string& start,
                              const std::string& step, const std::vector<int>& counts);
    // Counts of a smooth pattern with one peak, `points` long, the highest value `max`.
    static std::vector<int> PeakCounts(int points, int max);
    // A ".uxd" file whose header names the anode (line 12 "KEY=anode").
    std::string WriteUxd(const std::string& name, const std::string& anode, double start,
                         double step, const std::vector<int>& counts);
    // A two-column ".xy" file ("angle count" lines after the header lines given), read through
    // the instrument formats' path.
    std::string WriteTwoColumns(const std::string& name, double start, double step,
                                const std::vector<int>& counts,
                                const std::vector<std::string>& header = {});
    std::string Path(const std::string& fileName) const;

  private:
    std::filesystem::path dir_;
};

} // namespace dorvane::test
