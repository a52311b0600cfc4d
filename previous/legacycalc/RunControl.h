// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's run control: the case's session state (record buffers, the open
/// thermodynamic message file, run settings and counts), the check of the input before a
/// calculation, the run over a list of unit operations and the saving of the case's settings.
#pragma once

#include <array>
#include <string>
#include <vector>

struct EBUFFER;
struct SBUFFER;
struct ELEB;

namespace vq4 {

/// Session start of the case's engine state: record buffers, "DOROV.MSG" of the system folder
/// (a missing file ends through the fatal exit), run-setting defaults, the case's settings.
void talk_startup();
/// Session end: frees the buffers, writes the case's settings, closes the message and results
/// files and removes the ".PSD" file of a job without solids.
void talk_shutdown();
/// Copies the case code as the engine's case name (at most 8 characters).
void set_case_name(const char* caseCode);
/// Runs the listed unit operations (count 0: the flowsheet's sequence); 0 when the calculation
/// ran, 2 when it did not.
short run_units(short* ids, short count, short sequenceFlag);
/// Writes the case's settings and reopens the case's ".PSD" file; its descriptor, or -1.
int save_psd();
/// flag != 0: K-value model 5, enthalpy model 7, water-immiscible flag 0; flag 0: 3 and 3.
void set_default_models(int flag);

void set_nc(short n);
short get_nc();
void set_nstream(short n);
void set_nunit(short n);
short get_nstream();
short get_nunit();
/// The engine's component id list (200 entries).
short* get_idcom();
/// The job's thermodynamic models as the option block holds them (the talk file's model line
/// and the global K-value, enthalpy and interaction-parameter choices).
std::array<short, 16> jobModelWords();
int get_first_unit_flag();
void set_first_unit_flag(int flag);
void set_run_series(short n);
void add_run_series();
void clear_run_series();
short get_run_series();
/// Always 0: the access mode of the kinetic-reaction and batch forms.
short Get_SS_Form_Mode();

SBUFFER* get_sbuffer();
EBUFFER* get_ebuffer();
ELEB* get_elebuffer();
/// The session's costing table (1008 bytes, the layout of COST_INDEX: the unit ids in the keys,
/// their first cost figures in the base and their second in the current column), null outside a
/// session.
unsigned char* get_costing_table();
/// The first (which 0) or second (any other) cost figure of the unit in the costing table of the
/// last costed run; 0 for a unit that has no entry or outside a session.
double get_cost_figure(short unit, int which);

/// The run settings of the case (defaults set at session start).
struct RunSettings
{
    short maxIterations = 40;
    short method = 0; ///< 0 direct substitution, 1 Wegstein, 2 dominant eigenvalue, 3 secant
    short speedUp = 4;
    float flowTol = 0.001f, tempTol = 0.001f, presTol = 0.001f, vfTol = 0.001f, enthTol = 0.001f;
    float wegLower = -5.0f, wegUpper = 0.0f;
    float eigenDamping = 0.7f;
    float flashDamping = 1.0f;
    float flashTol = 0.0f;
    short sequenceMode = 0;
    short trace = 0;
    short history = 0;
    short flashAlgorithm = 0;
    short checkOff = 0; ///< set: the input check skips its flowsheet, unit and stream steps
};
RunSettings& runSettings();

/// The calculation sequence of the job (at most 500 unit ids).
std::vector<short>& calcSequence();
/// Runs since the session started.
short runCounter();
/// The sequence flag of the last run_units: non-zero when its list was the calculation sequence
/// of one recycle loop.
short runSequenceFlag();
/// Error and warning counts of the last input check.
void inputCheckCounts(short& errors, short& warnings);

/// Record n of the engine's thermodynamic message file, read from the session's descriptor
/// ("Message n" when it cannot be read).
std::string engineMessage(short n);

/// Steps of the case that a caller may put in place of the library's own: the talk file (the
/// case's ".TLK"), the unit and stream record readers (the record access), the case directory,
/// the component data load and the unit cache; the flowsheet's sequence, the job's electrolytes
/// and solids, the reflash offer and the calculation itself, which do nothing when not set (a
/// missing calculation refuses the run).
struct CaseSteps
{
    void (*readTalk)() = nullptr;
    void (*writeTalk)() = nullptr;
    /// Reads unit id into the buffer; 0 when it was read.
    short (*readUnit)(short id, EBUFFER* unit) = nullptr;
    /// Reads stream id into the buffer; 0 when it was read.
    short (*readStream)(short id, SBUFFER* stream) = nullptr;
    /// The flowsheet's unit ids in calculation order.
    std::vector<short> (*flowsheetSequence)() = nullptr;
    /// Whether the job holds electrolyte species or solids.
    bool (*hasElectrolytes)() = nullptr;
    bool (*hasSolids)() = nullptr;
    /// Calculates the units of the list; 0 on success.
    short (*calculate)(const std::vector<short>& units) = nullptr;
    /// Opens and closes the case's record directory.
    void (*openCaseDirectory)() = nullptr;
    void (*closeCaseDirectory)() = nullptr;
    /// Loads the components' property data into the engine (the engine's component database
    /// load).
    void (*loadComponentData)() = nullptr;
    /// Forgets the unit reader's one-record cache.
    void (*clearUnitCache)() = nullptr;
    /// Offers to reflash every stream; 1, or 0 when that failed.
    int (*reflashStreams)() = nullptr;
};
CaseSteps& caseSteps();

/// Reads unit or stream id of the case into the buffer, by the case's reader when one is set;
/// 0 when it was read.
short readUnitRecord(short id, EBUFFER* unit);
short readStreamRecord(short id, SBUFFER* stream);

/// The input check before a run over the listed units; true when the run may go ahead.
bool checkInput(const std::vector<short>& units);
/// Marks the input of the run under way as judged whole (checkInput over every unit it is to
/// calculate): its units' runs do not judge it again. Cleared when the run ends.
void setRunInputChecked(bool checked);
/// The warnings of the last input check, as its report gave them (without their leading marks);
/// taking them clears them, so that a run keeps them once.
std::vector<std::string> takeInputCheckWarnings();
/// Writes one line of the input check's report.
void inputCheckLine(const std::string& line);

} // namespace vq4
