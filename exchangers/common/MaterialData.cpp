// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Exchanger material lists, conductivity tables and finned-tube records.
#include "exchangers/common/MaterialData.h"

#include "basekit/MsgBoxes.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned FinFileMissing = 25429;

/// A text file of the program folder, closed with the object.
struct TextFile
{
    std::FILE* f = nullptr;
    explicit TextFile(const char* name)
    {
        f = std::fopen(tav::resolveCase(Get_Prog_File(name)).c_str(), "r");
    }
    ~TextFile()
    {
        if (f)
            std::fclose(f);
    }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    /// An integer as "%d"; false at the end of the file.
    bool integer(int& v) { return std::fscanf(f, "%d", &v) == 1; }
    /// The next 25 characters as they stand.
    bool name(char* out)
    {
        char buf[25] = {};
        const std::size_t n = std::fread(buf, 1, 25, f);
        if (out)
            std::memcpy(out, buf, 25);
        return n == 25;
    }
    bool real(double& v) { return std::fscanf(f, "%lg", &v) == 1; }
};

void trimName(char* name)
{
    for (int k = 25; k >= 0; --k) {
        if (name[k] != ' ' && name[k] != 0)
            break;
        name[k] = 0;
    }
}

} // namespace

int ReadMatData(int number, MatThermoCond* rec, const char* fileName)
{
    TextFile file(fileName);
    if (!file.f)
        return -1;
    bool found = false;
    while (true) {
        std::memset(rec, 0, sizeof *rec);
        int n = 0;
        if (!file.integer(n))
            break;
        rec->number = std::int16_t(n);
        file.name(rec->name);
        if (n == number) {
            found = true;
            break;
        }
    }
    trimName(rec->name);
    return found ? 0 : -1;
}

int ReadChanMatData(int number, MatThermoCond* rec)
{
    return ReadMatData(number, rec, "gChanMat.sf");
}

int ReadShelMatData(int number, MatThermoCond* rec)
{
    ReadMatData(number, rec, "gChanMat.sf");
    return 0;
}

int ReadTSheMatData(int number, MatThermoCond* rec)
{
    ReadMatData(number, rec, "gTSheMat.sf");
    return 0;
}

int ReadBaffMatData(int number, MatThermoCond* rec)
{
    ReadMatData(number, rec, "gBaffMat.sf");
    return 0;
}

int ReadThermalConductivityData(int code, MatThermoCond* rec)
{
    if (code == 163)
        return 0;
    std::memset(rec, 0, sizeof *rec);
    int result = -1;
    int set = code;
    bool mapped = false;
    if (code > 33 && code != 164) {
        TextFile map("gmatCode.sf");
        if (!map.f)
            return -1;
        set = 0;
        int dataSet = 0, materialCode = 0;
        while (map.integer(dataSet) && map.integer(materialCode)) {
            map.name(rec->name);
            if (materialCode == code) {
                set = dataSet;
                break;
            }
        }
        if (set > 38 || set < 0)
            set = 0;
        mapped = true;
        result = 0;
    }
    TextFile data("gmatdata.sf");
    if (!data.f)
        return result;
    int first = 0, second = 0;
    while (data.integer(first)) {
        data.name(nullptr);
        for (double& t : rec->temp)
            data.real(t);
        if (!data.integer(second))
            break;
        rec->number = std::int16_t(second);
        data.name(mapped ? nullptr : rec->name);
        for (double& k : rec->cond)
            data.real(k);
        if (rec->number == set)
            break;
    }
    trimName(rec->name);
    return 0;
}

double GetTubeLambda(double T, const MatThermoCond* rec)
{
    // The record is packed: its tables are copied out rather than read in place, where their
    // doubles lie off their alignment.
    double t[16], k[16];
    std::memcpy(t, reinterpret_cast<const char*>(rec) + offsetof(MatThermoCond, temp), sizeof t);
    std::memcpy(k, reinterpret_cast<const char*>(rec) + offsetof(MatThermoCond, cond), sizeof k);
    if (!(T > t[0]))
        return k[0];
    if (T >= t[15])
        return k[15];
    int i = 0;
    for (int j = 0; j < 15; ++j)
        if ((t[j] <= T && T < t[j + 1]) || (t[j + 1] <= T && T < t[j]))
            i = j;
    const double span = t[i + 1] - t[i];
    if (std::fabs(span) <= 1e-12)
        return k[i];
    return k[i] + (k[i + 1] - k[i]) * (T - t[i]) / span;
}

double GetFinLambda(double T, const MatThermoCond* rec)
{
    return GetTubeLambda(T, rec);
}

namespace {

/// Reads record index or appends one to a binary file of fixed-length records; the append takes
/// its number from the last record through `number`.
template <typename Rec, typename NumberFn>
int recordFile(const std::string& path, int mode, int* index, Rec* rec, NumberFn number)
{
    if (mode == 1) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return -1;
        std::memset(static_cast<void*>(rec), 0, sizeof *rec);
        if (std::fseek(f, long(*index) * long(sizeof(Rec)), SEEK_SET) == 0)
            (void)std::fread(rec, sizeof(Rec), 1, f);
        std::fclose(f);
        return 0;
    }
    if (mode == 2) {
        std::FILE* f = tav::openFileToWrite(path, "r+b");
        if (!f)
            return -1;
        Rec last {};
        if (std::fseek(f, -long(sizeof(Rec)), SEEK_END) == 0)
            (void)std::fread(&last, sizeof(Rec), 1, f);
        *index = number(last, rec);
        std::fseek(f, 0, SEEK_END);
        (void)std::fwrite(rec, sizeof(Rec), 1, f);
        (void)tav::closeWrittenFile(f);
        return 0;
    }
    return 0;
}

} // namespace

int ReadMaterialData(int mode, int* index, MatThermoCond* rec)
{
    return recordFile(tav::resolveCase("material.tma"), mode, index, rec,
                      [](const MatThermoCond& last, MatThermoCond* r) {
                          r->number = std::int16_t(last.number + 1);
                          return int(r->number);
                      });
}

int ReadFinnedTubeData(int mode, int* index, FIN_REC1* rec)
{
    const int result = recordFile(
        tav::resolveCase(Get_Prog_File("gfindata.sf")), mode, index, rec,
        [](const FIN_REC1& last, FIN_REC1*) { return int(last.value[RecordNumber]) + 1; });
    if (result != 0)
        BeepMsgBox(FinFileMissing, tav::MbOk, 0, 0);
    return result;
}

int GetFinnedTubeData(int index, FIN_TUBE_GEO* geo)
{
    FIN_REC1 r {};
    int k = index;
    const int result = ReadFinnedTubeData(1, &k, &r);
    std::memcpy(geo->fint_name, r.name, sizeof geo->fint_name);
    const float code = r.value[FinTypeCode];
    geo->finType = code == 5.0f ? 1 : code == 6.0f ? 2 : code == 4.0f ? 4 : 0;
    geo->finMaterial = std::int16_t(r.value[FinMaterial]);
    geo->finsPerInch = r.value[FinsPerInch];
    geo->Dfo = r.value[FinOutsideDiam];
    geo->Dfr = r.value[FinRootDiam];
    geo->Dti = r.value[TubeInsideDiam];
    geo->sensibleDiam = r.value[SensibleDiam];
    geo->condenseDiam = r.value[CondenseDiam];
    geo->Lft = r.value[FinThickness];
    geo->Lfth = r.value[FinHeight];
    geo->finEff = r.value[FinEfficiency];
    geo->AIntFlow = r.value[IntFlowArea];
    geo->ARatioOI = r.value[AreaRatioOI];
    geo->ARatioFB = r.value[AreaRatioFB];
    geo->nConst = r.value[NConst];
    geo->mConst = r.value[MConst];
    geo->rConst = r.value[RConst];
    geo->beta = r.value[BetaConst];
    geo->gamma = r.value[GammaConst];
    geo->Lfs = std::fabs(geo->finsPerInch) > 1e-12 ? 1.0 / geo->finsPerInch - geo->Lft : 0.0;
    const double kFin = r.value[FinConductivity];
    geo->Rfin = 1.0 / kFin;
    geo->Rwall = 1.0 / kFin;
    geo->finCond = kFin;
    if (std::fabs(geo->nConst * geo->mConst * geo->gamma * geo->beta) <= 1e-12)
        geo->tMethod = 0;
    geo->Lwt = r.value[WallThickness] > 1e-12 ? double(r.value[WallThickness])
                                              : (geo->Dfr - geo->Dti) / 2.0;
    geo->Dreq = geo->Dfr + 2.0 * geo->Lfth * geo->finsPerInch * geo->Lft;
    constexpr double Pi = 3.14159;
    if (std::fabs(geo->Dfo - geo->Dfr) <= 1e-12)
        geo->areaOut = Pi * geo->Dfo / 12.0;
    else
        geo->areaOut = geo->finsPerInch * Pi *
                       ((geo->Dfo * geo->Dfo - geo->Dfr * geo->Dfr) / 2.0 + geo->Dfo * geo->Lft +
                        geo->Dfr * geo->Lfs) /
                       12.0;
    return result;
}
