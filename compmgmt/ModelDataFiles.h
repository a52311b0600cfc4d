// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data files of the polynomial, tabular and aqueous-solution models and of the water and MIXH
/// options, read by the pre-calculation from the job folder (or the program's data folder).
#pragma once

/// POLY K-values: "POLYK" (set 2 and above: "POLYK.<set>") of the job into `akc_ptr`, `ko`,
/// `kptu`, `kpref`.
void kpoly_read();

/// POLY enthalpies: "POLYHL" and "POLYHV" of the job into `ahlc_ptr`, `ahvc_ptr` and their
/// header values.
void hpolyin();

/// KTAB: "<job>.KTB" into the K table; on failure message 683 and the K model becomes SRK.
void ktabin();

/// HTAB: "<job>.HTB" into the enthalpy tables; on failure message 684 and the enthalpy model
/// becomes SRK.
void htabin();

/// PPAQ: "<job>.PPA", else the program's file for the job's solute, into the aqueous data; on
/// failure message 686 and the K model becomes SRK.
void ppaqin();

/// Heat of solution: "<job>.HTS", else the program's file for the job's solute, into `xhtsl`;
/// on failure message 687 and the heat of solution is switched off.
void htslin();

/// The user's table of the water fugacity coefficient (searched file "WTRX").
void getwtr();

/// The pressure correction of the liquid viscosity (searched file "LVIS") into `ntvis` ...
/// `vis_u1`; without the file the counts stay 0 and no correction is made.
void Load_Vis_Table();

/// The enthalpy table of associating hydrogen fluoride (searched file "HFDELH") into `nhfp` ...
/// `hfh_tab`, when hydrogen fluoride associates (`ihf` set); the previous table is released first.
void Load_HF_Delh();

/// MIXH: the components given to the latent-heat model, from the job file "$MIXH".
void read_late_comp();

namespace tav {

/// Releases the tables above that the pre-calculation owns and clears the engine's pointers.
void releaseModelDataFiles();

} // namespace tav
