// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The short text description of a job that tavjob turns into a job folder: components, models,
/// feed streams and unit operations with their connections and parameters.
#pragma once

#include <string>
#include <vector>

namespace tav::jobtool {

struct FeedStream
{
    short id = 0;
    double temperature = 0;    ///< [R]
    double pressure = 0;       ///< [psia]
    std::vector<double> flows; ///< component flows [lbmol/h], in component order
};

struct UnitOperation
{
    short id = 0;
    short type = 0;
    std::vector<short> inlets, outlets;
    std::vector<std::pair<int, double>> parameters; ///< parameter number and value
    std::string label;
};

/// The report settings of the job: all or the listed streams and units (at most 50 each), and
/// the composition bases (1-12) of the stream table; empty bases keep the default (mole flows).
struct ReportChoice
{
    bool given = false;
    bool allStreams = true, allUnits = true;
    std::vector<short> streams, units, bases;
};

struct JobDescription
{
    std::string name;
    std::vector<short> components; ///< database ids
    short kModel = 0;
    short hModel = 0;
    /// "threephase": the three-phase option (two liquids); "threephase freewater" keeps the
    /// free-water setting of the model instead of describing the water in its liquids.
    bool threePhase = false;
    bool threePhaseFreeWater = false;
    std::vector<FeedStream> feeds;
    std::vector<UnitOperation> units;
    std::vector<short> cutStreams; ///< the recycle loops' cut streams, at most 100
    ReportChoice report;
};

/// Reads a description; throws tav::Error naming the file, the line and what is wrong.
JobDescription readDescription(const std::string& path);

/// Writes the job folder through the record store and the job writer. The system component
/// database must be loaded. Throws tav::Error when the job cannot be written.
void writeJob(const JobDescription& job, const std::string& folder);

} // namespace tav::jobtool
