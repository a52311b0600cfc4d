// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's own electrolyte NRTL and Pitzer pair parameter files of the previous engine: made
/// from the program folder's database the first time the user edits them, keeping only the lines
/// of the job's species and components, then edited in a grid whose non-zero rows are written
/// back.
#pragma once

namespace vq4 {

/// The job's electrolyte NRTL file ("<job>.98<set - 1>"): when TMCAM is found and the job has
/// no such file yet, it is made from TMCAM's lines whose first two ids are positive species or
/// components of the job and whose third id, when positive, is one too; then the grid "ENRTL"
/// (200 rows of three ids and seven values) edits it. An existing file is never refreshed from
/// TMCAM.
void EditElecNRTLParameters();

/// The job's Pitzer pair file ("<job>.PZ2"), made in the same way from PITZER2's lines of two
/// species of the job and edited in the grid "pz2" (200 rows of two ids, the form and six
/// values).
void EditPitzerParameters();

} // namespace vq4
