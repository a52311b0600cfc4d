// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The short text description of a job that tavjob turns into a job folder: components, models,
/// feed streams and unit operations with their connections and parameters.
#pragma once

#include "tools/tavjob/AssayStatements.h"
#include "tools/tavjob/BatchSteps.h"
#include "tools/tavjob/CrudeInput.h"
#include "tools/tavjob/LineRecords.h"
#include "tools/tavjob/Quantities.h"
#include "tools/tavjob/ReactionInput.h"
#include "tools/tavjob/StudyStatements.h"
#include "tools/tavjob/UnitFiles.h"
#include "tools/tavjob/UserComponents.h"
#include "tools/tavjob/VesselCharge.h"

#include <functional>
#include <string>
#include <vector>

namespace tav::jobtool {

struct FeedStream
{
    short id = 0;
    double temperature = 0;    ///< [R]
    double pressure = 0;       ///< [psia]
    std::vector<double> flows; ///< component flows as written, in component order
    /// The unit of each flow as written ("kmol/h", "kg/h"); empty: lbmol/h.
    std::vector<std::string> flowUnits;
    bool temperatureUnitless = false, pressureUnitless = false; ///< written without a unit
    std::string line; ///< the description and line of the statement ("job.txt, line 6")
};

struct UnitOperation
{
    short id = 0;
    short type = 0;
    std::vector<short> inlets, outlets;
    std::vector<std::pair<int, double>> parameters; ///< parameter number and value
    /// The unit of each parameter value as written, by position in `parameters`; empty: the
    /// engine's internal unit.
    std::vector<std::string> parameterUnits;
    std::string label;
    std::string line; ///< the description and line of the statement ("job.txt, line 7")
};

/// The report settings of the job: all or the listed streams and units (at most 50 each), and
/// the composition bases (1-12) of the stream table; empty bases keep the default (mole flows).
struct ReportChoice
{
    bool given = false;
    bool allStreams = true, allUnits = true;
    std::vector<short> streams, units, bases;
    /// The report sections asked for by name: the setting's offset, its value and whether it is
    /// a 16-bit value (else one byte).
    struct Section
    {
        int offset = 0;
        short value = 1;
        bool wide = false;
    };
    std::vector<Section> sections;
};

/// A binary interaction parameter k_ij of the cubic equations of state, by database ids.
struct InteractionPair
{
    short first = 0, second = 0;
    double kij = 0.0;
};

/// The job's own NRTL pair of two components (database ids): tau_12 = b12/T, tau_21 = b21/T with
/// T in K, and the non-randomness alpha.
struct NrtlPair
{
    short first = 0, second = 0;
    double b12 = 0.0, b21 = 0.0, alpha = 0.0;
};

/// The recycle convergence settings: method (0 direct substitution, 1 Wegstein, 2 dominant
/// eigenvalue; -1 keeps the default), tolerance of every stream quantity and the pass limit (0
/// keeps the defaults).
/// The lowest convergence tolerance a run can meet: the job's values are kept in single
/// precision (about 7 significant digits), whose rounding alone moves a value by up to 1.2e-7 of
/// itself from pass to pass; a tolerance below ten times that is never reached.
constexpr double LowestUsableTolerance = 1e-6;

struct ConvergenceChoice
{
    short method = -1;
    double tolerance = 0.0;
    long passes = 0;
    short plot = -1; ///< the recycle plot switch (streams' histories recorded), -1 not given
    /// The streams the Wegstein or dominant-eigenvalue steps act on, at most 10.
    std::vector<short> accelerated;
};

/// The job's engineering-unit set: a named set and the quantities given apart from it.
struct UnitSetChoice
{
    std::string set; ///< empty: the engine's default set (ENGLISH)
    std::vector<std::pair<std::string, std::string>> quantities; ///< quantity name and unit
};

/// One segment of the dynamic schedule: its length and time step [min] and an optional stop
/// test on a stream property (kind 1) or a unit parameter (kind 2).
struct ScheduleSegment
{
    double duration = 0.0, step = 0.0;
    short stopKind = 0;   ///< 0 none, 1 stream property, 2 unit parameter
    short stopTest = 0;   ///< 0 equal, 1 above, 2 below, 3 rising, 4 falling
    short stopObject = 0; ///< stream or unit id
    short stopItem = 0;   ///< property code or parameter number
    double target = 0.0, tolerance = 0.0;
};

/// The dynamic mode of the job: the run mode, the equation-based step, the schedule and what a
/// run records (streams, units, recording times [min]).
struct DynamicChoice
{
    bool given = false;
    bool equationBased = false;
    std::vector<ScheduleSegment> segments;
    std::vector<short> recordStreams, recordUnits;
    std::vector<double> recordTimes;
    /// The batch recipe of the job: with it the run is a recipe run (a dynamic one with
    /// "dynamic").
    std::string recipe;
    /// The job's run mode as "runmode" gives it: 0 steady state, 1 dynamic; -1 not given (the
    /// "dynamic" statement decides). `steadyStart`: the dynamic run from time zero starts from
    /// the flowsheet solved in a steady run.
    int runMode = -1;
    bool steadyStart = false;
};

/// A feed stream's fractions of one solid (component id) over the job's size classes.
struct StreamDistribution
{
    short stream = 0;
    short solid = 0;
    std::vector<double> fractions;
};

/// Finds a component of the database by id or name; returns 0 with the reason set when none.
using ComponentResolver = std::function<short(const std::string& text, std::string& why)>;

/// A text file of a unit (the calculator's equations), copied into the job folder under the
/// name the unit reads.
struct UnitTextFile
{
    short unit = 0;
    std::string source; ///< the file given, by its absolute path
};

/// A data map of the job ("datamap" with its "map" lines): the cells of one worksheet tied to
/// stream and unit variables, executed before and after a run.
struct DataMapInput
{
    std::string name;     ///< the data map's name: its text map is <name>.DMT in the job folder
    std::string workbook; ///< the workbook as written into the map (a bare name: in the job folder)
    std::string sheet;
    int before = 0; ///< before-run rule: 0 nothing, 1 to the workbook, 2 to the simulator
    int after = 0;  ///< after-run rule
    std::vector<std::string> lines; ///< the map lines, as given
    short unit = 0; ///< a workbook unit whose data map this is (rules before and after its macros)
};

/// A reactor's user rate expressions ("rates" and "rate"): workbook, module file, expressions.
struct UserRateInput
{
    short unit = 0;
    std::string workbook, module;         ///< as given (bare names lie in the job folder)
    std::vector<std::string> expressions; ///< by reaction, lines separated by CR LF
};

/// A workbook unit's settings ("workbook"): its workbook and the macros it runs.
struct WorkbookUnitInput
{
    short unit = 0;
    std::string workbook; ///< as given (a bare name lies in the job folder)
    std::vector<std::string> macros;
};

struct JobDescription
{
    std::string name;
    std::vector<short> components; ///< database ids (user components: their stand-in ids)
    std::vector<UserComponent> userComponents; ///< the job's own, for its user database
    short kModel = 0;
    short hModel = 0;
    std::string modelLine; ///< where the "model" statement stands ("job.txt, line 3"), or empty
    /// "threephase": the three-phase option (two liquids); "threephase freewater" keeps the
    /// free-water setting of the model instead of describing the water in its liquids.
    bool threePhase = false;
    bool steamTables = false; ///< water's properties from the steam tables
    /// "heatofmixing": the liquid enthalpy takes the heat of mixing (the enthalpy form's option)
    bool heatOfMixing = false;
    bool miscible = false; ///< "miscible": water stays in the model's liquid (no free water)
    bool threePhaseFreeWater = false;
    std::vector<FeedStream> feeds;
    std::vector<UnitOperation> units;
    std::vector<short> cutStreams; ///< the recycle loops' cut streams, at most 100
    ReportChoice report;
    std::vector<InteractionPair> interactions;
    std::vector<NrtlPair> nrtlPairs;
    ConvergenceChoice convergence;
    UnitSetChoice unitSet;
    std::vector<short> species;    ///< the job's species list (electrolytes), database ids
    std::string electrolyteFile;   ///< file given as the job's electrolyte file; empty: none
    bool electrolyteFlash = false; ///< the job's flashes are done by the electrolyte flash
    /// Petroleum pseudo-components (also in `components`, ids 5001 on) and the crude towers'
    /// input records.
    std::vector<PseudoComponent> pseudos;
    std::vector<CrudeInput> crudeInputs;
    /// The crude assay ("assay" statements), written as the job's assay files.
    AssayDescription assay;
    /// The kinetic reactors' reactions and temperature profiles.
    std::vector<KineticReaction> kineticReactions;
    std::vector<ReactorProfile> reactorProfiles;
    DynamicChoice dynamic;
    std::vector<UnitFile> unitFiles;          ///< text files of units ("unitfile")
    std::vector<BatchStepInput> batchSteps;   ///< batch columns' operation steps
    std::vector<LineRecordInput> lineRecords; ///< line-sizing records of streams ("line")
    std::vector<short> solids;                ///< the job's solid components, database ids
    std::vector<double> sizes;                ///< the job's particle-size classes [microns]
    std::vector<StreamDistribution> distributions;
    std::vector<UnitTextFile> calculatorFiles; ///< "calculator": equation files of CALC units
    std::vector<VesselCharge> vesselCharges;   ///< "charge": dynamic vessels' initial charges
    std::vector<StudyInput> studies;           ///< "study": optimisation and reconciliation files
    std::vector<PlantDataInput> plantData;     ///< "plantdata": plant data files of the job
    std::vector<DataMapInput> dataMaps;        ///< "datamap" and "map": the job's data maps
    std::vector<WorkbookUnitInput> workbookUnits; ///< "workbook": workbook units' settings
    std::vector<UserRateInput> userRates;         ///< "rates" and "rate": rate expressions
    std::vector<UnitlessValue> unitless;          ///< statements' quantities written without a unit
};

/// Reads a description; throws tav::Error naming the file, the line and what is wrong. Components
/// are given by database id, or by name when a resolver is given.
JobDescription readDescription(const std::string& path, const ComponentResolver& resolve = {});

/// The unit type that a code ("TOWR", any case) or a number (1 to 157) names; 0 with `why` set
/// when it names none.
short unitTypeNumber(const std::string& token, std::string& why);

/// The named engineering-unit sets of the "units" statement.
std::vector<std::string> unitSetNames();
/// The quantities a "units" statement may set apart from its set.
std::vector<std::string> unitQuantityNames();
/// Puts the set and its single quantities into the engine's engineering-unit settings; false with
/// `why` set when a unit is not one of its quantity.
bool applyUnitSet(const UnitSetChoice& choice, std::string& why);

/// Writes the job folder through the record store and the job writer. The system component
/// database must be loaded. Throws tav::Error when the job cannot be written.
void writeJob(const JobDescription& job, const std::string& folder);

} // namespace tav::jobtool
