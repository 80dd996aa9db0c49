#pragma once
// The shell's data commands, without a window and without Qt:
//   dorvane --convert OUT.{xy,csv} INPUT…    patterns as data files
//   dorvane --convert -m DIR [--format F] INPUT…   one data file per input
//   dorvane --measure FROM TO [--smooth N] [--lamp L] FILE…   Peak param on many files

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace dorvane {

// args: the words after "--convert". The inputs open in order as File › Open opens them (a
// ".dvw" first is loaded as Load work, with the user's minerals from userMineralFile); OUT
// holds the one pattern (".xy", ".csv") or every pattern as columns (".csv"). Exit code: 0
// written, 1 an input refused or OUT not written, 2 a usage error. Messages go to err.
// "-" as OUT writes to out (CSV, or --format xy for one pattern); "-m DIR" writes each input on
// its own into DIR (see ConvertEach), with no limit on their number.
int RunConvertCommand(const std::vector<std::string>& args,
                      const std::filesystem::path& userMineralFile, std::FILE* err,
                      std::FILE* out = stdout);

// args: the words after "--measure". Prints a CSV header and one row per FILE to out: the peak
// between 2θ FROM and TO as Peak param measures it, on the file's values smoothed with
// --smooth N points (1 raw, 3, 5, 7, 9) and with the wavelength of --lamp (an anode or a
// wavelength in Å), else of the lamp the file names, else Cu. A file that cannot be read or
// measured gets a row with its message. Exit code: 0 every file measured, 1 some did not, 2 a usage
// error.
int RunMeasureCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The CSV header of --measure.
inline constexpr const char* MeasureHeader =
    "file,sample,wavelength,2theta,d,net_height,net_area,fwhm,integral_width,message";

} // namespace dorvane
