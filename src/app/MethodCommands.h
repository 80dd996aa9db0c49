#pragma once
// The clay methods on the command line, each over a band of 2θ of every file, without a window
// and without Qt, printing CSV as --measure does. Each runs the same model as its window, so a
// row holds the figures the window would show for the same band:
//   dorvane --bwa FROM TO [--lp Lp1|Lp2|Lp3] [--layer NAME] [--sheet di|tri] [--limit N]
//                 [--background PCT] [--addend PCT] [--smooth N] [--lamp L] FILE…
//   dorvane --mct FROM TO --mineral illite|smectite [--expandability PCT] [--glycolated]
//                 [--smooth N] [--lamp L] FILE…
//   dorvane --mering --band FROM TO [--band FROM TO]… [--ordering R0|R1|R2|R3] [--smooth N]
//                    [--lamp L] FILE…
// and "dorvane --method bwa|mct|mering …" for any of them.

#include <cstdio>
#include <string>
#include <vector>

namespace dorvane {

// args: the words after the option. Exit code 0 when every file gave its figures, 1 when some
// did not (the row says why), 2 for a usage error.
int RunBwaCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
int RunMctCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
int RunMeringCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
// The first word names the method.
int RunMethodCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

} // namespace dorvane
