// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The version converters of old jobs.
#include "services/jobfiles/VersionConverters.h"

#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/layouts/KreaParams.h"
#include "engine/psdrecs.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/BreaStepData.h"
#include "services/checks/CheckParams.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

using tav::checks::allStreamIds;
using tav::checks::allUnitIds;

template <typename Each>
void forEachUnitOfTypes(std::initializer_list<short> types, Each each)
{
    for (short id : allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (std::find(types.begin(), types.end(), e.type) != types.end())
            each(id, e);
    }
}

std::string format(const char* pattern, int value)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, value);
    return name;
}

bool readWhole(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::string text;
    if (!tav::readFile(path, text))
        return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

bool writeWhole(const std::string& path, const std::vector<unsigned char>& bytes)
{
    return tav::writeFileAtomic(path, std::string(bytes.begin(), bytes.end()));
}

/// Rewrites a tray record file of n old records as n records of the new length (the old bytes
/// followed by zeros). An empty file is deleted; a file whose length is a whole number of new
/// records is taken as converted already.
void extendTrayRecords(const std::string& name, int n, int oldSize, int newSize)
{
    const std::string path = tav::resolveCase(name);
    std::vector<unsigned char> old;
    if (!readWhole(path, old))
        return;
    if (old.empty()) {
        tav::deleteFile(path);
        return;
    }
    if (old.size() % std::size_t(newSize) == 0)
        return;
    std::vector<unsigned char> out(std::size_t(n) * std::size_t(newSize), 0);
    for (int i = 0; i < n; ++i) {
        const std::size_t from = std::size_t(i) * std::size_t(oldSize);
        if (from >= old.size())
            break;
        const std::size_t count = std::min<std::size_t>(std::size_t(oldSize), old.size() - from);
        std::memcpy(&out[std::size_t(i) * std::size_t(newSize)], &old[from], count);
    }
    tav::deleteFile(path);
    (void)writeWhole(path, out);
}

/// Kinetic-reactor volume rescaling of one study file; true when it changed.
bool rescaleStudy(const std::string& file, short reactor, double r)
{
    const std::string path = tav::resolveCase(file);
    std::vector<unsigned char> rec;
    if (!readWhole(path, rec) || rec.size() < std::size_t(tav::StudyRecordBytes))
        return false;
    auto i16 = [&](int at) {
        std::int16_t v = 0;
        std::memcpy(&v, &rec[std::size_t(at)], 2);
        return v;
    };
    auto setI16 = [&](int at, std::int16_t v) { std::memcpy(&rec[std::size_t(at)], &v, 2); };
    auto scale = [&](int at) {
        float v = 0.0f;
        std::memcpy(&v, &rec[std::size_t(at)], 4);
        v = float(v * r);
        std::memcpy(&rec[std::size_t(at)], &v, 4);
    };
    auto matches = [&](int at) {
        return i16(at) == 9 && i16(at + 2) == reactor && i16(at + 4) == 0;
    };
    bool changed = false;
    for (int at : {0, 54})
        if (matches(at)) {
            scale(at + 16);
            scale(at + 20);
            setI16(at + 6, 23);
            changed = true;
        }
    for (int j = 0; j < 12; ++j) {
        const int at = 108 + 44 * j;
        if (matches(at)) {
            setI16(at + 6, 23);
            changed = true;
        }
    }
    if (!changed)
        return false;
    // Only the record at the start of the file changes.
    std::vector<unsigned char> whole;
    (void)readWhole(path, whole);
    std::copy(rec.begin(), rec.begin() + tav::StudyRecordBytes, whole.begin());
    return writeWhole(path, whole);
}

/// The controller checks of one reactor; true when the controller changed.
bool rescaleController(EBUFFER& c, short reactor, double r)
{
    auto p = [&](int k) -> float& { return c.params[k - 1]; };
    bool changed = false;
    if (int(p(4)) == reactor && int(p(3)) == 9) {
        p(5) = float(p(5) / r);
        p(6) = float(p(6) / r);
        changed = true;
    }
    const int triples[3][4] = {{10, 11, 8, 9}, {15, 16, 13, 14}, {20, 21, 18, 19}};
    for (const auto& t : triples)
        if (int(p(t[0])) == 1 && int(p(t[1])) == reactor && int(p(t[2])) == 9) {
            const float v = p(t[3]) == 0.0f ? 1.0f : p(t[3]);
            p(t[3]) = float(v / r);
            changed = true;
        }
    return changed;
}

void convertKey(short id, short sub, const char* key)
{
    char out[200] = {};
    (void)ConvertNonStdFiles(key, id, sub, out);
}

} // namespace

namespace tav {

std::string sensitivityStudyListName()
{
    return std::string(infile) + ".SAL";
}

void upgradeJobVersion()
{
    if (iver <= 0)
        return; // a new job
    if (iver < 500)
        reset_flow_unit();
    if (iver < 520)
        ver_convert();
    if (iver <= 520)
        ConvertBATC520();
    if (iver < 523)
        for (int i = 0; i < nc && i < MaxComps; ++i)
            if (idcom[i] == 210)
                ReflashAll = 1;
    if (iver < 524)
        ReflashAll = 1;
    if (iver < 535)
        Convert535();
    if (iver < 552)
        Convert552();
    if (iver < 555)
        Convert555();
    if (iver <= 560)
        Convert561();
    if (iver < 562)
        Convert562();
    if (iver < 563)
        Convert563();
}

} // namespace tav

void ver_convert()
{
    forEachUnitOfTypes({tav::unitCode(tav::UnitType::BatchReactor)}, [](short id, EBUFFER& e) {
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(id, "BR_C", &notEmpty);
        if (fd < 0)
            return;
        std::vector<unsigned char> old(OldBreaConfigBytes);
        if (notEmpty &&
            tav::fileReadAt(fd, old.data(), old.size(), 0) == std::int64_t(old.size())) {
            move_brea_step_data(old.data(), &e);
            Put_Unit_Rec(&e, id);
        }
        tav::fileClose(fd);
    });
}

void ConvertBATC520()
{
    using tav::BatchStepBytes;
    using tav::OldBatchStepBytes;
    forEachUnitOfTypes({tav::unitCode(tav::UnitType::BatchColumn)}, [](short id, EBUFFER& e) {
        const int n = std::clamp(int(e.params[tav::batc::NumberOfOperatingSteps]), 0, 300);
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(id, "B", &notEmpty);
        if (fd < 0)
            return;
        std::vector<unsigned char> old(std::size_t(n) * OldBatchStepBytes, 0);
        if (notEmpty)
            (void)tav::fileReadAt(fd, old.data(), old.size(), 0);
        std::vector<unsigned char> out(std::size_t(n) * BatchStepBytes, 0);
        for (int k = 0; k < n; ++k) {
            const unsigned char* o = &old[std::size_t(k) * OldBatchStepBytes];
            unsigned char* r = &out[std::size_t(k) * BatchStepBytes];
            std::memcpy(r, o, 196);
            std::int16_t narrow = 0;
            std::memcpy(&narrow, o + 196, 2);
            const std::int32_t wide = narrow;
            std::memcpy(r + 1252, &wide, 4);
            std::memcpy(r + 198, o + 198, 8);
            std::memcpy(r + 334, o + 206, 1124 - 206);
        }
        if (!out.empty() &&
            tav::fileWriteAt(fd, out.data(), out.size(), 0) != std::int64_t(out.size()))
            tav::host().printMessage("The batch steps of unit " + std::to_string(id) +
                                     " could not be converted.");
        tav::fileClose(fd);
    });
}

void Convert535()
{
    forEachUnitOfTypes({tav::unitCode(tav::UnitType::KineticReactor)}, [](short reactor,
                                                                          EBUFFER& e) {
        const double v = e.params[tav::krea::ReactorVolume];
        const int u = int(e.params[tav::krea::VolumeUnit]);
        e.params[tav::krea::ReactorVolume] = toft3(v, short(u));
        const double r = v > 0.0 ? e.params[tav::krea::ReactorVolume] / v : 1.0;
        Put_Unit_Rec(&e, reactor);
        char line[300];
        std::snprintf(line, sizeof line,
                      "Note: KREA %d, Reactor volume is converted to global unit.\n", reactor);
        std::string text = line;
        forEachUnitOfTypes({tav::unitCode(tav::UnitType::Controller)}, [&](short id, EBUFFER& c) {
            if (!rescaleController(c, reactor, r))
                return;
            Put_Unit_Rec(&c, id);
            std::snprintf(line, sizeof line,
                          "CONT %d, Scale parameters adjusted due to change of KREA %d vol. "
                          "unit.\n",
                          id, reactor);
            text += line;
        });
        std::ifstream list(tav::resolveCase(tav::sensitivityStudyListName()));
        std::string file;
        while (list && std::getline(list, file)) {
            if (!file.empty() && file.back() == '\r')
                file.pop_back();
            if (file.empty() || !rescaleStudy(file, reactor, r))
                continue;
            std::snprintf(line, sizeof line,
                          "Sensitivity Analysis %s, Parameters adjusted due to change of KREA %d "
                          "vol. unit.\n",
                          file.c_str(), reactor);
            text += line;
        }
        text += "Details:\n"
                "In previous versions of TAVRINO the units of  reactor volume (General "
                "Specifications page)\n"
                "were selected on the More Specifications page. TAVRINO now uses the global "
                "engineering units\n"
                "for the flowsheet (Format menu > Engineering Units) for volume units of the "
                "KREA.\n"
                "The first time you open a job with an old reactor, the volume is converted to "
                "the current volume\n"
                "engineering units.\n"
                "Note that if you are using controllers or sensitivity analysis on the volume of "
                "a kinetic reactor\n"
                "you may need to double check their behavior.\n";
        tav::host().messageBox(text, "Tavrino", tav::MbOk | tav::MbIconInformation);
    });
}

void Convert552()
{
    forEachUnitOfTypes(
        {tav::unitCode(tav::UnitType::Scds), tav::unitCode(tav::UnitType::Tower),
         tav::unitCode(tav::UnitType::TowerPlus), tav::unitCode(tav::UnitType::BatchColumn)},
        [](short id, EBUFFER&) {
            std::ifstream sizes(tav::resolveCase(format("$TRSZ%d", id)));
            double first = 0.0, trays = 0.0;
            if (!(sizes >> first >> trays))
                return;
            const int n = std::clamp(int(trays), 0, 10000);
            extendTrayRecords(format("$VT%d", id), n, tav::OldValveTrayBytes, tav::ValveTrayBytes);
            extendTrayRecords(format("$ST%d", id), n, tav::OldSieveTrayBytes, tav::SieveTrayBytes);
        });
}

void Convert555()
{
    if (Dynamics == 0 || system_time <= 0.0f)
        return;
    Copy_Case_Files(GetTime0FileName(), "#Time0");
    Delete_Case_Files("#Time0");
}

void Convert561()
{
    const std::string recordSetup = tav::resolveCase("$RECORD.SU");
    if (tav::fileExists(recordSetup)) {
        std::string bytes;
        if (tav::readFile(recordSetup, bytes))
            (void)tav::writeFileAtomic(tav::resolveCase(GetRecordSUFileName()), bytes);
    }
    const std::string hbrdn = tav::resolveCase("00HBRDN.tmp");
    if (tav::fileExists(hbrdn))
        (void)std::rename(hbrdn.c_str(), tav::resolveCase(GetHbrdnFName()).c_str());

    static const char* const columnKeys[] = {
        "$BTRAY", "$BFG", "$DCHIS", "$TRSZ", "$VT",    "$ST",   "$BT",     "$PKSEC", "$PK",
        "$MPK",   "$BPK", "$SPK",   "$DC",   "$PHIST", "$PLTW", "$DPRINT", "$VS",    "$TPVS"};
    for (short id : allUnitIds()) {
        if (id <= 0)
            continue;
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (Dynamics)
            convertKey(id, 0, "$UOPH");
        switch (e.type) {
        case unitCode(UnitType::Scds):
        case unitCode(UnitType::Tower):
        case unitCode(UnitType::TowerPlus):
        case unitCode(UnitType::BatchColumn):
        case unitCode(UnitType::Extra):
            for (const char* key : columnKeys)
                convertKey(id, 0, key);
            if (e.type == UnitType::BatchColumn) {
                const int n = std::clamp(int(e.params[tav::batc::NumberOfOperatingSteps]), 0, 300);
                for (int k = 1; k <= n; ++k)
                    convertKey(id, short(k), "$BHIS");
                for (int k = 0; k <= n; ++k)
                    convertKey(id, short(k), "$BPRF");
                convertKey(id, 0, "$DPL");
            }
            break;
        case unitCode(UnitType::BatchReactor):
            convertKey(id, 0, "$BRH");
            break;
        case unitCode(UnitType::DynamicVessel):
            for (const char* key : {"$DVH", "$VS", "$TPVS"})
                convertKey(id, 0, key);
            break;
        case unitCode(UnitType::Flash):
        case unitCode(UnitType::Vessel):
            convertKey(id, 0, "$VS");
            convertKey(id, 0, "$TPVS");
            break;
        case unitCode(UnitType::Plmr):
            convertKey(id, 0, "$PBRH");
            break;
        default:
            break;
        }
    }
    for (short id : allStreamIds()) {
        if (Dynamics)
            convertKey(id, 0, "$STRH");
        for (const char* key : {"$CV", "$OR", "$LN"})
            convertKey(id, 0, key);
    }
}

void Convert562()
{
    std::fill(std::begin(psize), std::end(psize), 0.0f);
    const std::string psd = std::string(infile) + ".PSD";
    short notEmpty = 0;
    const short fd = open_binary(tav::resolveCase(psd).c_str(), &notEmpty);
    if (fd >= 0 && notEmpty) {
        unsigned char head[200] = {};
        if (read_rec(fd, 1, 200, head) == 0) {
            std::int16_t cuts = 0;
            std::memcpy(&cuts, head, 2);
            npcut = std::clamp<short>(cuts, 0, MaxPsdCuts);
            (void)read_rec(fd, 2, 200, psize);
        }
    }
    if (fd >= 0 && npcut > 0)
        for (short id : allStreamIds())
            if (getOldpsd(fd, id) == 0)
                putpsd(id);
    if (fd >= 0)
        tav::fileClose(fd);
    tav::deleteFile(tav::resolveCase(psd));
    tav::deleteFile(tav::resolveCase(std::string(infile) + "_last.PSD"));
    if (nsolid > 5 && npcut > 0)
        for (unsigned i = 6; i <= unsigned(nsolid); ++i) {
            char name[120];
            std::snprintf(name, sizeof name, "%s._%02u", infile, i);
            tav::deleteFile(tav::resolveCase(name));
            std::snprintf(name, sizeof name, "%s_last._%02u", infile, i);
            tav::deleteFile(tav::resolveCase(name));
        }
    Flush_StreamPSD_Recs();
}

void Convert563()
{
    if (iauto == 1)
        return;
    for (short id : allUnitIds()) {
        EBUFFER e {};
        if (id <= 0 || Get_Unit_Rec(&e, id) != 0)
            continue;
        e.new_flag = 0;
        Put_Unit_Rec(&e, id);
    }
}
