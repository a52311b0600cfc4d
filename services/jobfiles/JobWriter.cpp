// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job writer and the checkpoint.
#include "services/jobfiles/JobWriter.h"

#include "engine/DynaSchedule.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/psdrecs.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/unitlabels.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/TlkFields.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace {

int failures = 0;

/// The settings file as it is being written, line by line with CR LF.
class TlkText
{
public:
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char buf[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf, sizeof buf, format, args);
        va_end(args);
        m_text += buf;
        m_text += "\r\n";
    }
    void raw(const std::string& text)
    {
        m_text += text;
        m_text += "\r\n";
    }
    /// Entries as four-column fields, twenty to a line; one empty line for none.
    void idLines(const short* ids, int count)
    {
        if (count <= 0) {
            raw("");
            return;
        }
        for (int first = 0; first < count; first += 20) {
            std::vector<long> row;
            for (int i = first; i < std::min(count, first + 20); ++i)
                row.push_back(ids[i]);
            raw(tav::tlk::fourColumns(row));
        }
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

short viscosityRuleCode()
{
    const int at = misc_settings.FindSetting("liquid viscosity mixing rule");
    if (at < 0)
        return 2;
    const MiscSettingEntry& e = misc_settings.SettingAt(at);
    if (!e.sourceId.empty())
        return 2;
    if (e.value == "log average by mole fraction")
        return 0;
    if (e.value == "log average by mass fraction")
        return 1;
    return 2;
}

std::string tlkText()
{
    using tav::tlk::fourColumns;
    const short* legacy = tav::jobLegacyValues;
    TlkText t;
    t.raw(std::string(80, ' '));
    // Beside the convergence state, the loops that did not converge (0 when all did): the
    // reopened job marks those loops only.
    // A job saved in the middle of a run holds a trial: not converged, whatever the pass reached.
    const short convergence = tav::savingMidRun() ? short(1) : iconvg;
    t.raw(fourColumns({nc, nstream, nunit, convergence, tav::unconvergedLoopsRecord(), iauto}));
    t.raw(fourColumns({legacy[0], legacy[1], legacy[2], legacy[3], legacy[4], legacy[5], legacy[6],
                       tav::JobFileVersion, legacy[7], legacy[8], legacy[9], legacy[10], legacy[11],
                       legacy[12], legacy[13]}));
    char name[17];
    for (short i = 0; i < nc; ++i) {
        Get_Compi_Name(i, name);
        t.line("%4d%s", idcom[i], name);
    }
    t.raw(fourColumns({global_K > 0 ? global_K : modek, global_H > 0 ? global_H : modeh, moded,
                       modes, ichem, imms, ipp, inrtl, ncor, ihtsl, i3pf, isalt, mvass}));
    const int nseq = std::clamp<int>(rseq.nseq, 0, 31999);
    const int ncuts = std::clamp<int>(cuts.count, 0, 100);
    t.line("%d %s", int(loopmax), fourColumns({ispd, ifreq, ncuts, nseq}).c_str());
    t.idLines(rseq.seq, nseq);
    t.idLines(cuts.ids, ncuts);
    t.raw(fourColumns(std::vector<long>(iaccstrm, iaccstrm + 10)));
    t.line("%12.4e %12.4e %12.4e %12.4e %12.4e", double(ttol), double(ptol), double(vtol),
           double(htol), double(ftol));
    t.line("%12.5f %12.5f %12.5f %12.5f", double(wegl), double(wegu), double(alpha), double(xdamp));
    t.line("%12.5f %12.5f %12.5f", double(polym), double(bx), double(cx));
    t.line("%4d %4d %4d %4d %4d %4d", nsolid, solid_ID[0], solid_ID[1], solid_ID[2], solid_ID[3],
           solid_ID[4]);
    t.raw(fourColumns({legacy[14], legacy[15]}));
    t.line("%hd %hd", nbipset, global_ibips > 0 ? global_ibips : ibip_set);
    t.line("%hd %hd %hd %hd %hd %hd %hd %hd", lvis_model, gvis_model, lthc_model, vthc_model,
           surf_model, dean_stiel, vthc_pcorr, new_api);
    t.line("%12.4e", double(flash_tol));
    t.line("%hd", tav::jobDebugKey());
    t.line("%hd", eleh);
    t.line("%hd", f_method);
    t.line("%hd", hmix);
    const short henry = short(std::clamp<int>(n_Henry, 0, 20));
    t.line("%hd", henry);
    for (int i = 0; i < henry; ++i)
        t.line("%hd", id_henry[i]);
    t.line("%hd %13.5e %13.5e %13.5e", Dynamics, double(system_time), double(system_time_step),
           double(overall_time));
    t.line("%d %d", int(nstr_rec), int(nuop_rec));
    t.line("%hd", Mathias_Alpha);
    t.line("%hd", CP_option);
    for (int i = 5; i < std::min<int>(nsolid, 20); ++i)
        t.line("%4d", solid_ID[i]);
    const short species = short(std::clamp<int>(nspecies, 0, MaxComps));
    t.line("%hd", species);
    for (int i = 0; i < species; ++i)
        t.line("%4d", id_species[i]);
    t.line("%hd", View_Flow_Unit);
    t.line("%hd", tav::jobNoBreaks());
    t.line("%hd", lvis_pcorr);
    t.line("%hd %hd", DataBoxRun, DataBoxRecy);
    t.line("%hd", LocalUserDataBase);
    const short local = short(std::clamp<int>(nLocComps, 0, MaxComps));
    t.line("%hd", local);
    for (int i = 0; i < local; ++i)
        t.line("%hd %hd", LocCompID[i], LocCompSource[i]);
    t.line("%hd", UCUNIQ);
    t.line("%hd", RunOneStep);
    t.line("%hd", PSDOrder);
    t.line("%hd", RecyclePlot);
    t.line("%.79s", RecipeName);
    t.line("%hd", HwtrP);
    t.line("%hd", ReflashAll);
    t.line("%hd", AllowDynaEdit);
    t.line("%hd", IResetInitialState);
    t.line("%13.5e", double(OTSTimeScale));
    t.line("%hd", BrowseFlowsheetInfo);
    t.line("%hd", SimMoveScale);
    t.line("%hd", ShowErrorColor);
    t.line("%hd", Usesteamtables);
    t.line("%hd", CutStreamsInRed);
    t.line("%hd", viscosityRuleCode());
    t.line("%hd", TakeSnapShotBeforeRun);
    t.line("%hd", HasLastSnapShot);
    t.line("%13.5e", double(LightEndCutPt));
    t.line("%hd", StdLElec);
    t.line("%.79s", COTPP_ProgId);
    t.line("%.79s", COTSYS_pName);
    t.line("%.79s", COTPP_Name);
    return t.text();
}

/// Reports a job file that could not be written, naming the job folder.
void reportFailure(const std::string& file)
{
    ++failures;
    std::string folder = job_path;
    if (folder.empty())
        folder = tav::currentDirectory();
    tav::host().messageBox("The job file " + file + " cannot be written in the job folder " +
                               folder + "; the file there was left as it was.",
                           "Tavrino", tav::MbOk | tav::MbIconWarning);
}

void writeWhole(const std::string& file, std::string_view bytes)
{
    if (!tav::writeFileAtomic(tav::resolveCase(file), bytes))
        reportFailure(file);
}

void saveSettingsIntoXml()
{
    if (!flowsheet_doc)
        return;
    TiXmlElement* built = nullptr;
    if (misc_settings.BuildSettingsElement(&built) && built) {
        TiXmlElement* root = flowsheet_doc->FirstChildElement("TAVRINO");
        if (!root)
            root = flowsheet_doc->FirstChildElement("Tavrino");
        if (!root) {
            delete built;
        } else if (TiXmlElement* old = root->FirstChildElement("Settings")) {
            root->ReplaceChild(old, *built);
            delete built;
        } else {
            root->LinkEndChild(built);
        }
    }
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    flowsheet_doc->Accept(&printer);
    writeWhole(std::string(infile) + ".xml", printer.Str());
}

} // namespace

int tav::lastJobSaveFailures()
{
    return failures;
}

void jobsave()
{
    failures = 0;
    writeWhole(std::string(infile) + ".TLK", tlkText());
    // The units whose input changed since the last save are no longer those of the lines the
    // folder's mark names for them: the mark changes with the job's files.
    tav::saveForgottenDescribedUnits(Get_Job_File(""), infile);
    if (dyna_sch) {
        std::string name = tav::jobScheduleFileName();
        if (name.empty())
            name = std::string(infile) + ".SCH";
        // The schedule file may hold more than the record; only the record is replaced.
        std::string bytes;
        tav::readFile(tav::resolveCase(name), bytes);
        if (bytes.size() < sizeof(DYNA_SCHEDULE))
            bytes.resize(sizeof(DYNA_SCHEDULE), '\0');
        bytes.replace(0, sizeof(DYNA_SCHEDULE), reinterpret_cast<const char*>(dyna_sch),
                      sizeof(DYNA_SCHEDULE));
        writeWhole(name, bytes);
    }
    saveSettingsIntoXml();
}

void autosave()
{
    if (infile[0] == '\0')
        return;
    GoToJobDir();
    jobsave();
    Flush_Species_Recs();
    Flush_Stream_Recs();
    Flush_Unit_Recs();
    Flush_StreamPSD_Recs();
    if (nfile > 0) {
        std::string name = std::string(infile) + std::to_string(nfile - 1) + ".doc";
        std::replace(name.begin(), name.end(), ' ', '_');
        tav::deleteFile(tav::resolveCase(name));
    }
}
