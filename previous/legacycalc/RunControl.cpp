// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's session state, input check and run over a list of unit operations.
#include "previous/legacycalc/RunControl.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "engine/CostIndex.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/StreamReflash.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/legacycalc/inputs/OldUnitUpgrade.h"
#include "previous/legacycalc/inputs/UnitInputChecks.h"
#include "services/checks/data_check.h"

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <memory>

using tav::UnitType;

namespace vq4 {

namespace {

constexpr int MaxUnitList = 500;
constexpr int MaxComponents = 200;
constexpr int CaseNameLength = 8;

struct Session
{
    char caseName[CaseNameLength + 1] = {};
    short nc = 0, nstream = 0, nunit = 0;
    short idcom[MaxComponents] = {};
    std::unique_ptr<SBUFFER> sbuffer;
    std::unique_ptr<EBUFFER> ebuffer;
    std::unique_ptr<ELEB> elebuffer;
    int fhMsg = -1;
    int fhPsd = -1;
    RunSettings settings;
    short runCounter = 0;
    short runSeries = 0;
    /// The run's input was judged whole before its first unit: its units are not judged again.
    bool inputChecked = false;
    int firstUnit = 0;
    short nerr = 0, nwar = 0;
    std::vector<short> sequence;
    short sequenceFlag = 0;
    std::unique_ptr<unsigned char[]> costTable;
    CaseSteps steps;
    /// Whether the start-up read the case: only a case read is written back at the shutdown.
    bool caseRead = false;
};

Session& session()
{
    static Session s;
    return s;
}

std::string psdPath()
{
    return std::string(session().caseName) + ".PSD";
}

void closePsd()
{
    Session& s = session();
    if (s.fhPsd >= 0)
        tav::fileClose(s.fhPsd);
    s.fhPsd = -1;
}

// The report of the input check: each line as the message window shows it.
void reportLine(const std::string& line)
{
    tav::host().printMessage(line);
}

template <class... Args>
void numbered(short n, Args... args)
{
    reportLine(tav::formatMessageText(engineMessage(n).c_str(), args...));
}

/// What the input check's errors said, for the box that refuses the run.
std::vector<std::string>& inputErrorLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void error(short n, int id)
{
    ++session().nerr;
    const std::string text = tav::formatMessageText(engineMessage(n).c_str(), id);
    inputErrorLines().push_back(text);
    reportLine(text);
}

/// What the input check's warnings said, for the question that asks to run anyway.
std::vector<std::string>& inputWarningLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void warning(short n, int id)
{
    ++session().nwar;
    const std::string text = tav::formatMessageText(engineMessage(n).c_str(), id);
    inputWarningLines().push_back(text);
    reportLine(text);
}

bool holdsComponent(short id)
{
    const Session& s = session();
    return std::find(s.idcom, s.idcom + std::clamp<int>(s.nc, 0, MaxComponents), id) !=
           s.idcom + std::clamp<int>(s.nc, 0, MaxComponents);
}

// Positions in the option block of the talk file's model line.
constexpr int ModelWords[13] = {0, 1, 2, 3, 4, 6, 21, 22, 23, 24, 27, 25, 26};

// The case's talk settings into the option block and the run settings.
void fromTalk()
{
    const TalkSettings& t = talkSettings();
    short* o = optionBlock();
    for (int i = 0; i < 13; ++i)
        o[ModelWords[i]] = t.models[std::size_t(i)];
    o[11] = t.globalKModel;
    o[12] = t.globalHModel;
    o[13] = t.globalBipSet;
    RunSettings& r = session().settings;
    r.maxIterations = t.maxRecycle;
    r.method = t.recycleMethod;
    r.speedUp = t.speedUp;
    r.tempTol = t.tolerances[0];
    r.presTol = t.tolerances[1];
    r.vfTol = t.tolerances[2];
    r.enthTol = t.tolerances[3];
    r.flowTol = t.tolerances[4];
    r.wegLower = t.wegsteinLower;
    r.wegUpper = t.wegsteinUpper;
    r.eigenDamping = t.eigenDamping;
    r.flashDamping = t.flashDamping;
    r.flashTol = t.flashTolerance;
    r.sequenceMode = t.sequenceMode;
    r.trace = t.trace;
    r.flashAlgorithm = t.flashAlgorithm;
    session().sequence = t.sequence;
}

// The option block and the run settings into the case's talk settings.
void toTalk()
{
    TalkSettings& t = talkSettings();
    const short* o = optionBlock();
    for (int i = 0; i < 13; ++i)
        t.models[std::size_t(i)] = o[ModelWords[i]];
    t.globalKModel = o[11];
    t.globalHModel = o[12];
    t.globalBipSet = o[13];
    const RunSettings& r = session().settings;
    t.maxRecycle = r.maxIterations;
    t.recycleMethod = r.method;
    t.speedUp = r.speedUp;
    t.tolerances = {r.tempTol, r.presTol, r.vfTol, r.enthTol, r.flowTol};
    t.wegsteinLower = r.wegLower;
    t.wegsteinUpper = r.wegUpper;
    t.eigenDamping = r.eigenDamping;
    t.flashDamping = r.flashDamping;
    t.flashTolerance = r.flashTol;
    t.sequenceMode = r.sequenceMode;
    t.trace = r.trace;
    t.flashAlgorithm = r.flashAlgorithm;
    t.sequence = session().sequence;
}

void readCase()
{
    Session& s = session();
    if (s.steps.readTalk) {
        s.steps.readTalk();
        noteStoredRecordModels();
        return;
    }
    // A case without a talk file keeps the engine's defaults.
    const bool present = tav::fileExists(std::string(s.caseName) + ".TLK");
    read_talk();
    UseCaseTolerances(0.0, 0.0, 0.0, 0.0, 0.0);
    if (present) {
        fromTalk();
        // The drawing's recycle loops converge to the tolerances the case holds.
        const TalkSettings& t = talkSettings();
        UseCaseTolerances(t.tolerances[0], t.tolerances[1], t.tolerances[2], t.tolerances[3],
                          t.tolerances[4]);
        // A job saved by an early version: its unit records in the present layout, once.
        upgradeOldJob(talkSettings().version());
        talkSettings().header[7] = TalkFileVersion;
    }
    // The case's stored streams were written with the models it was saved with.
    noteStoredRecordModels();
}

void writeCase()
{
    Session& s = session();
    if (s.steps.writeTalk) {
        s.steps.writeTalk();
        return;
    }
    toTalk();
    write_talk();
}

} // namespace

std::array<short, 16> jobModelWords()
{
    const short* o = optionBlock();
    std::array<short, 16> words {};
    for (int i = 0; i < 13; ++i)
        words[std::size_t(i)] = o[ModelWords[i]];
    words[13] = o[11];
    words[14] = o[12];
    words[15] = o[13];
    return words;
}

short readUnitRecord(short id, EBUFFER* unit)
{
    const CaseSteps& steps = session().steps;
    return steps.readUnit ? steps.readUnit(id, unit) : Get_Unit_Rec(unit, id);
}

short readStreamRecord(short id, SBUFFER* stream)
{
    const CaseSteps& steps = session().steps;
    return steps.readStream ? steps.readStream(id, stream) : short(Get_Stream_Rec(stream, id));
}

std::string engineMessage(short n)
{
    std::string text = tav::readMessageText(session().fhMsg, n);
    return text.empty() ? "Message " + std::to_string(n) : text;
}

RunSettings& runSettings()
{
    return session().settings;
}

std::vector<short>& calcSequence()
{
    return session().sequence;
}

short runSequenceFlag()
{
    return session().sequenceFlag;
}

short runCounter()
{
    return session().runCounter;
}

void inputCheckCounts(short& errors, short& warnings)
{
    errors = session().nerr;
    warnings = session().nwar;
}

CaseSteps& caseSteps()
{
    return session().steps;
}

void talk_startup()
{
    Session& s = session();
    s.caseRead = false;
    s.sbuffer = std::make_unique<SBUFFER>();
    s.ebuffer = std::make_unique<EBUFFER>();
    s.elebuffer = std::make_unique<ELEB>();
    std::memset(s.sbuffer.get(), 0, sizeof(SBUFFER));
    std::memset(s.ebuffer.get(), 0, sizeof(EBUFFER));
    std::memset(s.elebuffer.get(), 0, sizeof(ELEB));
    s.costTable = std::make_unique<unsigned char[]>(1008);
    std::memset(s.costTable.get(), 0, 1008);
    s.runCounter = 0;
    const std::string path = vq4::GetSystemPathPrefix() + "DOROV.MSG";
    s.fhMsg = tav::fileOpen(path.c_str(), tav::OpenReadOnly);
    if (s.fhMsg < 0)
        errexit();
    s.settings = RunSettings();
    readCase();
    s.caseRead = true;
    if (s.settings.speedUp <= 1)
        s.settings.speedUp = 4;
}

void talk_shutdown()
{
    Session& s = session();
    s.sbuffer.reset();
    s.ebuffer.reset();
    s.elebuffer.reset();
    s.costTable.reset();
    // A start-up that ended before the case was read (no message file) has nothing of the case
    // to write: writing would put the engine's defaults over the case's talk file.
    if (s.caseRead)
        writeCase();
    s.caseRead = false;
    if (s.fhMsg >= 0)
        tav::fileClose(s.fhMsg);
    s.fhMsg = -1;
    closePsd();
    const bool solids = s.steps.hasSolids ? s.steps.hasSolids() : GetNSolid() > 0;
    if (!solids && s.caseName[0] != '\0')
        std::remove(psdPath().c_str());
}

void set_case_name(const char* caseCode)
{
    Session& s = session();
    std::memset(s.caseName, 0, sizeof s.caseName);
    if (caseCode != nullptr)
        std::strncpy(s.caseName, caseCode, CaseNameLength);
}

int save_psd()
{
    Session& s = session();
    writeCase();
    closePsd();
    s.fhPsd = tav::fileOpen(psdPath().c_str(), tav::OpenReadWrite | tav::OpenCreate, 0600);
    return s.fhPsd;
}

void set_default_models(int flag)
{
    if (flag != 0) {
        SetModeK(5);
        SetModeH(7);
        SetWaterImmiscibleFlag(0);
    } else {
        SetModeK(3);
        SetModeH(3);
    }
}

void inputCheckLine(const std::string& line)
{
    reportLine(line);
}

std::vector<std::string> takeInputCheckWarnings()
{
    std::vector<std::string> lines;
    lines.swap(inputWarningLines());
    for (std::string& line : lines)
        line.erase(0, line.find_first_not_of(" *"));
    return lines;
}

bool checkInput(const std::vector<short>& units)
{
    Session& s = session();
    numbered(13);
    s.nerr = 0;
    s.nwar = 0;
    inputErrorLines().clear();
    inputWarningLines().clear();
    if (s.settings.checkOff == 0) {
        if (s.nunit <= 0)
            error(1, 0);
        if (s.nc <= 0)
            error(2, 0);
    }
    if (s.firstUnit != 0) {
        const int k = GetModeK();
        const bool hasElectrolytes = s.steps.hasElectrolytes && s.steps.hasElectrolytes();
        if ((k == 3 || k == 22 || k == 9 || k == 2) && holdsComponent(62) &&
            GetWaterImmiscibleFlag() == 0 && !hasElectrolytes)
            warning(1948, 0);
        s.firstUnit = 0;
    }
    if (s.settings.checkOff == 0) {
        std::vector<short> streams;
        for (short id : units) {
            EBUFFER unit {};
            if (readUnitRecord(id, &unit) != 0)
                continue;
            if (unit.type < 0) {
                BeepMsgBox(tav::formatMessageText("Illegal equipment type %d.", int(unit.type)),
                           tav::MbOk, tav::MbIconWarning, 0);
                errexit();
            }
            int inlets = 0, outlets = 0;
            for (short c : unit.streams) {
                if (c > 0)
                    ++inlets;
                else if (c < 0)
                    ++outlets;
                if (c != 0 &&
                    std::find(streams.begin(), streams.end(), short(std::abs(c))) == streams.end())
                    streams.push_back(short(std::abs(c)));
            }
            if (unit.type > 0 && unit.type != UnitType::BatchColumn &&
                unit.type != UnitType::Tank) {
                if (inlets == 0)
                    error(3, id);
                if (outlets == 0)
                    error(4, id);
            }
        }
        for (short id : streams) {
            SBUFFER stream {};
            if (readStreamRecord(id, &stream) != 0)
                continue;
            // A feed's stored data are the run's input as they stand: a value no feed holds, or
            // the flow of a component the case does not have (which the record cannot hold,
            // and would lose), is refused by name as the conversion refuses it.
            if (!s.steps.readStream && stream.from_unit <= 0 && stream.to_unit > 0)
                if (const std::string fault = feedStreamRecordFault(id); !fault.empty()) {
                    ++s.nerr;
                    const std::string text = " Error: " + fault + ".";
                    inputErrorLines().push_back(text);
                    reportLine(text);
                    continue;
                }
            for (short message :
                 tav::streamInputErrors(stream.total_flow, stream.temperature,
                                        stream.vapor_fraction, stream.comp_flow, s.nc, true))
                error(message, id);
        }
        // The input checks of the units themselves.
        check_all_units(units.data(), int(units.size()));
        short unitErrors = 0, unitWarnings = 0;
        takeUnitCheckCounts(unitErrors, unitWarnings, &inputErrorLines(), &inputWarningLines());
        // The sums stop at the largest count a short holds: more errors never read as none.
        s.nerr = short(std::min(32767, s.nerr + unitErrors));
        s.nwar = short(std::min(32767, s.nwar + unitWarnings));
    }
    numbered(12, int(s.nerr), int(s.nwar));
    if (s.nerr > 0) {
        // The box names what was refused: the report's lines may be in no window the user sees.
        std::string text = engineMessage(9);
        constexpr std::size_t Shown = 10;
        const std::vector<std::string>& lines = inputErrorLines();
        for (std::size_t i = 0; i < std::min(lines.size(), Shown); ++i)
            text += "\n" + lines[i];
        if (lines.size() > Shown)
            text += "\n(" + std::to_string(lines.size() - Shown) + " more)";
        for (const std::string& line : lines)
            noteRunFailureReason(line);
        if (lines.empty())
            noteRunFailureReason(engineMessage(9));
        BeepMsgBox(text, tav::MbOk, tav::MbIconWarning, 0);
        return false;
    }
    if (s.nwar > 0) {
        numbered(10);
        tav::host().beep();
        // The question names what was found, as the refusal names its errors; the run that
        // follows keeps the warnings in the job's warnings report.
        std::string text = engineMessage(11);
        constexpr std::size_t Shown = 10;
        const std::vector<std::string>& lines = inputWarningLines();
        for (std::size_t i = 0; i < std::min(lines.size(), Shown); ++i)
            text += "\n" + lines[i];
        if (lines.size() > Shown)
            text += "\n(" + std::to_string(lines.size() - Shown) + " more)";
        if (BeepMsgBox(text, tav::MbYesNo, tav::MbIconQuestion, 0) == tav::IdYes)
            return true;
        noteRunFailureReason("the run was not started: the input check's warnings were "
                             "answered No");
        return false;
    }
    return true;
}

short run_units(short* ids, short count, short sequenceFlag)
{
    Session& s = session();
    std::feclearexcept(FE_ALL_EXCEPT);
    if (s.runCounter == 0)
        save_psd();
    ++s.runCounter;
    std::vector<short> requested;
    for (int i = 0; i < std::clamp<int>(count, 0, MaxUnitList); ++i)
        requested.push_back(short(std::abs(ids[i])));
    s.sequence.clear();
    s.sequenceFlag = sequenceFlag;
    if (sequenceFlag != 0 && count != 0)
        s.sequence = requested;
    else if (s.nunit > 0 && s.steps.flowsheetSequence)
        s.sequence = s.steps.flowsheetSequence();
    // The calculation list: the requested units in the order of the sequence, or the whole
    // sequence when no list was given.
    std::vector<short> calculation;
    if (requested.empty()) {
        calculation = s.sequence;
    } else {
        for (short id : s.sequence)
            if (std::find(requested.begin(), requested.end(), id) != requested.end())
                calculation.push_back(id);
        for (short id : requested)
            if (std::find(calculation.begin(), calculation.end(), id) == calculation.end())
                calculation.push_back(id);
    }
    if (calculation.size() > std::size_t(MaxUnitList))
        calculation.resize(MaxUnitList);
    const bool accepted = s.runSeries > 1 || s.inputChecked || checkInput(calculation);
    short status = 2;
    if (accepted) {
        if (s.steps.calculate) {
            status = s.steps.calculate(calculation) == 0 ? 0 : 2;
        } else {
            BeepMsgBox("The unit operation calculation is not available.", tav::MbOk,
                       tav::MbIconWarning, 0);
        }
    }
    save_psd();
    return status;
}

void setRunInputChecked(bool checked)
{
    session().inputChecked = checked;
}

void set_nc(short n)
{
    session().nc = short(std::clamp<int>(n, 0, MaxComponents));
}
short get_nc()
{
    return session().nc;
}
void set_nstream(short n)
{
    session().nstream = n;
}
void set_nunit(short n)
{
    session().nunit = n;
}
short get_nstream()
{
    return session().nstream;
}
short get_nunit()
{
    return session().nunit;
}
short* get_idcom()
{
    return session().idcom;
}
int get_first_unit_flag()
{
    return session().firstUnit;
}
void set_first_unit_flag(int flag)
{
    session().firstUnit = flag;
}
void set_run_series(short n)
{
    session().runSeries = n;
}
void add_run_series()
{
    ++session().runSeries;
}
void clear_run_series()
{
    session().runSeries = 0;
}
short get_run_series()
{
    return session().runSeries;
}
short Get_SS_Form_Mode()
{
    return 0;
}
unsigned char* get_costing_table()
{
    return session().costTable.get();
}

double get_cost_figure(short unit, int which)
{
    const unsigned char* table = get_costing_table();
    if (table == nullptr || unit <= 0)
        return 0.0;
    COST_INDEX c;
    std::memcpy(&c, table, sizeof c);
    for (int i = 0; i < 100; ++i)
        if (c.key[i] == unit)
            return which == 0 ? c.base[i] : c.current[i];
    return 0.0;
}

SBUFFER* get_sbuffer()
{
    return session().sbuffer.get();
}
EBUFFER* get_ebuffer()
{
    return session().ebuffer.get();
}
ELEB* get_elebuffer()
{
    return session().elebuffer.get();
}

} // namespace vq4
