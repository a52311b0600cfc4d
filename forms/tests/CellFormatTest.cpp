// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report cells written by formatCell are those snprintf writes, byte for byte: the stream tables'
/// formats over numbers of every size and sign, exact ties of the rounding, values that are not
/// finite, other conversions and buffers too short.
#include "forms/CellFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string bySnprintf(const char* format, double v, std::size_t size = 64)
{
    std::vector<char> text(size);
    std::snprintf(text.data(), size, format, v);
    return text.data();
}

std::string byFormatCell(const char* format, double v, std::size_t size = 64)
{
    std::vector<char> text(size, 'x');
    tav::formatCell(text.data(), size, format, v);
    return text.data();
}

TEST(CellFormat, GivesSnprintfsTextForEveryFormatAndValue)
{
    const char* formats[] = {" %#12.4f ", " %#12.0f ", " %#12.2f ", " %12.3f ",  " %12.4f ",
                             "%8.1f",     "%#3.6f",    " %#12.4G ", " %#12.5G ", " %#12.4g ",
                             " %#12.4E ", "%012.4f",   "%-12.4f",   "%+12.4f",   "%0.2f",
                             "%%%12.3f",  "a%12.3fb"};
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  -0.00005,
                                  0.00005,
                                  0.00015,
                                  123456789.125,
                                  1e15,
                                  -1e22,
                                  1e300,
                                  5e-324,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::nan("")};
    // Exact ties of the last printed decimal (k/2^n) and the floats the tables hold.
    for (int k = -64; k <= 64; ++k)
        values.push_back(k / 32.0);
    std::mt19937_64 random(173);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int k = 0; k < 4000; ++k) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(v);
        values.push_back(double(float(v)));
    }
    for (const char* format : formats)
        for (const double v : values)
            ASSERT_EQ(byFormatCell(format, v), bySnprintf(format, v)) << format << " " << v;
}

TEST(CellFormat, CutsATextThatDoesNotFitAsSnprintfDoes)
{
    for (std::size_t size : {1, 2, 5, 13, 14, 15})
        for (const double v : {1234.5678, -0.5, 1e20})
            EXPECT_EQ(byFormatCell(" %#12.4f ", v, size), bySnprintf(" %#12.4f ", v, size))
                << size << " " << v;
}

TEST(CellFormat, KnowsTheFormatsItWritesItself)
{
    for (const char* format : {" %#12.4f ", "%10.3f ", "a%7.0fb", "%0.2f", "%#3.6f"})
        EXPECT_TRUE(tav::fixedPointFormat(format)) << format;
    for (const char* format : {"%s", "%12.4e", "%d", "%-10.3f", "%010.3f", "%.3f", "%10.3f %d",
                               "%%10.3f", "text", "%10.3lf", "%123.3f"})
        EXPECT_FALSE(tav::fixedPointFormat(format)) << format;
}

} // namespace
