// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inlet, outlet and nested-symbol records of older symbol and icon library entries: the
/// records whose shapes belong to the flowsheet object model.
#pragma once

#include <string>

namespace vq4 {

class NkAssembly;
class NkShapeList;
class NkTransform;
struct OldEntryContext;

/// An inlet marker ("Inlet #n") with the translated name and number and its placed transform.
bool AddOldInlet(OldEntryContext& context,
                 const std::string& name,
                 int number,
                 const NkTransform& t);
/// An outlet marker, labelled by the entry (symbol libraries: "REFLUX" Tops, "REBOILER" Bottoms,
/// "SSTRIPPR" Side Stripper) or "Outlet #n".
bool AddOldOutlet(OldEntryContext& context,
                  const std::string& name,
                  int number,
                  const NkTransform& t);
/// A nested symbol: in a symbol library always a symbol of that name; in an icon library a
/// symbol of the job's symbol table, else an icon of its icon table, else a failure.
bool AddOldNestedSymbol(OldEntryContext& context,
                        const std::string& name,
                        int number,
                        const NkTransform& t);

/// The icon assembly of a symbol-library entry with ports; it takes the shape list.
NkAssembly*
MakeOldIconAssembly(const std::string& name, int number, NkShapeList* shapes, int authority);
/// The unit-operation assembly of an icon-library entry with its model name (the user-added
/// model name sets the user-added flag); it takes the shape list.
NkAssembly* MakeOldUnitOpAssembly(const std::string& name,
                                  int number,
                                  NkShapeList* shapes,
                                  int authority,
                                  const std::string& modelName);

} // namespace vq4
