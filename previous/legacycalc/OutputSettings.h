// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's output report settings of a case ("OUTPUT.SET", one 488-byte record),
/// the two number formats of its stream reports, and the report writer that prints the case's
/// consolidated report section by section in a fixed order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vq4 {

#pragma pack(push, 1)
/// The output-settings record; flags are 1 for on. Reserved bytes are kept as read.
struct OUTPUT_SET
{
    short allStreams;           ///< 0: print all streams
    short streams[50];          ///< 2: selected stream ids, 0 unused
    short pickStreams;          ///< 102: pick the streams on the flowsheet
    short pickedStreams;        ///< 104: number picked
    short allUnits;             ///< 106: print all unit operations
    short units[50];            ///< 108: selected unit ids
    short pickUnits;            ///< 208
    short pickedUnits;          ///< 210
    short printProps;           ///< 212: print stream properties
    char overall[20];           ///< 214: overall properties
    short rangeCheck;           ///< 234: property range check after the table
    short compositionOption;    ///< 236: 0 none, 1 to 12 a composition basis
    char vapourPressure;        ///< 238
    char vapour[15];            ///< 239: vapour-phase properties
    char reserved254[2];        ///< 254
    char excludeTopology;       ///< 256
    char excludeConvergence;    ///< 257
    char excludeThermo;         ///< 258
    char liquid[16];            ///< 259: liquid-phase properties
    char reserved275[4];        ///< 275
    char crude[15];             ///< 279: crude oil, dry basis; [14] distillation curves
    char solids[10];            ///< 294: solids; [9] particle-size distributions
    char bases[12];             ///< 304: stream composition bases 1 to 12
    char trayProfile;           ///< 316
    char trayProperties;        ///< 317
    char traySizing;            ///< 318
    char packedSizing;          ///< 319
    short trayCompositionBasis; ///< 320: 0 none, 1 to 4
    short heatCurvePoints;      ///< 322: 0 no heat curves
    short heatCurveCut;         ///< 324
    short flowDigits;           ///< 326: 0 to 10
    short flowFormat;           ///< 328: 0 f, 1 E, 2 G
    short fractionDigits;       ///< 330
    short fractionFormat;       ///< 332
    short batch[9];             ///< 334: batch and dynamic printing switches
    char reserved352[136];      ///< 352
};
#pragma pack(pop)
static_assert(sizeof(OUTPUT_SET) == 488);

/// The case's settings record, as last read or edited.
OUTPUT_SET& outputSettings();
/// The record of a missing, short or invalid file.
OUTPUT_SET defaultOutputSettings();
/// Whether the four format fields are in range (digits 0 to 10, formats 0 to 2).
bool outputSettingsValid(const OUTPUT_SET& set);

/// Reads "OUTPUT.SET" of the current directory, creating it when missing; a short or invalid
/// record is replaced by the defaults. The number formats are rebuilt from a valid record when
/// asked (the session start).
void read_output_settings(bool buildFormats);
/// Writes the record to "OUTPUT.SET" of the current directory; false when it could not be written
/// whole.
bool write_output_settings();

/// The number formats of the stream reports: flow rates and fractions (" %#12.4f " and
/// " %#12.6f " until a record is read).
const std::string& flowRateFormat();
const std::string& fractionFormat();
/// Rebuilds both from the record's digit counts and formats.
void buildNumberFormats(const OUTPUT_SET& set);

/// The unit ids to print (all units when the record says so, otherwise the selected ids above 0
/// in record order); count receives their number.
int selected_units(short* ids, short& count);
/// The stream ids to print.
std::vector<short> selectedStreams();
/// Stream columns per page of the stream reports for a report width: (columns - 20) / 15 within 1
/// to 6.
int streamColumns(int reportColumns);

/// The section printers of the consolidated report; a section without a printer is left out.
struct OutputSections
{
    std::function<void()> caseDescription; ///< prints the case's ".DOC" file
    std::function<bool()> hasCaseDescription;
    std::function<void()> topology;
    std::function<void()> convergence;
    std::function<void()> thermodynamics;
    std::function<void()> recycleSummary;
    std::function<void(const std::vector<short>&)> unitReports;
    std::function<void(const std::vector<short>&, int columns)> streamProperties;
    std::function<void(const std::vector<short>&)> massBasis;
    std::function<void(const std::vector<short>&, int basis, bool mass)> composition;
    std::function<void(const std::vector<short>&)> particleSizes;
    std::function<void()> assayInput;
    std::function<void(const std::vector<short>&)> distillationCurves;
    std::function<void()> materialBalance; ///< the overall balance, after the stream sections
    std::function<void(short unit, int basis)> batchOperation;
    std::function<void(short unit, int step, bool mass)> trayProfile;
    std::function<void(short unit, int step)> trayProperties;
    std::function<void(short unit, int step, int basis)> trayCompositions;
    std::function<void(short unit, int step, int basis)> trayRates;
    std::function<void(short unit, int kind)> traySizing;
    std::function<void(short unit, int kind)> packedSizing;
    std::function<void(const std::vector<short>&, int points, int cut)> heatCurves;
    std::function<void(short unit, int basis)> batchHistory;
    std::function<void(short unit)> batchHoldups;
};
OutputSections& outputSections();

/// Prints the case's consolidated report and waits for the user to close its window.
void print_output_report();
/// The settings menu: each entry edits a part of the record or prints the report; the record is
/// written back when the user leaves.
int report();
int RellOutputReports();
/// Lets the user choose the stream properties of the report (form "PROP") and keeps them.
void select_stream_properties();
void select_view_properties();
void RellSelectStreamProperties();

} // namespace vq4
