// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's CAPE-OPEN property options: which single properties the engine takes from the job's
/// CAPE-OPEN property package, kept in the job file "<job>.COP" (200 16-bit values).
#pragma once

/// Writes the count values of options as "<job>.COP" in the job folder; a write that fails is
/// reported with the file named.
void writeSelCOP(short* options, short count);
/// Reads "<job>.COP" of the current folder into options (count values). A missing file is created
/// empty and leaves options as they were; a file shorter than asked, or one with a value other
/// than 0 and 1, is damaged: all count values are set to 0, and a message names the file and
/// what is wrong with it.
void readSelCOP(short* options, short count);
/// 1 when the job uses a CAPE-OPEN package: any of the 16 property options set, or the K model or
/// the enthalpy model is the package's.
short CO_chkInUse();
