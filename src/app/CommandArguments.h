#pragma once
// What the data and method commands of the command line read from their words, and how they
// refuse a word: one way for all of them.

#include <cstdio>
#include <string>

namespace dorvane {

// The problem, then the option's line of the usage; returns 2, the exit code of a usage error.
int CommandUsage(std::FILE* err, const std::string& problem, const char* option);

// A finite real number, the whole word.
bool ParseNumber(const std::string& text, double& value);
// An anode (Cu, Fe, Co, Mo, Cr in any letter case) or a wavelength in Å as Other takes it.
bool ParseLamp(std::string text, double& wavelength);
// Half-width of an N-point moving average; -1 for an N the Smooth window does not offer.
int SmoothHalfWidthOf(const std::string& text);

} // namespace dorvane
