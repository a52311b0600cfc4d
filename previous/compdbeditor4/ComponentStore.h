// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Whole components moved in and out of the database: the components the neutral-file import
/// read, stored as new components or merged into existing ones; a component's property data,
/// formulae and synonyms deleted; the deletion command.
#pragma once

class NkDataArray;

namespace vq4 {

/// Stores the imported components: element i of the four arrays of equal length is the access
/// record, the property set (an `Nka` in base units), the formulae and the synonyms (each an
/// `Nka`) of component i. A requested id of 0, or one the user may not write, is replaced by
/// the next free id (43116 for the latter); a known id is merged (the merged items leave the
/// caller's set). Returns 1.
int StoreNewCompDataBaseUnits(NkDataArray* access,
                              NkDataArray* properties,
                              NkDataArray* formulae,
                              NkDataArray* synonyms);

/// Deletes a component's property data, formula and synonym records (43021 and nothing deleted
/// without write access; 43022 when done).
void DeleteCompPPData(unsigned compID);

/// The deletion command: a writable component picked (43020), confirmed (43325), deleted; the
/// selected component is cleared when it was that one.
void DeleteComp();

} // namespace vq4
