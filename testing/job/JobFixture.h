// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job as a user's job runs: a job folder written by the project's own code (the component
/// list, the thermodynamic settings, the job's own parameter files), loaded from the system
/// database of the build with the job component data load, then flashed through the public flash
/// entries. The program folder is the build's, so the program's own data files (the component
/// database, the interaction-parameter and UNIFAC group files, the message file) are used.
#pragma once

#include "testing/TempHome.h"

#include <string>
#include <vector>

namespace tav::test {

/// The thermodynamic settings of a job.
struct JobSettings
{
    short kModel = 3;         ///< K-value model code
    short hModel = -1;        ///< enthalpy model code; -1: Peng-Robinson enthalpies (5) with PR and
                              ///< PRSV, SRK enthalpies (3) otherwise
    short bipSet = 1;         ///< interaction-parameter set
    bool idealVapour = false; ///< activity models: ideal vapour, no Poynting correction
    bool vapourAssociation = false; ///< the vapour-association correction (mvass)
    bool heatOfSolution = false;    ///< the heat-of-solution correction (ihtsl)
};

/// Result of one flash.
struct JobFlash
{
    short status = -1;
    float T = 0, vf = 0, Vt = 0, Lt = 0;
    std::vector<float> V, L, K;
    /// Mole fractions of the phases (empty phase: zeros).
    std::vector<double> x() const;
    std::vector<double> y() const;
};

class JobFixture
{
public:
    /// A private home with work, pool and job folders; the engine starts from a clean job and the
    /// component database is opened. The program folder is the build's; without programFiles it
    /// is an empty folder of the home, so the program's interaction-parameter and group files
    /// are absent (the component database and the message file are still the build's).
    explicit JobFixture(bool programFiles = true);
    ~JobFixture();
    JobFixture(const JobFixture&) = delete;
    JobFixture& operator=(const JobFixture&) = delete;

    /// System database id of a component by name or CAS number (from the project's id table);
    /// 0 when unknown.
    static short componentId(const std::string& nameOrCas);

    /// Writes the job: its component list and its thermodynamic settings.
    void writeJob(const std::vector<short>& ids, const JobSettings& settings);
    /// Writes a further file into the job folder (e.g. the job's own parameter file).
    std::string writeJobFile(const std::string& name, const std::string& contents) const;
    /// Writes a file into the program folder; only for a fixture made without the program files
    /// (the build's program folder is never written).
    std::string writeProgramFile(const std::string& name, const std::string& contents) const;
    /// The job folder (with a trailing separator) and the job's file base ("<folder>/<code>").
    std::string jobFolder() const;

    /// Opens the job as the program does: reads its component list and settings, then loads the
    /// component data from the database (with the pre-calculation).
    void load();

    /// Temperature-pressure flash of the feed [lbmol/h] at T [R] and P [psia].
    JobFlash tp(const std::vector<float>& feed, double T, double P) const;
    /// Bubble (vf = 0) or dew (vf = 1) temperature at P [psia].
    JobFlash saturationT(const std::vector<float>& feed, double vf, double P) const;

    /// Lines the load wrote to the message window.
    const std::vector<std::string>& messages() const;

private:
    TempHome m_home;
    std::string m_job;
    bool m_programFiles = true;
};

} // namespace tav::test
