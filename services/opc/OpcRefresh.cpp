// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Refreshing the OPC tags and handling the clients' reads and writes.
#include "services/opc/OpcRefresh.h"

#include "engine/CompData.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/StreamUnits.h"
#include "engine/UpCalls.h"
#include "engine/eqpvars.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/reccopies.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/utilities.h"
#include "forms/FormRunner.h"
#include "services/checks/data_check.h"
#include "services/opc/OpcLabels.h"
#include "services/opc/OpcNamespace.h"
#include "services/opc/OtsVariables.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

using namespace tav::opc;

/// Highest parameter position that the refresh covers (parameter 250).
constexpr int LastRefreshedPosition = 249;
/// Highest stream-property code that the refresh covers.
constexpr int LastRefreshedCode = 65;

/// Sets one tag by name; stops at the first failure.
class TagRefresher
{
public:
    std::int32_t set(const std::string& name, const TagValue& value)
    {
        if (m_status != Ok)
            return m_status;
        if (!g_spSlikSvr) {
            m_status = InvalidPointer;
            return m_status;
        }
        Tag* tag = nullptr;
        m_status = g_spSlikSvr->tags.item(name, &tag);
        if (m_status == Ok)
            m_status = tag->setValue(value, QualityGood, 0.0);
        return m_status;
    }
    std::int32_t status() const { return diagnose(m_status); }

private:
    std::int32_t m_status = Ok;
};

bool equalNoCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

/// F(s): the first full stop at or after s, -1 when there is none.
int stopAt(const std::string& s, int from)
{
    if (from < 0 || from >= int(s.size()))
        return -1;
    const std::size_t p = s.find('.', std::size_t(from));
    return p == std::string::npos ? -1 : int(p);
}

/// The characters strictly between positions a and b.
std::string between(const std::string& s, int a, int b)
{
    const int from = a + 1;
    if (from < 0 || from > int(s.size()) || b <= from)
        return std::string();
    return s.substr(std::size_t(from), std::size_t(b - from));
}

std::string after(const std::string& s, int a)
{
    const int from = a + 1;
    return from >= 0 && from <= int(s.size()) ? s.substr(std::size_t(from)) : std::string();
}

/// The digits before the first blank of a text, when that blank is not its first character.
int leadingNumber(const std::string& s)
{
    const std::size_t blank = s.find(' ');
    if (blank == std::string::npos || blank == 0)
        return 0;
    return std::atoi(s.substr(0, blank).c_str());
}

/// A run that a client commands runs unattended, as a command-line run does: no one at the
/// program's window answers its forms (the data check's warnings), so they take their default
/// answers and errors are not shown in boxes.
class UnattendedRun
{
public:
    UnattendedRun()
        : m_breaks(no_breaks)
        , m_runner(&tav::formRunner())
    {
        no_breaks = 1;
        tav::setFormRunner(&tav::headlessFormRunner());
    }
    ~UnattendedRun()
    {
        tav::setFormRunner(m_runner);
        no_breaks = m_breaks;
    }
    UnattendedRun(const UnattendedRun&) = delete;
    UnattendedRun& operator=(const UnattendedRun&) = delete;

private:
    short m_breaks;
    tav::FormRunner* m_runner;
};

/// The result of a run command: the value as the client sent it, or minus the errors of the
/// last data check and the convergence flag when the check found errors.
void runResult(TagValue& value)
{
    short nerr = 0, nwar = 0;
    GetNerrNwar(&nerr, &nwar);
    if (nerr > 0)
        value = convertedTo(TagValue(std::int32_t(std::int16_t(-(nerr + iconvg)))), value);
}

void runDynamic(short oneStep, TagValue& value)
{
    const short saved = RunOneStep;
    RunOneStep = oneStep;
    if (pDynaRunFrom0) {
        UnattendedRun unattended;
        pDynaRunFrom0();
    }
    runResult(value);
    RunOneStep = saved;
}

void writeBack(Tag* tag, const TagValue& value)
{
    tag->setValue(value, QualityGood, 0.0);
}

void command(Tag* tag, const std::string& leaf, TagValue& value)
{
    if (equalNoCase(leaf, "RunSteadyState")) {
        if (pVQXSimRunAll) {
            UnattendedRun unattended;
            pVQXSimRunAll();
        }
        runResult(value);
        writeBack(tag, value);
    } else if (equalNoCase(leaf, "RunDynamic")) {
        runDynamic(0, value);
        writeBack(tag, value);
    } else if (equalNoCase(leaf, "RunDynamicOneStep")) {
        runDynamic(1, value);
        writeBack(tag, value);
    } else if (equalNoCase(leaf, "StopSimulation")) {
        StopSimulation();
        value = convertedTo(TagValue(std::int32_t(0)), value);
        writeBack(tag, value);
    } else if (equalNoCase(leaf, "RefreshServer")) {
        pumpTags(false);
        value = convertedTo(TagValue(std::int32_t(0)), value);
        writeBack(tag, value);
    } else if (equalNoCase(leaf, "SetInitialState")) {
        value = convertedTo(TagValue(std::int32_t(0)), value);
        writeBack(tag, value);
    } else if (equalNoCase(leaf, "Restore to initial state")) {
        if (pDynaRestore0)
            pDynaRestore0();
    } else if (equalNoCase(leaf, "OTSTimeScale")) {
        SetOTSTimeScale(numberOf(value));
    }
}

short streamCode(const TagName& n, const std::string& name)
{
    if (n.group == "Temperature Value")
        return 1;
    if (n.group == "Pressure Value")
        return 2;
    if (n.group == "Total flowrate Value")
        return totalFlowCode();
    if (n.group == "Properties" && name.size() >= 5 &&
        equalNoCase(name.substr(name.size() - 5), "Value"))
        return short(leadingNumber(n.leaf));
    return 0;
}

/// The number that a text holds as a whole (blanks around it allowed); false for any other text.
bool wholeNumber(const std::string& text, double& v)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])))
        --end;
    if (begin < end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, v);
    return begin < end && error == std::errc() && stop == end;
}

} // namespace

namespace tav::opc {

std::string refusedWrite(const Tag& tag, const TagValue& value)
{
    const TagValue& held = tag.value();
    if (std::holds_alternative<std::string>(held))
        return std::string();
    double v = 0.0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (!wholeNumber(*text, v))
            return "is not a number: \"" + *text + "\"";
    } else {
        v = numberOf(value);
    }
    if (!std::isfinite(v))
        return "is not a finite number";
    const bool fits = std::holds_alternative<std::int16_t>(held) ? v >= -32768.0 && v <= 32767.0
                      : std::holds_alternative<std::int32_t>(held)
                          ? v >= -2147483648.0 && v <= 2147483647.0
                      : std::holds_alternative<float>(held) ? std::fabs(v) <= FLT_MAX
                                                            : true;
    if (!fits)
        return "is out of the range of the tag's type";
    const TagName n = parseTagName(tag.name());
    if (n.root == "Streams") {
        if (const short code = streamCode(n, tag.name()); code != 0)
            return refusedStreamValue(code, v, true);
    } else if (equalNoCase(n.root, "TAVRINO")) {
        // The time scale 0 runs without the real clock; a time step is a length of time.
        if (equalNoCase(n.leaf, "OTSTimeScale") && v < 0.0)
            return "is not a time scale of 0 or more";
        if (equalNoCase(n.leaf, "DynamicTimeStep") && !(v > 0.0))
            return "is not a time step above 0";
    }
    return std::string();
}

bool runsTheJob(const Tag& tag)
{
    const TagName n = parseTagName(tag.name());
    if (!equalNoCase(n.root, "TAVRINO"))
        return false;
    for (const char* command : {"RunSteadyState", "RunDynamic", "RunDynamicOneStep", "RunRecycles",
                                "Restore to initial state"})
        if (equalNoCase(n.leaf, command))
            return true;
    return false;
}

TagName parseTagName(const std::string& name)
{
    TagName n;
    const int len = int(name.size());
    const int d1 = stopAt(name, 0);
    const int d2 = stopAt(name, d1 + 1);
    const int d3 = stopAt(name, d2 + 2);
    const int d4 = stopAt(name, d3 + 2);
    if (d1 > 0)
        n.root = name.substr(0, std::size_t(d1));
    if (d2 > d1)
        n.item = between(name, d1, d2);
    if (d3 > d2)
        n.group = between(name, d2, d3);
    else if (d2 - 1 < len)
        n.group = after(name, d2);
    if (d4 >= 1)
        n.leaf = between(name, d3, d4);
    else if (d3 - 1 < len)
        n.leaf = after(name, d3);
    const std::size_t start = n.item.find_first_not_of(' ');
    if (start != std::string::npos) {
        const std::string item = n.item.substr(start);
        const std::size_t blank = item.find(' ');
        if (blank != std::string::npos && blank > 0)
            n.id = short(std::atoi(item.c_str() + blank));
    }
    return n;
}

void pumpTags(bool skip)
{
    if (OPCServer == 0 || skip)
        return;
    short* streams = nullptr;
    short* units = nullptr;
    short nStreams = 0, nUnits = 0;
    Get_All_Stream_Ids(&streams, &nStreams);
    for (short k = 0; k < nStreams; ++k) {
        SBUFFER s {};
        ELEB e {};
        OTS_Get_StrSpecies_Rec(&s, &e, streams[k]);
        OPCStreamUpdate(s);
    }
    Get_All_Unit_Ids(&units, &nUnits);
    for (short k = 0; k < nUnits; ++k) {
        EBUFFER u {};
        OTS_Get_Unit_Rec(&u, units[k]);
        OPCUnitUpdate(u);
    }
    OPCMainUpdate();
    dfree(streams);
    dfree(units);
}

} // namespace tav::opc

std::int32_t OPCMainUpdate()
{
    TagRefresher r;
    r.set("TAVRINO.SimulationDirectory", std::string(job_path));
    r.set("TAVRINO.SimulationName", std::string(infile));
    for (const char* command :
         {"TAVRINO.RunDynamic", "TAVRINO.RunDynamicOneStep", "TAVRINO.RunSteadyState",
          "TAVRINO.RunRecycles", "TAVRINO.StopSimulation", "TAVRINO.RefreshServer",
          "TAVRINO.SetInitialState"})
        r.set(command, std::int32_t(0));
    r.set("TAVRINO.DynamicTimeStep", float(GetDynamicTimeStep()));
    r.set("TAVRINO.OTSTimeScale", GetOTSTimeScale());
    r.set("TAVRINO.DynamicTimeinMinutes", Get_Dynamic_Time());
    r.set("TAVRINO.Restore to initial state", std::int32_t(0));
    r.set("TAVRINO.ProgramDirectory", std::string(prog_path));
    r.set("TAVRINO.PoolDirectory", std::string(poolfile_path));
    r.set("TAVRINO.WorkDirectory", std::string(workfile_path));
    return r.status();
}

std::int32_t OPCStreamUpdate(SBUFFER record)
{
    const short id = record.id;
    const std::string p = streamPrefix(id);
    TagRefresher r;
    toTagUnits(record);
    r.set(p + "Temperature Value", record.temperature);
    r.set(p + "Pressure Value", record.pressure);
    r.set(p + "Mole vapor fraction Value", record.vapor_fraction);
    r.set(p + "Enthalpy Value", record.enthalpy);
    r.set(p + "Total flowrate Value", record.total_flow);
    for (short k = 0; k < std::min<short>(nc, 200); ++k) {
        char name[40] = {};
        Get_Compi_Name(k, name);
        r.set(p + "Component." + std::to_string(k + 1) + " " + name, record.comp_flow[k]);
    }
    for (short code = 1; code <= LastRefreshedCode; ++code) {
        const std::string label = trimmedLabel(StreamLabel[code]);
        if (!label.empty())
            r.set(p + "Properties." + std::to_string(code) + " " + label + ".Value",
                  OTSGetStreamVarValueInUserUnit(id, code));
    }
    return r.status();
}

std::int32_t OPCUnitUpdate(EBUFFER record)
{
    const std::string u = unitPrefix(record.id);
    TagRefresher r;
    const UnitTagValues values(record);
    for (const ParameterTag& t : parameterTags(record.id, record.type, 1, LastRefreshedPosition))
        r.set(u + std::to_string(t.number) + " " + t.label + ".Value", values(t.number));
    return r.status();
}

void OPCReadHandler(Tag* tag)
{
    if (!tag)
        return;
    const TagName n = parseTagName(tag->name());
    if (equalNoCase(n.root, "TAVRINO")) {
        OPCMainUpdate();
    } else if (n.root == "Streams") {
        SBUFFER s {};
        ELEB e {};
        OTS_Get_StrSpecies_Rec(&s, &e, n.id);
        s.id = n.id;
        OPCStreamUpdate(s);
    } else if (n.root == "UnitOperations") {
        EBUFFER u {};
        OTS_Get_Unit_Rec(&u, n.id);
        u.id = n.id;
        OPCUnitUpdate(u);
    }
}

void OPCWriteHandler(Tag* tag, TagValue& value)
{
    if (!tag)
        return;
    const std::string& name = tag->name();
    const TagName n = parseTagName(name);
    if (equalNoCase(n.root, "TAVRINO")) {
        command(tag, n.leaf, value);
    } else if (n.root == "Streams") {
        const short code = streamCode(n, name);
        if (n.id != 0 && code != 0)
            OTSPutStreamVarValueInUserUnit(n.id, code, double(float(numberOf(value))));
    } else if (n.root == "UnitOperations" && n.leaf == "Value") {
        const short number = short(leadingNumber(n.group));
        if (n.id != 0 && number != 0)
            OTSPutEqpVarValueInUserUnit(n.id, number, numberOf(value));
    }
}
