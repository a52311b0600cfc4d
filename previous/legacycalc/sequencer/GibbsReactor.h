// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's Gibbs reactor (unit type 28): its thermochemical data record, filled
/// from the system heat-capacity file "CPCM.DAT" and the unit's element table (kind "G"), and the
/// calculation, whose minimisation is this engine's Gibbs reactor on that record.
#pragma once

#include <cstdint>

namespace vq4 {

/// The thermochemical data of one Gibbs reactor calculation (allocated zero-filled by `gibs`).
#pragma pack(push, 1)
struct GIBS_DATA
{
    /// Heat-capacity coefficients a..f of element rows 1 to 200 (index 0 to 199); index 200 is
    /// the working slot of the component being evaluated.
    float elem_cp[6][201];
    float comp_cp[6][200]; ///< the components' coefficients a..f, by position
    float h0[200];         ///< formation-enthalpy integration constant [Btu/lbmol]
    float g0[200];         ///< formation Gibbs-energy constant over T [Btu/(lbmol R)]
    /// Row r, column j: minus the moles of element row r's reference species in one mole of
    /// component j; row 200: 1 for every component of the element table.
    float amat[201][200];
    float bref[200]; ///< atoms of the element in its reference species; 1 for inert rows
    std::int16_t n_inert;
    std::int16_t inert_pos[200]; ///< 1-based positions of the inert components
};
#pragma pack(pop)

/// Element rows of the element table; the inert components take the rows after them.
inline constexpr int GibbsElementRows = 15;
/// Status of a Gibbs reactor whose element table is missing or cannot be used.
inline constexpr short GibbsNoElements = 419;

/// The record of the calculation in work (null outside one).
GIBS_DATA*& gibs_data();
/// Fills the record in work: "CPCM.DAT" coefficients, the element table, the formation constants
/// at 536.67 R and the inert rows. A missing or unusable element table stores 419 in the status.
void gibs_setup();
/// The Gibbs reactor of the loaded working set.
void gibs();

} // namespace vq4
