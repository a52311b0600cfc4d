// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of the databases the component pickers offer.
#pragma once

namespace vq4 {

/// The form (template 251): check boxes 1403 pool, 1402 system, 1404 user ("1" checked); the
/// pool and user boxes can be changed only while their databases exist.
void EditCOMPDBAccess();

} // namespace vq4
