// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How many tubes of a size and pitch fit a shell: from the tube-count tables of the program
/// folder where one fits the geometry, from the layout formula otherwise, then corrected for
/// tubes left out of baffle windows, removed tubes, top and bottom spaces and pass lanes.
#pragma once

#include <string>

/// One count for a trial geometry. Inches throughout.
class TubeCount
{
public:
    TubeCount(int baffleType,
              int rearHead,
              int pattern,
              int passes,
              double tubeDiameter,
              double pitch,
              double outerTubeLimit,
              double shellDiameter,
              double topSpace,
              double bottomSpace);
    /// Fills both counts; always 1.
    int Count();
    /// Tubes by bundle area.
    double areaCount() const { return area_; }
    /// Tubes after the layout losses.
    double layoutCount() const { return layout_; }

    /// The table file that fits the rear head, pattern, tube diameter and pitch, or -1.
    static int tableIndex(int rearHead, int pattern, int passes, double tube, double pitch);
    /// The file name of table index i ("gtcount1.sf" to "gtcountn.sf").
    static std::string tableName(int index);
    /// The two counts of a tube-count table file at `path` for the passes and shell diameter:
    /// a row of that diameter, or the interpolation between the rows about it. False when the
    /// file cannot be opened (`opened` false) or holds no value pair or row for them.
    static bool readTable(const std::string& path,
                          bool uTube,
                          int passes,
                          double shellDiameter,
                          double* count1,
                          double* count2,
                          bool* opened);

private:
    bool lookUp();
    void layoutFormula();
    bool kettle() const;

    int baffleType_, rearHead_, pattern_, passes_;
    double tube_, pitch_, otl_, ds_;
    double area_ = 0.0, layout_ = 0.0;
    double top_, bottom_;
};

/// The tube count of the current blocks (not rounded).
double CountTubes();
/// Share of the bundle circle's tubes in a segment cut at x = (D - 2 space) / OTL.
double TubeCountSegmentFraction(double x);
