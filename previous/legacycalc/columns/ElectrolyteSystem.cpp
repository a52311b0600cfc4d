// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's electrolyte system tables and the files they come from.
#include "previous/legacycalc/columns/ElectrolyteSystem.h"

#include "basekit/ProductDirs.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/RellStartup.h"
#include "services/thermo/ElectrolyteBanks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vq4 {

namespace {

/// The most reactions of the previous engine's electrolyte system.
constexpr int MaxPreviousReactions = 30;

} // namespace

// The engine's path and code are saved in the initialiser list, before the body overwrites them.
PreviousJobFiles::PreviousJobFiles()
    : m_path(job_path)
    , m_code(infile)
{
    const std::string& prefix = GetJobPathPrefix();
    const std::string& code = GetCaseCode();
    // Both strings must fit with their closing null. If one does not, neither is changed, so the
    // folder of one job is never paired with the code of another.
    if (prefix.size() < sizeof job_path && code.size() < sizeof infile) {
        std::snprintf(job_path, sizeof job_path, "%s", prefix.c_str());
        std::snprintf(infile, sizeof infile, "%s", code.c_str());
    }
    m_messages = OpenEngineMessageFile();
}

PreviousJobFiles::~PreviousJobFiles()
{
    // The flag tells whether the constructor opened the message file, so one that was already open
    // is not taken for ours.
    CloseEngineMessageFile(m_messages);
    std::snprintf(job_path, sizeof job_path, "%s", m_path.c_str());
    std::snprintf(infile, sizeof infile, "%s", m_code.c_str());
}

void db_elec()
{
    // Both guards must live until the load returns. They end in reverse order: the job files are
    // restored first, then the rules.
    tav::PreviousEngineRules rules;
    PreviousJobFiles files;
    // The engine's load releases the tables first and only releases them without species.
    load_elec(-1);
}

void free_elec()
{
    ::free_elec();
}

void create_elec_atom_file()
{
    tav::PreviousEngineRules rules;
    PreviousJobFiles files;
    // The tables must have been loaded before. Without species or the cp_kopp array nothing is
    // written.
    if (nspecies > 0 && cp_kopp != nullptr)
        write_atom_file();
}

ElectrolyteOptions electrolyteOptionsFor(const short* ids, short count)
{
    ElectrolyteOptions o;
    const auto has = [&](short id) { return std::find(ids, ids + count, id) != ids + count; };
    for (const short id : {1007, 1017, 1572, 1574, 1010, 1042, 1033, 1052, 1226, 1298})
        if (has(id))
            o.method = 1;
    // The order of these two tests matters. Id 1298 alone gives method 1 with the switch off and
    // mode 8, but together with 744 the method stays 0.
    if (has(744)) {
        o.method = 0;
        o.eleh = 0;
        o.modeh = 8;
    }
    if (has(1298)) {
        o.eleh = 0;
        o.modeh = 8;
    }
    return o;
}

int writeNewElectrolyteFile(const short* ids, short count, bool fixed, std::string& why)
{
    const std::string bank = tav::findDataFile("ERBANK");
    if (bank.empty()) {
        why = "the reaction bank ERBANK is not in the program folder";
        return -1;
    }
    const auto listed = [&](short id) {
        // Bank ids may carry a sign, so their magnitude is compared with the job's ids.
        return std::find(ids, ids + count, short(std::abs(id))) != ids + count;
    };
    std::vector<tav::elec::BankRecord> taken;
    for (tav::elec::BankRecord& r : tav::elec::readReactionBank(bank))
        if (!r.ids.empty() && std::all_of(r.ids.begin(), r.ids.end(), listed) &&
            int(taken.size()) < MaxPreviousReactions)
            taken.push_back(std::move(r));

    const ElectrolyteOptions o = electrolyteOptionsFor(ids, count);
    std::string text;
    char line[120];
    std::snprintf(line, sizeof line, "0  %hd  0\n", short(taken.size()));
    text += line;
    for (const tav::elec::BankRecord& r : taken) {
        const std::size_t n = std::min<std::size_t>(r.ids.size(), 10);
        std::snprintf(line, sizeof line, "%hd\n", short(n));
        text += line;
        for (std::size_t i = 0; i < n; ++i) {
            // A species without a coefficient is written with 0. Adding or subtracting 0.5 before
            // the cast rounds to the nearest whole number, so -1.6 becomes -2.
            const float nu = i < r.nu.size() ? r.nu[i] : 0.0f;
            std::snprintf(line, sizeof line, "%hd %hd\n", short(std::abs(r.ids[i])),
                          short(nu < 0.0f ? nu - 0.5f : nu + 0.5f));
            text += line;
        }
    }
    for (std::size_t k = 0; k < taken.size(); ++k)
        text += "0 0 0 0 0\n";
    std::snprintf(line, sizeof line, "%hd\n", o.method);
    text += line;
    for (std::size_t k = 0; k < taken.size(); ++k)
        text += "0\n";
    // From here infile names the previous job, which the target path needs. The guard restores
    // only the path, the code and the message file, so eleh and the mode set below remain in
    // force.
    PreviousJobFiles files;
    const std::string target = Get_Job_File((std::string(infile) + ".ELE").c_str());
    if (!tav::writeFileAtomic(target, text)) {
        why = "the electrolyte file " + target + " cannot be written";
        return -1;
    }
    // The settings change only after the file has been written, so a failed write leaves them
    // alone.
    if (!fixed) {
        eleh = o.eleh;
        SetModeH(o.modeh);
    }
    return int(taken.size());
}

} // namespace vq4
