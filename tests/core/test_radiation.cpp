/*
 * Checks how a lamp choice becomes a wavelength and status text, how typed wavelengths are parsed
 * and printed, and how Bragg's law converts between d and the 2θ angle. Angles are in degrees and
 * wavelengths in Å. The tests share no state.
 */
#include "core/Radiation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace dorvane;

TEST(Radiation, LampTable) {
    EXPECT_DOUBLE_EQ(RadiationOk(LampCu).Wavelength, 1.5418);
    EXPECT_EQ(RadiationOk(LampCu).StatusText, "Cu lamp");
    EXPECT_DOUBLE_EQ(RadiationOk(LampFe).Wavelength, 1.93728);
    EXPECT_EQ(RadiationOk(LampFe).StatusText, "Fe lamp");
    EXPECT_DOUBLE_EQ(RadiationOk(LampCo).Wavelength, 1.79021);
    EXPECT_EQ(RadiationOk(LampCo).StatusText, "Co lamp");
}

// The second argument counts for LampOther only: Cr with 0.4 keeps 2.29100. An unusable wavelength
// or an unknown lamp such as 7 falls back to Cu. The status text rounds 0.459744 to 0.45974, while
// the wavelength keeps all digits.
TEST(Radiation, MoCrAndOther) {
    const struct {
        int lamp;
        double other;
        double wavelength;
        const char* status;
    } cases[] = {
        {LampMo, 0.0, 0.71073, "Mo lamp"},
        {LampCr, 0.4, 2.29100, "Cr lamp"},
        {LampOther, 0.4133, 0.4133, "\u03BB 0.4133 \u00C5"},
        {LampOther, 0.459744, 0.459744, "\u03BB 0.45974 \u00C5"},
        {LampOther, 0.0, 1.5418, "Cu lamp"},  // no wavelength chosen yet
        {LampOther, 12.0, 1.5418, "Cu lamp"}, // none a tube gives
        {7, 0.4133, 1.5418, "Cu lamp"},
    };
    for (const auto& c : cases) {
        const TRadiationChoice r = RadiationOk(c.lamp, c.other);
        EXPECT_DOUBLE_EQ(r.Wavelength, c.wavelength) << c.status;
        EXPECT_EQ(r.StatusText, c.status);
    }
    // LaB6 110 (d = 2.939 Å) under Mo Kα and at a synchrotron's 0.4133 Å.
    EXPECT_NEAR(AngleToD(DToAngle(2.93925, 0.71073), RadiationOk(LampMo).Wavelength), 2.93925,
                1e-12);
    // λ/(2d) is 0.0703, the sine of 4.03°, and doubling gives 2θ of about 8.06°.
    EXPECT_NEAR(DToAngle(2.93925, 0.4133), 8.0626, 1e-3);
}

// Both limits, 0.01 and 10, are accepted. A comma may stand for the decimal point, and Å or A may
// follow, but another unit refuses the text.
TEST(Radiation, TypedWavelengths) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.4133", 0.4133},
        {" 0,4133 ", 0.4133},
        {"0.4133 \u00C5", 0.4133},
        {"1e-1", 0.1},
        {"+2.5 A", 2.5},
        {"10", 10.0},
        {"0.01", 0.01},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0.4133 nm", std::nullopt},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {"10.5", std::nullopt},
        {"nan", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseOtherWavelength(c.text), c.value) << c.text;
    EXPECT_EQ(WavelengthText(0.71073), "0.71073");
    EXPECT_EQ(WavelengthText(2.0), "2");
    EXPECT_EQ(ExactWavelengthText(0.1 + 0.2), "0.30000000000000004");
    // Compared exactly: rounding noise goes, but the ten genuine decimals of the next value must
    // stay.
    EXPECT_EQ(TidyWavelength(0.40659999999999996), 0.4066); // from 4.066e-11 m
    EXPECT_EQ(TidyWavelength(0.3099604823), 0.3099604823);
}

TEST(Radiation, BraggRoundTrip) {
    const double d = AngleToD(10.0, 1.5418);
    // The angle is 2θ, so the sine takes half of 10°.
    EXPECT_DOUBLE_EQ(d, 1.5418 / (2 * std::sin(5.0 * std::numbers::pi / 180.0)));
    EXPECT_NEAR(DToAngle(d, 1.5418), 10.0, 1e-12);
    // λ/(2d) is 1.5418 here, and no sine exceeds 1.
    EXPECT_TRUE(std::isnan(DToAngle(0.5, 1.5418))); // below λ/2: no angle
}
