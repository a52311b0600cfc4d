// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The operation steps of a batch column (unit type 50), given in a description as
/// "batchstep UNIT STEP key value ..." and written as the records of the unit's step file.
#pragma once

#include "tools/tavjob/UnitFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace tav::jobtool {

/// One operation step as described: the record's fields by name, and the step-1 charge.
struct BatchStepInput
{
    short unit = 0;
    short step = 0;
    /// Field settings in the order given: name and values.
    std::vector<std::pair<std::string, std::vector<double>>> fields;
    bool hasCharge = false;
    double chargeT = 0, chargeP = 0; ///< [R], [psia]
    std::vector<double> charge;      ///< component amounts [lbmol]
};

/// Reads a "batchstep" statement; false when the statement is another one. Calls fail with what
/// is wrong.
bool readBatchStepStatement(const std::vector<std::string>& w,
                            std::vector<BatchStepInput>& steps,
                            const std::function<void(const std::string&)>& fail);

/// Reads a "traybip UNIT FIRST LAST SET ..." statement (one to five stage ranges of a column,
/// each with the interaction-parameter set its stages take) into the unit's file "$BTRAY";
/// false when the statement is another one. Calls fail with what is wrong.
bool readTrayBipStatement(const std::vector<std::string>& w,
                          std::vector<UnitFile>& files,
                          const std::function<void(const std::string&)>& fail);

/// Writes the step records of the job opened in `folder` (the job's components loaded); the
/// charge's enthalpy and vapour fraction come from a flash at its temperature and pressure.
/// Throws tav::Error when a record cannot be written or a charge cannot be flashed.
void writeBatchSteps(const std::vector<BatchStepInput>& steps, const std::string& folder);

} // namespace tav::jobtool
