// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job written, loaded and flashed as a user's job is.
#include "testing/job/JobFixture.h"

#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "services/JobDefaults.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tav::test {

namespace {

constexpr const char* JobCode = "CASE";

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// The job's thermodynamic settings file: until the job's settings records are written by the
/// job writer, the settings are kept in a profile beside the job's files.
std::string settingsFile()
{
    return tav::nativePath(Get_Job_File((std::string(JobCode) + ".THM").c_str()));
}

/// Reads the job's component list "<job>.CL" (one id a line) into `idcom` and `nc`.
void readComponentList()
{
    const std::string path = tav::resolveCase(Get_Job_File((std::string(infile) + ".CL").c_str()));
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        throw tav::Error("job", path + ": no component list");
    nc = 0;
    char line[MaxInputLine + 1];
    while (nc < MaxComps && fgetline(f, line) > 0) {
        const short id = static_cast<short>(std::atoi(line));
        if (id > 0)
            idcom[nc++] = id;
    }
    std::fclose(f);
}

} // namespace

std::vector<double> JobFlash::x() const
{
    std::vector<double> out(L.size(), 0.0);
    for (std::size_t i = 0; i < L.size() && Lt > 0; ++i)
        out[i] = L[i] / Lt;
    return out;
}

std::vector<double> JobFlash::y() const
{
    std::vector<double> out(V.size(), 0.0);
    for (std::size_t i = 0; i < V.size() && Vt > 0; ++i)
        out[i] = V[i] / Vt;
    return out;
}

JobFixture::JobFixture(bool programFiles)
    : m_programFiles(programFiles)
{
    tav::resetEngineJob();
    tav::resetJobPaths();
    if (programFiles)
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
    else
        Set_Prog_Path((m_home.makeDir("program") + "/").c_str());
    Set_Work_Path((m_home.makeDir("work") + "/").c_str());
    Set_Pool_Path((m_home.makeDir("pool") + "/").c_str());
    m_job = m_home.makeDir("job");
    talk_infile((m_job + "/" + JobCode).c_str());
    if (fh_msg >= 0)
        ::close(fh_msg);
    fh_msg = static_cast<short>(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY));
    auto& env = tav::compdb::environmentOverrides();
    env = {};
    env.system = std::string(TAV_PROGRAM_DIR);
    env.pool = m_home.path() + "/pool";
    env.work = m_home.path() + "/work";
    env.job = m_job;
    env.caseCode = JobCode;
    env.kModel = "";
    env.authority = 3;
    LoadCOMPDB();
    tav::headlessHost().clear();
    // The start-up of a user's job: the program's standard settings, then the job defaults (free
    // water, the liquid-density and viscosity rules), before the job's own settings.
    std_default_settings.ClearSettings();
    if (programFiles)
        std_default_settings.LoadSettings(TAV_PROGRAM_DIR "/miscstandardsettings.xml");
    deflt();
}

JobFixture::~JobFixture()
{
    std_default_settings.ClearSettings();
    free_cpdata(0);
    DeleteCOMPDB();
    tav::compdb::environmentOverrides() = {};
    if (fh_msg >= 0)
        ::close(fh_msg);
    fh_msg = -1;
    tav::resetEngineJob();
    tav::resetJobPaths();
}

short JobFixture::componentId(const std::string& nameOrCas)
{
    std::ifstream in(TAV_SOURCE_DIR "/data/components/component_ids.tsv");
    std::string line;
    std::getline(in, line);
    const std::string want = lower(nameOrCas);
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string id, cas, name;
        std::getline(ss, id, '\t');
        std::getline(ss, cas, '\t');
        std::getline(ss, name, '\t');
        if (lower(name) == want || cas == nameOrCas)
            return static_cast<short>(std::stoi(id));
    }
    return 0;
}

void JobFixture::writeJob(const std::vector<short>& ids, const JobSettings& settings)
{
    std::vector<short> list(ids);
    Update_Component_List(list.data(), static_cast<short>(list.size()));
    const std::string file = settingsFile();
    const short h = settings.hModel >= 0
                        ? settings.hModel
                        : static_cast<short>(settings.kModel == 9 || settings.kModel == 39 ? 5 : 3);
    tav::profile::writeString(file, "Thermodynamics", "KModel", std::to_string(settings.kModel));
    tav::profile::writeString(file, "Thermodynamics", "HModel", std::to_string(h));
    tav::profile::writeString(file, "Thermodynamics", "BipSet", std::to_string(settings.bipSet));
    tav::profile::writeString(file, "Thermodynamics", "IdealVapour",
                              settings.idealVapour ? "1" : "0");
    tav::profile::writeString(file, "Thermodynamics", "VapourAssociation",
                              settings.vapourAssociation ? "1" : "0");
    tav::profile::writeString(file, "Thermodynamics", "HeatOfSolution",
                              settings.heatOfSolution ? "1" : "0");
}

std::string JobFixture::writeJobFile(const std::string& name, const std::string& contents) const
{
    return m_home.writeFile("job/" + name, contents);
}

std::string JobFixture::writeProgramFile(const std::string& name, const std::string& contents) const
{
    if (m_programFiles)
        throw tav::Error("job fixture", "the build's program folder is not written by tests");
    return m_home.writeFile("program/" + name, contents);
}

std::string JobFixture::jobFolder() const
{
    return m_job + "/";
}

void JobFixture::load()
{
    readComponentList();
    const std::string file = settingsFile();
    modek = static_cast<short>(tav::profile::getInt(file, "Thermodynamics", "KModel", 3));
    modeh = static_cast<short>(tav::profile::getInt(file, "Thermodynamics", "HModel", 3));
    ibip_set = static_cast<short>(tav::profile::getInt(file, "Thermodynamics", "BipSet", 1));
    ncor = static_cast<short>(tav::profile::getInt(file, "Thermodynamics", "IdealVapour", 0));
    mvass =
        static_cast<short>(tav::profile::getInt(file, "Thermodynamics", "VapourAssociation", 0));
    ihtsl = static_cast<short>(tav::profile::getInt(file, "Thermodynamics", "HeatOfSolution", 0));
    ResetFlashSettings();
    ResetFlashState();
    tav::resetModelAvailability();
    uspec[0] = 0.0f;
    Esc_Calc = 0;
    dbase(0, -1);
    // An activity-coefficient model describes the water in the liquid itself: choosing one keeps
    // water miscible in the program.
    if (k_act != 0)
        imms = 0;
}

JobFlash JobFixture::tp(const std::vector<float>& feed, double T, double P) const
{
    JobFlash o;
    const std::size_t n = feed.size();
    o.V.assign(n, 0.0f);
    o.L.assign(n, 0.0f);
    o.K.assign(n, 0.0f);
    std::vector<float> z(feed), species(200, 0.0f);
    float hv = 0, hl = 0, ht = 0, dh = 0;
    o.T = static_cast<float>(T);
    o.status = tpflash(z.data(), 10.0, T, P, o.V.data(), o.L.data(), &o.Vt, &o.Lt, &hv, &hl, &ht,
                       &o.vf, o.K.data(), &dh, species.data());
    return o;
}

JobFlash JobFixture::saturationT(const std::vector<float>& feed, double vf, double P) const
{
    JobFlash o;
    const std::size_t n = feed.size();
    o.V.assign(n, 0.0f);
    o.L.assign(n, 0.0f);
    o.K.assign(n, 0.0f);
    std::vector<float> z(feed), species(200, 0.0f);
    float hv = 0, hl = 0, ht = 0, dh = 0;
    o.status = vpflash(z.data(), vf, P, 0.0, 0.0, 0, o.V.data(), o.L.data(), &o.Vt, &o.Lt, &o.T,
                       &hv, &hl, &ht, o.K.data(), &dh, species.data());
    o.vf = static_cast<float>(vf);
    return o;
}

const std::vector<std::string>& JobFixture::messages() const
{
    return tav::headlessHost().messages();
}

} // namespace tav::test
