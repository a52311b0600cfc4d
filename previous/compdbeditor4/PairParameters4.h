// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The interaction parameters of a component pair for the eight models at once, kept in the
/// property set of the component with the higher id under the lower id.
#pragma once

namespace vq4 {

/// The 26 value controls of the pair form (template 250) in the order of the stored values:
/// NRTL (5), Peng-Robinson, SRK, UNIQUAC (4), Wilson (2), BWRS, ESD (6), SAFT (6).
extern const unsigned PairValueControls[26];
/// The form's orientation fields: owner id and name, other id and name.
inline constexpr unsigned PairOwnerIdControl = 2065, PairOwnerNameControl = 1390,
                          PairOtherIdControl = 2066, PairOtherNameControl = 1391;

/// The command: a primary component (43002), then secondary components (43003, the primary
/// left out) until that picker is cancelled, each pair shown in the form and stored after OK
/// on a writable owner; Cancel in the first picker ends it.
void EditPPCompBIPData();

} // namespace vq4
