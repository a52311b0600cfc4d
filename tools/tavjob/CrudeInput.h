// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude tower's statements of a job description: its input record (the unit's file "C":
/// main column, condenser, reboiler, side strippers, pumparounds, heaters, side products, stage
/// targets, water decants) and the petroleum pseudo-components given by boiling point and
/// gravity.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tav::jobtool {

/// The input record of one crude tower, 5594 bytes as the tower reads it.
struct CrudeInput
{
    short unit = 0;
    std::vector<unsigned char> bytes = std::vector<unsigned char>(5594, 0);
    int groups = 0; ///< stage-target groups in use
};

/// A petroleum pseudo-component: normal boiling point [R], specific gravity 60/60 F, and the
/// molecular weight when given (0: from the boiling point and gravity); sulfur [weight %].
struct PseudoComponent
{
    short id = 0; ///< 5001 on, in the order given
    std::string name;
    double nbp = 0, sg = 0, mw = 0, sulfur = 0;
};

/// Reports a fault of the statement's line; it throws.
using LineFault = std::function<void(const std::string&)>;

/// Reads a "crude UNIT PART ..." statement (w its words) into the unit's record.
void readCrudeStatement(const std::vector<std::string>& w,
                        std::vector<CrudeInput>& inputs,
                        const LineFault& fail);
/// Reads a "pseudo NAME nbp T sg S|api A [mw M] [sulfur S]" statement.
void readPseudoStatement(const std::vector<std::string>& w,
                         std::vector<PseudoComponent>& pseudos,
                         const LineFault& fail);

/// Writes the pseudo-components into the job's own component database (ids 5001 on) with
/// critical constants, acentric factor and heat capacity from the petroleum correlations, and
/// their assay records into "$NCOM.INP". The component database is reopened for the job folder
/// and the job's code. Throws tav::Error when they cannot be written.
void writePseudoComponents(const std::vector<PseudoComponent>& pseudos,
                           const std::string& folder,
                           const std::string& jobName);
/// The assay records of the pseudo-components into the job's "$NCOM.INP" (the job is open).
void writePseudoAssays(const std::vector<PseudoComponent>& pseudos, const std::string& folder);
/// Writes each crude tower's record as its file "C" (the job is open and its units installed).
void writeCrudeInputs(const std::vector<CrudeInput>& inputs, const std::string& folder);

} // namespace tav::jobtool
