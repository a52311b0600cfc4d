// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's overall material balance report.
#include "previous/legacycalc/MaterialBalance4.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/Numbers.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/UnitReprints4.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using tav::UnitType;

namespace vq4 {

namespace {

float mbFloat(const CRUDE_IN& rec, std::size_t at)
{
    float v = 0.0f;
    std::memcpy(&v, rec.bytes + at, sizeof v);
    return v;
}

short mbShort(const CRUDE_IN& rec, std::size_t at)
{
    short v = 0;
    std::memcpy(&v, rec.bytes + at, sizeof v);
    return v;
}

/// Reads count reals of the "M" file (free format, six to a line); false at its end.
bool mbReals(std::FILE* f, int count, std::vector<double>* out)
{
    for (int k = 0; k < count; ++k) {
        double v = 0.0;
        if (std::fscanf(f, "%lf", &v) != 1)
            return false;
        if (out)
            out->push_back(v);
    }
    return true;
}

/// The water draws of a column from its "M" file after the blocks of its side draws, strippers,
/// pumparounds and exchangers.
double mbWaterDraws(short unit, int Nd, int Ns, int Np, int Nx, int w)
{
    std::FILE* f = KVDIRfopen(unit, "M", "r");
    if (!f)
        return 0.0;
    double water = 0.0;
    char line[512];
    bool ok = true;
    for (int k = 0; k < 3 && ok; ++k)
        ok = std::fgets(line, sizeof line, f) != nullptr;
    std::vector<double> draws;
    if (ok && (Nd <= 0 || mbReals(f, Nd, nullptr)) && (Ns <= 0 || mbReals(f, Ns, nullptr)) &&
        (Np <= 0 || mbReals(f, 3 * Np, nullptr)) && (Nx <= 0 || mbReals(f, Nx, nullptr)) &&
        mbReals(f, 4 * w, &draws))
        for (int k = 0; k < w; ++k)
            water += draws[std::size_t(k)];
    std::fclose(f);
    return water;
}

} // namespace

MbalSums mbal_sums()
{
    MbalSums sums;
    for (short id : flowsheet_ids(Get_All_Stream_Ids)) {
        SBUFFER s {};
        if (readStreamRecord(id, &s) != 0)
            continue;
        float* into = nullptr;
        if (s.from_unit <= 0 && s.to_unit > 0)
            into = sums.feed;
        else if (s.from_unit > 0 && s.to_unit <= 0)
            into = sums.product;
        if (into)
            for (short i = 0; i < nc; ++i)
                into[i] += s.comp_flow[i];
    }
    const short water = posit.p62;
    if (water < 0 || water >= nc)
        return sums;
    for (short id : flowsheet_ids(Get_All_Unit_Ids)) {
        EBUFFER u {};
        if (readUnitRecord(id, &u) != 0 ||
            (u.type != UnitType::TowerPlus && u.type != UnitType::Tower))
            continue;
        int Ns = 0, Np = 0, Nd = 0, Nx = 0, w = 0;
        if (u.type == UnitType::TowerPlus) {
            CRUDE_IN rec {};
            if (column_record_of(id, &rec) != 0)
                continue;
            Ns = mbShort(rec, 0);
            Np = mbShort(rec, 2);
            Nx = mbShort(rec, 4);
            Nd = mbShort(rec, 6);
            const float steam = mbFloat(rec, 22);
            if (steam > 0.0f)
                sums.feed[water] += steam;
            for (int k = 0; k < Ns && k < 10; ++k) {
                const float stripper = mbFloat(rec, 398 + 100 * std::size_t(k));
                if (stripper > 0.0f)
                    sums.feed[water] += stripper;
            }
            if (mbFloat(rec, 74) >= 2.0f)
                w = 1;
            for (int k = 0; k < 10; ++k) {
                const int code = int(mbFloat(rec, 5090 + 4 * std::size_t(k)));
                if (code > 0 && !(w == 1 && code == 1))
                    ++w;
            }
        } else {
            if (u.params[tav::towr::CondenserType] >= 2.0f) // P15, the condenser code
                w = 1;
            for (int k = 7; k <= 10; ++k) // P8 to P11, the side draws
                if (tav::wholeOr<int>(u.params[k], 0) > 0)
                    ++Nd;
            for (short stream : u.streams) {
                if (stream == 0)
                    break;
                SBUFFER in {};
                if (stream > 0 && readStreamRecord(stream, &in) == 0 && !(in.total_flow > 0.0f))
                    ++Nx;
            }
        }
        if (w > 0)
            sums.product[water] += float(mbWaterDraws(id, Nd, Ns, Np, Nx, w));
    }
    return sums;
}

void pr_mbal()
{
    const MbalSums sums = mbal_sums();
    rpt_newpage();
    rpt_msg(1203, Get_Mole_Rate_Str(), Get_Mass_Rate_Str());
    rpt_msg(1204);
    double feed = 0.0, product = 0.0, feedMass = 0.0, productMass = 0.0;
    for (short i = 0; i < nc; ++i) {
        char name[17] = {};
        Get_Compi_Name(i, name);
        const double mw = cmp[i]->mw;
        rpt_msg(1205, static_cast<const char*>(name), Get_Mass_Rate(sums.feed[i]),
                Get_Mass_Rate(sums.product[i]), Get_Mass_Rate(sums.feed[i] * mw),
                Get_Mass_Rate(sums.product[i] * mw));
        feed += sums.feed[i];
        product += sums.product[i];
        feedMass += sums.feed[i] * mw;
        productMass += sums.product[i] * mw;
    }
    rpt_newline();
    rpt_msg(1206, Get_Mass_Rate(feed), Get_Mass_Rate(product), Get_Mass_Rate(feedMass),
            Get_Mass_Rate(productMass));
    rpt_newline();
}

} // namespace vq4
