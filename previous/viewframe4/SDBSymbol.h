// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data box of a process flow diagram: a table symbol with one column per chosen
/// stream and one row per chosen property (component flows one row per component), filled with
/// the streams' results in user units. Its drawing is built once and kept until the diagram's
/// display switches change.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "basekit/NkObArray.h"
#include "basekit/NkPaintBox.h"
#include "basekit/NkUIntArray.h"
#include "previous/SHAPES/NkSymbol.h"

#include <string>

namespace vq4 {

class NkShapeList;

class SDBSymbol : public NkSymbol
{
    TAV_DECLARE_SERIAL(SDBSymbol)

public:
    static constexpr int LabelColumnWidth = 1184;
    static constexpr int StreamColumnWidth = 544;
    static constexpr int RowHeight = 64;

    SDBSymbol();
    /// Copies both lists (`StreamID` columns, `SDBObject` rows); texts: the title, the format of
    /// a property row's label (property name, unit), of a component list's heading (unit) and
    /// of a component row's label (component name, component ID).
    SDBSymbol(const NkObArray& streams,
              const NkObArray& rows,
              const std::string& title,
              const std::string& propLabelFormat,
              const std::string& cfrTitleFormat,
              const std::string& cfrLabelFormat);
    SDBSymbol(const SDBSymbol& other);
    SDBSymbol& operator=(const SDBSymbol& other);
    ~SDBSymbol() override;
    NkObject* Clone() const override;
    /// The symbol's record, then the stream record IDs, the rows, the four texts and the column
    /// and row counts; the stream identifiers and values are rebuilt from the current results.
    void Serialize(CArchive& ar) override;

    /// Rebuilds the stream columns from the record IDs against the loaded flowsheet when they
    /// are empty; a stream no longer there loses its column.
    void CheckStreamIDArray();
    void CalcSDBDimensions(int& width, int& height) const;
    void GetSymbolExtent(CRect& r) override;
    void DrawSymbol(CDC* dc, const CRect& transformRect) override;
    void FinalizeStdPaintBox();
    /// The shape's entries, then "Redo dataBox Streams", "Change Properties" and "Duplicate this
    /// dataBox" (commands 43425 to 43427, served by the diagram view).
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    /// The frame, grid, headings, row labels and values by the diagram's switches; the kept
    /// drawing stands while the switches are unchanged.
    void RebuildShapeList();

    int GetColumnCount() const { return nColumns; }
    int GetRowCount() const { return nRows; }
    NkShapeList* GetShapes() const { return shapeList; }

    NkUIntArray streamIDArray;
    NkObArray sdbStreams;
    NkObArray sdbObjectArray;
    NkObArray streamProps;
    NkShapeList* shapeList = nullptr;
    std::string propTitle;
    std::string propLabelFmt;
    std::string cfrTitleFmt;
    std::string cfrLabelFmt;
    int nColumns = 0;
    int nRows = 0;
    NkBOOLVector switches;
    NkPaintBox paintBox;
    int rebuilding = 0;

private:
    void countRows();
};

} // namespace vq4
