// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Batch and dynamic charge reflash: a charge image laid out as a stream record, reflashed and
/// copied back, the rest of the unit file's record written back unchanged.
#include "compmgmt/ReflashAllCharges.h"

#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"

#include <algorithm>
#include <cstring>
#include <vector>

using tav::UnitType;

namespace {

constexpr int ReactorChargeBytes = 4572; // "BR_C": one record
constexpr int StepRecordBytes = 1332;    // "B": one record per operating step
constexpr int StepChargeAt = 404;
constexpr int StepHasChargeAt = 78;
constexpr int DynamicStartBytes = 1518; // "INIT": record 1
constexpr int DynamicChargeAt = 490;

bool isColumn(short type)
{
    return tav::isColumn(type);
}

template <class T>
T at(const unsigned char* p, int offset)
{
    T v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

template <class T>
void put(unsigned char* p, int offset, T v)
{
    std::memcpy(p + offset, &v, sizeof v);
}

} // namespace

/// The 832-byte charge image at `image`: component flows, total flow, temperature, enthalpy,
/// pressure, vapour fraction, two state values and four given-value marks.
void ReflashChargeImage(short unit, unsigned char* image)
{
    SBUFFER s;
    std::memset(&s, 0, sizeof s);
    const int n = std::clamp<int>(nc, 0, 200);
    for (int i = 0; i < n; ++i)
        s.comp_flow[i] = at<float>(image, 4 * i);
    s.total_flow = at<float>(image, 800);
    s.temperature = at<float>(image, 804);
    s.enthalpy = at<float>(image, 808);
    s.pressure = at<float>(image, 812);
    s.vapor_fraction = at<float>(image, 816);
    s.total_flow_basis = at<short>(image, 820);
    s.comp_flow_basis = at<short>(image, 822);
    s.origin = at<short>(image, 824);
    s.temp_given = at<short>(image, 826);
    s.pres_given = at<short>(image, 828);
    s.vf_given = at<short>(image, 830);

    reflsh_BatchSRec(unit, &s);

    for (int i = 0; i < n; ++i)
        put<float>(image, 4 * i, s.comp_flow[i]);
    put<float>(image, 800, s.total_flow);
    put<float>(image, 804, s.temperature);
    put<float>(image, 808, s.enthalpy);
    put<float>(image, 812, s.pressure);
    put<float>(image, 816, s.vapor_fraction);
    put<short>(image, 820, s.total_flow_basis);
    put<short>(image, 822, s.comp_flow_basis);
    put<short>(image, 824, s.origin);
    put<short>(image, 826, s.temp_given);
    put<short>(image, 828, s.pres_given);
    put<short>(image, 830, s.vf_given);
}

void ReflashAllCharges()
{
    short* ids = nullptr;
    short n = 0;
    Get_All_Unit_Ids(&ids, &n);
    for (short i = 0; i < n && ids; ++i) {
        EBUFFER e;
        Get_Unit_Rec(&e, ids[i]);
        if (e.type == UnitType::BatchColumn || e.type == UnitType::BatchReactor ||
            (isColumn(e.type) && Dynamics != 0))
            ReflashChargeStream(ids[i]);
    }
    dfree(ids);
}

void ReflashChargeStream(short unit)
{
    if (unit <= 0)
        return;
    EBUFFER e;
    Get_Unit_Rec(&e, unit);
    short notEmpty = 0;
    if (e.type == UnitType::BatchReactor) {
        const short fd = open_KVDIR_binary(unit, "BR_C", &notEmpty);
        std::vector<unsigned char> rec(ReactorChargeBytes, 0);
        if (fd >= 0 && notEmpty && read_rec(fd, 1, ReactorChargeBytes, rec.data()) == 0)
            ReflashChargeImage(unit, rec.data());
        if (fd >= 0) {
            // A missing file is created holding a zero record.
            write_rec(fd, 1, ReactorChargeBytes, rec.data());
            tav::fileClose(fd);
        }
    } else if (isColumn(e.type) && Dynamics != 0) {
        const short fd = open_KVDIR_binary(unit, "INIT", &notEmpty);
        std::vector<unsigned char> rec(DynamicStartBytes, 0);
        if (fd >= 0 && read_rec(fd, 1, DynamicStartBytes, rec.data()) == 0)
            ReflashChargeImage(unit, rec.data() + DynamicChargeAt);
        if (fd >= 0) {
            write_rec(fd, 1, DynamicStartBytes, rec.data());
            tav::fileClose(fd);
        }
    } else if (e.type == UnitType::BatchColumn) {
        const short fd = open_KVDIR_binary(unit, "B", &notEmpty);
        if (fd < 0)
            return;
        const int steps = int(e.params[tav::batc::NumberOfOperatingSteps]);
        std::vector<unsigned char> rec(StepRecordBytes, 0);
        for (int i = 1; i <= steps; ++i) {
            if (read_rec(fd, i, StepRecordBytes, rec.data()) != 0)
                continue;
            if (i == 1 || at<short>(rec.data(), StepHasChargeAt) != 0)
                ReflashChargeImage(unit, rec.data() + StepChargeAt);
            write_rec(fd, i, StepRecordBytes, rec.data());
        }
        tav::fileClose(fd);
    }
}
