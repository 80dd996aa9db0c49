#pragma once
// The program's rounding and the one way reals become text.

#include <cstdint>
#include <string>

namespace dorvane {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Values outside the int32 range saturate and NaN gives 0, so no caller meets undefined
// behaviour on wild input.
int32_t Round(double v);

// The nearest int32: sums and differences of counts are taken in 64 bits and brought back here.
int32_t SaturateToInt32(int64_t v);

// Drops the fraction; saturates like Round.
int32_t Trunc(double v);

// True when v rounds to a value an int32 can hold (finite and within range).
bool FitsInt32(double v);

// Fixed notation with exactly D decimals after rounding, halves away from zero, to whichever is
// coarser of P significant digits or D decimals. A value whose integer part has more than P
// digits is written in scientific notation ("1.235E+5") instead.
std::string FormatFixed(double value, int P, int D);

// The shortest decimal text that reads back as exactly the same double ("0.02", "1.5418",
// "1e-07"); "nan", "inf" and "-inf" for values that are no numbers.
std::string ShortestRoundTrip(double value);

} // namespace dorvane
