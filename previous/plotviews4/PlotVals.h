// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record of one XY plot of the previous generation: its curves (`PlotSet`) and their values,
/// titles, axis labels, the plot kind and the options, handed to the XY plot document.
#pragma once

#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NkCell;

namespace vq4 {

/// One curve.
class PlotSet : public NkObject
{
public:
    /// A curve of points zeros.
    explicit PlotSet(unsigned points = 0);
    /// A curve of the given values (as many x as y).
    PlotSet(const ::NkVector& xValues,
            const ::NkVector& yValues,
            const std::string& curveName,
            int style);
    PlotSet(const PlotSet& other);
    PlotSet& operator=(const PlotSet& other);
    ~PlotSet() override;
    NkObject* Clone() const override;
    /// Copies the values, the name, the style and the reserved word.
    void Init(const PlotSet& other);
    int Points() const { return x.GetSize(); }

    ::NkVector x;
    ::NkVector y;
    std::string name;  ///< empty: not in the legend
    int drawStyle = 0; ///< 0 connected line, 1 discrete points, 2 connected points
    std::int16_t penWidth = 1;
    std::uint16_t penStyle = 0;
    std::uint32_t penColor = 0xFFFFFFFFu;  ///< 0x00BBGGRR; all ones: no colour
    std::uint32_t fillColor = 0xFFFFFFFFu; ///< the same
    std::uint32_t reserved = 0;
};

/// The values of one plot; owns its list of curves (an entry may be null).
class PlotVals : public NkObject
{
public:
    explicit PlotVals(NkObArray* curves);
    PlotVals(const PlotVals& other);
    ~PlotVals() override;
    /// A deep copy: the curves are cloned; the record's own curves are deleted first.
    PlotVals& operator=(const PlotVals& other);
    NkObject* Clone() const override;
    /// A deep copy of another record into this one.
    void Init(const PlotVals& other);

    /// The curve at an index, or null.
    PlotSet* GetSet(int index) const;
    int GetSetCount() const { return sets ? sets->GetSize() : 0; }
    /// The number of entries, empty ones included.
    int GetPlotSetCount() const { return GetSetCount(); }

    /// 1 when the plot can be drawn: triangular plots (kind 5) need 2 or 4 curves of paired
    /// point counts, whose styles are set here; 0 otherwise.
    int CheckForTriangularPlots();
    /// Gives line curves the successive pen styles and point curves width 4, unless the pen
    /// styles were chosen already.
    void InitPenStyles();
    /// Gives each curve the pen colour of its position, unless the colours were chosen already.
    void InitColors();

    /// The lines of a text dump: titles, header lines and one line per point; format 0 separates
    /// by tabs, format 1 by commas with the texts in double quotes.
    std::unique_ptr<std::vector<std::string>>
    BuildDumpArray(int includePlotTitles, int includeColumnTitles, int format) const;
    /// The cells of a workbook dump: the titles in column C, the labels in column A and each
    /// curve's name, point count, axis labels and points in two columns from F on (three
    /// columns apart). A record without titles is titled "Untitled" first.
    void BuildExcelCells(std::vector<std::unique_ptr<NkCell>>& cells);
    /// The text, in double quotes for format 1.
    static void BuildTitleString(std::string& out, const std::string& text, int format);
    /// first, a tab (format 0) or a comma (format 1), second.
    static void BuildDumpString(std::string& out,
                                const std::string& first,
                                const std::string& second,
                                int format);

    NkObArray* sets;
    std::string title;
    std::string subtitle;
    std::string xLabel;
    std::string yLabel;
    int plotKind = 0;
    int penStylesSet = 0;
    int colorsSet = 0;
    int useFixedRanges = 0;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    int xScale = 0;
    int yScale = 0;
    int swapAxes = 0;
    int reverseX = 0;
    int reverseY = 0;
    int tickMarksOnly = 0;
    int noJobBox = 0;
};

/// The colours of plot curves (0x00BBGGRR), six of each.
const std::uint32_t* GetPenColorTableAddress();
int GetPenColorTableSize();
std::uint32_t GetPenColorRef(unsigned index);
/// The first index of the colour, -1 when the table has none.
int GetPenColorTableIndex(std::uint32_t color);
const std::uint32_t* GetFillColorTableAddress();
int GetFillColorTableSize();
std::uint32_t GetFillColorRef(unsigned index);
int GetFillColorTableIndex(std::uint32_t color);

} // namespace vq4
