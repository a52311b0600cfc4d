// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job input reader.
#include "services/jobfiles/JobInput.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/OutsideLinks.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/XmlFile.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/unitlabels.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Numbers.h"
#include "services/JobEngUnits.h"
#include "services/RecordSetup.h"
#include "services/jobfiles/CapeOpenOptions.h"
#include "services/jobfiles/EngUnitSets.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/jobfiles/SettingRules.h"
#include "services/jobfiles/TlkFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>
#include <type_traits>
#include <vector>

namespace {

std::string scheduleName;
DYNA_SCHEDULE scheduleRecord;
unsigned char costIndexRecord[tav::CostIndexBytes];

/// Lines of the settings file, ended by CR LF or LF, each cut after 99 characters.
class TlkLines
{
public:
    explicit TlkLines(std::istream& in)
        : m_in(in)
    {}
    /// The next line; false at the end of the file.
    bool next(std::string& line)
    {
        if (!std::getline(m_in, line))
            return false;
        ++m_count;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > tav::tlk::MaxLine)
            line.resize(tav::tlk::MaxLine);
        return true;
    }
    /// The next line when it is there and not empty.
    bool nextFilled(std::string& line) { return next(line) && !blank(line); }
    static bool blank(const std::string& line)
    {
        return line.find_first_not_of(" \t") == std::string::npos;
    }

    /// Number of lines read so far.
    int count() const { return m_count; }

private:
    std::istream& m_in;
    int m_count = 0;
};

template <typename T>
void take(const std::vector<double>& v, std::size_t i, T& out)
{
    if (i >= v.size())
        return;
    if constexpr (std::is_integral_v<T>)
        out = tav::wholeOr<T>(v[i], out); // a value the field cannot hold leaves it
    else
        out = static_cast<T>(v[i]);
}

template <typename T>
void take(const std::vector<long>& v, std::size_t i, T& out)
{
    if (i < v.size())
        out = static_cast<T>(v[i]);
}

/// One optional 16-bit value on its own line: a missing or empty line leaves it.
bool optionalShort(TlkLines& lines, short& value)
{
    std::string line;
    if (!lines.nextFilled(line))
        return false;
    take(tav::tlk::numbers(line), 0, value);
    return true;
}

bool optionalFloat(TlkLines& lines, float& value)
{
    std::string line;
    if (!lines.nextFilled(line))
        return false;
    take(tav::tlk::numbers(line), 0, value);
    return true;
}

void optionalText(TlkLines& lines, char* out, std::size_t size)
{
    std::string line;
    if (!lines.next(line))
        return;
    const std::size_t n = std::min<std::size_t>({line.size(), 79, size - 1});
    std::memcpy(out, line.data(), n);
    out[n] = '\0';
}

/// Reads count entries from lines of four-column fields into out (at most capacity are kept); at
/// least one line is read. False when the file ends first.
bool readIdLines(TlkLines& lines, int count, short* out, int capacity)
{
    int stored = 0;
    std::string line;
    do {
        if (!lines.next(line))
            return false;
        for (long v : tav::tlk::intFields(line)) {
            if (stored >= count)
                break;
            if (stored < capacity)
                out[stored] = short(v);
            ++stored;
        }
    } while (stored < count);
    return true;
}

void ensureXmlDocument()
{
    if (!flowsheet_doc)
        flowsheet_doc = new TiXmlDocument;
    flowsheet_doc->Clear();
    const std::string name = tav::resolveCase(std::string(infile) + ".xml");
    if (tav::loadXmlFile(*flowsheet_doc, name))
        return;
    flowsheet_doc->Clear();
    auto* decl = new (std::nothrow) TiXmlDeclaration("1.0", "", "");
    auto* root = new (std::nothrow) TiXmlElement("TAVRINO");
    if (!decl || !root) {
        delete decl;
        delete root;
        throw std::runtime_error("memory allocation error");
    }
    flowsheet_doc->LinkEndChild(decl);
    flowsheet_doc->LinkEndChild(root);
}

/// Why the job's flowsheet file "<job>.xml" cannot be read; empty when it is sound, missing or
/// empty (a job written without its drawing). Its settings and drawing would otherwise be
/// replaced by new ones without a word.
std::string flowsheetFileFault()
{
    const std::string name = tav::resolveCase(std::string(infile) + ".xml");
    if (!tav::fileExists(name) || tav::fileSize(name) == 0)
        return "";
    TiXmlDocument document;
    if (tav::loadXmlFile(document, name) && document.RootElement())
        return "";
    if (!document.Error())
        return "it holds no element";
    std::string why = document.ErrorDesc();
    while (!why.empty() && why.back() == '.')
        why.pop_back();
    return document.ErrorRow() > 0 ? why + " (line " + std::to_string(document.ErrorRow()) + ")"
                                   : why;
}

/// Why the property rules of the job's flowsheet file cannot be used (a rule the program does
/// not have, a setting without its parts, rules without a setting); empty when they can, or when
/// the file is not there. The rules read would otherwise be taken for defaults without a word.
std::string settingRulesFileFault()
{
    const std::string name = tav::resolveCase(std::string(infile) + ".xml");
    if (!tav::fileExists(name) || tav::fileSize(name) == 0)
        return "";
    TiXmlDocument document;
    if (!tav::loadXmlFile(document, name) || !document.RootElement())
        return "";
    return tav::settingRulesFault(*document.RootElement(), std_default_settings);
}

TiXmlElement* xmlRoot()
{
    if (!flowsheet_doc)
        return nullptr;
    TiXmlElement* root = flowsheet_doc->FirstChildElement("TAVRINO");
    return root ? root : flowsheet_doc->FirstChildElement("Tavrino");
}

void readMixingRules()
{
    misc_settings.ClearSettings();
    if (TiXmlElement* root = xmlRoot())
        for (TiXmlElement* s = root->FirstChildElement("Settings"); s;
             s = s->NextSiblingElement("Settings"))
            misc_settings.ReadSettingsElement(*s);
    for (int i = 0; i < std_default_settings.SettingCount(); ++i) {
        const MiscSettingEntry& d = std_default_settings.SettingAt(i);
        if (misc_settings.FindSetting(d.typeLabel) < 0)
            misc_settings.AddSetting({d.typeLabel, "", d.value});
    }
}

/// Sets the liquid viscosity rule from the code of the settings file (0 and 1 the built-in
/// rules by mole and by mass fraction; anything else leaves the entry).
void applyViscosityRuleCode(short code)
{
    const char* rule = code == 0   ? "log average by mole fraction"
                       : code == 1 ? "log average by mass fraction"
                                   : nullptr;
    if (!rule)
        return;
    std::vector<MiscSettingEntry> entries;
    for (int i = 0; i < misc_settings.SettingCount(); ++i)
        entries.push_back(misc_settings.SettingAt(i));
    const int at = misc_settings.FindSetting("liquid viscosity mixing rule");
    if (at < 0)
        entries.push_back({"liquid viscosity mixing rule", "", rule});
    else
        entries[std::size_t(at)] = {"liquid viscosity mixing rule", "", rule};
    misc_settings.ClearSettings();
    for (const auto& e : entries)
        misc_settings.AddSetting(e);
}

std::string versionText(int v)
{
    char out[32];
    std::snprintf(out, sizeof out, "%i.%i.%i", v / 100, (v / 10) % 10, v % 10);
    return out;
}

/// A job saved by a newer version is not opened: reading it would drop the settings this version
/// does not know, and saving it would write them away. The job's files stay as they are.
void refuseNewerVersion(short version)
{
    char a[128] = {}, b[128] = {}, c[128] = {};
    Get_Stri(4224, a);
    Get_Stri(4225, b);
    Get_Stri(4226, c);
    std::string format = std::string(a) + "\n" + b + c;
    if (a[0] == '\0') // no message file
        format = "The job %s was saved by a newer version of the program (%s).\nThis is version "
                 "%s: the job is not opened.";
    const std::string job = infile, jobVersion = versionText(version),
                      ours = versionText(tav::JobFileVersion);
    tav::host().messageBox(
        tav::formatMessageText(format.c_str(), job.c_str(), jobVersion.c_str(), ours.c_str()),
        "Tavrino", tav::MbOk | tav::MbIconError);
}

/// Polynomial K and enthalpy data of jobs written before version 300, moved into their files.
void readOldPolynomials(TlkLines& lines)
{
    std::string line;
    if (!lines.next(line))
        return;
    const auto head = tav::tlk::numbers(line);
    short ko = 0, ihlo = 0, ihvo = 0;
    take(head, 0, ko);
    take(head, 1, ihlo);
    take(head, 2, ihvo);
    const int n = std::clamp<int>(nc, 0, MaxComps);
    std::vector<double> values;
    while (values.size() < std::size_t(15 * n) && lines.next(line))
        for (double v : tav::tlk::numbers(line))
            values.push_back(v);
    values.resize(std::size_t(15 * n), 0.0);
    auto coefficient = [&](int group, int c, int i) {
        return values[std::size_t(group * 5 * n + c * n + i)];
    };
    auto writeBlock = [&](const char* name, const std::string& head2, int group) {
        std::string text = head2;
        char buf[200];
        for (int i = 0; i < n; ++i) {
            std::snprintf(buf, sizeof buf, "%hd %e %e %e %e %e\r\n", idcom[i],
                          coefficient(group, 0, i), coefficient(group, 1, i),
                          coefficient(group, 2, i), coefficient(group, 3, i),
                          coefficient(group, 4, i));
            text += buf;
        }
        if (!tav::writeFileAtomic(tav::resolveCase(name), text))
            Disp_Error_String(
                (std::string("The file ") + name + " cannot be written in " + job_path).c_str());
    };
    char buf[100];
    if (modek == 1) {
        const short kptu = tav::jobLegacyValues[1];
        std::snprintf(buf, sizeof buf, "%hd %hd %f\r\n", ko, kptu, 0.0);
        writeBlock("POLYK", buf, 0);
    }
    if (modeh == 1) {
        const short hptu = tav::jobLegacyValues[1], hphu = tav::jobLegacyValues[3];
        std::snprintf(buf, sizeof buf, "%hd %hd\r\n%hd\r\n", hptu, hphu, ihlo);
        writeBlock("POLYHL", buf, 1);
        std::snprintf(buf, sizeof buf, "%hd %hd\r\n%hd\r\n", hptu, hphu, ihvo);
        writeBlock("POLYHV", buf, 2);
    }
}

bool readOptionalSettings(TlkLines& lines);

/// Reads the main settings file. Returns why the file cannot be the job's settings: it ends before
/// its required lines (the counts and version, components, models, calculation order, cut
/// streams, acceleration, tolerances and the lines after them up to the transport models), a
/// required line does not hold its numbers, a model code is not a model of this program, or a
/// file of this program's version ends before its last setting. Empty when it was read whole.
std::string readTlk(TlkLines& lines)
{
    using tav::tlk::intFields;
    using tav::tlk::numbers;
    std::string line;
    LocalUserDataBase = 0;
    const auto endsBefore = [&](const std::string& what) {
        return "it ends after line " + std::to_string(lines.count()) + ", before " + what;
    };
    const auto faultAt = [&](const std::string& what) {
        return "line " + std::to_string(lines.count()) + " " + what;
    };

    if (!lines.next(line))
        return "it is empty";
    std::snprintf(title, sizeof title, "%s", line.c_str());

    if (!lines.next(line))
        return endsBefore("the counts of components, streams and units");
    {
        auto f = intFields(line);
        if (f.size() < 4)
            return faultAt("does not hold the counts of components, streams and units");
        if (f[0] < 0 || f[0] > MaxComps)
            return faultAt("names " + std::to_string(f[0]) + " components; a job has 0 to " +
                           std::to_string(MaxComps));
        take(f, 0, nc);
        take(f, 1, nstream);
        take(f, 2, nunit);
        take(f, 3, iconvg);
        tav::setSavedUnconvergedLoops(f.size() > 4 ? f[4] : 0);
        take(f, 5, iauto);
        nc = short(std::clamp<int>(nc, 0, MaxComps));
    }
    if (!lines.next(line))
        return endsBefore("the version line");
    {
        auto v = numbers(line);
        if (v.size() < 8 || !(v[7] >= 0.0 && v[7] <= tav::JobFileVersion))
            return faultAt("does not hold the job's version");
        for (std::size_t i = 0; i < 15 && i < v.size(); ++i) {
            if (i == 7)
                iver = tav::wholeOr<short>(v[i], 0);
            else
                tav::jobLegacyValues[i < 7 ? i : i - 1] = tav::wholeOr<short>(v[i], 0);
        }
    }
    for (int i = 0; i < nc; ++i) {
        if (!lines.next(line) || line.empty())
            return endsBefore("the id of component " + std::to_string(i + 1));
        if (line.size() > 4)
            line[4] = ' ';
        const auto id = numbers(line.substr(0, std::min<std::size_t>(line.size(), 5)));
        if (id.empty() || !(id[0] >= 1.0 && id[0] <= 32767.0))
            return faultAt("does not hold the id of component " + std::to_string(i + 1));
        take(id, 0, idcom[i]);
    }
    if (!lines.next(line))
        return endsBefore("the model codes");
    {
        auto f = intFields(line);
        if (f.size() < 2)
            return faultAt("does not hold the K-value and enthalpy model codes");
        if (!tav::knownKValueModel(f[0]))
            return faultAt("names the K-value model code " + std::to_string(f[0]) +
                           ", which is not a K-value model of this program");
        if (!tav::knownEnthalpyModel(f[1]))
            return faultAt("names the enthalpy model code " + std::to_string(f[1]) +
                           ", which is not an enthalpy model of this program");
        if (f.size() > 2 && !tav::knownDensityModel(f[2]))
            return faultAt("names the liquid density model code " + std::to_string(f[2]) +
                           ", which is not a liquid density model of this program");
        take(f, 0, modek);
        take(f, 1, modeh);
        take(f, 2, moded);
        take(f, 3, modes);
        take(f, 4, ichem);
        take(f, 5, imms);
        take(f, 6, ipp);
        take(f, 7, inrtl);
        take(f, 8, ncor);
        take(f, 9, ihtsl);
        take(f, 10, i3pf);
        take(f, 11, isalt);
        take(f, 12, mvass);
        if (nc == 0)
            imms = 1;
    }
    short nCuts = 0, nSeq = 0;
    if (!lines.next(line))
        return endsBefore("the calculation order");
    {
        // The limit is the first number, right-aligned in four columns by the previous
        // generation's writer: the blank that ends it is the first one after its digits.
        const std::size_t blankAt = line.find(' ', line.find_first_not_of(' '));
        std::int32_t limit = 0;
        take(numbers(line.substr(0, blankAt)), 0, limit);
        auto f = intFields(blankAt == std::string::npos ? "" : line.substr(blankAt + 1));
        take(f, 0, ispd);
        take(f, 1, ifreq);
        take(f, 2, nCuts);
        take(f, 3, nSeq);
        if (ifreq <= 1)
            ifreq = 4;
        if (limit < 1)
            limit = 40;
        loopmax = limit;
        rseq.loop_max = limit;
    }
    std::memset(rseq.seq, 0, sizeof rseq.seq);
    nSeq = short(std::clamp<int>(nSeq, 0, 31999));
    if (!readIdLines(lines, nSeq, rseq.seq, 31999))
        return endsBefore("the end of the calculation order");
    rseq.nseq = nSeq;
    std::memset(cuts.ids, 0, sizeof cuts.ids);
    const int cutCount = std::max<int>(nCuts, 0);
    if (!readIdLines(lines, cutCount, cuts.ids, 100))
        return endsBefore("the end of the cut streams");
    cuts.count = short(std::min(cutCount, 100));

    {
        int stored = 0;
        while (stored < 10) {
            if (!lines.next(line))
                return endsBefore("the accelerated streams");
            if (TlkLines::blank(line))
                return endsBefore("the tolerances");
            for (long v : intFields(line))
                if (stored < 10)
                    iaccstrm[stored++] = short(v);
        }
        naccs = short(std::count_if(iaccstrm, iaccstrm + 10, [](short s) { return s != 0; }));
    }
    if (!lines.next(line))
        return endsBefore("the tolerances");
    {
        auto v = numbers(line);
        if (v.size() < 5 || !std::all_of(v.begin(), v.begin() + 5,
                                         [](double x) { return std::isfinite(x) && x >= 0.0; }))
            return faultAt("does not hold the five tolerances");
        take(v, 0, ttol);
        take(v, 1, ptol);
        take(v, 2, vtol);
        take(v, 3, htol);
        take(v, 4, ftol);
    }
    if (!lines.next(line))
        return endsBefore("the acceleration bounds");
    {
        auto v = numbers(line);
        take(v, 0, wegl);
        take(v, 1, wegu);
        take(v, 2, alpha);
        take(v, 3, xdamp);
    }
    if (iver < 300 && (modek == 1 || modeh == 1))
        readOldPolynomials(lines);
    if (!lines.next(line))
        return endsBefore("the polymer settings");
    {
        auto v = numbers(line);
        take(v, 0, polym);
        take(v, 1, bx);
        take(v, 2, cx);
    }
    if (!lines.next(line))
        return endsBefore("the solids");
    {
        auto f = intFields(line);
        take(f, 0, nsolid);
        nsolid = short(std::clamp<int>(nsolid, 0, 20));
        for (std::size_t i = 0; i < 5; ++i)
            take(f, i + 1, solid_ID[i]);
    }
    if (!lines.next(line))
        return endsBefore("the legacy pair");
    {
        auto f = intFields(line);
        take(f, 0, tav::jobLegacyValues[14]);
        take(f, 1, tav::jobLegacyValues[15]);
    }
    if (iver > 299) {
        if (lines.nextFilled(line)) {
            auto v = numbers(line);
            take(v, 0, nbipset);
            take(v, 1, ibip_set);
        }
        if (lines.nextFilled(line)) {
            auto v = numbers(line);
            take(v, 0, lvis_model);
            take(v, 1, gvis_model);
            take(v, 2, lthc_model);
            take(v, 3, vthc_model);
            take(v, 4, surf_model);
            take(v, 5, dean_stiel);
            take(v, 6, vthc_pcorr);
            take(v, 7, new_api);
        }
    }

    // Every line from here on may be missing: an older file simply ends earlier. A file of this
    // program's version holds them all.
    const bool complete = readOptionalSettings(lines);
    // A flash tolerance below nothing is one no flash meets: every flash of the job would end
    // unconverged, blamed on whichever unit flashes first.
    if (!std::isfinite(flash_tol) || flash_tol < 0.0f) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", double(flash_tol));
        return std::string("its flash tolerance ") + text + " is not a tolerance (0 or more)";
    }
    if (!complete && iver >= tav::JobFileVersion)
        return endsBefore("its last settings, which a file of version " +
                          std::to_string(tav::JobFileVersion) + " holds");
    return "";
}

/// The settings that older files may lack; false when the file ends before the last of them.
bool readOptionalSettings(TlkLines& lines)
{
    using tav::tlk::numbers;
    std::string line;
    StdLElec = 0;
    if (!optionalFloat(lines, flash_tol))
        return false;
    if (!optionalShort(lines, debug_key) || !optionalShort(lines, eleh) ||
        !optionalShort(lines, f_method) || !optionalShort(lines, hmix) ||
        !optionalShort(lines, n_Henry))
        return false;
    n_Henry = short(std::clamp<int>(n_Henry, 0, 20));
    for (int i = 0; i < n_Henry; ++i)
        if (lines.next(line))
            take(numbers(line), 0, id_henry[i]);
    if (!lines.nextFilled(line))
        return false;
    {
        auto v = numbers(line);
        take(v, 0, Dynamics);
        take(v, 1, system_time);
        take(v, 2, system_time_step);
        take(v, 3, overall_time);
    }
    if (!lines.nextFilled(line))
        return false;
    {
        auto v = numbers(line);
        take(v, 0, nstr_rec);
        take(v, 1, nuop_rec);
    }
    if (!optionalShort(lines, Mathias_Alpha) || !optionalShort(lines, CP_option))
        return false;
    for (int i = 5; i < nsolid; ++i)
        if (lines.next(line))
            take(numbers(line), 0, solid_ID[i]);
    nspecies = 0;
    if (!optionalShort(lines, nspecies))
        return false;
    nspecies = short(std::clamp<int>(nspecies, 0, MaxComps));
    for (int i = 0; i < nspecies; ++i)
        if (lines.next(line))
            take(numbers(line), 0, id_species[i]);
    if (!optionalShort(lines, View_Flow_Unit) || !optionalShort(lines, no_breaks) ||
        !optionalShort(lines, lvis_pcorr))
        return false;
    if (!lines.nextFilled(line))
        return false;
    {
        auto v = numbers(line);
        take(v, 0, DataBoxRun);
        take(v, 1, DataBoxRecy);
    }
    if (!optionalShort(lines, LocalUserDataBase) || !optionalShort(lines, nLocComps))
        return false;
    nLocComps = short(std::clamp<int>(nLocComps, 0, MaxComps));
    for (int i = 0; i < nLocComps; ++i)
        if (lines.next(line)) {
            auto v = numbers(line);
            take(v, 0, LocCompID[i]);
            take(v, 1, LocCompSource[i]);
        }
    if (!optionalShort(lines, UCUNIQ) || !optionalShort(lines, RunOneStep) ||
        !optionalShort(lines, PSDOrder) || !optionalShort(lines, RecyclePlot))
        return false;
    optionalText(lines, RecipeName, sizeof RecipeName);
    if (!optionalShort(lines, HwtrP) || !optionalShort(lines, ReflashAll) ||
        !optionalShort(lines, AllowDynaEdit) || !optionalShort(lines, IResetInitialState) ||
        !optionalFloat(lines, OTSTimeScale) || !optionalShort(lines, BrowseFlowsheetInfo) ||
        !optionalShort(lines, SimMoveScale) || !optionalShort(lines, ShowErrorColor) ||
        !optionalShort(lines, Usesteamtables) || !optionalShort(lines, CutStreamsInRed))
        return false;
    short viscosityRule = -1;
    if (!optionalShort(lines, viscosityRule))
        return false;
    applyViscosityRuleCode(viscosityRule);
    if (!optionalShort(lines, TakeSnapShotBeforeRun) || !optionalShort(lines, HasLastSnapShot) ||
        !optionalFloat(lines, LightEndCutPt) || !optionalShort(lines, StdLElec))
        return false;
    optionalText(lines, COTPP_ProgId, sizeof COTPP_ProgId);
    optionalText(lines, COTSYS_pName, sizeof COTSYS_pName);
    optionalText(lines, COTPP_Name, sizeof COTPP_Name);
    return true;
}

/// The file as messages name it: with its folder.
std::string shownPath(const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : tav::currentDirectory() + "/" + path;
}

/// Why the settings file at path cannot be the job's (see readTlk); empty when it is sound or
/// missing (a new job has none yet). Reading it sets the settings, which the reading in its turn
/// sets again.
/// What makes the bytes of a settings file no text the job writer wrote: empty, binary, or its
/// last line cut off. Empty when they are such text.
std::string settingsTextFault(const std::string& bytes)
{
    if (bytes.empty())
        return "it is empty";
    if (bytes.find('\0') != std::string::npos)
        return "it holds bytes that are not text";
    if (bytes.back() != '\n')
        return "its last line is cut off";
    return "";
}

std::string checkSettingsFile(const std::string& path)
{
    if (!tav::fileExists(path))
        return "";
    std::string bytes;
    if (!tav::readFile(path, bytes))
        return "the file cannot be read";
    if (std::string fault = settingsTextFault(bytes); !fault.empty())
        return fault;
    std::istringstream in(bytes);
    TlkLines lines(in);
    return readTlk(lines);
}

void readSchedule()
{
    std::memset(&scheduleRecord, 0, sizeof scheduleRecord);
    // Read only: a job without a schedule file gets one when it is saved, never an empty one
    // as it opens (an empty file is a schedule emptied, which the opening judges).
    std::string found;
    const bool full = tav::readFile(tav::resolveCase(scheduleName), found) &&
                      found.size() >= sizeof scheduleRecord;
    if (full) {
        std::memcpy(&scheduleRecord, found.data(), sizeof scheduleRecord);
    } else {
        auto* bytes = reinterpret_cast<unsigned char*>(&scheduleRecord);
        std::memset(bytes, 0, sizeof scheduleRecord);
        const short one = 1;
        const float start = system_time, end = overall_time, step = float(system_time_step);
        std::memcpy(bytes + 0, &one, 2);
        std::memcpy(bytes + 2, &start, 4);
        std::memcpy(bytes + 8, &end, 4);
        std::memcpy(bytes + 88, &step, 4);
    }
}

} // namespace

const char* tav::jobScheduleFileName()
{
    return scheduleName.c_str();
}

std::string tav::scheduleFault(const std::string& bytes)
{
    if (bytes.size() != sizeof(DYNA_SCHEDULE))
        return "it holds " + std::to_string(bytes.size()) + " bytes; a schedule holds " +
               std::to_string(sizeof(DYNA_SCHEDULE));
    DYNA_SCHEDULE s;
    std::memcpy(&s, bytes.data(), sizeof s);
    if (s.nentries < 0 || s.nentries > 20)
        return "it names " + std::to_string(s.nentries) + " segments; a schedule has 0 to 20";
    if (s.current < 0 || s.current > s.nentries)
        return "its current segment " + std::to_string(s.current) + " is not one of its " +
               std::to_string(s.nentries);
    const auto fit = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!fit(s.schedule_time))
        return "its time is not a time of the run";
    for (int k = 0; k < s.nentries; ++k)
        if (!fit(s.duration[k]) || !fit(s.time_step[k]) || !fit(s.elapsed[k]))
            return "segment " + std::to_string(k + 1) +
                   " has a length, step or elapsed time that is negative or not a number";
    return "";
}

namespace {

/// What makes a snapshot's settings file unfit: it must be text as the job writer writes it,
/// with the counts of this job's components and a version this program reads.
std::string snapshotSettingsFault(const std::string& bytes)
{
    if (std::string fault = settingsTextFault(bytes); !fault.empty())
        return fault;
    std::istringstream in(bytes);
    TlkLines lines(in);
    std::string line;
    if (!lines.next(line) || !lines.next(line))
        return "it ends before the counts of components, streams and units";
    const auto counts = tav::tlk::intFields(line);
    if (counts.size() < 4 || counts[0] < 0 || counts[1] < 0 || counts[2] < 0)
        return "line 2 does not hold the counts of components, streams and units";
    if (counts[0] != nc)
        return "it names " + std::to_string(counts[0]) + " components; the job has " +
               std::to_string(nc);
    if (!lines.next(line))
        return "it ends before the version line";
    const auto third = tav::tlk::numbers(line);
    // Compared as a number: a damaged line may hold one that fits no integer.
    const double version = third.size() > 7 && std::isfinite(third[7]) ? third[7] : 0.0;
    if (version < 1.0 || version > double(tav::JobFileVersion))
        return "line 3 does not hold a version this program reads";
    return "";
}

/// What makes a record file unfit: a part record at its end, or a record whose id cannot be
/// an id (0 or negative) or, in a file of unique ids, repeats an earlier one. These are the
/// records the job's reader refuses; a snapshot holding one is refused before a file of it is
/// copied over the job's.
template <class Rec, bool Unique>
std::string recordFileFault(const std::string& bytes)
{
    if (bytes.size() % sizeof(Rec) != 0)
        return "it holds " + std::to_string(bytes.size()) + " bytes, not whole records of " +
               std::to_string(sizeof(Rec));
    std::vector<bool> seen(32768, false);
    for (std::size_t r = 0; r < bytes.size() / sizeof(Rec); ++r) {
        Rec rec;
        std::memcpy(&rec, bytes.data() + r * sizeof(Rec), sizeof(Rec));
        const short id = rec.id;
        if (id <= 0)
            return "record " + std::to_string(r + 1) + " has the id " + std::to_string(id);
        if (Unique && seen[std::size_t(id)])
            return "record " + std::to_string(r + 1) + " repeats the id " + std::to_string(id);
        seen[std::size_t(id)] = true;
    }
    return "";
}

} // namespace

namespace {

/// What makes records that name each other still another flowsheet than the open job's: a unit
/// the job has not, or has of another type, or lacks; a stream the job has not, or has between
/// other units, or lacks. Loaded, they would make the job's records that flowsheet while its
/// drawing still shows its own. Units of no type and streams joined to nothing are no part of
/// the flowsheet on either side. Empty when they match; a file the snapshot has not is the job's.
std::string snapshotOfAnotherFlowsheet(const std::string& base,
                                       const std::vector<EBUFFER>* units,
                                       const std::vector<SBUFFER>* streams)
{
    const auto refused = [&](const char* ext, const std::string& what) {
        return "The snapshot file " + shownPath(tav::resolveCase(base + ext)) +
               " cannot be loaded: " + what + "; it is not a snapshot of this job.";
    };
    if (units) {
        std::map<short, short> theirs, ours;
        for (const EBUFFER& r : *units)
            if (r.type > 0)
                theirs[r.id] = r.type;
        for (short id : tav::allUnitIds())
            if (EBUFFER r {}; tav::findUnitRec(id, r) && r.type > 0)
                ours[id] = r.type;
        for (const auto& [id, type] : theirs) {
            const auto at = ours.find(id);
            if (at == ours.end())
                return refused(".EQS", "its unit " + std::to_string(id) + " (of type " +
                                           std::to_string(type) + ") is no unit of the job");
            if (at->second != type)
                return refused(".EQS", "its unit " + std::to_string(id) + " is of type " +
                                           std::to_string(type) + ", the job's of type " +
                                           std::to_string(at->second));
        }
        for (const auto& [id, type] : ours)
            if (!theirs.count(id))
                return refused(".EQS", "it has no unit " + std::to_string(id) +
                                           ", which the job has (of type " + std::to_string(type) +
                                           ")");
    }
    if (streams) {
        using Ends = std::pair<short, short>;
        std::map<short, Ends> theirs, ours;
        for (const SBUFFER& r : *streams)
            if (r.from_unit > 0 || r.to_unit > 0)
                theirs[r.id] = {r.from_unit, r.to_unit};
        for (short id : tav::allStreamIds())
            if (SBUFFER r {}; tav::findStreamRec(id, r) && (r.from_unit > 0 || r.to_unit > 0))
                ours[id] = {r.from_unit, r.to_unit};
        const auto ends = [](const Ends& e) {
            return "from unit " + std::to_string(e.first) + " to unit " + std::to_string(e.second);
        };
        for (const auto& [id, e] : theirs) {
            const auto at = ours.find(id);
            if (at == ours.end())
                return refused(".STR", "its stream " + std::to_string(id) + " (" + ends(e) +
                                           ") is no stream of the job");
            if (at->second != e)
                return refused(".STR", "its stream " + std::to_string(id) + " runs " + ends(e) +
                                           ", the job's " + ends(at->second));
        }
        for (const auto& [id, e] : ours)
            if (!theirs.count(id))
                return refused(".STR", "it has no stream " + std::to_string(id) +
                                           ", which the job has (" + ends(e) + ")");
    }
    return "";
}

} // namespace

std::string tav::snapshotFault(const std::string& base)
{
    using Check = std::string (*)(const std::string&);
    const std::pair<const char*, Check> files[] = {
        {".TLK", snapshotSettingsFault},          {".SCH", tav::scheduleFault},
        {".STR", recordFileFault<SBUFFER, true>}, {".EQS", recordFileFault<EBUFFER, true>},
        {".SPE", recordFileFault<ELEB, false>},   {".REC", recordSetupFault},
    };
    for (const auto& [ext, check] : files) {
        const std::string path = tav::resolveCase(base + ext);
        if (!tav::fileExists(path))
            continue;
        std::string bytes;
        std::string fault = tav::readFile(path, bytes) ? check(bytes) : "it cannot be read";
        if (!fault.empty())
            return "The snapshot file " + shownPath(path) + " cannot be loaded: " + fault + ".";
    }
    // The streams and units the job has once the snapshot is loaded (the snapshot's records,
    // or the job's where the snapshot has none of that file) must name each other: a snapshot
    // whose stream file is another job's would leave a job that no longer opens.
    const auto records = [&](const char* ext, std::size_t size, std::string& bytes) {
        const std::string path = tav::resolveCase(base + ext);
        return tav::fileExists(path) && tav::readFile(path, bytes) && bytes.size() % size == 0;
    };
    std::string streamBytes, unitBytes;
    const bool hasStreams = records(".STR", sizeof(SBUFFER), streamBytes);
    const bool hasUnits = records(".EQS", sizeof(EBUFFER), unitBytes);
    if (!hasStreams && !hasUnits)
        return "";
    std::set<short> streamIds, unitIds;
    std::vector<SBUFFER> streams;
    std::vector<EBUFFER> units;
    if (hasStreams) {
        streams.resize(streamBytes.size() / sizeof(SBUFFER));
        std::memcpy(static_cast<void*>(streams.data()), streamBytes.data(), streamBytes.size());
        for (const SBUFFER& r : streams)
            streamIds.insert(r.id);
    } else {
        for (short id : tav::allStreamIds())
            streamIds.insert(id);
    }
    if (hasUnits) {
        units.resize(unitBytes.size() / sizeof(EBUFFER));
        std::memcpy(static_cast<void*>(units.data()), unitBytes.data(), unitBytes.size());
        for (const EBUFFER& r : units)
            unitIds.insert(r.id);
    } else {
        for (short id : tav::allUnitIds())
            unitIds.insert(id);
    }
    for (const SBUFFER& r : streams)
        for (short unit : {r.from_unit, r.to_unit})
            if (unit > 0 && !unitIds.count(unit))
                return "The snapshot file " + shownPath(tav::resolveCase(base + ".STR")) +
                       " cannot be loaded: its stream " + std::to_string(r.id) +
                       " is connected to unit " + std::to_string(unit) + ", which " +
                       (hasUnits ? "the snapshot's" : "the job's") +
                       " unit records do not hold; it is not a snapshot of this job.";
    for (const EBUFFER& r : units)
        for (short c : r.streams) {
            if (c == 0)
                break;
            if (!streamIds.count(short(std::abs(c))))
                return "The snapshot file " + shownPath(tav::resolveCase(base + ".EQS")) +
                       " cannot be loaded: its unit " + std::to_string(r.id) +
                       " is connected to stream " + std::to_string(std::abs(c)) + ", which " +
                       (hasStreams ? "the snapshot's" : "the job's") +
                       " stream records do not hold; it is not a snapshot of this job.";
        }
    return snapshotOfAnotherFlowsheet(base, hasUnits ? &units : nullptr,
                                      hasStreams ? &streams : nullptr);
}

void load_unit_profile(const char* name)
{
    GoToJobDir();
    if (name && name[0] != '\0' && !tav::isPlainUnitSetName(name)) {
        Disp_Error_String((std::string("\"") + name +
                           "\" is not a unit-set name: a set is a file of the work folder.")
                              .c_str());
        return;
    }
    std::string bytes;
    const bool read = tav::readFile(Get_Work_File(name ? name : ""), bytes);
    if (read && bytes.size() >= 116) {
        std::memset(&Ux, 0, sizeof Ux);
        std::memcpy(&Ux, bytes.data(), std::min(bytes.size(), sizeof Ux));
        if (bytes.size() < sizeof Ux)
            Ux.atm_pressure = 14.69594f;
    } else {
        tav::freshEngUnits(Ux);
    }
    if (Ux.money <= 1e-15f) {
        Ux.money = 1.0f;
        std::memset(Ux.money_str, 0, sizeof Ux.money_str);
        Ux.money_str[0] = '$';
    }
}

void jobin()
{
    GoToJobDir();
    tav::setJobRefused(false);
    // The version is looked at before anything of the job is read or created.
    const std::string tlkPath = tav::resolveCase(std::string(infile) + ".TLK");
    const short version = tav::tlkVersion(tlkPath);
    if (version > tav::JobFileVersion) {
        tav::setJobRefused(true);
        refuseNewerVersion(version);
        return;
    }
    // A settings file that is there must be whole before any file of the job is read or written
    // back: a job read from part of it would run with settings that are not its own.
    if (const std::string fault = checkSettingsFile(tlkPath); !fault.empty()) {
        tav::refuseDamagedJob("The job settings file " + shownPath(tlkPath) +
                              " cannot be read: " + fault + ". The job is not opened.");
        return;
    }
    if (const std::string fault = tav::jobEngUnitsFault(infile); !fault.empty()) {
        tav::refuseDamagedJob("The engineering-unit file " +
                              shownPath(tav::jobEngUnitsFile(infile)) +
                              " cannot be read: " + fault + ". The job is not opened.");
        return;
    }
    if (const std::string fault = tav::reportSettingsFault(infile); !fault.empty()) {
        tav::refuseDamagedJob("The report settings file " +
                              shownPath(tav::resolveCase(std::string(infile) + ".OUT")) +
                              " cannot be read: " + fault + ". The job is not opened.");
        return;
    }
    if (const std::string fault = flowsheetFileFault(); !fault.empty()) {
        tav::refuseDamagedJob("The flowsheet file " +
                              shownPath(tav::resolveCase(std::string(infile) + ".xml")) +
                              " cannot be read: " + fault + ". The job is not opened.");
        return;
    }
    if (const std::string fault = settingRulesFileFault(); !fault.empty()) {
        tav::refuseDamagedJob(
            "The flowsheet file " + shownPath(tav::resolveCase(std::string(infile) + ".xml")) +
            " holds a property rule that cannot be used: " + fault + ". The job is not opened.");
        return;
    }
    tav::loadJobEngUnits(infile);

    ensureXmlDocument();
    readMixingRules();

    std::memset(COPPOption, 0, sizeof COPPOption);
    capeTPP = nullptr;
    capeTMO = nullptr;
    readSelCOP(COPPOption, 200);

    scheduleName = std::string(infile) + ".SCH";
    dyna_sch = &scheduleRecord;
    std::memset(costIndexRecord, 0, sizeof costIndexRecord);
    cindex = costIndexRecord;
    rep = &tav::jobReportRecord();
    if (tav::loadReportSettings(infile, rep))
        tav::buildNumberFormats(*rep);
    // The property tables outside a report (the window's views) print what these settings ask.
    job_report_settings = rep->bytes;

    std::string bytes;
    if (!tav::readFile(tlkPath, bytes))
        return;
    std::istringstream in(bytes);
    TlkLines lines(in);
    readTlk(lines);
    tav::jobFlagsRead();
    if (iver < 300 && modek == 14)
        modek = 31;

    readSchedule();
    HasDataMap = JobHasDataMaps();
}
