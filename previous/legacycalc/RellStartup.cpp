// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's start-up and shut-down, its option block and its thermodynamic option
/// services.
#include "previous/legacycalc/RellStartup.h"

#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Error.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/UserException.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/legacycalc/thermo/Tbp.h"

#include <algorithm>
#include <cstring>

namespace vq4 {

namespace {

struct EngineState
{
    int loaded = 0;
    bool messagesOpened = false; ///< the start-up opened the engine message file
    short options[OptionWords] = {};
    short electrolyte = 0;
    short ignoreElec = 0;
    short nsolid = 0;
    short solids[20] = {};
    short solids2[20] = {};
    // The job's model choice saved around a run.
    int origBip = 0, origH = 0, origK = 0, origThreePhase = 0, origImmiscible = 0;
    // The flags saved by SelectLLVFlash.
    short llvThreePhase = 0, llvElectrolyte = 0;
};

EngineState& state()
{
    static EngineState s;
    return s;
}

// Option word positions with a name.
enum Word
{
    ModeK = 0,
    ModeH = 1,
    ModeD = 2,
    Ichem = 4,
    KAct = 5,
    WaterImmiscible = 6,
    BipSet = 7,
    GlobalK = 11,
    GlobalH = 12,
    GlobalBip = 13,
    ThreePhase = 27
};

short& word(Word w)
{
    return state().options[w];
}

constexpr int MaxLoadedComponents = 200;

int jobComponents()
{
    const NkCompArray* list = GetCompArray();
    return list ? std::min(list->GetSize(), MaxLoadedComponents) : 0;
}

} // namespace

short* optionBlock()
{
    return state().options;
}

short& electrolyteFlag()
{
    return state().electrolyte;
}

void setNSolid(short n)
{
    state().nsolid = n;
}

int GetNSolid()
{
    return state().nsolid;
}

short* GetISolid()
{
    return state().solids;
}

int RellIsLoaded()
{
    return state().loaded;
}

void ReinitializeRellsGlobals()
{
    short* o = state().options;
    std::fill(o, o + OptionWords, short(0));
    o[0] = 3;
    o[1] = 3;
    o[2] = 3;
    o[6] = 1;
    o[7] = 1;
    o[8] = 1;
    o[19] = 1;
    o[20] = 2;
    o[23] = 1;
    o[30] = 1;
    o[31] = 1;
    o[32] = 1;
    state().electrolyte = 0;
    state().nsolid = 0;
    std::fill(std::begin(state().solids), std::end(state().solids), short(0));
    std::fill(std::begin(state().solids2), std::end(state().solids2), short(0));
}

bool OpenEngineMessageFile()
{
    if (fh_msg >= 0)
        return false;
    const std::string path = tav::resolveCase(vq4::GetSystemPathPrefix() + "DOROV.MSG");
    fh_msg = short(tav::fileOpen(path.c_str(), tav::OpenReadOnly));
    return fh_msg >= 0;
}

void CloseEngineMessageFile(bool opened)
{
    if (!opened || fh_msg < 0)
        return;
    tav::fileClose(fh_msg);
    fh_msg = -1;
}

namespace {

/// The previous engine's open report as the place where the printed output of the shared
/// routines goes (unit messages, printouts) while this engine runs them.
const tav::ReportSink& previousReport()
{
    static const tav::ReportSink sink {
        [] { return short(Get_Rpt_Handle()); },
        [](const char* text) { Put_Rpt_String(text); },
        [] { Put_Rpt_CRLF(); },
        [] { Put_Rpt_FormFeed(); },
        [](const char* text) { Disp_Olh_String(text); },
    };
    return sink;
}

} // namespace

namespace {

/// The property mixing rules of a job that names none: the program's standard settings (read
/// from the program folder when they were not read yet), as a current job takes them. Without
/// them the property routines outside a run find no rule (a liquid density of the fallback
/// 50 lb/ft3, a liquid viscosity of 0).
void rellStandardMixingRules()
{
    if (misc_settings.SettingCount() > 0)
        return;
    LoadStandardSettings();
    for (int k = 0; k < std_default_settings.SettingCount(); ++k) {
        const MiscSettingEntry& d = std_default_settings.SettingAt(k);
        if (misc_settings.FindSetting(d.typeLabel) < 0)
            misc_settings.AddSetting({d.typeLabel, "", d.value});
    }
}

} // namespace

void LoadStandardSettings()
{
    if (std_default_settings.SettingCount() == 0)
        (void)std_default_settings.LoadSettings(tav::programDirectory() +
                                                "/miscstandardsettings.xml");
}

void InstallRellEntries()
{
    InstallStreamEngineEntries();
    InstallPreviousTbp();
    InstallEnvironmentalReport();
    InstallRellRunEntries();
}

void RellStartup()
{
    EngineState& s = state();
    if (s.loaded != 0)
        return;
    s.loaded = 1;
    // The unit routines shared with the current engine print their numbered messages (a
    // controller's iteration limit, a compressor's unmet work ...) from its message file.
    s.messagesOpened = OpenEngineMessageFile();
    tav::setReportSink(&previousReport());
    // The engine's own calculation, unless a caller put another in its place.
    if (!caseSteps().calculate)
        caseSteps().calculate = [](const std::vector<short>& units) -> short {
            // A unit that failed fails the run; a recycle loop that did not converge is told
            // by its own message.
            return calculateUnits(units) == 2 ? short(1) : short(0);
        };
    if (!caseSteps().flowsheetSequence)
        caseSteps().flowsheetSequence = flowsheetSequence;
    // The flowsheet's sequences run this job through the engine's entries, whatever the job
    // closed before left of them; the libraries below the engine reach it through the others.
    InstallRellEntries();
    tav::setCurrentDirectory(GetJobDirectory());
    ReinitializeRellsGlobals();
    {
        // Opening the case writes some of its files (the case directory, the talk file brought
        // to this version): one change of the job's files, which a program ended in the middle
        // of leaves for the next opener to put back.
        const tav::JobChange change(GetJobPathPrefix() + GetJobCode(),
                                    tav::JobChange::Keep::Copies);
        if (caseSteps().openCaseDirectory)
            caseSteps().openCaseDirectory();
        else
            initCDIR();
        try {
            set_case_name(Get_Case_Code());
            talk_startup();
            set_nstream(talkSettings().streamCount);
            set_nunit(talkSettings().unitCount);
            Load_Talk_PP_Data();
            rellStandardMixingRules();
        } catch (const tav::Error&) {
            // Told to the user where it was raised; the start-up ends here.
        }
    }
    if (caseSteps().clearUnitCache)
        caseSteps().clearUnitCache();
    else
        Clear_Unit_Rec_Cache();
}

void RellShutdown()
{
    EngineState& s = state();
    if (s.loaded != 1)
        return;
    s.loaded = 0;
    try {
        // The case's files are written back as one change of the job's files (the job's lock
        // and its change are named by the job).
        const tav::JobChange change(GetJobPathPrefix() + GetJobCode(),
                                    tav::JobChange::Keep::Copies);
        talk_shutdown();
    } catch (const tav::Error&) {
        // Told to the user where it was raised; the shut-down goes on.
    }
    if (caseSteps().closeCaseDirectory)
        caseSteps().closeCaseDirectory();
    else
        closeCDIR();
    CloseEngineMessageFile(s.messagesOpened);
    s.messagesOpened = false;
    tav::setReportSink(nullptr);
    tav::setCurrentDirectory(GetWorkDirectory());
}

void Load_Talk_PP_Data()
{
    const NkCompArray* list = GetCompArray();
    const int n = jobComponents();
    set_nc(short(n));
    short* ids = get_idcom();
    for (int i = 0; i < n; ++i)
        ids[i] = short(list->GetCompID(i));
    ReloadRellCOMPDB();
}

void ReloadRellCOMPDB()
{
    try {
        if (caseSteps().loadComponentData)
            caseSteps().loadComponentData();
        else
            loadComponentData();
    } catch (const CUserException&) {
        throw; // the engine's fatal exit ends the run
    } catch (const tav::Error&) {
        // The component data load tells the user what it could not read.
    }
}

int RellCheckReflashStreams()
{
    try {
        return caseSteps().reflashStreams ? caseSteps().reflashStreams() : 1;
    } catch (const tav::Error&) {
        return 0;
    }
}

void UpdateRellsComponents(int choose)
{
    if (choose != 0) {
        const NkCompArray* list = GetCompArray();
        const PPDataBase* db = GetCOMPDB();
        bool other = false;
        for (int i = 0; i < jobComponents() && !other && db; ++i) {
            const unsigned id = list->GetCompID(i);
            other = db->IsHydrocarbon(id) == 0 && db->IsMisc(id) == 0;
        }
        set_default_models(other ? 1 : 0);
    }
    Load_Talk_PP_Data();
    RellCheckReflashStreams();
}

int GetModeK()
{
    return word(ModeK);
}
void SetModeK(int value)
{
    word(ModeK) = short(value);
}
int GetModeH()
{
    return word(ModeH);
}
void SetModeH(int value)
{
    word(ModeH) = short(value);
}
int GetModeD()
{
    return word(ModeD);
}
void SetModeD(int value)
{
    word(ModeD) = short(value);
}
int GetKAct()
{
    return word(KAct);
}
void SetKAct(int value)
{
    word(KAct) = short(value);
}
int GetWaterImmiscibleFlag()
{
    return word(WaterImmiscible);
}
void SetWaterImmiscibleFlag(int value)
{
    word(WaterImmiscible) = short(value);
}
int GetBIPSet()
{
    return word(BipSet);
}
void SetBIPSet(int value)
{
    word(BipSet) = short(value);
}
int Get3PhaseFlag()
{
    return word(ThreePhase);
}
void Set3PhaseFlag(int value)
{
    word(ThreePhase) = short(value);
}
int GetIgnoreElec()
{
    return state().ignoreElec;
}
void SetIgnoreElec(int value)
{
    state().ignoreElec = short(value);
}
float GetIchem()
{
    return float(word(Ichem));
}
void SetGlobalK(int value)
{
    word(GlobalK) = short(value);
}
void SetGlobalH(int value)
{
    word(GlobalH) = short(value);
}
void SetGlobalBIPSet(int value)
{
    word(GlobalBip) = short(value);
}
void InitGlobalK()
{
    word(GlobalK) = word(ModeK);
}
void InitGlobalH()
{
    word(GlobalH) = word(ModeH);
}
void InitGlobalBIPSet()
{
    word(GlobalBip) = word(BipSet);
}
void SetRellGlobalThermoVals()
{
    InitGlobalBIPSet();
    InitGlobalH();
    InitGlobalK();
}

void SaveOrigRellThermo()
{
    EngineState& s = state();
    s.origBip = GetBIPSet();
    s.origH = GetModeH();
    s.origK = GetModeK();
    s.origThreePhase = Get3PhaseFlag();
    s.origImmiscible = GetWaterImmiscibleFlag();
}

void RestoreOrigRellThermo()
{
    const EngineState& s = state();
    SetWaterImmiscibleFlag(s.origImmiscible);
    Set3PhaseFlag(s.origThreePhase);
    if (GetBIPSet() == s.origBip && GetModeH() == s.origH && GetModeK() == s.origK)
        return;
    SetBIPSet(s.origBip);
    SetModeH(s.origH);
    SetModeK(s.origK);
    ReloadRellCOMPDB();
}

int GetOrigBIPSet()
{
    return state().origBip;
}
int GetOrigModeH()
{
    return state().origH;
}
int GetOrigModeK()
{
    return state().origK;
}
int GetOrig3PhaseFlag()
{
    return state().origThreePhase;
}
int GetOrigWaterImmiscibleFlag()
{
    return state().origImmiscible;
}

void SelectLLVFlash()
{
    EngineState& s = state();
    s.llvThreePhase = word(ThreePhase);
    s.llvElectrolyte = s.electrolyte;
    word(ThreePhase) = 1;
    s.electrolyte = 0;
}

void RestoreFlash()
{
    EngineState& s = state();
    word(ThreePhase) = s.llvThreePhase;
    s.electrolyte = s.llvElectrolyte;
}

int GetNC()
{
    return get_nc();
}
int GetNStream()
{
    return get_nstream();
}
int GetNUnit()
{
    return get_nunit();
}
short* GetIDCom()
{
    return get_idcom();
}

void VZero(float* v, int n)
{
    for (int i = 0; i < n; ++i)
        v[i] = 0.0f;
}

void VCopy(const float* from, float* to, int n)
{
    for (int i = 0; i < n; ++i)
        to[i] = from[i];
}

float VAdd(const float* v, int n)
{
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += v[i];
    return sum;
}

void Normalize(const float* v, int n, float* out, float& sum)
{
    sum = VAdd(v, n);
    for (int i = 0; i < n; ++i)
        out[i] = v[i] / sum;
}

int OpenBinary(const char* path, short* existed)
{
    int fd = tav::fileOpen(path, tav::OpenReadWrite);
    if (fd >= 0) {
        *existed = 1;
        return fd;
    }
    *existed = 0;
    return tav::fileOpen(path, tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate, 0600);
}

} // namespace vq4
