// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report cells written by formatCell are those snprintf writes, byte for byte: the stream tables'
/// formats over numbers of every size and sign, exact ties of the rounding, values that are not
/// finite, other conversions and buffers too short.
#include "forms/CellFormat.h"

#include "engine/EngineMessages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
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
    const char* formats[] = {
        " %#12.4f ", " %#12.0f ", " %#12.2f ", " %12.3f ",  " %12.4f ", "%8.1f",   "%#3.6f",
        " %#12.4G ", " %#12.5G ", " %#12.4g ", " %#12.4E ", "%012.4f",  "%-12.4f", "%+12.4f",
        "%0.2f",     "%%%12.3f",  "a%12.3fb",  "%12.4e",    "%10.0e",   "%#10.0e", "%12.4g",
        "%10.0G",    "%#8.0g",    "%12.6G",    " %#12.1G ", "%0.3E",    "%#14.9g"};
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
            for (const char* format : {" %#12.4f ", " %#12.5G ", "%12.4E"})
                EXPECT_EQ(byFormatCell(format, v, size), bySnprintf(format, v, size))
                    << format << " " << size << " " << v;
}

/// formatPlain's text, or "(none)" when it leaves the format to the formatter.
std::string byFormatPlain(std::size_t size, const char* format, ...)
{
    std::vector<char> text(size + 1, 'x');
    std::va_list args;
    va_start(args, format);
    const bool written = tav::formatPlain(text.data(), size, format, args);
    va_end(args);
    return written ? std::string(text.data()) : "(none)";
}

std::string byVsnprintf(std::size_t size, const char* format, ...)
{
    std::vector<char> text(size + 1);
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text.data(), size, format, args);
    va_end(args);
    return text.data();
}

TEST(CellFormat, WritesTextAndIntegerCellsAsVsnprintfDoes)
{
    const char* const texts[] = {"", "Temperature", "Carbon dioxide, vapour and liquid", "ab"};
    const int numbers[] = {0, 7, -7, 12345, -2147483647 - 1, 2147483647};
    for (std::size_t size : {std::size_t(1), std::size_t(3), std::size_t(15), std::size_t(200)}) {
        for (const char* format : {"%s", "%-20s", "%20s", " %12s ", "%14s", "a%3sb"})
            for (const char* t : texts)
                EXPECT_EQ(byFormatPlain(size, format, t), byVsnprintf(size, format, t))
                    << format << " '" << t << "' " << size;
        for (const char* format : {"%d", "%14d", "%-6d|", " %2d "})
            for (const int n : numbers)
                EXPECT_EQ(byFormatPlain(size, format, n), byVsnprintf(size, format, n))
                    << format << " " << n << " " << size;
        for (const int width : {0, 3, 20})
            EXPECT_EQ(byFormatPlain(size, "%-*s", width, "Name"),
                      byVsnprintf(size, "%-*s", width, "Name"))
                << width << " " << size;
    }
    // Left to the formatter: other conversions and flags, a precision, a negative width and a
    // null text.
    EXPECT_EQ(byFormatPlain(64, "%5.2s", "abc"), "(none)");
    EXPECT_EQ(byFormatPlain(64, "%05d", 3), "(none)");
    EXPECT_EQ(byFormatPlain(64, "%+d", 3), "(none)");
    EXPECT_EQ(byFormatPlain(64, "%ld", 3L), "(none)");
    EXPECT_EQ(byFormatPlain(64, "%s %s", "a", "b"), "(none)");
    EXPECT_EQ(byFormatPlain(64, "%*s", -4, "a"), "(none)");
    EXPECT_EQ(byFormatPlain(64, "%s", static_cast<const char*>(nullptr)), "(none)");
}

TEST(CellFormat, KnowsTheFormatsItWritesItself)
{
    for (const char* format : {" %#12.4f ", "%10.3f ", "a%7.0fb", "%0.2f", "%#3.6f"})
        EXPECT_TRUE(tav::fixedPointFormat(format)) << format;
    for (const char* format : {"%s", "%12.4e", "%d", "%-10.3f", "%010.3f", "%.3f", "%10.3f %d",
                               "%%10.3f", "text", "%10.3lf", "%123.3f"})
        EXPECT_FALSE(tav::fixedPointFormat(format)) << format;
    for (const char* format : {" %#12.4f ", "%12.4e", " %#12.5G ", "%10.0g", "a%7.3Eb"})
        EXPECT_TRUE(tav::numberFormat(format)) << format;
    for (const char* format :
         {"%s", "%d", "%-10.3e", "%010.3g", "%.3G", "%10.3e %d", "%10.3a", "%10.3Lg", "%12.4"})
        EXPECT_FALSE(tav::numberFormat(format)) << format;
}

// A report cell of a value that is not finite reads "not calculated", padded to the width of its
// conversion with the text around it kept; a finite value is formatCell's text.
TEST(CellFormat, AReportCellOfAValueThatIsNotFiniteSaysNotCalculated)
{
    struct Case
    {
        const char* format;
        double v;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {" %12.4f", inf, " not calculated"},
        {" %#12.5G ", -inf, " not calculated "},
        {"%16.3f|", std::nan(""), "  not calculated|"},
        {"a%8.1eb", std::nan(""), "anot calculatedb"},
        {" %12.4f", 1.5, "       1.5000"},
    };
    for (const Case& c : cases) {
        std::vector<char> text(64, 'x');
        tav::reportCell(text.data(), text.size(), c.format, c.v);
        EXPECT_STREQ(text.data(), c.text) << c.format << " " << c.v;
    }
    // A message's real conversion that is not finite: its width, its flag '-'.
    const tav::MessageArg args[] = {tav::messageArg(inf), tav::messageArg(std::nan(""))};
    bool fits = false;
    EXPECT_EQ(tav::formatMessage("v %16.4f f %-16.3g|", args, 2, fits),
              "v   not calculated f not calculated  |");
    EXPECT_TRUE(fits);
}

} // namespace

// A flow the fixed format would print as zeros takes the same width and precision in exponent
// form; one it prints with a digit, a zero, a value that is not finite and any other form keep
// their format. " %12.4f " shows 0.0001 for 5e-5 (rounded up), 0.0000 for 4.9e-5.
TEST(CellFormat, AFlowBelowTheFixedFormatsLastDecimalTakesExponentForm)
{
    const struct
    {
        const char* format;
        double v;
        const char* is;
    } cases[] = {
        {" %12.4f ", 1.25e-6, " %12.4E "},      {" %12.4f ", -4.9e-5, " %12.4E "},
        {" %12.4f ", 5e-5, " %12.4f "},         {" %12.4f ", 0.0, " %12.4f "},
        {" %12.2f ", 0.004, " %12.2E "},        {" %#12.5G ", 1e-9, " %#12.5G "},
        {" %12.4f ", std::nan(""), " %12.4f "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.v));
        EXPECT_EQ(tav::readableFormat(c.format, c.v), c.is);
    }
    char text[32];
    tav::reportCell(text, sizeof text, tav::readableFormat(" %12.4f ", 1.25e-6).c_str(), 1.25e-6);
    EXPECT_STREQ(text, "   1.2500E-06 ");
}
