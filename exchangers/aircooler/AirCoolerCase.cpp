// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/AirCoolerCase.h"

#include "basekit/MsgBoxes.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/FileHandles.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tav::aircool {
namespace {

/// Bytes of the record before the pending messages, and where the stored rest begins.
constexpr std::size_t HeadBytes = 4, StoredFrom = 84;

bool readAll(int fd, unsigned char* to, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const std::int64_t n = tav::fileRead(fd, to + got, size - got);
        if (n <= 0)
            return false;
        got += std::size_t(n);
    }
    return true;
}

bool writeAll(int fd, const unsigned char* from, std::size_t size)
{
    std::size_t put = 0;
    while (put < size) {
        const std::int64_t n = tav::fileWrite(fd, from + put, size - put);
        if (n <= 0)
            return false;
        put += std::size_t(n);
    }
    return true;
}

} // namespace

void ClearCase(AirCase& c, short unit)
{
    std::memset(&c.rec, 0, sizeof c.rec);
    c.info = HTXR_INFO {};
    c.info.unitID = unit;
    c.info.exType = 0;
    c.info.processSide = 0;
    c.info.utilityMode = 0;
    c.info.processMode = 0;
    c.process = STREAM_INFO {};
    c.air = STREAM_INFO {};
    c.spec = HTCURVE_SPECIFICATION {};
    c.spec.cutMethod = c.spec.tWallType = c.spec.sWallType = c.spec.nCutPts = 0;
    c.spec.ctCurrentID = 0;
    c.spec.reserved[0] = c.spec.reserved[1] = 0.0;
    c.curve = HEAT_CURVE {};
    PackCase(c);
}

void PackCase(AirCase& c)
{
    vqt::Block info(vqt::HtxrInfoSize);
    std::memcpy(info.data(), c.rec.info, sizeof c.rec.info);
    vqt::packInfo(c.info, info);
    std::memcpy(c.rec.info, info.data(), sizeof c.rec.info);
    // Each block is packed over its stored bytes, so that bytes the working copies do not hold
    // are kept as they were read.
    vqt::Block side(vqt::StreamInfoSize);
    std::memcpy(side.data(), c.rec.processInfo, sizeof c.rec.processInfo);
    vqt::packStreamInfo(c.process, side);
    std::memcpy(c.rec.processInfo, side.data(), sizeof c.rec.processInfo);
    std::memcpy(side.data(), c.rec.airInfo, sizeof c.rec.airInfo);
    vqt::packStreamInfo(c.air, side);
    std::memcpy(c.rec.airInfo, side.data(), sizeof c.rec.airInfo);
    vqt::Block spec(vqt::HeatCurveSettingsSize);
    std::memcpy(spec.data(), c.rec.curveSpec, sizeof c.rec.curveSpec);
    vqt::packCurveSettings(c.spec, spec);
    std::memcpy(c.rec.curveSpec, spec.data(), sizeof c.rec.curveSpec);
    vqt::Block curve(vqt::HeatCurvesSize);
    std::memcpy(curve.data(), c.rec.curve, sizeof c.rec.curve);
    vqt::packCurves(c.curve, curve);
    std::memcpy(c.rec.curve, curve.data(), sizeof c.rec.curve);
}

void UnpackCase(AirCase& c)
{
    vqt::Block info(vqt::HtxrInfoSize);
    std::memcpy(info.data(), c.rec.info, sizeof c.rec.info);
    c.info = vqt::unpackInfo(info);
    vqt::Block side(vqt::StreamInfoSize);
    std::memcpy(side.data(), c.rec.processInfo, sizeof c.rec.processInfo);
    c.process = vqt::unpackStreamInfo(side);
    std::memcpy(side.data(), c.rec.airInfo, sizeof c.rec.airInfo);
    c.air = vqt::unpackStreamInfo(side);
    vqt::Block spec(vqt::HeatCurveSettingsSize);
    std::memcpy(spec.data(), c.rec.curveSpec, sizeof c.rec.curveSpec);
    c.spec = vqt::unpackCurveSettings(spec);
    vqt::Block curve(vqt::HeatCurvesSize);
    std::memcpy(curve.data(), c.rec.curve, sizeof c.rec.curve);
    vqt::unpackCurves(curve, c.curve);
}

const char* CaseFileName(int mode)
{
    switch (mode) {
    case ModeCondenser:
        return "ACHXCD";
    case ModeReboiler:
        return "ACHXRB";
    case ModePumparound:
        return "ACHXPA";
    case ModeRecirculation:
        return "ACHXRBC";
    default:
        return "ACHX";
    }
}

void CaseToFile(const ACHX_CASE& c, unsigned char* file)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
    std::memcpy(file, bytes, HeadBytes);
    std::memcpy(file + HeadBytes, bytes + StoredFrom, sizeof(ACHX_CASE) - StoredFrom);
}

void CaseFromFile(const unsigned char* file, ACHX_CASE& c)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&c);
    std::memcpy(bytes, file, HeadBytes);
    std::memcpy(bytes + StoredFrom, file + HeadBytes, sizeof(ACHX_CASE) - StoredFrom);
}

void ReadCaseFile(const char* key, int* loaded, AirCase& c)
{
    *loaded = 0;
    PackCase(c);
    const short unit = c.info.unitID;
    const short mode = c.info.exType;
    // A case that was never saved has no entry in the job's case list; none is made for it here,
    // so that a sizing run that saves nothing leaves the job folder as it was.
    char listed[200] = {};
    if (!Check_Exsisting_File_List(unit, 0, key, listed))
        return;
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, key, &existed);
    if (fd < 0)
        return;
    if (existed == 0) {
        tav::fileClose(fd);
        return;
    }
    // A file shorter than a case is not one: the case stays as it is.
    static unsigned char file[CaseFileSize];
    std::memset(file, 0, sizeof file);
    tav::fileSeek(fd, 0, SEEK_SET);
    const bool whole = readAll(fd, file, sizeof file);
    tav::fileClose(fd);
    if (!whole)
        return;
    CaseFromFile(file, c.rec);
    UnpackCase(c);
    *loaded = 1;
    if (c.info.exType != mode) {
        AirMessage("Unit type changed. You need re-initialize this exchanger.", 16);
        *loaded = 0;
        c.info.exType = mode;
    }
    c.info.unitID = unit;
    PackCase(c);
    if (*loaded == 0)
        return;
    // The stored streams become the temporary records that the sizing run reads.
    auto put = [&](int copy, int id) {
        SBUFFER s {};
        std::memcpy(&s, c.rec.streams[copy], sizeof s);
        Put_Stream_Rec(&s, short(id));
    };
    if (mode == ModeOneStream) {
        put(2, nstream + 1);
        put(3, nstream + 2);
    } else if (mode >= ModeCondenser && mode <= ModeRecirculation) {
        for (int k = 0; k < 4; ++k)
            put(k, nstream + 1 + k);
    }
}

int WriteCaseFile(const char* key, AirCase& c)
{
    static_assert(sizeof(SBUFFER) == 958);
    PackCase(c);
    static unsigned char file[CaseFileSize];
    CaseToFile(c.rec, file);
    const short unit = c.info.unitID;
    // The stored case is overwritten in place, so that a file that cannot be written keeps the
    // case saved before.
    short existed = 0;
    const short fd = open_KVDIR_binary(unit, key, &existed);
    bool whole = false;
    if (fd >= 0) {
        tav::fileSeek(fd, 0, SEEK_SET);
        whole = writeAll(fd, file, sizeof file) &&
                tav::fileTruncate(fd, std::int64_t(sizeof file)) == 0;
        tav::fileClose(fd);
    }
    if (whole)
        return 0;
    char name[200] = {};
    Check_File_List(unit, 0, key, name);
    char text[400];
    std::snprintf(text, sizeof text, "Can't open file %s.",
                  name[0] != '\0' ? Get_Job_File(name) : key);
    AirMessage(text, 16);
    return -1;
}

int SaveCase(AirCase& c)
{
    return WriteCaseFile(CaseFileName(c.info.exType), c);
}

void SetCurveSpecDefaults(AirCase& c)
{
    c.spec.cutMethod = 0;
    c.spec.tWallType = 0;
    c.spec.sWallType = 0;
    c.spec.nCutPts = 11;
    c.spec.ctCurrentID = 1;
    c.spec.reserved[0] = c.spec.reserved[1] = 0.004;
}

void SetAirDefaults(AirCase& c)
{
    c.air.tIn = 536.67;
    c.air.tOut = 541.67;
    c.air.pIn = 0.02;
    c.rec.air.faceVelocity = 0.0;
    c.rec.air.draft = 0;
    c.rec.air.elevation = 107.0;
    std::memset(c.rec.air.airName, 0, sizeof c.rec.air.airName);
    std::memcpy(c.rec.air.airName, "Air", 3);
}

void SetGeneralDefaults(AirCase& c)
{
    ACHX_GENERAL& g = c.rec.general;
    std::memset(&g, 0, sizeof g);
    g.calcMode = CalcRating;
    g.option12 = 1;
    g.option16 = 1;
    g.allowedDp = 5.0;
    g.tubeFouling = 0.001;
    g.airFouling = 0.0001;
    g.value52 = 300.0;
    g.value76 = 10.0;
    g.reserved98[1] = 3;
}

void SetTubeDefaults(ACHX_TUBE& t)
{
    t.finType = 0;
    t.totalTubes = 56;
    t.passes = 1;
    t.od = 0.6457;
    t.wall = 0.02;
    t.length = 19.685;
    t.value30 = 20.0;
    t.value38 = 0.0;
    t.layout = 0;
    t.pitch = 1.2323;
    t.value56 = 0.0;
    t.seamless = 0;
    t.relRoughness = 0.0001;
    std::memset(t.screen76, 0, sizeof t.screen76);
}

void SetBundleDefaults(ACHX_BUNDLE& b)
{
    std::memset(&b, 0, sizeof b);
    b.width = 19.685;
    b.rows = 6;
    b.np1 = 6;
    b.ns1 = 1;
    b.np2 = 1;
    b.ns2 = 1;
    b.rowsPerPass = 6;
    b.passes = 1;
    b.along = 1;
    b.across = 6;
    b.tubesPerRow = 45;
}

void SetNozzleDefaults(ACHX_NOZZLES& n)
{
    std::memset(&n, 0, sizeof n);
    n.inletCount = n.outletCount = 1;
    n.inletDiam = n.outletDiam = 7.0;
}

void SetMiscDefaults(ACHX_MISC& m)
{
    std::memset(&m, 0, sizeof m);
    m.designT = 500.0;
    m.designP = 72.5;
}

void SetMaterialDefaults(ACHX_MATERIALS& m)
{
    std::memset(&m, 0, sizeof m);
    m.wallCond = 1.0;
}

void SetFanDefaults(ACHX_FAN& f)
{
    std::memset(&f, 0, sizeof f);
    f.value8 = 1;
    f.fansPerBay = 1;
    f.diameter = 168.0;
    f.value24 = 4;
    f.value28 = 2000.0;
    f.value64 = 429.67;
    f.value80 = 2000.0;
    f.value88 = 3;
    f.value136 = 0.5;
}

void SetFinDefaults(ACHX_FIN& f)
{
    // Bytes 32 to 241 are cleared except the fins per inch.
    auto* bytes = reinterpret_cast<unsigned char*>(&f);
    std::memset(bytes + 32, 0, 242 - 32);
    f.finsPerInch = 22.0;
}

void SetGeometryDefaults(AirCase& c)
{
    SetTubeDefaults(c.rec.tube);
    SetBundleDefaults(c.rec.bundle);
    SetNozzleDefaults(c.rec.nozzles);
    SetMiscDefaults(c.rec.misc);
    SetMaterialDefaults(c.rec.materials);
    SetFanDefaults(c.rec.fan);
    SetFinDefaults(c.rec.fin);
}

void FinFromGeo(const FIN_TUBE_GEO& g, ACHX_FIN& f)
{
    std::memcpy(f.name, g.fint_name, sizeof f.name);
    f.tMethod = g.tMethod;
    f.sMethod = g.sMethod;
    f.finID = g.finID;
    f.finKind = g.finType;
    f.finMaterial = g.finMaterial;
    f.finsPerInch = g.finsPerInch;
    f.finOD = g.Dfo;
    f.rootDiam = g.Dfr;
    f.insideDiam = g.Dti;
    f.equivDiam = g.Dreq;
    f.sensibleDiam = g.sensibleDiam;
    f.condenseDiam = g.condenseDiam;
    f.thickness = g.Lft;
    f.Lwt = g.Lwt;
    f.gap = g.Lfs;
    f.Lftb = g.Lftb;
    f.height = g.Lfth;
    f.Rfin = g.Rfin;
    f.Rwall = g.Rwall;
    f.catalogueCond = g.finCond;
    f.condUsed = g.finEff;
    f.areaPerFoot = g.areaOut;
    f.insideFlowArea = g.AIntFlow;
    f.ratioToInside = g.ARatioOI;
    f.ratioFinnedToPlain = g.ARatioFB;
    f.nConst = g.nConst;
    f.mConst = g.mConst;
    f.rConst = g.rConst;
    f.beta = g.beta;
    f.gamma = g.gamma;
}

double FaceArea(const AirCase& c)
{
    const ACHX_BUNDLE& b = c.rec.bundle;
    return b.width * c.rec.tube.length * b.np1 * b.ns1 * b.np2 * b.ns2;
}

double PointMassFlow(const HTCURVE_POINT& p)
{
    return p.liqFlow * p.mwLiq + p.vapFlow * p.mwVap;
}

int AirMessage(const char* text, unsigned style)
{
    return BeepMsgBox(std::string(text), style & 0x0Fu, style & 0xF0u, 0);
}

} // namespace tav::aircool
