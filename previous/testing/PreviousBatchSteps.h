// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The operation steps of a description's batch columns ("batchstep" statements) written as the
/// previous engine stores them: one step record a step in the unit's file "B" of the open job.
#pragma once

namespace tav::jobtool {
struct JobDescription;
}

namespace tav::test {

/// Writes the description's operation steps into the open previous job (the engine started, its
/// models loaded): each record starts from a new record's values (step 1 starting at total
/// reflux, time increment 0.05 h, stop target 1, tolerance 0.001, history every third
/// increment) and takes the statement's first and second targets, time increment, duration or
/// stop test with its range, tolerance and earliest time, history interval and recorded stages,
/// start-up, tanks, pressures and side draws at a mass or liquid volume rate; the charge is flashed
/// at its temperature and pressure for its enthalpy and vapour fraction. Throws tav::Error for a
/// setting the previous record does not keep, a charge that cannot be flashed or a record that
/// cannot be written.
void writePreviousBatchSteps(const tav::jobtool::JobDescription& job);

} // namespace tav::test
