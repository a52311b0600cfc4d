// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The judgement of a steady run by the outlets its units wrote: every outlet holds a finite
/// state within the range of the property models (and no liquid that would be solid), or it is
/// marked not calculated. A unit that
/// wrote an outlet outside that range leaves its outlets not calculated, and so do the units
/// that took such an outlet in.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct EBUFFER;
struct SBUFFER;

namespace tav {

/// The range of a stream state that the property models give results for, in internal units:
/// one row a quantity of the state.
struct StateRange
{
    const char* quantity; ///< as the messages name it
    double lowest;        ///< in the internal unit
    double highest;
    const char* unit; ///< the internal unit
};

/// Every row of the range of a stream's state: the temperature between the bounds of the
/// enthalpy-pressure flash's search, the pressure from a near vacuum (1e-6 psia, 7 mPa) to some 7
/// GPa.
const std::vector<StateRange>& streamStateRanges();

/// What is wrong with a stream's state as a unit's outlet ("a temperature of 0.001 R, outside
/// 5 to 100000 R"; "a flow that is not finite"); empty when the state is finite and within the
/// ranges or not known (a temperature or pressure of 0: not calculated).
std::string outletStateFault(const SBUFFER& s);

/// What is wrong with a stream as a unit's outlet: outletStateFault, else a liquid that would be
/// solid (frozenLiquidFault); empty when nothing is. `value` is the state's value that puts it
/// there (its temperature or pressure), which the messages look for among the unit's inputs.
std::string outletFault(const SBUFFER& s, double& value);

/// After unit `unit` calculated in a step of a dynamic run that ends at `at` [min]: when one of
/// its outlets has an outletFault the run says so ("Error: unit N gave its outlet stream S ...
/// at T min of the dynamic run."), the unit gets the error of an outlet outside the models'
/// range, and true is returned; its outlets are left to the caller, which holds the unit.
bool failOnOutletFault(short unit, float at);

/// Clears a stream's state and flows to the record's "not calculated" (temperature and pressure
/// 0, no flow, not flashed), its ids and links kept.
void markStreamNotCalculated(SBUFFER& s);

/// A value as the judgements' messages print it ("%.6g").
std::string judgedValue(double v);

/// "1 (HEATER)": the unit's id and its label when it has one.
std::string unitName(const EBUFFER& e);

/// The unit's error status as the run's verdict reads it: a positive status whose text is an
/// error, or a negative one.
bool endedWithError(const EBUFFER& e);

/// Fails each unit of `failures` (its id and the message naming why): the message is printed and
/// noted as a run message, the unit gets `status` unless it has a status of its own (then it is
/// marked for calculation, so counted as not calculated), and its outlets are marked not
/// calculated; so are the outlets of every unit downstream, which are marked for calculation.
/// With `overWarnings` a unit's own status that is only a warning gives way to `status`: the
/// answer it warned of is not the unit's answer. `alsoFailed`: units that failed by a message of
/// their own (no message printed here, their status kept), whose outlets are cleared the same way.
void failUnitsNotCalculated(const std::vector<std::pair<short, std::string>>& failures,
                            short status,
                            bool overWarnings = false,
                            const std::vector<short>& alsoFailed = {});

/// Keeps of `failures` (a unit's id and the message naming why it failed) the units that
/// calculated from states of the run: a unit fed, however far downstream, by another failing unit
/// of the list or of `alsoFailed` (which it does not itself feed round a loop), or by an outlet
/// already left not calculated, calculated from a trial, and its own fault is none of the run's;
/// it is left to the failure above it, which leaves it not calculated.
void keepFailuresAboveOthers(std::vector<std::pair<short, std::string>>& failures,
                             const std::vector<short>& alsoFailed = {});

/// After a steady run of the units (all units when empty): each unit that wrote an outlet
/// outside streamStateRanges or not finite (it then gets an error status unless it has a status of
/// its own, when it is counted as not calculated; and a message naming the unit, the stream, the
/// value and the parameters that hold it) has its outlets marked not calculated, and so has each
/// unit that ended with an error of its own (its outlets hold its last trial, not an answer); every
/// unit downstream of such an outlet is marked for calculation and its outlets marked not
/// calculated too. Returns the messages, one a failed unit
/// (each also noted as a run message).
/// `failed`: units judged as failed whatever their status holds (the previous engine stores a
/// unit's error with the sign of a warning). `silentUnits`: a unit fed flow that calculated none
/// of its outlets and gave no error fails too (not in the previous engine, whose exchanger for
/// the rigorous calculation leaves its outlets as loaded for the rating program to calculate).
/// Each unit's feeds (streams no unit gives out, carrying flow) are judged first against the
/// job's models' ranges, named as its feeds: one beyond an end that stops fails the unit as an
/// outlet there does. Each unit that stands has its outlets judged against them, and, in a job
/// that sets its free water apart pure, is warned of (once a run for the unit and gas) where
/// Henry's law would dissolve in that water more than a tenth of a gas the unit gives. A feed,
/// and the unit's outlets at one state together, printed with a vapour beside a liquid that
/// splits into two (the job's flash of one liquid under an activity model) where the three-phase
/// flash of the state finds less vapour (vapourWithTwoLiquids) fail the unit by message 6343,
/// naming the option.
std::vector<std::string> markUncalculatedOutlets(const std::vector<short>& units,
                                                 const std::vector<short>& failed = {},
                                                 bool silentUnits = true);

/// True when every unit of the list is of a type that passes on all it takes by its outlet
/// streams (drums, mixers, splitters, exchangers, pressure changers, component separators) or
/// whose own balance counts what it takes or gives without one (the crude tower's stripping
/// steam, a tower's decanted water).
bool everyUnitPassesOn(const std::vector<short>& units);

/// Why the open job's steady flowsheet has nothing to run: its units only pass on what they take
/// and no stream carries flow ("no stream carries any flow (feed stream(s) 1 have no flow)");
/// empty when it has something to run. Every program's run refuses it alike (with a window and
/// without, the previous program's too).
std::string noFlowRefusal();

/// Of the units of a run of part of the flowsheet, those that read an inlet holding no result:
/// the outlet of a unit outside the run that failed, was left not calculated or waits for a
/// calculation (it holds no answer to calculate from), or the outlet of such a unit of the run.
std::vector<short> unitsOnInletsWithoutResults(const std::vector<short>& run);

/// Leaves the units (not calculated by the run) without results: each is marked for calculation
/// with no status of its own, its outlets are marked not calculated, and so are those of every
/// unit downstream, which are marked for calculation.
void leaveNotCalculated(const std::vector<short>& units);

/// The units' parameters as a run found them: after the run, each unit that ended with an error
/// gets back the results of its mode that it held before (its status, and the flags that say
/// why it failed, kept), so that no trial of the failed calculation stands in the job for a
/// later run, or its data check, to read.
class RecordsBeforeRun
{
public:
    RecordsBeforeRun(); ///< of every unit of the job
    /// Puts back the parameters of each unit that ended with an error (`failed` too, whatever
    /// its status holds).
    void restoreFailed(const std::vector<short>& failed = {}) const;

private:
    std::vector<std::pair<short, std::vector<float>>> params_;
};

} // namespace tav
