// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Inlet, outlet and nested-symbol records of older library entries.
#include "previous/flowshapes4/oldfiles/PortRecords.h"

#include "basekit/NkPaintBox.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/flowshapes4/oldfiles/ShapeRecords.h"

namespace vq4 {

namespace {

NkPaintBox markerPaint()
{
    return NkPaintBox(0, 1, 0, 0xFFFFFFFF, 0xFFFF);
}

} // namespace

bool AddOldInlet(OldEntryContext&, const std::string&, int, const NkTransform&)
{
    // Inlet markers are shapes of the flowsheet object model, which is not built yet.
    return false;
}

bool AddOldOutlet(OldEntryContext&, const std::string&, int, const NkTransform&)
{
    return false;
}

bool AddOldNestedSymbol(OldEntryContext& c,
                        const std::string& name,
                        int number,
                        const NkTransform& t)
{
    const unsigned seqNo = static_cast<unsigned>(number);
    if (!c.iconFile) {
        c.shapes->AddShape(new NkAssemblySymbol(markerPaint(), name, seqNo, t));
        return true;
    }
    const NkAssemblyTable* symbols = GetSymbolTable();
    if (symbols && symbols->FindAssembly(name, seqNo)) {
        c.shapes->AddShape(new NkAssemblySymbol(markerPaint(), name, seqNo, t));
        return true;
    }
    return false;
}

NkAssembly* MakeOldIconAssembly(const std::string&, int, NkShapeList* shapes, int)
{
    delete shapes;
    return nullptr;
}

NkAssembly*
MakeOldUnitOpAssembly(const std::string&, int, NkShapeList* shapes, int, const std::string&)
{
    delete shapes;
    return nullptr;
}

} // namespace vq4
