// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream copy between jobs and the job's reference streams.
#include "services/jobfiles/StreamCopy.h"

#include "compmgmt/ActivityParams.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/TlkFields.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// Set once a component missing in one of two jobs was warned about, or a caller asked for quiet
/// copying; never cleared in a program run.
bool warned = false;

constexpr std::size_t StreamBytes = sizeof(SBUFFER);

std::string withExtension(const std::string& path, const char* ext)
{
    const auto slash = path.find_last_of("/\\");
    const auto dot = path.find_last_of('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? path.substr(0, dot)
                                 : path;
    return tav::resolveCase(tav::nativePath(stem + "." + ext));
}

/// "<function>, Source ID 0 <= 0" and the like, ended by CR LF.
std::string badId(const char* function, const char* which, short id)
{
    return std::string(function) + ", " + which + " ID " + std::to_string(id) + " <= 0\r\n";
}

std::string notFound(short id, const char* direction, const std::string& job)
{
    return "Copy stream " + std::to_string(id) + " " + direction + " " + job +
           ". Job not found.\r\n";
}

/// The other job's component list from its ".TLK" file; false when the file is missing.
struct OtherJob
{
    std::vector<short> ids;
    std::vector<std::string> names;
    std::string modelLine; ///< the line after the component list
};

bool readOtherJob(const std::string& path, OtherJob& job)
{
    std::ifstream in(withExtension(path, "TLK"), std::ios::binary);
    if (!in)
        return false;
    auto next = [&](std::string& line) {
        if (!std::getline(in, line))
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    std::string line;
    if (!next(line) || line.empty())
        return true;
    if (!next(line))
        return true;
    const auto head = tav::tlk::intFields(line.substr(0, std::min<std::size_t>(line.size(), 4)));
    const int m = head.empty() ? 0 : int(std::clamp<long>(head[0], 0, MaxComps));
    if (!next(line))
        return true;
    for (int k = 0; k < m && next(line); ++k) {
        const auto id = tav::tlk::intFields(line.substr(0, std::min<std::size_t>(line.size(), 4)));
        job.ids.push_back(id.empty() ? short(0) : short(id[0]));
        job.names.push_back(line.size() > 4 ? line.substr(4) : std::string());
    }
    if (next(line))
        job.modelLine = line;
    return true;
}

/// The current job takes the other job's components and thermodynamic model line.
void adoptComponents(const OtherJob& other)
{
    nc = short(other.ids.size());
    std::copy(other.ids.begin(), other.ids.end(), idcom);
    const auto v = tav::tlk::intFields(other.modelLine);
    short* const targets[13] = {&modek, &modeh, &moded, &modes, &ichem, &imms, &ipp,
                                &inrtl, &ncor,  &ihtsl, &i3pf,  &isalt, &mvass};
    for (std::size_t k = 0; k < 13 && k < v.size(); ++k)
        *targets[k] = short(v[k]);
    dbase(0, -1);
}

/// Asks whether the other job's missing components join the current job; adds them on Yes.
void offerMissing(const std::string& path, const OtherJob& other)
{
    std::string question =
        "Job " + path + " contains the following components not defined in the current job.\n";
    std::vector<short> missing;
    for (std::size_t k = 0; k < other.ids.size(); ++k)
        if (CompPosition(other.ids[k], idcom, nc) < 0) {
            char line[200];
            std::snprintf(line, sizeof line, "ID = %4d,  %-s\n", other.ids[k],
                          other.names[k].c_str());
            question += line;
            missing.push_back(other.ids[k]);
        }
    if (missing.empty())
        return;
    question += "\nDo you wish to add these components to the current list?";
    if (tav::host().messageBox(question, "Tavrino", tav::MbYesNo) == tav::IdYes) {
        for (short id : missing)
            if (nc < MaxComps)
                idcom[nc++] = id;
        dbase(0, -1);
    }
    warned = true;
}

/// Reads the other job's stream records until the one with `id`; its byte offset, or -1.
long findRecord(int fd, short id, SBUFFER& record)
{
    for (long at = 0;; at += long(StreamBytes)) {
        if (tav::fileReadAt(fd, &record, StreamBytes, at) != std::int64_t(StreamBytes))
            return -1;
        if (record.id == id)
            return at;
    }
}

/// Stream `source` of the other job's stream records; false when the file or the stream is
/// missing.
bool readOtherStream(const std::string& job, short source, SBUFFER& from)
{
    short notEmpty = 0;
    const short fd = open_binary(withExtension(job, "STR").c_str(), &notEmpty);
    if (fd < 0)
        return false;
    const long at = notEmpty ? findRecord(fd, source, from) : -1;
    tav::fileClose(fd);
    return at >= 0;
}

/// The report of a component of the other job's stream that this job does not have.
std::string missingComponent(short id, short source, const std::string& job)
{
    return "Comp ID " + std::to_string(id) + " exists in stream " + std::to_string(source) +
           " of job " + job + " but is not defined in the current job.";
}

void copyFlags(const SBUFFER& from, SBUFFER& to)
{
    std::memcpy(&to.comp_flow_basis, &from.comp_flow_basis, 16); // bytes 828-843
    to.batch_stream = from.batch_stream;                         // bytes 888-891
    to.reverse_flow = from.reverse_flow;
}

void copyState(const SBUFFER& from, SBUFFER& to)
{
    to.total_flow = from.total_flow;
    to.temperature = from.temperature;
    to.pressure = from.pressure;
    to.vapor_fraction = from.vapor_fraction;
    to.enthalpy = from.enthalpy;
}

} // namespace

namespace tav {

void resetStreamCopyWarning()
{
    warned = false;
}

} // namespace tav

short CopyStreamFromJob(
    const char* path, short source, short target, short quiet, std::string& messages)
{
    messages.clear();
    const std::string job = path ? path : "";
    if (source <= 0) {
        messages += badId("CopyStreamFromJob", "Source", source);
        return 0;
    }
    if (target <= 0) {
        messages += badId("CopyStreamFromJob", "Target", target);
        return 0;
    }
    OtherJob other;
    if (!readOtherJob(job, other)) {
        messages += notFound(target, "from", job);
        return 0;
    }
    if (nc <= 0 && !other.ids.empty())
        adoptComponents(other);
    else if (quiet)
        warned = true;
    else
        offerMissing(job, other);
    if (other.ids.empty())
        return 0;

    SBUFFER from {};
    if (!readOtherStream(job, source, from))
        return 0;

    SBUFFER s {};
    Get_Stream_Rec(&s, target);
    // Element by element: the packed record's flows are not aligned for a float pointer.
    for (int i = 0; i < nc; ++i)
        s.comp_flow[i] = 0.0f;
    copyState(from, s);
    for (std::size_t k = 0; k < other.ids.size(); ++k) {
        const short p = CompPosition(other.ids[k], idcom, nc);
        if (p >= 0) {
            s.comp_flow[p] = from.comp_flow[k];
        } else if (from.comp_flow[k] / (from.total_flow + 1e-20f) > ftol && !warned) {
            Disp_Error_String(missingComponent(other.ids[k], source, job).c_str());
            warned = true;
        }
    }
    float total = 0.0f;
    for (int i = 0; i < nc; ++i)
        total += s.comp_flow[i];
    s.total_flow = total;
    copyFlags(from, s);
    s.new_flag = 1;
    Put_Stream_Rec(&s, target);
    (void)reflsh(target);
    return 1;
}

short CopyStreamToJob(const char* path, short source, short target, std::string& messages)
{
    messages.clear();
    const std::string job = path ? path : "";
    if (source <= 0) {
        messages += badId("CopyStreamToJob", "Source", source);
        return 0;
    }
    if (target <= 0) {
        messages += badId("CopyStreamToJob", "Target", target);
        return 0;
    }
    OtherJob other;
    if (!readOtherJob(job, other)) {
        messages += notFound(source, "to", job);
        return 0;
    }
    const std::size_t m = other.ids.size();
    if (m == 0)
        return 0;
    short notEmpty = 0;
    const short fd = open_binary(withExtension(job, "STR").c_str(), &notEmpty);
    if (fd < 0)
        return 0;
    SBUFFER rec {};
    const long at = notEmpty ? findRecord(fd, target, rec) : -1;
    if (at < 0) {
        tav::fileClose(fd);
        return 0;
    }
    SBUFFER s {};
    Get_Stream_Rec(&s, source);
    for (std::size_t k = 0; k < m; ++k)
        rec.comp_flow[k] = 0.0f;
    copyState(s, rec);
    bool dropped = false;
    for (int i = 0; i < nc; ++i) {
        if (std::find(other.ids.begin(), other.ids.end(), idcom[i]) != other.ids.end())
            continue;
        if (s.comp_flow[i] / (s.total_flow + 1e-20f) > ftol) {
            dropped = true;
            if (!warned) {
                char text[600];
                std::snprintf(text, sizeof text,
                              "Comp ID %d does not exist in stream %d of job %s.", idcom[i], target,
                              job.c_str());
                Disp_Error_String(text);
                warned = true;
            }
        }
        s.comp_flow[i] = 0.0f;
    }
    if (dropped) {
        // The copy without the dropped components, flashed again; the current job's stream stays.
        float total = 0.0f;
        for (int i = 0; i < nc; ++i)
            total += s.comp_flow[i];
        s.total_flow = total;
        (void)reflsh_SRec(source, &s);
        rec.temperature = s.temperature;
        rec.pressure = s.pressure;
        rec.vapor_fraction = s.vapor_fraction;
        rec.enthalpy = s.enthalpy;
    }
    for (std::size_t k = 0; k < m; ++k) {
        const short p = CompPosition(other.ids[k], idcom, nc);
        if (p >= 0)
            rec.comp_flow[k] = s.comp_flow[p];
    }
    float total = 0.0f;
    for (std::size_t k = 0; k < m; ++k)
        total += rec.comp_flow[k];
    rec.total_flow = total;
    copyFlags(s, rec);
    rec.new_flag = 2;
    const bool written = tav::fileWriteAt(fd, &rec, StreamBytes, at) == std::int64_t(StreamBytes);
    tav::fileClose(fd);
    if (!written) {
        messages += "Copy stream " + std::to_string(source) + " to " + job +
                    ". The stream file cannot be written.\r\n";
        return 0;
    }
    return 1;
}

void LoadStreamRefData()
{
    if (tav::jobRefused())
        return;
    const std::string list = tav::resolveCase(std::string(infile) + ".XSC");
    if (!tav::fileExists(list))
        return;
    std::string all;
    for (const tav::CopyStreamEntry& e : tav::copyStreamEntries(list)) {
        if (e.target <= 0 || e.source <= 0 || e.autoCopy == 0)
            continue;
        std::string messages;
        (void)CopyStreamFromJob(e.job.c_str(), e.source, e.target, e.quiet, messages);
        all += messages;
    }
    if (!all.empty()) {
        SetMsgCString(all);
        showMSGWIN();
    }
}

short CopyStreamIntoOutlet(const char* path, short source, short slot, std::string& messages)
{
    const std::string job = path ? path : "";
    if (source <= 0) {
        messages += "Source ID " + std::to_string(source) + " <= 0\r\n";
        return 0;
    }
    if (slot < 0 || slot >= NumSlots || !sout) {
        messages += "Sout position " + std::to_string(slot) + " <= 0\r\n";
        return 0;
    }
    OtherJob other;
    if (!readOtherJob(job, other)) {
        messages += "Job " + job + " not found.\r\n";
        return 0;
    }
    SBUFFER from {};
    if (!readOtherStream(job, source, from))
        return 0;

    const int n = std::clamp<int>(nc, 0, MaxComps);
    for (int i = 0; i < n; ++i)
        sout->comp[slot][i] = 0.0f;
    sout->temp[slot] = from.temperature;
    sout->pres[slot] = from.pressure;
    sout->vfrac[slot] = from.vapor_fraction;
    sout->enth[slot] = from.enthalpy;
    for (std::size_t k = 0; k < other.ids.size() && k < std::size_t(MaxComps); ++k) {
        const short p = CompPosition(other.ids[k], idcom, nc);
        if (p >= 0 && p < n) {
            sout->comp[slot][p] = from.comp_flow[k];
        } else if (from.comp_flow[k] / (from.total_flow + 1e-20f) > ftol) {
            messages += missingComponent(other.ids[k], source, job) + "\r\n";
        }
    }
    float total = 0.0f;
    for (int i = 0; i < n; ++i)
        total += sout->comp[slot][i];
    sout->flow[slot] = total;
    return 1;
}
