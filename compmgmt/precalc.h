// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-job pre-calculation of the values the thermodynamic models read besides the component
/// records, and the release of the job's component records.
#pragma once

/// Fills, after the job's components are loaded: the positions of the specially treated
/// components (`posit`), each record's ideal-gas enthalpy constant `hoffset`, the Grayson-Streed
/// acentric factor `p43` (copied from `omega` when 0), the solubility parameter `solpar` (7.5 when
/// not positive), the Watson factor `watsonk` (tb^0.3333 / sg when not positive) and the
/// Grayson-Streed work record `gs_ptr`, and the cubic equation-of-state constants `srk_ptr` with
/// the cross attraction `bip_ptr` of the job's K-value model (k_ij from `bipA_ptr` when the job's
/// interaction parameters are loaded, else 0); the liquid enthalpy offsets `hdef_ptr` of the
/// latent-heat model; the Lee-Kesler volume matrix `lkv_ptr`; through `retract`, the pair
/// parameters of the activity models; and, for the UNIFAC and UNIQUAC codes, the UNIFAC data of
/// the job (`ufc_ptr`, `nvki_ptr`, `ufbip`...) from the components' group lists and the group
/// files.
void precalc();

/// Allocates the pair-parameter matrices `para` ... `parf` and the GMAC matrices of the job and
/// fills `para`, `parb`, `parc` from the interaction-parameter files of the K-value model `modek`.
void retract();

/// Frees the records of `cmp`, `chc`, `chd` and clears the table entries.
void free_cpdata();
