// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The name dispatcher of the automation objects, the entry object and the factories.
#include "spreadsheet/Automation.h"

#include "basekit/SysSettings.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "services/opc/OtsVariables.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tav::xls {

Args::Args(std::vector<Variant> values)
    : m_values(std::move(values))
    , m_written(m_values.size(), false)
{}

void Args::set(std::size_t i, Variant value)
{
    if (i >= m_values.size())
        return;
    m_values[i] = std::move(value);
    m_written[i] = true;
}

void Args::markWritten(std::size_t i)
{
    if (i < m_written.size())
        m_written[i] = true;
}

short Args::shortAt(std::size_t i) const
{
    if (!has(i))
        return 0;
    Variant v = m_values[i];
    return v.changeType(VarType::Short) ? short(v.number) : short(0);
}

long Args::longAt(std::size_t i) const
{
    if (!has(i))
        return 0;
    Variant v = m_values[i];
    return v.changeType(VarType::Long) ? long(v.number) : 0L;
}

double Args::doubleAt(std::size_t i) const
{
    return has(i) && m_values[i].isNumber() ? m_values[i].number : 0.0;
}

std::string Args::textAt(std::size_t i) const
{
    if (!has(i))
        return {};
    Variant v = m_values[i];
    return v.changeType(VarType::Text) ? v.text : std::string();
}

VariantArray* Args::arrayAt(std::size_t i, VarType element)
{
    if (!has(i) || m_values[i].type != VarType::Array || !m_values[i].array)
        return nullptr;
    VariantArray* array = m_values[i].array.get();
    return array->element == element && array->lower <= 1 ? array : nullptr;
}

int AutomationObject::dispatchId(std::string_view name) const
{
    const int count = methodCount();
    for (int id = 1; id <= count; ++id) {
        const std::string_view method = methodName(id);
        if (method.size() == name.size() &&
            std::equal(method.begin(), method.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return id;
    }
    return 0;
}

bool jobIdRefused(const char* method, JobIdKind kind, const Args& args, std::size_t at)
{
    const short id = args.shortAt(at);
    // The streams of the unit being calculated are the job's, held in its slots.
    if (kind == JobIdKind::Stream)
        for (SINPUTS* buffer : {sinp, sout}) {
            const short count = buffer == sinp ? nsin : nsout;
            for (int k = 0; buffer && k < count && k < NumSlots; ++k)
                if (buffer->id[k] == id && id > 0)
                    return false;
        }
    const std::string fault = kind == JobIdKind::Unit ? unitIdFault(id) : streamIdFault(id);
    if (fault.empty())
        return false;
    host().messageBox(std::string(method) + ": " + fault + "; nothing was done.", "TAVRINO",
                      MbOk | MbIconWarning);
    return true;
}

bool AutomationObject::invoke(int id, Args& args, Variant& result)
{
    result = Variant();
    if (id < 1 || id > methodCount())
        return false;
    result = call(id, args);
    return true;
}

bool AutomationObject::invoke(std::string_view name, Args& args, Variant& result)
{
    return invoke(dispatchId(name), args, result);
}

namespace {

std::map<std::string, std::function<std::shared_ptr<AutomationObject>()>>& automationClasses()
{
    static std::map<std::string, std::function<std::shared_ptr<AutomationObject>()>> classes;
    return classes;
}

Variant pathText(const char* path)
{
    return Variant::ofText(path);
}

} // namespace

void registerAutomationClass(const std::string& className,
                             std::function<std::shared_ptr<AutomationObject>()> create)
{
    automationClasses()[className] = std::move(create);
}

std::vector<std::string> automationClassNames()
{
    std::vector<std::string> names {"CTavrinoEntry"};
    for (const auto& entry : automationClasses())
        names.push_back(entry.first);
    return names;
}

std::shared_ptr<AutomationObject> createAutomationObject(const std::string& className)
{
    if (className == "CTavrinoEntry")
        return std::make_shared<CTavrinoEntry>();
    const auto found = automationClasses().find(className);
    return found == automationClasses().end() ? nullptr : found->second();
}

Variant newAutomationObject(const char* className)
{
    return Variant::ofObject(createAutomationObject(className));
}

CTavrinoEntry::CTavrinoEntry()
    : m_bSaveWorkBook(GetSaveAfterRunFlag() ? 1 : 0)
{}

const std::vector<AutomationMethod<CTavrinoEntry>>& CTavrinoEntry::methods()
{
    using E = CTavrinoEntry;
    static const std::vector<AutomationMethod<E>> table = {
        {"GetFlash", [](E&, Args&) { return newAutomationObject("CFlash"); }},
        {"GetStreamUnitConversion",
         [](E&, Args&) { return newAutomationObject("CStreamUnitConversion"); }},
        {"GetCurUnitOp", [](E&, Args&) { return newAutomationObject("CCurUnitOp"); }},
        {"GetEnthalpy", [](E&, Args&) { return newAutomationObject("CEnthalpy"); }},
        {"GetKValues", [](E&, Args&) { return newAutomationObject("CKValues"); }},
        {"GetFlowsheet", [](E&, Args&) { return newAutomationObject("CFlowsheet"); }},
        {"GetStreamInfo", [](E&, Args&) { return newAutomationObject("CStreamInfo"); }},
        {"GetStreamProperty", [](E&, Args&) { return newAutomationObject("CStreamProperty"); }},
        {"GetUnitOpInfo", [](E&, Args&) { return newAutomationObject("CUnitOpInfo"); }},
        {"GetUnitOpSpecUnitConversion",
         [](E&, Args&) { return newAutomationObject("CUnitOpSpecUnitConversion"); }},
        {"GetEngUnitConversion",
         [](E&, Args&) { return newAutomationObject("CEngUnitConversion"); }},
        {"GetCompPPData", [](E&, Args&) { return newAutomationObject("CCompPPData"); }},
        {"GetSaveWorkBookFlag",
         [](E& e, Args&) { return Variant::ofBool(e.m_bSaveWorkBook != 0); }},
        {"SetSaveWorkBookFlag",
         [](E& e, Args& a) {
             const bool before = e.m_bSaveWorkBook != 0;
             e.m_bSaveWorkBook = a.longAt(0) != 0 ? 1 : 0;
             return Variant::ofBool(before);
         }},
        {"GetCurJobPath", [](E&, Args&) { return pathText(job_path); }},
        {"GetCurJobName", [](E&, Args&) { return pathText(infile); }},
        {"GetProgPath", [](E&, Args&) { return pathText(prog_path); }},
        {"GetWorkPath", [](E&, Args&) { return pathText(workfile_path); }},
        {"GetPoolPath", [](E&, Args&) { return pathText(poolfile_path); }},
    };
    return table;
}

} // namespace tav::xls

using tav::xls::newAutomationObject;
using tav::xls::Variant;

Variant VBGetFlowsheet()
{
    return newAutomationObject("CFlowsheet");
}
Variant VBGetUnitOpInfo()
{
    return newAutomationObject("CUnitOpInfo");
}
Variant VBGetUnitOpSpecUnitConversion()
{
    return newAutomationObject("CUnitOpSpecUnitConversion");
}
Variant VBGetStreamInfo()
{
    return newAutomationObject("CStreamInfo");
}
Variant VBGetStreamUnitConversion()
{
    return newAutomationObject("CStreamUnitConversion");
}
Variant VBGetStreamProperty()
{
    return newAutomationObject("CStreamProperty");
}
Variant VBGetKValues()
{
    return newAutomationObject("CKValues");
}
Variant VBGetEnthalpy()
{
    return newAutomationObject("CEnthalpy");
}
Variant VBGetFlash()
{
    return newAutomationObject("CFlash");
}
Variant VBGetCompPPData()
{
    return newAutomationObject("CCompPPData");
}
Variant VBGetEngUnitConversion()
{
    return newAutomationObject("CEngUnitConversion");
}
Variant VBGetNull()
{
    return Variant();
}
