// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Inlet, outlet and nested-symbol records of older library entries.
#include "previous/flowshapes4/oldfiles/PortRecords.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkPaintBox.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/oldfiles/ShapeRecords.h"

namespace vq4 {

namespace {

// Turns the port and nested-drawing records of an entry into marker shapes and wraps finished
// shape lists in assemblies. The entry's context carries the state between records: inlet and
// outlet counters that number the labels, and a port flag by which the symbol conversion later
// chooses an icon or a symbol. Records must therefore be handled in file order with one context
// for the entry. The markers share one paint with colour 0 and no fill.
NkPaintBox markerPaint()
{
    return NkPaintBox(0, 1, 0, 0xFFFFFFFF, 0xFFFF);
}

} // namespace

bool AddOldInlet(OldEntryContext& c, const std::string& name, int number, const NkTransform& t)
{
    ++c.inlets;
    c.shapes->AddShape(new NkInlet(markerPaint(), name, static_cast<unsigned>(number), t,
                                   tav::format("Inlet #%u", c.inlets)));
    c.hasPorts = true;
    return true;
}

bool AddOldOutlet(OldEntryContext& c, const std::string& name, int number, const NkTransform& t)
{
    ++c.outlets;
    std::string label = tav::format("Outlet #%u", c.outlets);
    // The comparison uses the entry's older name, not the translated name of the marker; the
    // counter rises even when a fixed label replaces the number.
    if (!c.iconFile) {
        if (c.name == "REFLUX")
            label = "Tops";
        else if (c.name == "REBOILER")
            label = "Bottoms";
        else if (c.name == "SSTRIPPR")
            label = "Side Stripper";
    }
    c.shapes->AddShape(new NkOutlet(markerPaint(), name, static_cast<unsigned>(number), t, label));
    c.hasPorts = true;
    return true;
}

bool AddOldNestedSymbol(OldEntryContext& c,
                        const std::string& name,
                        int number,
                        const NkTransform& t)
{
    const unsigned seqNo = static_cast<unsigned>(number);
    // No table lookup here, so a name without a drawing does not stop a symbol library.
    if (!c.iconFile) {
        c.shapes->AddShape(new NkAssemblySymbol(markerPaint(), name, seqNo, t));
        return true;
    }
    // Symbols come first: a name and number held by both tables gives a symbol.
    const NkAssemblyTable* symbols = GetSymbolTable();
    if (symbols && symbols->FindAssembly(name, seqNo)) {
        c.shapes->AddShape(new NkAssemblySymbol(markerPaint(), name, seqNo, t));
        return true;
    }
    const NkAssemblyTable* icons = GetIconTable();
    if (icons && icons->FindAssembly(name, seqNo)) {
        // The names compared below are translated ones; with outlets at 0, a nested Reflux makes
        // the next marker Outlet #2.
        c.shapes->AddShape(new NkIcon(markerPaint(), name, seqNo, t));
        // These icons carry an outlet of the unit, which the following outlets count.
        if (name == "Reflux" || name == "Reboiler" || name == "Side Stripper")
            ++c.outlets;
        return true;
    }
    // Found in neither table, which fails the whole library file.
    return false;
}

NkAssembly*
MakeOldIconAssembly(const std::string& name, int number, NkShapeList* shapes, int authority)
{
    return new NkIconAssembly(name, static_cast<unsigned>(number), shapes, authority);
}

NkAssembly* MakeOldUnitOpAssembly(const std::string& name,
                                  int number,
                                  NkShapeList* shapes,
                                  int authority,
                                  const std::string& modelName)
{
    auto* unit = new NkUnitOpAssembly(name, static_cast<unsigned>(number), shapes, authority);
    unit->SetModelName(modelName);
    if (modelName == GetUserAddedUnitOpModelName())
        unit->SetUserAddedFlag();
    return unit;
}

} // namespace vq4
