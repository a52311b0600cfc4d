// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation data box of a process flow diagram: the chosen lines of one unit
/// operation's property report, one text line per row in a framed table. The lines come from the
/// engine's printout of the current results; the drawing is built once and kept until the
/// diagram's display switches change.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "basekit/NkPaintBox.h"
#include "previous/SHAPES/NkSymbol.h"

#include <string>
#include <vector>

namespace vq4 {

class NkShapeList;

class UDBSymbol : public NkSymbol
{
    TAV_DECLARE_SERIAL(UDBSymbol)

public:
    static constexpr int CharWidth = 32;
    static constexpr int RowHeight = 64;

    /// One flag per line of the unit's property report (a set flag shows the line) and the
    /// unit's record id; the lines are read at once and the box centred on its origin.
    UDBSymbol(const NkBOOLVector& lineSwitches, unsigned unitOpID);
    UDBSymbol(const UDBSymbol& other);
    UDBSymbol& operator=(const UDBSymbol& other);
    ~UDBSymbol() override;
    NkObject* Clone() const override;
    /// The symbol's record, then the line flags, the unit's record id (16 bits) and the longest
    /// line's length (16 bits); the lines themselves are read again from the current results.
    void Serialize(CArchive& ar) override;

    /// The unit's user id in the loaded flowsheet, 0 when the unit is not there.
    unsigned GetUnitOpUserID() const;
    /// Reads the shown lines from a fresh printout of the unit's report (once).
    void BuildLinesArray();
    /// ((longest line + 2) x 32, lines x 64).
    void CalcUDBDimensions(int& width, int& height) const;
    /// Frame, row separators and lines by the diagram's switches 7, 8 and 6; the kept drawing
    /// stands while the switches are unchanged.
    void RebuildShapeList();
    void FinalizeStdPaintBox();
    void GetSymbolExtent(CRect& r) override;
    void DrawSymbol(CDC* dc, const CRect& transformRect) override;

    unsigned GetUnitOpID() const { return unitOpID; }
    int GetLineCount() const { return lineCount; }
    const std::vector<std::string>& GetLines() const { return lines; }
    NkShapeList* GetShapes() const { return shapeList; }

protected:
    UDBSymbol();
    void Init(const UDBSymbol& other);

    NkBOOLVector lineSwitches;
    unsigned unitOpID = 0;
    unsigned unitOpUserID = 0;
    NkShapeList* shapeList = nullptr;
    int lineCount = 0;
    std::vector<std::string> lines;
    int maxLineLength = 0;
    NkBOOLVector pfdSwitches;
    NkPaintBox paintBox;

private:
    void countLines();
};

} // namespace vq4
