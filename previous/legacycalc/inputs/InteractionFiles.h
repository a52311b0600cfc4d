// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's files of interaction parameters: the job parameter file's name, the
/// parameters of the TSRK model, the BWRS constants and the list of late components, read by the
/// engine's readers for the case's K-value model and parameter set.
#pragma once

namespace vq4 {

/// The job parameter file of the case's K-value model and parameter set: the case code, a point,
/// the model in two digits and the set less one in one digit (a set below 1 counts as 0).
void bip_file_path(char* path, int size);
/// Loads the TSRK parameters; without the "TSRK" file message 688 and the K-value model SRK (3).
void read_tsrk();
/// The BWRS constants of the job's components and the pair factors 1 - k_ij for the case's
/// K-value model (model 33), computed by the engine's component pre-calculation.
void bwrs_setup();
/// Loads the late components of the latent-heat model from "$MIXH".
void read_late_components();

} // namespace vq4
