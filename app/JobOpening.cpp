// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Opening jobs: the version check, copies of a job's files and the recent jobs.
#include "app/JobOpening.h"

#include "basekit/SysSettings.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/TlkFields.h"
#include "simulation/runcontrol/JobStartup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>

namespace tav::app {

namespace {

namespace fs = std::filesystem;

std::string upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// The lines of a file, each with its line end.
bool readLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text;
    if (!readFile(path, text))
        return false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return true;
}

std::string withoutLineEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

/// The version on the third line of the job's settings file, as an unsigned 16-bit number; -1
/// when there is none.
int jobVersion(const std::vector<std::string>& lines)
{
    if (lines.size() < 3)
        return -1;
    const std::vector<long> fields = tlk::intFields(withoutLineEnd(lines[2]));
    if (fields.size() < 8)
        return -1;
    return int(static_cast<unsigned short>(fields[7]));
}

std::string tlkPath(const std::string& basePath)
{
    return resolveCase(nativePath(basePath + ".TLK"));
}

/// Why the job's records cannot be run: a component that the component database does not hold,
/// a unit of no known type, a unit connected to a stream that has no record, a stream that
/// names a unit without a record as its source or destination, or a feed holding a value that
/// is not a number, a flow, temperature or pressure below the smallest normal float, or
/// component flows that do not add up to its total flow. A record file of whole records whose
/// contents are damaged loads without a complaint of its own; run, its lost streams would be made
/// anew, empty. Empty when the records agree.
std::string recordFaults(const std::string& jobCode)
{
    if (PPDataBase* db = GetCOMPDB())
        for (short i = 0; i < std::clamp<short>(nc, 0, 200); ++i)
            if (!db->ComponentExists(unsigned(std::max<short>(idcom[i], 0))))
                return "component " + std::to_string(idcom[i]) + " of " + jobCode +
                       ".TLK is not in the component database";
    const std::vector<short> streamList = allStreamIds(), unitList = allUnitIds();
    const std::set<short> streamIds(streamList.begin(), streamList.end());
    const std::set<short> unitIds(unitList.begin(), unitList.end());
    const int components = std::clamp<int>(nc, 0, 200);
    for (short id : streamList) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, id) != 0)
            continue;
        const std::string stream = "stream " + std::to_string(id) + " of " + jobCode + ".STR";
        float flows[200];
        std::memcpy(flows, s.comp_flow, sizeof flows);
        // A feed's values are the job's input; a stream that a unit makes is calculated anew.
        // The value named is the first that is not finite, with its value and the feed's total
        // flow (a flow too large gives an enthalpy past single precision).
        if (s.from_unit <= 0) {
            const std::pair<float, const char*> state[] = {{s.total_flow, "total flow"},
                                                           {s.temperature, "temperature"},
                                                           {s.pressure, "pressure"},
                                                           {s.vapor_fraction, "vapour fraction"},
                                                           {s.enthalpy, "enthalpy"}};
            std::string bad;
            float value = 0.0f;
            for (int i = 0; i < components && bad.empty(); ++i)
                if (!std::isfinite(flows[i])) {
                    bad = "flow of component " + std::to_string(i + 1);
                    value = flows[i];
                }
            for (const auto& [v, name] : state)
                if (bad.empty() && !std::isfinite(v)) {
                    bad = name;
                    value = v;
                }
            if (!bad.empty()) {
                char text[200];
                std::snprintf(text, sizeof text,
                              " holds a flow, temperature, pressure or enthalpy that is not a "
                              "number: its %s is %g (its total flow %g lbmol/h), and a feed's "
                              "values must be finite",
                              bad.c_str(), double(value), double(s.total_flow));
                return "feed " + stream + text;
            }
            // A value that only a damaged record holds: a flow, temperature or pressure below
            // the smallest normal float is no input a user gives (the enthalpy and vapour
            // fraction are calculated and may come near zero).
            const std::pair<float, const char*> normal[] = {{s.total_flow, "total flow"},
                                                            {s.temperature, "temperature"},
                                                            {s.pressure, "pressure"}};
            for (int i = 0; i < components && bad.empty(); ++i)
                if (std::fpclassify(flows[i]) == FP_SUBNORMAL) {
                    bad = "flow of component " + std::to_string(i + 1);
                    value = flows[i];
                }
            for (const auto& [v, name] : normal)
                if (bad.empty() && std::fpclassify(v) == FP_SUBNORMAL) {
                    bad = name;
                    value = v;
                }
            if (!bad.empty()) {
                char text[200];
                std::snprintf(text, sizeof text,
                              " is damaged: its %s is %g, below the smallest normal number a "
                              "record holds",
                              bad.c_str(), double(value));
                return "feed " + stream + text;
            }
            // The total flow is the sum of the component flows; a record whose flows disagree
            // with its total is damaged, and a run would take one or the other. A total of zero
            // or below is judged by the run (an empty feed, a negative total refused).
            double sum = 0.0;
            for (int i = 0; i < components; ++i)
                sum += double(flows[i]);
            const double total = double(s.total_flow);
            if (total > 0.0 &&
                std::abs(sum - total) > 1e-3 * std::max(std::abs(sum), total) + 1e-9) {
                char text[240];
                std::snprintf(text, sizeof text,
                              " is damaged: its component flows add up to %g lbmol/h, not its "
                              "total flow of %g lbmol/h",
                              sum, total);
                return "feed " + stream + text;
            }
        }
        for (short unit : {s.from_unit, s.to_unit})
            if (unit > 0 && !unitIds.count(unit))
                return stream + " is connected to unit " + std::to_string(unit) +
                       ", which has no record in " + jobCode + ".EQS";
    }
    for (short id : unitList) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        const std::string unit = "unit " + std::to_string(id) + " of " + jobCode + ".EQS";
        if (e.type < 0 || e.type > MaxUnitType)
            return unit + " has the unknown unit type " + std::to_string(e.type);
        for (short s : e.streams) {
            if (s == 0)
                break;
            const short stream = short(std::abs(s));
            if (!streamIds.count(stream))
                return unit + " is connected to stream " + std::to_string(stream) +
                       ", which has no record in " + jobCode + ".STR";
        }
    }
    return "";
}

/// The host while a job is read: the texts of the error boxes are kept (and, held, not shown);
/// everything else goes to the host that was installed.
class ErrorBoxRecorder : public ForwardingHost
{
public:
    explicit ErrorBoxRecorder(bool hold)
        : ForwardingHost(host())
        , m_hold(hold)
    {
        setHost(this);
    }
    ~ErrorBoxRecorder() override { setHost(&inner()); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    MsgAnswer messageBox(std::string_view text, std::string_view caption, unsigned style) override
    {
        if ((style & MbIconMask) != MbIconError)
            return inner().messageBox(text, caption, style);
        errors += (errors.empty() ? "" : "; ") + std::string(text);
        // A held box is one the refusal repeats: only a box that asks nothing is held.
        if (m_hold && (style & MbButtonMask) == MbOk)
            return IdOk;
        return inner().messageBox(text, caption, style);
    }

    std::string errors;

private:
    bool m_hold;
};

} // namespace

std::string FormatVersion(int version)
{
    char text[32];
    std::snprintf(text, sizeof text, "%i.%i.%i", version / 100, (version % 100) / 10, version % 10);
    return text;
}

bool ReadJobVersionWarning(const std::string& basePath, std::string& first, std::string& second)
{
    std::vector<std::string> lines;
    if (!readLines(tlkPath(basePath), lines) || lines.empty())
        return false;
    const int version = jobVersion(lines);
    if (version <= ProgramVersion)
        return false;
    const std::string name = fs::path(nativePath(basePath)).filename().string();
    char text[1024];
    std::snprintf(text, sizeof text,
                  "TAVRINO %s is currently running.  %s was last saved in TAVRINO %s.\nIt may "
                  "include features that are not compatible with this version.  If you wish to\n"
                  "proceed, a copy of the simulation will be created.\n\n",
                  FormatVersion(ProgramVersion).c_str(), name.c_str(),
                  FormatVersion(version).c_str());
    first = text;
    second = "Pressing OK will open a dialog allowing you to create a copy of this simulation "
             "which\nwill then be opened in TAVRINO.  Pressing Cancel will abort the open "
             "operation.";
    return true;
}

bool StampJobVersion(const std::string& basePath)
{
    const std::string path = tlkPath(basePath);
    std::vector<std::string> lines;
    if (!readLines(path, lines) || lines.size() < 3)
        return false;
    std::vector<long> fields = tlk::intFields(withoutLineEnd(lines[2]));
    if (fields.size() < 8)
        return false;
    fields[7] = ProgramVersion;
    lines[2] = tlk::fourColumns(fields) + "\r\n";
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return writeFileAtomic(path, text);
}

bool CopyJobFiles(const std::string& oldBasePath, const std::string& newBasePath)
{
    const fs::path oldBase(nativePath(oldBasePath));
    const std::string stem = upper(oldBase.filename().string()) + ".";
    std::error_code ec;
    bool found = false;
    for (const auto& entry : fs::directory_iterator(oldBase.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(ec) || upper(name).rfind(stem, 0) != 0)
            continue;
        found = true;
        const std::string extension = upper(name.substr(stem.size()));
        if (extension == "SNC" || extension == "SNX" || extension.empty())
            continue;
        // A single file that cannot be copied is left out; the others are copied.
        (void)copyFile(entry.path().string(),
                       nativePath(newBasePath) + "." + name.substr(stem.size()), false);
    }
    return found;
}

bool CheckJobVersion(std::string& path, const CopyChooser& chooseCopy)
{
    const std::string base = path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
    std::string first, second;
    if (!ReadJobVersionWarning(base, first, second))
        return true;
    if (host().messageBox(first + second, "TAVRINO 5", MbOkCancel | MbIconWarning) != IdOk)
        return false;
    // Cancelling the copy abandons the opening: the newer job itself is never stamped.
    std::string copy;
    if (!chooseCopy || !chooseCopy(path, copy))
        return false;
    if (copy.size() < 4 || upper(copy.substr(copy.size() - 4)) != ".VQX")
        copy += ".vqx";
    const std::string copyBase = copy.substr(0, copy.size() - 4);
    if (!CopyJobFiles(base, copyBase))
        return false;
    path = copy;
    StampJobVersion(copyBase);
    return true;
}

std::vector<std::string> RecentJobs()
{
    std::vector<std::string> jobs;
    for (const char* key : {"File1", "File2", "File3", "File4"}) {
        std::string job = getProfileString("Recent File List", key, "");
        if (job.empty())
            break;
        jobs.push_back(job);
    }
    return jobs;
}

std::string
StartJobRecords(const std::string& jobCode, std::vector<std::string>* messages, bool holdErrors)
{
    {
        ErrorBoxRecorder recorder(holdErrors);
        talk_startup(messages);
        if (jobRefused() || !recorder.errors.empty())
            return recorder.errors.empty() ? "its files cannot be read." : recorder.errors;
    }
    // Every component must be in the database before the component load makes up what is missing.
    if (const std::string fault = recordFaults(jobCode); !fault.empty())
        return fault + ".";
    return "";
}

} // namespace tav::app
