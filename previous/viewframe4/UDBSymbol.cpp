// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation data box symbol.
#include "previous/viewframe4/UDBSymbol.h"

#include "basekit/NkFile.h"
#include "basekit/StringFuncs.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkText.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/PfdDataBoxes.h"

#include <algorithm>
#include <cstdint>

namespace vq4 {

// Picks the flagged lines out of one unit operation's report and draws them as a table.
// `BuildLinesArray` finds the unit's user ID, has the report made and keeps the flagged lines;
// `RebuildShapeList` turns them into shapes and runs before the extent is given or the box drawn.
// The flags fix the height and the longest line the width. Both survive in the archive, so a
// loaded box has its size before the report is read.
TAV_IMPLEMENT_SERIAL(UDBSymbol, NkSymbol, 1)

UDBSymbol::UDBSymbol()
    : paintBox(0, 1, 0, 0xFFFFFFFF, 0xFFFF)
{
    SetExtentEmpty();
    FinalizeStdPaintBox();
}

UDBSymbol::UDBSymbol(const NkBOOLVector& switches, unsigned unitID)
    : lineSwitches(switches)
    , unitOpID(unitID)
    , pfdSwitches(NkPFDAssembly::GetPFDSwitchesSize(), 0)
    , paintBox(0, 1, 0, 0xFFFFFFFF, 0xFFFF)
{
    FinalizeStdPaintBox();
    // The order matters: `BuildLinesArray` sizes its array by the line count, and the dimensions
    // need both the count and the longest line.
    countLines();
    BuildLinesArray();
    int width = 0, height = 0;
    CalcUDBDimensions(width, height);
    // Centred on the symbol's origin, the first line at the top.
    SetLocation(CPoint(-(width >> 1), height >> 1));
    FlipY();
}

UDBSymbol::UDBSymbol(const UDBSymbol& other)
    : NkSymbol(other)
    , paintBox(other.paintBox)
{
    Init(other);
}

UDBSymbol& UDBSymbol::operator=(const UDBSymbol& other)
{
    if (this == &other)
        return *this;
    delete shapeList;
    shapeList = nullptr;
    NkSymbol::operator=(other);
    Init(other);
    return *this;
}

UDBSymbol::~UDBSymbol()
{
    delete shapeList;
}

// Does not free an existing drawing, so the assignment deletes its own first. The result has a
// list in any case; an empty one is filled by the next `RebuildShapeList`.
void UDBSymbol::Init(const UDBSymbol& other)
{
    lineSwitches = other.lineSwitches;
    unitOpID = other.unitOpID;
    unitOpUserID = other.unitOpUserID;
    lineCount = other.lineCount;
    maxLineLength = other.maxLineLength;
    pfdSwitches = other.pfdSwitches;
    paintBox = other.paintBox;
    shapeList = other.shapeList ? new NkShapeList(*other.shapeList) : new NkShapeList;
    lines = other.lines;
}

NkObject* UDBSymbol::Clone() const
{
    return new UDBSymbol(*this);
}

void UDBSymbol::countLines()
{
    lineCount = 0;
    for (int i = 0; i < lineSwitches.GetSize(); ++i)
        if (lineSwitches[i])
            ++lineCount;
}

void UDBSymbol::Serialize(CArchive& ar)
{
    NkSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        ar << lineSwitches;
        ar << static_cast<std::uint16_t>(unitOpID);
        ar << static_cast<std::int16_t>(maxLineLength);
    } else {
        std::uint16_t id = 0;
        std::int16_t longest = 0;
        ar >> lineSwitches;
        ar >> id >> longest;
        unitOpID = id;
        maxLineLength = longest;
        // The line count is not in the record; it follows from the flags.
        countLines();
        pfdSwitches = NkBOOLVector(NkPFDAssembly::GetPFDSwitchesSize(), 0);
    }
}

unsigned UDBSymbol::GetUnitOpUserID() const
{
    NkFSheetAssembly* flowsheet = GetLoadedFSheetAssembly();
    const NkUnitOp* unit = flowsheet ? flowsheet->FindUnitOp(unitOpID) : nullptr;
    return unit ? unit->GetUserID() : 0;
}

void UDBSymbol::BuildLinesArray()
{
    if (!lines.empty())
        return;
    // 0 stands for a unit not found, so the lookup is tried again on a later call until it
    // succeeds.
    if (unitOpUserID == 0)
        unitOpUserID = GetUnitOpUserID();
    if (unitOpUserID == 0)
        return;
    std::string path;
    unsigned number = 0;
    (void)PFDUnitOpProps(path, number, unitOpUserID);
    // One slot per set flag, whatever the report holds. With flags 1, 0, 1, 1 and a report of
    // three lines A, B, C, the slots become A, C and an empty text, so the rows still match
    // `lineCount`.
    lines.assign(std::size_t(std::max(lineCount, 0)), std::string());
    maxLineLength = 0;
    std::vector<std::string> report;
    NkFile file(path);
    if (file.Exists())
        file.InitStringArray(&report);
    std::size_t next = 0;
    for (int i = 0; i < lineSwitches.GetSize() && std::size_t(i) < report.size(); ++i) {
        if (!lineSwitches[i] || next >= lines.size())
            continue;
        std::string line = report[std::size_t(i)];
        // Tabs are expanded before the length is taken, since the box width is counted in
        // characters.
        ExpandTabs(line, 8);
        maxLineLength = std::max(maxLineLength, int(line.size()));
        lines[next++] = line;
    }
    SetExtentEmpty();
}

// Leaves one character of margin on either side: twelve lines, the longest of 40 characters, give
// 42 * 32 = 1344 by 12 * 64 = 768.
void UDBSymbol::CalcUDBDimensions(int& width, int& height) const
{
    width = (maxLineLength + 2) * CharWidth;
    height = lineCount * RowHeight;
}

void UDBSymbol::FinalizeStdPaintBox()
{
    paintBox.m_fillColor = 0xFFFFFF; // the window colour of the drawings
}

void UDBSymbol::RebuildShapeList()
{
    if (NkPFDAssembly::RedrawUDB(pfdSwitches)) {
        pfdSwitches = NkPFDAssembly::GetPFDSwitches();
        delete shapeList;
        shapeList = nullptr;
    }
    if (!shapeList)
        shapeList = new NkShapeList;
    else if (!shapeList->IsEmpty())
        return;
    auto on = [&](int k) { return k < pfdSwitches.GetSize() && pfdSwitches[k]; };
    // Has to come before the size calculation, because reading the lines sets `maxLineLength`.
    // With switch 6 off, the length known so far gives the width.
    if (on(6))
        BuildLinesArray();
    int width = 0, height = 0;
    CalcUDBDimensions(width, height);
    if (on(7)) {
        auto* frame = new NkRect(paintBox);
        frame->SetExtent(CPoint(0, 0), CPoint(width, height));
        shapeList->AddShape(frame);
    }
    // Only the inner boundaries are drawn: three lines get separators at y = 64 and 128.
    if (on(8))
        for (int i = 1; i < lineCount; ++i) {
            auto* line = new NkLine(paintBox);
            line->SetExtent(CPoint(0, RowHeight * i), CPoint(width, RowHeight * i));
            shapeList->AddShape(line);
        }
    // `lines` is still empty when the unit was not found, hence the second bound.
    if (on(6))
        for (int i = 0; i < lineCount && std::size_t(i) < lines.size(); ++i) {
            const std::string& text = lines[std::size_t(i)];
            const int w = CharWidth * int(text.size());
            shapeList->AddShape(
                new NkText(paintBox, text,
                           CRect(CharWidth, RowHeight * i, CharWidth + w, RowHeight * i + 64), 0));
        }
}

void UDBSymbol::GetSymbolExtent(CRect& r)
{
    // Rebuilding may read the report and so change the width; it has to happen before the size is
    // taken.
    RebuildShapeList();
    int width = 0, height = 0;
    CalcUDBDimensions(width, height);
    r = CRect(0, 0, width, height);
}

void UDBSymbol::DrawSymbol(CDC* dc, const CRect& transformRect)
{
    RebuildShapeList();
    if (!shapeList)
        return;
    shapeList->SetExtent(transformRect);
    shapeList->Draw(dc, nullptr);
}

} // namespace vq4
