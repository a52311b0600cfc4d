// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job configuration file and its caches.
#include "basekit/JobConfig.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* BaseCase = "$BASECASE$";

const char* const HModels[] = {"Amine",         "BWRS",         "Enthalpy Table", "ESD",
                               "Latent Heat",   "Lee-Kesler",   "Mixed Model",    "No Enthalpy",
                               "Peng-Robinson", "Polynomial H", "Redlich-Kwong",  "SAFT",
                               "SRK",           "API SRK"};

const char* const KModels[] = {"ACTX",
                               "Amine",
                               "BWRS",
                               "ESD",
                               "ESSO",
                               "Flory Huggins",
                               "GMAC (Chien-Null)",
                               "Grayson Streed",
                               "Henry's Law",
                               "HRNM Modified Wilson",
                               "Ideal Vapor Pressure",
                               "K table",
                               "Margules",
                               "NRTL",
                               "Peng-Robinson",
                               "Polynomial K",
                               "PPAQ",
                               "Regular Solution",
                               "SAFT",
                               "Sour Water",
                               "TEG Dehydration",
                               "T-K Wilson",
                               "SRK",
                               "API SRK",
                               "MSRK",
                               "PSRK",
                               "TSRK",
                               "USRK",
                               "UNIFAC",
                               "UNIFAC LLE",
                               "UNIFAC Polymers",
                               "UNIQUAC",
                               "UNIQUAC / UNIFAC",
                               "Van Laar",
                               "Wilson"};

struct Recycle
{
    unsigned method = 0;
    unsigned wegFrequency = 4;
    double lower = -5.0;
    double upper = 0.0;
    unsigned eigFrequency = 4;
    double eigFactor = 0.7;
    unsigned maxIterations = 40;
};

struct ValueRecord
{
    NkFSheetVals vals;
    bool loaded = false;
};

} // namespace

struct tav::JobSettingsFile::Caches
{
    std::string caseCode;
    Recycle recycle;
    double totalTime = -1.0, timeInterval = -1.0, currentTime = -1.0;
    int steps = -1;
    ValueRecord flowRates, temperatures, pressures;
    CPoint zoomPoint;
    int zoom = -1;
    std::string hModel, kModel;
};

namespace {

using JobCaches = tav::JobSettingsFile::Caches;

tav::JobSettingsFile& currentGenerationFile()
{
    static tav::JobSettingsFile file(GetTVRNJobCFGFile());
    return file;
}

/// Every settings file of a job folder that the program knows, in the order they were made.
std::vector<tav::JobSettingsFile*>& knownFiles()
{
    static std::vector<tav::JobSettingsFile*> files;
    return files;
}

tav::JobSettingsFile*& activeFile()
{
    static tav::JobSettingsFile* active = nullptr;
    return active;
}

tav::JobSettingsFile& settingsFile()
{
    tav::JobSettingsFile* active = activeFile();
    return active ? *active : currentGenerationFile();
}

JobCaches& jc()
{
    return *settingsFile().m_caches;
}

std::string configFile()
{
    return GetJobPathPrefix() + settingsFile().m_fileName;
}

std::string sectionName(const std::string& section)
{
    const std::string name = section.empty() ? GetCaseCode() : section;
    return tav::iequals(name, GetJobCode()) ? std::string(BaseCase) : name;
}

void loadRecycle()
{
    Recycle& r = jc().recycle;
    if (r.method != 0)
        return;
    std::string text;
    if (GetJobString(text, GetRecycleConvergenceKey(), std::string())) {
        std::sscanf(text.c_str(), "%u, %u, %lf, %lf, %u, %lf, %u", &r.method, &r.wegFrequency,
                    &r.lower, &r.upper, &r.eigFrequency, &r.eigFactor, &r.maxIterations);
    } else {
        r = Recycle();
        r.method = 1;
    }
}

void storeRecycle()
{
    const Recycle& r = jc().recycle;
    if (r.method == 0)
        return;
    const std::string text =
        tav::format("%u, %u, %lf, %lf, %u, %lf, %u", r.method, r.wegFrequency, r.lower, r.upper,
                    r.eigFrequency, r.eigFactor, r.maxIterations);
    SetJobString(GetRecycleConvergenceKey(), text.c_str(), std::string());
}

double getTime(double& cache, const char* key)
{
    if (cache == -1.0) {
        std::string text;
        cache = GetJobString(text, key, std::string()) ? std::atof(text.c_str()) : 0.0;
    }
    return cache;
}

void setTime(double& cache, const char* key, double value)
{
    cache = value;
    SetJobString(key, tav::format("%g", value).c_str(), std::string());
}

const NkFSheetVals& getVals(ValueRecord& record, const char* key)
{
    if (!record.loaded) {
        std::string text;
        if (GetJobString(text, key, std::string()))
            tav::readFSheetVals(text, record.vals);
        record.loaded = true;
    }
    return record.vals;
}

void setVals(ValueRecord& record, const char* key, const NkFSheetVals& vals)
{
    record.vals = vals;
    record.loaded = true;
    SetJobString(key, tav::fSheetValsText(vals).c_str(), std::string());
}

const std::string& modelName(std::string& cache,
                             const char* key,
                             const char* oldKey,
                             int defaultCode,
                             const char* const* table,
                             int tableSize,
                             void (*setter)(const std::string&))
{
    if (!cache.empty())
        return cache;
    std::string name;
    if (GetJobString(name, key, std::string())) {
        cache = name;
        return cache;
    }
    int code = GetJobInt(oldKey, -1, std::string());
    // A job that names no model has the default one: reading it writes nothing into the job
    // (a folder that has no settings of this generation gets none by being read).
    if (code < 0) {
        cache = table[defaultCode];
        return cache;
    }
    // An old code outside the table counts as the default model.
    if (code >= tableSize)
        code = defaultCode;
    setter(table[code]);
    SetJobString(oldKey, nullptr, std::string());
    return cache;
}

} // namespace

tav::JobSettingsFile::JobSettingsFile(std::string fileName)
    : m_fileName(std::move(fileName))
    , m_caches(std::make_unique<Caches>())
{
    knownFiles().push_back(this);
}

tav::JobSettingsFile::~JobSettingsFile()
{
    auto& files = knownFiles();
    files.erase(std::remove(files.begin(), files.end(), this), files.end());
}

tav::JobSettingsScope::JobSettingsScope(JobSettingsFile& file)
    : m_previous(activeFile())
{
    activeFile() = &file;
}

tav::JobSettingsScope::~JobSettingsScope()
{
    activeFile() = m_previous;
}

void tav::readFSheetVals(const std::string& text, NkFSheetVals& vals)
{
    int r = 0, g = 0, b = 0;
    int visible = vals.visible, frame = vals.frame, size = vals.size;
    const int n =
        std::sscanf(text.c_str(), "%d, %d, %d, %d, %d, %d", &r, &g, &b, &visible, &frame, &size);
    if (n >= 1)
        vals.colour =
            r == -1 ? 0xFFFFFFFFu
                    : static_cast<unsigned>((r & 0xFF) + 256 * (g & 0xFF) + 65536 * (b & 0xFF));
    vals.visible = visible;
    vals.frame = frame;
    vals.size = size;
    // The format is everything after the last comma and the blank that follows it.
    const auto comma = text.rfind(',');
    if (comma != std::string::npos) {
        std::size_t start = comma + 1;
        if (start < text.size() && text[start] == ' ')
            ++start;
        vals.format = text.substr(start);
    }
}

std::string tav::fSheetValsText(const NkFSheetVals& vals)
{
    int r = -1, g = -1, b = -1;
    if (vals.colour != 0xFFFFFFFFu) {
        r = static_cast<int>(vals.colour & 0xFF);
        g = static_cast<int>((vals.colour >> 8) & 0xFF);
        b = static_cast<int>((vals.colour >> 16) & 0xFF);
    }
    return tav::format("%d, %d, %d, %d, %d, %d, %s", r, g, b, vals.visible, vals.frame, vals.size,
                       vals.format.c_str());
}

NkFSheetVals::NkFSheetVals(unsigned colourValue,
                           int visibleValue,
                           int frameValue,
                           int sizeValue,
                           const std::string& formatValue)
    : colour(colourValue)
    , visible(visibleValue)
    , frame(frameValue)
    , size(sizeValue)
    , format(formatValue.empty() ? std::string("%.4g") : formatValue)
{}

NkFSheetVals::NkFSheetVals(const NkFSheetVals& other)
    : CObject()
{
    Init(other);
}

NkFSheetVals& NkFSheetVals::operator=(const NkFSheetVals& other)
{
    if (&other != this)
        Init(other);
    return *this;
}

void NkFSheetVals::Init(const NkFSheetVals& other)
{
    colour = other.colour;
    visible = other.visible;
    frame = other.frame;
    size = other.size;
    format = other.format;
}

int GetJobString(std::string& value, const char* key, const std::string& section)
{
    value = tav::profile::getString(configFile(), sectionName(section), key, "");
    if (value.size() > 259)
        value.resize(259);
    if (value == BaseCase)
        value = GetJobCode();
    return value.empty() ? 0 : 1;
}

namespace {

/// True for a folder settings file the programs can write into: none yet, or one in the form
/// they write (section lines, "key=value" lines, comments and blank lines). A file of that name
/// in another form is the user's own, and is never written into.
bool settingsForm(const std::string& file)
{
    std::string bytes;
    if (!tav::fileExists(file) || !tav::readFile(file, bytes))
        return true;
    if (!tav::profile::fault(file).empty())
        return false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t\x1A");
        if (first == std::string::npos)
            continue;
        const char c = line[first];
        if (c == ';' || c == '#' || (c == '[' && line.back() == ']') ||
            (line.find('=') != std::string::npos && line.find('=') > first))
            continue;
        return false;
    }
    return true;
}

} // namespace

int SetJobString(const char* key, const char* value, const std::string& section)
{
    const std::string file = configFile();
    if (!settingsForm(file))
        return 0; // the user's own file of that name: left as it is
    const std::string name = sectionName(section);
    if (!value)
        return tav::profile::deleteKey(file, name, key) ? 1 : 0;
    const std::string text = tav::iequals(value, GetJobCode()) ? std::string(BaseCase) : value;
    return tav::profile::writeString(file, name, key, text) ? 1 : 0;
}

int GetJobYes(const char* key, const std::string& section)
{
    std::string text;
    GetJobString(text, key, section);
    return tav::iequals(text, GetYesString()) ? 1 : 0;
}

int GetJobNo(const char* key, const std::string& section)
{
    std::string text;
    GetJobString(text, key, section);
    return tav::iequals(text, GetNoString()) ? 1 : 0;
}

void SetJobFlag(const char* key, int flag, const std::string& section)
{
    SetJobString(key, flag ? GetYesString() : GetNoString(), section);
}

int GetJobInt(const char* key, int defaultValue, const std::string& section)
{
    return static_cast<std::int16_t>(
        tav::profile::getInt(configFile(), sectionName(section), key, defaultValue));
}

int SetJobInt(const char* key, int value, const std::string& section)
{
    return SetJobString(key, std::to_string(value).c_str(), section);
}

long GetJobLong(const char* key, long defaultValue, const std::string& section)
{
    std::string text;
    return GetJobString(text, key, section) ? std::atol(text.c_str()) : defaultValue;
}

int SetJobLong(const char* key, long value, const std::string& section)
{
    return SetJobString(key, std::to_string(value).c_str(), section);
}

void GetJobOrSystemString(std::string& value, const char* key, const std::string& section)
{
    if (GetJobString(value, key, section))
        return;
    std::string system;
    if (GetSysString(system, "Misc", key) > 0) {
        value = system;
        SetJobString(key, value.c_str(), section);
    }
}

int GetJobOrSystemFlag(const char* key, const std::string& section)
{
    std::string text;
    GetJobOrSystemString(text, key, section);
    return tav::iequals(text, GetYesString()) ? 1 : 0;
}

const std::string& GetCaseCode()
{
    if (jc().caseCode.empty())
        UpdateCaseCode();
    return jc().caseCode;
}

namespace {
/// How many CaseCodeUnwritten scopes live.
int s_caseCodeUnwritten = 0;
} // namespace

tav::CaseCodeUnwritten::CaseCodeUnwritten()
{
    ++s_caseCodeUnwritten;
}

tav::CaseCodeUnwritten::~CaseCodeUnwritten()
{
    --s_caseCodeUnwritten;
}

void UpdateCaseCode()
{
    std::string code;
    if (!GetJobString(code, "CaseCode", "CaseCode")) {
        code = GetJobCode();
        if (s_caseCodeUnwritten == 0)
            SetJobString("CaseCode", code.c_str(), "CaseCode");
    }
    jc().caseCode = code;
}

void tav::UpdateJobCaseCode()
{
    for (JobSettingsFile* file : knownFiles())
        file->m_caches->caseCode.clear();
    const std::string prefix = GetJobPathPrefix();
    JobSettingsFile* own = &settingsFile();
    if (!tav::fileExists(prefix + own->m_fileName)) {
        own = nullptr;
        for (JobSettingsFile* file : knownFiles())
            if (tav::fileExists(prefix + file->m_fileName)) {
                own = file;
                break;
            }
    }
    // A folder without settings of its own gets them from the first generation that asks.
    if (own == nullptr)
        return;
    const JobSettingsScope scope(*own);
    UpdateCaseCode();
}

void SetCaseCode(const std::string& code)
{
    jc().caseCode = code;
    SetJobString("CaseCode", code.c_str(), "CaseCode");
}

void UseCaseCode(const std::string& code)
{
    jc().caseCode = code;
}

void FlushCaseCode()
{
    jc().caseCode.clear();
}

unsigned GetRecycleConvergenceMethod()
{
    loadRecycle();
    return jc().recycle.method;
}

void SetRecycleConvergenceMethod(unsigned method)
{
    loadRecycle();
    jc().recycle.method = method;
    storeRecycle();
}

unsigned GetWegsteinConvergenceValues(unsigned& frequency, double& lower, double& upper)
{
    loadRecycle();
    const Recycle& r = jc().recycle;
    frequency = r.wegFrequency;
    lower = r.lower;
    upper = r.upper;
    return r.method;
}

void SetWegsteinConvergenceValues(unsigned frequency, const double& lower, const double& upper)
{
    loadRecycle();
    Recycle& r = jc().recycle;
    r.wegFrequency = frequency;
    r.lower = lower;
    r.upper = upper;
    storeRecycle();
}

unsigned GetEigenValueConvergenceValues(unsigned& frequency, double& factor)
{
    loadRecycle();
    frequency = jc().recycle.eigFrequency;
    factor = jc().recycle.eigFactor;
    return jc().recycle.method;
}

void SetEigenValueConvergenceValues(unsigned frequency, const double& factor)
{
    loadRecycle();
    jc().recycle.eigFrequency = frequency;
    jc().recycle.eigFactor = factor;
    storeRecycle();
}

unsigned GetMaxRecycleIterations()
{
    loadRecycle();
    return jc().recycle.maxIterations ? jc().recycle.maxIterations : 40;
}

void SetMaxRecycleIterations(unsigned maximum)
{
    loadRecycle();
    jc().recycle.maxIterations = maximum;
    storeRecycle();
}

double GetDynamicTotalTime()
{
    return getTime(jc().totalTime, "DynTotTime");
}

double GetDynamicTimeInterval()
{
    return getTime(jc().timeInterval, "DynTimeInt");
}

double GetDynamicCurrentTime()
{
    return getTime(jc().currentTime, "DynCurTime");
}

void SetDynamicTotalTime(const double& value)
{
    setTime(jc().totalTime, "DynTotTime", value);
}

void SetDynamicTimeInterval(const double& value)
{
    setTime(jc().timeInterval, "DynTimeInt", value);
}

void SetDynamicCurrentTime(const double& value)
{
    setTime(jc().currentTime, "DynCurTime", value);
}

int GetDynamicSteps()
{
    int& cache = jc().steps;
    if (cache == -1) {
        std::string text;
        cache = GetJobString(text, "DynSteps", std::string()) ? std::atoi(text.c_str()) : 0;
    }
    return cache;
}

void SetDynamicSteps(int steps)
{
    jc().steps = steps;
    SetJobString("DynSteps", std::to_string(steps).c_str(), std::string());
}

const NkFSheetVals& GetFlowRateVals()
{
    return getVals(jc().flowRates, "FRs");
}

const NkFSheetVals& GetTemperatureVals()
{
    return getVals(jc().temperatures, "Ts");
}

const NkFSheetVals& GetPressureVals()
{
    return getVals(jc().pressures, "Ps");
}

void SetFlowRateVals(const NkFSheetVals& vals)
{
    setVals(jc().flowRates, "FRs", vals);
}

void SetTemperatureVals(const NkFSheetVals& vals)
{
    setVals(jc().temperatures, "Ts", vals);
}

void SetPressureVals(const NkFSheetVals& vals)
{
    setVals(jc().pressures, "Ps", vals);
}

void GetCFGZoomVals(CPoint& point, int& zoom)
{
    if (jc().zoom == -1) {
        std::string text;
        if (GetJobString(text, GetZoomValsKey(), std::string())) {
            CPoint p = jc().zoomPoint;
            int z = -1;
            std::sscanf(text.c_str(), "%d, %d, %d", &p.x, &p.y, &z);
            jc().zoomPoint = p;
            jc().zoom = z;
        }
    }
    point = jc().zoomPoint;
    zoom = jc().zoom;
}

void SetCFGZoomVals(const CPoint& point, int zoom)
{
    jc().zoomPoint = point;
    jc().zoom = zoom;
    SetJobString(GetZoomValsKey(), tav::format("%d, %d, %d", point.x, point.y, zoom).c_str(),
                 std::string());
}

const std::string& GetHModelName()
{
    return modelName(jc().hModel, "HModel", "ENTH", 12, HModels,
                     static_cast<int>(std::size(HModels)), &SetHModelName);
}

const std::string& GetKModelName()
{
    return modelName(jc().kModel, "KModel", "EOS", 22, KModels,
                     static_cast<int>(std::size(KModels)), &SetKModelName);
}

void SetHModelName(const std::string& name)
{
    jc().hModel = name;
    SetJobString("HModel", name.c_str(), std::string());
}

void SetKModelName(const std::string& name)
{
    jc().kModel = name;
    SetJobString("KModel", name.c_str(), std::string());
}

void FlushHModelName()
{
    jc().hModel.clear();
}

void FlushKModelName()
{
    jc().kModel.clear();
}

int GetJobAcctFlag()
{
    return GetJobOrSystemFlag(GetAcctFlagKey(), BaseCase);
}

void SetJobAcctFlag(int flag)
{
    SetJobFlag(GetAcctFlagKey(), flag, BaseCase);
}

void GetJobAcctCode(std::string& code)
{
    GetJobOrSystemString(code, GetAcctCodeKey(), BaseCase);
}

void SetJobAcctCode(const std::string& code)
{
    SetJobString(GetAcctCodeKey(), code.c_str(), BaseCase);
}

int GetJobASCIIFlag()
{
    return GetJobOrSystemFlag(GetASCIIReportFlagKey(), BaseCase);
}

void SetJobASCIIFlag(int flag)
{
    SetJobFlag(GetASCIIReportFlagKey(), flag, BaseCase);
}

void GetJobASCIIFile(std::string& file)
{
    GetJobOrSystemString(file, GetASCIIFileKey(), BaseCase);
}

void SetJobASCIIFile(const std::string& file)
{
    std::string name = file;
    if (name.empty())
        GetDefASCIIFile(name);
    SetJobString(GetASCIIFileKey(), name.c_str(), BaseCase);
}

int GetJobExcelFlag()
{
    return GetJobOrSystemFlag(GetExcelReportFlagKey(), BaseCase);
}

void SetJobExcelFlag(int flag)
{
    SetJobFlag(GetExcelReportFlagKey(), flag, BaseCase);
}

void ResetJobCFGValues()
{
    JobCaches& c = jc();
    c.caseCode.clear();
    c.hModel.clear();
    c.kModel.clear();
    c.recycle.method = 0;
    c.totalTime = c.timeInterval = c.currentTime = -1.0;
    c.steps = -1;
    c.zoom = -1;
    c.flowRates.loaded = c.temperatures.loaded = c.pressures.loaded = false;
}
