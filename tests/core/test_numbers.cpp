#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dorvane;

TEST(Round, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {2.5, 2},     {3.5, 4},     {-2.5, -2}, {-3.5, -4}, {740.4, 740},
        {246.8, 247}, {1.49999, 1}, {0.5, 0},   {1.5, 2},   {-0.4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Round, WildValuesSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Round(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Round(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Round(std::nan("")), 0);
    EXPECT_EQ(Trunc(-7.9), -7);
    EXPECT_FALSE(FitsInt32(3e9));
    EXPECT_FALSE(FitsInt32(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(FitsInt32(-2147483648.0));
}

TEST(FormatFixed, RoundsToTheCoarserOfDigitsAndDecimals) {
    struct Case {
        double v;
        int p, d;
        const char* out;
    } cases[] = {
        {35.123, 4, 2, "35.12"},
        {105.67, 4, 2, "105.70"},
        {1.23456, 4, 3, "1.235"},
        {-1.23456, 4, 3, "-1.235"},
        {0.0, 4, 2, "0.00"},
        {-0.001, 4, 2, "0.00"}, // rounds to zero: no minus sign on 0.00
        {0.125, 4, 2, "0.13"},  // exact half, away from zero
        {-0.125, 4, 2, "-0.13"},
        {12.0, 4, 0, "12"},
        {0.0123456, 4, 5, "0.01235"},
        {9999.6, 4, 0, "1.000E+4"}, // rounding carries into a fifth integer digit
        {1234.0, 4, 2, "1234.00"},
        {0.999, 4, 2, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.v, c.p, c.d), c.out) << c.v;
}

TEST(FormatFixed, LongIntegerPartsTurnScientific) {
    EXPECT_EQ(FormatFixed(123456.0, 4, 2), "1.235E+5");
    EXPECT_EQ(FormatFixed(-98765.0, 4, 1), "-9.877E+4");
    EXPECT_EQ(FormatFixed(12345.0, 5, 0), "12345");
}
