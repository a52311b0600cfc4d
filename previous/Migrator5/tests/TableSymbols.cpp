// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Frame symbols with the table's pins.
#include "previous/Migrator5/tests/TableSymbols.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "previous/Migrator5/UnitOpSymbolTable.h"

#include <algorithm>
#include <set>

namespace tav::test {

namespace {

/// The shared solid brush keeps the colour of the last fill drawn with it, which a document
/// writes: the files come out the same only with it reset to black.
void resetTableBrushColour()
{
    CBrush* brush = DI_Document::GetGlobalCatalog()->GetBrush(BS_SOLID, 0);
    LOGBRUSH lb;
    if (brush && brush->GetLogBrush(&lb)) {
        lb.lbColor = 0;
        brush->DeleteObject();
        brush->CreateBrushIndirect(lb);
    }
}

} // namespace

bool writeFrameSymbol(const std::string& path, unsigned inlets, unsigned outlets)
{
    DI_SymbolDocument document;
    DI_SymbolDocument settled;
    resetTableBrushColour();
    if (!document.OnNewDocument())
        return false;
    DI_SymbolComp& symbol = *document.GetSymbol();
    DI_Catalog& c = *DI_Document::GetGlobalCatalog();
    DI_GraphicState body;
    body.SetPen(c.GetPen(PS_SOLID, 2));
    body.SetPenColor(c.GetColor(0, 0, 0));
    body.SetBrush(c.GetBrush(BS_SOLID, 0));
    body.SetFgColor(c.GetColor(235, 235, 235));
    body.SetBgColor(c.GetColor(255, 255, 255));
    DI_GraphicState pin;
    pin.SetPen(c.GetPen(PS_SOLID, 1));
    pin.SetPenColor(c.GetColor(0, 0, 0));
    // A frame tall enough for the pins of the busier side, ten units apart.
    const int pins = int(std::max(inlets, outlets));
    const int height = std::max(60, 10 * (pins + 1));
    symbol.Append(new DI_Component(new DI_RectGraphic(10, 0, 50, height, &body)));
    for (unsigned i = 0; i < inlets; ++i) {
        auto* p = new DI_PinComp(
            new DI_PinGraphic(10, int(height * (i + 1) / (inlets + 1)), &pin, RGB(0, 0, 255)));
        p->SetName(inlets == 1 ? "IN" : ("IN" + std::to_string(i + 1)).c_str());
        symbol.Append(p);
    }
    for (unsigned i = 0; i < outlets; ++i) {
        auto* p = new ZK_PinComp(
            new DI_PinGraphic(50, int(height * (i + 1) / (outlets + 1)), &pin, RGB(255, 0, 0)));
        p->SetName(outlets == 1 ? "OUT" : ("OUT" + std::to_string(i + 1)).c_str());
        symbol.Append(p);
    }
    // Components take their IDs as they are first written: the file is read and written once
    // more so that it is what reading and writing it gives.
    return document.OnSaveDocument(path) && settled.OnOpenDocument(path) &&
           settled.OnSaveDocument(path);
}

std::vector<std::string> writeTableSymbolFiles(const std::string& folder)
{
    std::vector<std::string> failed;
    std::set<std::string> written;
    ResetUnitOpSymbolTableCounts();
    for (int i = 0; i < UnitOpSymbolTableSize; ++i) {
        const UnitOpSymbolRow& row = UnitOpSymbolTable()[i];
        if (!written.insert(row.m_symbolFile).second)
            continue;
        const std::string path = folder + "/" + row.m_symbolFile;
        if (!writeFrameSymbol(path, row.m_inlets, row.m_outlets))
            failed.push_back(path);
    }
    return failed;
}

} // namespace tav::test
