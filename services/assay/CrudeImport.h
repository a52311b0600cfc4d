// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An assay stream's whole assay taken from the crude-oil assay database: the check that the
/// database can be reached, the stream's curves, bulk gravity and light ends, and the crude's
/// property curves stored with the engine for the property distribution.
#pragma once

#include "services/assay/AssayInput.h"

#include <string>

namespace tav {

/// The state of the database check within one run of the assay input.
struct CrudeDatabaseCheck
{
    bool checked = false; ///< the check has run
    bool usable = false;  ///< the data source and its crude table are there
};

/// The database file of the data source: "Crudes.db" in the home root.
std::string crudeDatabaseFile();

/// Imports the assay of stream slot s (its crude number is positive) into the record, checking
/// the database the first time; failures are shown as error strings and leave the stream as it
/// was. True when the stream was filled.
bool importCrudeAssay(ASSAY_INPUT& record,
                      const AssayStreamOptions& options,
                      int s,
                      CrudeDatabaseCheck& check);

/// What the distillation and gravity sheets do with the rows on their return: the curve keeps
/// the rows with a positive temperature, the gravity curve those with a gravity; percents sort
/// ascending, temperatures ascending, API gravities descending and specific gravities ascending.
/// Of the points that share a percent (a cut without volume) the curve keeps the first.
void tidyAssayCurves(ASSAY_INPUT& record, int s);

} // namespace tav
