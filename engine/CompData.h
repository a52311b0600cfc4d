// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The counts of the job's components and true species, which the record functions and the
/// stream conversions read; the component records themselves are in engine/thermo/CompRecords.h.
#pragma once

// Owner: the component loader of the job (job start); cleared by the job shut-down.

/// Number of components of the job (at most 200).
extern short nc;
/// Number of true species of the job (electrolytes); 0 when none.
extern short nspecies;
