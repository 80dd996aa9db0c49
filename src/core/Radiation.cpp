#include "core/Radiation.h"

#include "core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace dorvane {

namespace {

constexpr TLamp LampOf(TLampIndex lamp, const char* statusText) {
    return {Anodes[lamp].Symbol, statusText, Anodes[lamp].Mean};
}

constexpr TLamp Lamps[FixedLampCount] = {
    LampOf(LampCu, "Cu lamp"), LampOf(LampFe, "Fe lamp"), LampOf(LampCo, "Co lamp"),
    LampOf(LampMo, "Mo lamp"), LampOf(LampCr, "Cr lamp"),
};

} // namespace

std::string_view AnodeOfAlpha1(double angstrom) {
    if (!std::isfinite(angstrom)) return {};
    for (const TAnode& a : Anodes)
        if (std::fabs(angstrom - a.Alpha1) <= 0.0002) return a.Symbol;
    return {};
}

const TLamp& LampByIndex(int index) {
    if (index < 0 || index >= FixedLampCount) index = LampCu;
    return Lamps[index];
}

double AngleToD(double twoTheta, double wavelength) {
    const double theta = std::numbers::pi * twoTheta * (1.0 / 360.0);
    return wavelength / (2.0 * std::sin(theta));
}

double DToAngle(double d, double wavelength) {
    const double s = wavelength * 0.5 / d;
    const double a = std::atan2(s, std::sqrt(1.0 - s * s));
    return a * (1.0 / std::numbers::pi) * 360.0;
}

bool OtherWavelengthIn(double w) {
    return std::isfinite(w) && w >= MinOtherWavelength && w <= MaxOtherWavelength;
}

TRadiationChoice RadiationOk(int selectedLamp, double otherWavelength) {
    if (selectedLamp == LampOther && OtherWavelengthIn(otherWavelength)) {
        // A monochromated tube's Kα1 is named as such (the panel has room for little more).
        const std::string_view anode = AnodeOfAlpha1(otherWavelength);
        if (!anode.empty()) return {otherWavelength, std::string(anode) + " K\u03B11"};
        return {otherWavelength, "\u03BB " + WavelengthText(otherWavelength) + " \u00C5"};
    }
    const TLamp& lamp = LampByIndex(selectedLamp);
    return {lamp.Wavelength, lamp.StatusText};
}

std::optional<double> ParseOtherWavelength(std::string_view text) {
    std::string number;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')
            number += c;
        else if (c == ',')
            number += '.'; // typed with the decimal comma of the desktop
        else
            break;
    }
    // Only a unit may follow the number.
    std::string_view rest = text.substr(i);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    if (!rest.empty() && rest != "\u00C5" && rest != "A" && rest != "\u212B") return std::nullopt;
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    double w = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), w);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    if (!OtherWavelengthIn(w)) return std::nullopt;
    return w;
}

double TidyWavelength(double w) {
    if (!std::isfinite(w) || w == 0.0) return w;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", w);
    double tidy = w;
    std::from_chars(buf, buf + std::strlen(buf), tidy);
    return tidy;
}

std::string ExactWavelengthText(double w) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, w);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string WavelengthText(double w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.5f", w);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

} // namespace dorvane
