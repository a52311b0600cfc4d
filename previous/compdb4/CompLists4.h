// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component lists of the selection dialogs: every component the databases the user may
/// see offer, by id, by formula or by synonym, filtered by the component-class selection, with
/// one id optionally left out.
#pragma once

class NkDataArray;
class PPDataBase;

namespace vq4 {

/// `CompDataObj` items in id order (system, pseudo-component, pool, user databases); formulas
/// only with withFormulae set. Mode 2 also checks the user's authority for each database.
NkDataArray*
LoadComponentIDs(const PPDataBase& db, int withFormulae, unsigned mode, unsigned excludedID);
/// `CompDataObj` items in formula order, merged over the system, pool and user databases (on
/// equal order the earlier database first).
NkDataArray* LoadFormulae(const PPDataBase& db, unsigned mode, unsigned excludedID);
/// `CompDataObj` items in synonym order, one per synonym, the synonym as the name.
NkDataArray* LoadSynonyms(const PPDataBase& db, unsigned mode, unsigned excludedID);

} // namespace vq4
