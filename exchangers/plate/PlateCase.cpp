// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/plate/PlateCase.h"

#include "basekit/MsgBoxes.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/recstore.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/DoSSForm.h"
#include "platform/FileHandles.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <cstring>
#include <string>

using tav::UnitType;

namespace tav::plate {
namespace {

/// Byte ranges of the case kept only in memory: written as zeros, ignored when read.
struct MemoryRange
{
    std::size_t from, size;
};
const MemoryRange MemoryOnly[] = {
    {offsetof(PHX_CASE, messages), sizeof(PHX_CASE::messages)},
    {offsetof(PHX_CASE, runMode), sizeof(PHX_CASE::runMode)},
    {offsetof(PHX_CASE, unused), sizeof(PHX_CASE::unused)},
};

template <class T>
T caseAt(const PHX_CASE& c, std::size_t offset)
{
    T v {};
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&c) + offset, sizeof v);
    return v;
}

} // namespace

HTXR_INFO caseInfo(const PHX_CASE& c)
{
    vqt::Block b(vqt::HtxrInfoSize);
    std::memcpy(b.data(), c.info, sizeof c.info);
    return vqt::unpackInfo(b);
}

void setCaseInfo(PHX_CASE& c, const HTXR_INFO& info)
{
    vqt::Block b(vqt::HtxrInfoSize);
    vqt::packInfo(info, b);
    std::memcpy(c.info, b.data(), sizeof c.info);
}

STREAM_INFO caseStream(const PHX_CASE& c, int hot)
{
    vqt::Block b(vqt::StreamInfoSize);
    std::memcpy(b.data(), hot ? c.hotInfo : c.coldInfo, vqt::StreamInfoSize);
    return vqt::unpackStreamInfo(b);
}

void setCaseStream(PHX_CASE& c, int hot, const STREAM_INFO& side)
{
    vqt::Block b(vqt::StreamInfoSize);
    vqt::packStreamInfo(side, b);
    std::memcpy(hot ? c.hotInfo : c.coldInfo, b.data(), vqt::StreamInfoSize);
}

HTCURVE_SPECIFICATION caseCurveSettings(const PHX_CASE& c)
{
    vqt::Block b(vqt::HeatCurveSettingsSize);
    std::memcpy(b.data(), c.curveSpec, sizeof c.curveSpec);
    return vqt::unpackCurveSettings(b);
}

void setCaseCurveSettings(PHX_CASE& c, const HTCURVE_SPECIFICATION& settings)
{
    vqt::Block b(vqt::HeatCurveSettingsSize);
    std::memcpy(b.data(), c.curveSpec, sizeof c.curveSpec);
    vqt::packCurveSettings(settings, b);
    std::memcpy(c.curveSpec, b.data(), sizeof c.curveSpec);
}

void caseCurve(const PHX_CASE& c, HEAT_CURVE& curve)
{
    vqt::Block b(vqt::HeatCurvesSize);
    std::memcpy(b.data(), c.curve, sizeof c.curve);
    vqt::unpackCurves(b, curve);
}

void setCaseCurve(PHX_CASE& c, const HEAT_CURVE& curve)
{
    vqt::Block b(vqt::HeatCurvesSize);
    vqt::packCurves(curve, b);
    std::memcpy(c.curve, b.data(), sizeof c.curve);
}

short caseShort(const PHX_CASE& c, std::size_t caseOffset)
{
    return caseAt<std::int16_t>(c, caseOffset);
}

void setCaseShort(PHX_CASE& c, std::size_t caseOffset, short value)
{
    const std::int16_t v = value;
    std::memcpy(reinterpret_cast<unsigned char*>(&c) + caseOffset, &v, sizeof v);
}

short caseUnit(const PHX_CASE& c)
{
    return caseShort(c, 100);
}

short caseCode(const PHX_CASE& c)
{
    return caseShort(c, 102);
}

short caseStreamId(const PHX_CASE& c, int k)
{
    return caseShort(c, 160 + 2 * std::size_t(k));
}

int curvePoints(const PHX_CASE& c)
{
    return caseShort(c, 3701);
}

int curveArrangement(const PHX_CASE& c)
{
    return caseShort(c, 3703);
}

double pointValue(const PHX_CASE& c, int hot, int i, std::size_t field)
{
    const std::size_t first = hot ? vqt::curve::shellPoints : vqt::curve::tubePoints;
    return caseAt<double>(c, offsetof(PHX_CASE, curve) + first + vqt::curve::pointSize * i + field);
}

short curveFirstCooled(const PHX_CASE& c)
{
    return caseShort(c, 3821);
}

double sideInletT(const PHX_CASE& c, int hot)
{
    return caseAt<double>(c,
                          (hot ? offsetof(PHX_CASE, hotInfo) : offsetof(PHX_CASE, coldInfo)) + 2);
}

double sideOutletT(const PHX_CASE& c, int hot)
{
    return caseAt<double>(c,
                          (hot ? offsetof(PHX_CASE, hotInfo) : offsetof(PHX_CASE, coldInfo)) + 10);
}

float* sideFlows(PHX_CASE& c, int hot)
{
    // The component flows of a stream information start at its byte 90; the record is packed,
    // so the floats are handed out through an aligned copy kept per side.
    static float flows[2][200];
    std::memcpy(flows[hot ? 1 : 0], (hot ? c.hotInfo : c.coldInfo) + 90, sizeof flows[0]);
    return flows[hot ? 1 : 0];
}

int plateUnitKind(short unit)
{
    EBUFFER rec {};
    if (Get_Unit_Rec(&rec, unit) != 0)
        return -1;
    switch (rec.type) {
    case unitCode(UnitType::HeatExchanger):
        return rec.streams[2] != 0 ? 1 : 0;
    case unitCode(UnitType::TowerPlus):
        return 3;
    case unitCode(UnitType::Tower):
        return 2;
    case unitCode(UnitType::Scds):
        return 4;
    default:
        return 5;
    }
}

void plateCaseName(int code, int pumparound, char* name)
{
    switch (code) {
    case CaseCondenser:
        std::strcpy(name, "PHXCD");
        break;
    case CaseReboiler:
        std::strcpy(name, "PHXRB");
        break;
    case CasePumparound:
        std::snprintf(name, 16, "PHXPA%d", pumparound);
        break;
    case CaseRecirculation:
        std::strcpy(name, "PHXRBC");
        break;
    default:
        std::strcpy(name, "PHX");
        break;
    }
}

void PHXDefaults(PHX_CASE& c)
{
    HTCURVE_SPECIFICATION settings;
    settings.cutMethod = settings.tWallType = settings.sWallType = 0;
    settings.nCutPts = 11;
    settings.ctCurrentID = 1;
    settings.reserved[0] = settings.reserved[1] = 0.004;
    setCaseCurveSettings(c, settings);
    c.calcMode = 1;
    c.foulingSide = 2;
    c.generalShown = 0.0;
    c.allowDpCold = 4.7;
    c.allowDpHot = 4.6;
    c.foulCold = c.foulHot = 0.004;
    c.hColdGiven = c.hHotGiven = 0.0;
    for (double& r : c.reserved280)
        r = 0.0;
    c.reserved316 = 3;
    c.nPlates = 50;
    c.passesCold = c.passesHot = 1.0;
    c.parallel = c.series = 1;
    c.plateType = 0;
    c.flowLength = 10.416667;
    c.width = 3.08333;
    c.gap = 0.11811;
    c.chevronAngle = 80.0;
    c.userKlf = 32.8;
    c.userKtf = 1.0213;
    c.userXtf = 0.199;
    c.userKln = 0.5;
    c.userXln = 0.3869;
    c.userKtn = 0.1662;
    c.userXtn = 0.699;
    c.reLower = 15.0;
    c.reUpper = 300.0;
    c.portDiam1[0] = c.portDiam1[1] = c.portDiam2[0] = c.portDiam2[1] = 10.0;
    c.portCount1[0] = c.portCount1[1] = c.portCount2[0] = c.portCount2[1] = 1;
    c.materialCode = 0;
}

void ReadPHXCase(const char* name, int* loaded, PHX_CASE* c)
{
    *loaded = 0;
    const short unit = caseUnit(*c);
    const short chosen = caseCode(*c);
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, name, &existed);
    if (fd < 0)
        return;
    if (existed == 0) {
        tav::fileClose(fd);
        return;
    }
    // A shorter file fills the case from the bytes it holds; the rest stays as it is.
    unsigned char image[CaseFileSize] = {};
    std::size_t got = 0;
    while (got < CaseFileSize) {
        const std::int64_t n = tav::fileRead(fd, image + got, CaseFileSize - got);
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    tav::fileClose(fd);
    PHX_CASE kept;
    std::memcpy(&kept, c, sizeof kept);
    std::memcpy(reinterpret_cast<unsigned char*>(c), image, got);
    for (const MemoryRange& r : MemoryOnly)
        std::memcpy(reinterpret_cast<unsigned char*>(c) + r.from,
                    reinterpret_cast<const unsigned char*>(&kept) + r.from, r.size);
    *loaded = 1;
    setCaseShort(*c, 100, unit);
    if (caseCode(*c) != chosen) {
        plateMessage(25718, 16);
        *loaded = 0;
        setCaseShort(*c, 102, chosen);
        return;
    }
    // The stored streams become the scratch records that the run reads.
    const short code = caseCode(*c);
    auto put = [&](int copy, int id) {
        SBUFFER s {};
        std::memcpy(&s, c->streams[copy], sizeof s);
        Put_Stream_Rec(&s, short(id));
    };
    if (code == CaseOneStream) {
        const int first = caseShort(*c, 106) == 1 ? 0 : 2;
        put(first, nstream + 1);
        put(first + 1, nstream + 2);
    } else if (code >= CaseCondenser && code <= CaseRecirculation) {
        for (int k = 0; k < 4; ++k)
            put(k, nstream + 1 + k);
    }
}

void WritePHXCase(const char* name, const PHX_CASE* c)
{
    static_assert(sizeof(SBUFFER) == 958);
    unsigned char image[CaseFileSize];
    std::memcpy(image, c, CaseFileSize);
    for (const MemoryRange& r : MemoryOnly)
        std::memset(image + r.from, 0, r.size);
    const short unit = caseUnit(*c);
    removeFileKVDIR(CDIR_NONE, unit, name);
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, name, &existed);
    if (fd < 0)
        return;
    std::size_t put = 0;
    while (put < CaseFileSize) {
        const std::int64_t n = tav::fileWrite(fd, image + put, CaseFileSize - put);
        if (n <= 0)
            break;
        put += std::size_t(n);
    }
    tav::fileClose(fd);
}

void SavePHXCase(const PHX_CASE* c)
{
    char name[32] = {};
    plateCaseName(caseCode(*c), caseShort(*c, 104), name);
    WritePHXCase(name, c);
}

int SelectPHXCase(PHX_CASE* c, int* loaded, int* kind, char* name)
{
    *loaded = 0;
    int result = 0;
    EBUFFER rec {};
    const short unit = caseUnit(*c);
    if (Get_Unit_Rec(&rec, unit) != 0) {
        plateMessage(25419, 16);
        result = -1;
    } else {
        *kind = plateUnitKind(unit);
        if (rec.type == UnitType::HeatExchanger) {
            std::strcpy(name, "PHX");
            setCaseShort(*c, 102, short(*kind));
        } else if (tav::isColumn(rec.type)) {
            for (;;) {
                std::int32_t block[2] = {caseCode(*c), caseShort(*c, 104)};
                switch (block[0]) {
                case CaseCondenser:
                    block[0] = 0;
                    break;
                case CaseReboiler:
                    block[0] = 1;
                    break;
                case CaseRecirculation:
                    block[0] = 2;
                    break;
                default:
                    block[0] = 3;
                    break;
                }
                if (Do_SS_Form("yptypese", block, 0, 0, sizeof block) != 1) {
                    result = -1;
                    break;
                }
                const int code = block[0] == 0   ? CaseCondenser
                                 : block[0] == 1 ? CaseReboiler
                                 : block[0] == 2 ? CaseRecirculation
                                                 : CasePumparound;
                if (code == CasePumparound && *kind != 3) {
                    plateMessage(25500, 16);
                    continue;
                }
                if (code == CasePumparound && block[1] <= 0) {
                    plateMessage(25501, 16);
                    continue;
                }
                if (code == CasePumparound)
                    setCaseShort(*c, 104, short(block[1]));
                setCaseShort(*c, 102, short(code));
                plateCaseName(code, block[1], name);
                break;
            }
        } else {
            plateMessage(25720, 16);
            result = -1;
        }
        if (result == 0)
            ReadPHXCase(name, loaded, c);
    }
    if (*loaded == 0)
        PHXDefaults(*c);
    return result;
}

const char* plateMessageText(unsigned id)
{
    static std::string text;
    text = tav::res::loadString(id);
    return text.c_str();
}

int plateMessage(unsigned id, unsigned style)
{
    return BeepMsgBox(id, style & 0x0Fu, style & 0xF0u, 0);
}

} // namespace tav::plate
