// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/UnitDataFile.h"

#include "basekit/JobConfig.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vqt {
namespace {

constexpr int FormatVersion = 1;

struct Scalars
{
    std::int16_t sensible, tubeP, shellP, warning;
};

/// Every field of the file in order, with its size and the address of its bytes.
std::vector<std::pair<std::size_t, unsigned char*>> fileLayout(Scalars& s)
{
    Blocks& b = blocks();
    HX_MODULE& m = module();
    auto r = [](std::size_t n, void* p) {
        return std::pair<std::size_t, unsigned char*> {n, static_cast<unsigned char*>(p)};
    };
    return {r(2, &s.sensible),
            r(HtxrInfoSize, b.info.data()),
            r(GeneralSize, b.general.data()),
            r(2, &s.tubeP),
            r(2, &s.shellP),
            r(2, &s.warning),
            r(TubeGeoSize, b.tube.data()),
            r(FinnedTubeSize, b.fin.data()),
            r(ShellGeoSize, b.shell.data()),
            r(ClearanceSize, b.clearance.data()),
            r(BafflesSize, b.baffles.data()),
            r(NozzleSize, b.nozzle.data()),
            r(ConductivitySize, b.tubeConductivity.data()),
            r(MaterialSize, b.material.data()),
            r(MiscSize, b.misc.data()),
            r(KettleSize, b.kettle.data()),
            r(ThermosyphonSize, b.thermosyphon.data()),
            r(StreamInfoSize, b.tubeStream.data()),
            r(StreamInfoSize, b.shellStream.data()),
            r(HeatCurveSettingsSize, b.htSpec.data()),
            r(HeatCurvesSize, b.htCurve.data()),
            r(ResultsSize, b.results.data()),
            r(4 * sizeof(SBUFFER), m.streamCopies),
            r(ZoneSize * ZoneCount, b.zones.data()),
            r(StreamNamesSize, b.streamNames.data()),
            r(sizeof m.area12, m.area12),
            r(sizeof m.changeFlags, m.changeFlags),
            r(sizeof m.area380, m.area380)};
}

Scalars currentScalars()
{
    const HX_MODULE& m = module();
    return {std::int16_t(m.sensibleOnTwoSide), m.tubePType, m.shellPType, m.warningLevel};
}

void takeScalars(const Scalars& s)
{
    HX_MODULE& m = module();
    m.sensibleOnTwoSide = s.sensible;
    m.tubePType = s.tubeP;
    m.shellPType = s.shellP;
    m.warningLevel = s.warning;
}

// The zone input values kept in a zone record: 8, 7 and 5 doubles of the zone input record, the
// first 19 from byte 612 of the zone record, the last at byte 604.
struct Run
{
    std::size_t input, count;
};
constexpr Run InputRuns[] = {{0, 8}, {104, 7}, {168, 5}};

std::size_t zoneSlot(int k)
{
    return k < 19 ? HX_ZONES::inputs + 8 * std::size_t(k) : HX_ZONES::inputs - 8;
}

void zoneInputs(bool toZones)
{
    Blocks& b = blocks();
    const int n = cutPoints();
    for (int j = 0; j + 1 < n && j < int(ZoneCount); ++j) {
        int k = 0;
        for (const Run& run : InputRuns)
            for (std::size_t v = 0; v < run.count; ++v, ++k) {
                const std::size_t in = ZoneInputSize * j + run.input + 8 * v;
                const std::size_t z = ZoneSize * j + zoneSlot(k);
                if (toZones)
                    b.zones.set(z, b.zoneInputs.f64(in));
                else
                    b.zoneInputs.set(in, b.zones.f64(z));
            }
    }
}

std::size_t fileLength(int fd)
{
    return tav::fileLength(fd) >= 0 ? std::size_t(tav::fileLength(fd)) : 0;
}

bool readAll(int fd, unsigned char* out, std::size_t n)
{
    std::size_t got = 0;
    tav::fileSeek(fd, 0, SEEK_SET);
    while (got < n) {
        const std::int64_t k = tav::fileRead(fd, out + got, n - got);
        if (k <= 0)
            return false;
        got += std::size_t(k);
    }
    return true;
}

/// Writes the copies of the saved streams back into the job at fresh ids, which the binding
/// then names (the ids of the last session may have been numbered otherwise).
void restoreStreams()
{
    HX_MODULE& m = module();
    Block& h = blocks().info;
    const std::int16_t exType = h.i16(info::exType);
    const short base = m.scratchBase > 0 ? m.scratchBase : short(nstream + 1);
    auto restore = [&](int copy, short id) {
        Put_Stream_Rec(&m.streamCopies[copy], id);
        h.set(info::streamID + 2 * std::size_t(copy), id);
    };
    if (exType == 0) {
        const bool shellProcess = h.i16(info::processSide) == 1;
        const int first = shellProcess ? 0 : 2;
        for (int k = 0; k < 2; ++k)
            restore(first + k, short(base + k));
    } else if (exType >= 2 && exType <= 5) {
        for (int k = 0; k < 4; ++k)
            restore(k, short(base + k));
    }
}

} // namespace

std::vector<unsigned char> unitFileImage()
{
    std::vector<unsigned char> image(UnitFileSize, 0);
    const std::int32_t version = FormatVersion;
    std::memcpy(image.data(), &version, 4);
    Scalars s = currentScalars();
    std::size_t at = 4;
    for (const auto& [size, bytes] : fileLayout(s)) {
        std::memcpy(image.data() + at, bytes, size);
        at += size;
    }
    return image;
}

namespace {

/// The design limits of the unit ride in the 380-byte area of its file: tube lengths, shell
/// diameters, baffle spacings and the design excess area, seven doubles from byte 0. A file
/// whose seven are all zero has none: the defaults hold.
constexpr std::size_t DesignLimitsAt = 0;

double* limitFields(DesignLimits& l, int k)
{
    double* const fields[7] = {&l.minTubeLength,    &l.maxTubeLength,    &l.minShellDiameter,
                               &l.maxShellDiameter, &l.minBaffleSpacing, &l.maxBaffleSpacing,
                               &l.designExcessArea};
    return fields[k];
}

void storeDesignLimits()
{
    HX_MODULE& m = module();
    for (int k = 0; k < 7; ++k)
        std::memcpy(m.area380 + DesignLimitsAt + 8 * k, limitFields(m.limits, k), 8);
}

void takeDesignLimits()
{
    HX_MODULE& m = module();
    DesignLimits saved {};
    bool any = false;
    for (int k = 0; k < 7; ++k) {
        std::memcpy(limitFields(saved, k), m.area380 + DesignLimitsAt + 8 * k, 8);
        any = any || *limitFields(saved, k) != 0.0;
    }
    m.limits = any ? saved : DesignLimits {};
}

} // namespace

int SaveUnitData(const char* key)
{
    zoneInputs(true);
    storeDesignLimits();
    SetJobInt(key, FormatVersion, "");
    SetJobInt("Last VQTherm Unit Number", module().unitID, "");
    const short unit = short(module().unitID);
    removeFileKVDIR(CDIR_NONE, unit, key);
    short exists = 0;
    const short fd = open_KVDIR_binary(unit, key, &exists);
    if (fd < 0)
        return 0;
    const std::vector<unsigned char> image = unitFileImage();
    const std::int64_t written = tav::fileWrite(fd, image.data(), image.size());
    tav::fileClose(fd);
    return written == std::int64_t(image.size()) ? 0 : -1;
}

int LoadUnitData(const char* key, int* exists)
{
    HX_MODULE& m = module();
    Blocks& b = blocks();
    *exists = 0;
    const std::int16_t remembered = b.info.i16(info::exType);
    const short unit = short(m.unitID);
    short notEmpty = 0;
    int result = -1;
    const short fd = open_KVDIR_binary(unit, key, &notEmpty);
    if (fd >= 0 && notEmpty) {
        const std::size_t length = fileLength(fd);
        if (length == EarlierUnitFileSize) {
            std::vector<unsigned char> earlier(EarlierUnitFileSize);
            if (readAll(fd, earlier.data(), earlier.size()))
                ConvertEarlierUnitFile(earlier.data());
            tav::fileClose(fd);
            char name[200] = {};
            Check_File_List(unit, 0, key, name);
            if (std::remove(tav::resolveCase(Get_Job_File(name)).c_str()) != 0)
                PostErrorMsg(25717);
            SaveUnitData(key);
            *exists = 1;
            result = 0;
        } else if (length == UnitFileSize) {
            std::vector<unsigned char> image(UnitFileSize);
            if (readAll(fd, image.data(), image.size())) {
                Scalars s {};
                std::size_t at = 4;
                for (const auto& [size, bytes] : fileLayout(s)) {
                    std::memcpy(bytes, image.data() + at, size);
                    at += size;
                }
                takeScalars(s);
                const std::int16_t old = b.tube.i16(HX_TUBES::oldCount);
                if (old != 0) {
                    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, old);
                    b.tube.set<std::int16_t>(HX_TUBES::oldCount, 0);
                }
            }
            tav::fileClose(fd);
            *exists = 1;
            result = 0;
        } else {
            tav::fileClose(fd);
        }
    } else if (fd >= 0) {
        // The open made an empty file: take it away again, nothing was saved for the unit.
        tav::fileClose(fd);
        removeFileKVDIR(CDIR_NONE, unit, key);
    }
    if (result == 0) {
        if (b.info.i16(info::exType) != remembered) {
            PostErrorMsg(25718);
            *exists = 0;
            b.info.set(info::exType, remembered);
        }
        b.info.set<std::int16_t>(info::unitID, std::int16_t(m.unitID));
        if (*exists == 1)
            restoreStreams();
    }
    // A unit without saved limits designs within the defaults.
    takeDesignLimits();
    zoneInputs(false);
    return result;
}

// Earlier layout: each block's fields in order, laid out with natural alignment.
namespace {

struct Field
{
    char kind;
    std::size_t count;
};

/// Reads fields up to the end or a closing parenthesis; "N(...)" repeats a group N times.
void parseGroup(const char*& p, std::vector<Field>& out)
{
    while (*p && *p != ')') {
        while (*p == ' ')
            ++p;
        if (!*p || *p == ')')
            break;
        std::size_t n = 0;
        while (*p >= '0' && *p <= '9')
            n = n * 10 + std::size_t(*p++ - '0');
        const char kind = *p++;
        if (kind == '(') {
            std::vector<Field> group;
            parseGroup(p, group);
            if (*p == ')')
                ++p;
            for (std::size_t k = 0; k < (n == 0 ? 1 : n); ++k)
                out.insert(out.end(), group.begin(), group.end());
            continue;
        }
        if (kind == 'c') {
            std::size_t bytes = 0;
            while (*p >= '0' && *p <= '9')
                bytes = bytes * 10 + std::size_t(*p++ - '0');
            out.push_back({'c', bytes});
        } else {
            out.push_back({kind, n == 0 ? 1 : n});
        }
    }
}

std::vector<Field> parseFields(const char* text)
{
    std::vector<Field> out;
    const char* p = text;
    parseGroup(p, out);
    return out;
}

std::size_t sizeOf(char kind)
{
    switch (kind) {
    case 'h':
        return 2;
    case 'i':
    case 'f':
        return 4;
    case 'd':
        return 8;
    default:
        return 1;
    }
}

std::size_t roundUp(std::size_t at, std::size_t align)
{
    return (at + align - 1) / align * align;
}

/// Copies the fields from the aligned record at `from` into the packed block; returns the
/// aligned size.
std::size_t
convert(const char* fields, const unsigned char* from, std::size_t available, unsigned char* to)
{
    std::size_t packed = 0, aligned = 0;
    for (const Field& f : parseFields(fields)) {
        if (f.kind == 'c') {
            if (to && aligned + f.count <= available)
                std::memcpy(to + packed, from + aligned, f.count);
            packed += f.count;
            aligned += f.count;
            continue;
        }
        const std::size_t size = sizeOf(f.kind);
        for (std::size_t k = 0; k < f.count; ++k) {
            aligned = roundUp(aligned, size);
            if (to && aligned + size <= available)
                std::memcpy(to + packed, from + aligned, size);
            packed += size;
            aligned += size;
        }
    }
    return aligned;
}

struct EarlierBlock
{
    const char* name;
    std::size_t offset;
    const char* fields;
    Block Blocks::*block;
};

const EarlierBlock Earlier[] = {
    {"info", 8, "4h d h 3d h 2d 4h h 2d h", &Blocks::info},
    {"general", 120, "7h c16 c16 2h 10d 12h 2h 3d 8h", &Blocks::general},
    {"tube", 336, "3h 7d h d 2h i h 2d 8d", &Blocks::tube},
    {"fin", 512, "c32 5h 25d 11d h", &Blocks::fin},
    {"shell", 856, "5h 4d h i 10d i", &Blocks::shell},
    {"clearance", 1000, "9d 2h d h 2d 2h 11d h", &Blocks::clearance},
    {"baffles", 1216, "h 5d 4h d h 11d", &Blocks::baffles},
    {"nozzle", 1376, "4d 4h 2d 2h 4d 4h 10d h", &Blocks::nozzle},
    {"conductivity", 1568, "h c27 32d c90", &Blocks::tubeConductivity},
    {"material", 1952, "5h 5d 5h 10d", &Blocks::material},
    {"misc", 2104, "h 6d h 11d", &Blocks::misc},
    {"kettle", 2256, "4h 37d", &Blocks::kettle},
    {"thermosyphon", 2560, "2i 33d", &Blocks::thermosyphon},
    {"tubeInfo", 2832, "h 11d 200f 41d", &Blocks::tubeStream},
    {"shellInfo", 4056, "h 11d 200f 41d", &Blocks::shellStream},
    {"curve settings", 5280, "5h 2d 6d h", &Blocks::htSpec},
    {"curves", 5368, "5h 5d 5h 5d 62(2h 40d) 31d 62h 2d 4d h", &Blocks::htCurve},
    {"results", 31168, "c12 i 5i i 69d", &Blocks::results},
    {"zones", 31760, "c23684", &Blocks::zones},
    {"names", 55444, "c573", &Blocks::streamNames},
};

} // namespace

std::size_t packedSize(const char* fields)
{
    std::size_t n = 0;
    for (const Field& f : parseFields(fields))
        n += f.kind == 'c' ? f.count : f.count * sizeOf(f.kind);
    return n;
}

std::size_t alignedSize(const char* fields)
{
    return convert(fields, nullptr, 0, nullptr);
}

const char* earlierFields(const char* block)
{
    for (const EarlierBlock& e : Earlier)
        if (std::strcmp(e.name, block) == 0)
            return e.fields;
    return nullptr;
}

} // namespace vqt

void ConvertEarlierUnitFile(const unsigned char* earlier)
{
    using namespace vqt;
    Blocks& b = blocks();
    HX_MODULE& m = module();
    std::int16_t v = 0;
    std::memcpy(&v, earlier + 4, 2);
    m.sensibleOnTwoSide = v;
    for (const EarlierBlock& e : Earlier)
        convert(e.fields, earlier + e.offset, EarlierUnitFileSize - e.offset,
                (b.*(e.block)).data());
    std::memcpy(&m.tubePType, earlier + 328, 2);
    std::memcpy(&m.shellPType, earlier + 330, 2);
    std::memcpy(&m.warningLevel, earlier + 332, 2);
    // The tube count was a 16-bit field at the start of the tube geometry.
    std::int16_t count = 0;
    std::memcpy(&count, earlier + 336, 2);
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, count);
    b.tube.set<std::int16_t>(HX_TUBES::oldCount, 0);
    double ratio = 0.0;
    std::memcpy(&ratio, earlier + 240, 8);
    b.general.set(HX_GENERAL::lengthToDiameterRatio, ratio);
    // The double at 240 is that ratio, not a user shell-side coefficient: taken as one, the
    // ratio (12 by default) would stand in for every shell-side film coefficient.
    b.general.set(HX_GENERAL::userShellCoef, 0.0);
    // A kettle kept its bundle diameter and its enlarged shell's inside diameter (in) in its own
    // block, at bytes 64 and 96; this module takes them from the tube geometry's bundle diameter
    // and the clearances' channel diameter. Left behind, the kettle would have no shell to boil
    // in (its crossflow area and vapour space of zero width).
    const std::int16_t reboilerKind = b.info.i16(info::reboilerType);
    if (reboilerKind == 1) {
        constexpr std::size_t EarlierKettleBundle = 64, EarlierKettleShell = 96;
        const double shell = b.kettle.f64(EarlierKettleShell);
        if (shell > 0.0)
            b.clearance.set(HX_CLEARANCE::channelID, shell);
        if (!(b.tube.f64(HX_TUBES::bundleDiameter) > 0.0)) {
            // The earlier module's bundle is the shell geometry's diameter when not given.
            const double bundle = b.kettle.f64(EarlierKettleBundle);
            b.tube.set(HX_TUBES::bundleDiameter,
                       bundle > 0.0 ? bundle : b.shell.f64(HX_SHELL::shellInsideDiameter));
        }
    }
    // A thermosyphon kept its nozzle and elbow counts (32-bit) at bytes 8 to 20 and the outlet
    // vapour fraction at 64, where this module keeps the fraction and the loop's losses (at 8
    // to 40): the counts go to 48 to 60, the fraction to 8, and the losses, which every loop
    // balance works out again, start from zero. Taken as they lay, the elbows counted none and
    // the outlet fraction was the counts' bit pattern.
    if (reboilerKind == 2 || reboilerKind == 3) {
        Block& s = b.thermosyphon;
        std::int32_t counts[4];
        for (std::size_t k = 0; k < 4; ++k)
            counts[k] = s.get<std::int32_t>(8 + 4 * k);
        const double fraction = s.f64(64);
        const std::size_t countAt[4] = {
            HX_THERMOSYPHON::inletNozzleCount, HX_THERMOSYPHON::outletNozzleCount,
            HX_THERMOSYPHON::inletElbowCount, HX_THERMOSYPHON::outletElbowCount};
        for (std::size_t k = 0; k < 4; ++k)
            s.set<std::int32_t>(countAt[k], counts[k]);
        s.set(HX_THERMOSYPHON::outletMassVaporFraction, fraction);
        for (std::size_t at : {HX_THERMOSYPHON::inletNozzle, HX_THERMOSYPHON::inletLine,
                               HX_THERMOSYPHON::returnLine, HX_THERMOSYPHON::outletNozzle})
            s.set(at, 0.0);
    }
    // Column services kept their four streams.
    const std::int16_t exType = b.info.i16(info::exType);
    if (exType >= 2 && exType <= 5)
        for (int k = 0; k < 4; ++k) {
            SBUFFER s;
            std::memcpy(&s, earlier + 27336 + 958 * k, sizeof s);
            const short id = b.info.i16(info::streamID + 2 * k);
            if (id > 0)
                Put_Stream_Rec(&s, id);
        }
}
