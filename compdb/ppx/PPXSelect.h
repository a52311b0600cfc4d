// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Selection of a component's database, access record and property record by its id, shared by
/// the readers of this library.
#pragma once

#include "compdb/NkCOMPDBArray.h"

#include <memory>

class NkPAccessRec;

namespace tav::ppx {

/// A component's access record (owned by the open database) and its loaded property record.
struct SelectedRecord
{
    const NkPAccessRec* access = nullptr;
    std::unique_ptr<NkCOMPDBArray> record;
};

/// Selects the database by the id range (1..10000), takes the access record from its component
/// access array and loads the property record stored under the id. False when the id is out of
/// range, no database is open, or either record is missing.
bool selectRecord(int id, SelectedRecord& out);

} // namespace tav::ppx
