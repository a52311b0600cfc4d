// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Charges of batch reactors.
#include "tools/tavjob/BatchReactorInput.h"

#include "engine/CompData.h"
#include "engine/records.h"
#include "engine/thermo/Enthalpy.h"
#include "platform/Error.h"
#include "services/batch/BreaRecords.h"
#include "tools/tavjob/VesselCharge.h"

#include <cmath>
#include <cstring>

namespace tav::jobtool {

void writeBatchReactorCharge(const VesselCharge& c, EBUFFER& e, const std::string& folder)
{
    const std::string what = "the charge of batch reactor " + std::to_string(c.unit);
    if (c.amounts.size() != std::size_t(nc))
        throw Error(folder, what + " gives " + std::to_string(c.amounts.size()) + " amounts for " +
                                std::to_string(nc) + " components");
    if (!(c.temperature > 0.0))
        throw Error(folder, what + " takes its temperature (T)");
    BREA_INPUT rec;
    (void)tav::batch::readBreaRecord(c.unit, rec);
    std::memset(rec.chargeAmounts, 0, sizeof rec.chargeAmounts);
    double total = 0.0;
    for (int i = 0; i < nc; ++i) {
        rec.chargeAmounts[i] = float(c.amounts[std::size_t(i)]);
        total += c.amounts[std::size_t(i)];
    }
    if (!(total > 0.0))
        throw Error(folder, what + " holds nothing");
    float h = 0.0f;
    const double H = enthalpy(rec.chargeAmounts, c.temperature, c.pressure, 0, &h);
    if (!std::isfinite(H))
        throw Error(folder, what + ": its enthalpy cannot be calculated");
    rec.chargeTotal = float(total);
    rec.chargeT = float(c.temperature);
    rec.chargeP = float(c.pressure);
    rec.chargeH = float(H);
    // A vapour fraction above 0 asks the input check to flash the charge and fit it to the
    // vessel.
    rec.chargeVf = c.vf > 0.0 ? float(c.vf) : 0.0f;
    // The values a new record starts with: the wall conductivity and the film correlations of
    // the jacket and of the coils.
    if (rec.wallConductivity == 0.0f) {
        rec.wallConductivity = 27.5f;
        const float film[8] = {0.67f, 0.33f, 0.14f, 0.33f, 0.62f, 0.33f, 0.14f, 0.87f};
        std::memcpy(&rec.vessel[15], film, sizeof film);
    }
    // The vessel and the heat-transfer zones: a zone of fixed area (its minimum and maximum
    // wetted areas alike) fed by its utility inlet stream.
    if (c.vesselVolume > 0.0)
        rec.vessel[1] = float(c.vesselVolume);
    if (c.vesselDiameter > 0.0)
        rec.vessel[2] = float(c.vesselDiameter);
    if (c.agitatorDiameter > 0.0) {
        rec.vessel[13] = float(c.agitatorDiameter);
        rec.vessel[14] = float(c.agitatorSpeed);
    }
    rec.vessel[10] = float(c.jacketFilm);
    rec.vessel[11] = float(c.coilFilm);
    if (c.reliefArea > 0.0) {
        rec.relief1[2] = float(c.reliefArea);
        rec.relief1[5] = float(c.reliefSet);
        rec.relief1[4] = float(c.reliefModel);
        rec.relief1[8] = float(c.reliefStream);
        rec.relief2[0] = c.ruptureDisc ? 2.0f : 0.0f;
    }
    if (c.levelVolume > 0.0)
        rec.levelVolume = float(c.levelVolume);
    // The rate profiles of the feeds, the liquid product and the vapour vent.
    float* times[4] = {rec.feed1Times, rec.feed2Times, rec.liqTimes, rec.vapTimes};
    float* rates[4] = {rec.feed1Rates, rec.feed2Rates, rec.liqRates, rec.vapRates};
    short* bases[4] = {&rec.feed1Basis, &rec.feed2Basis, &rec.liqBasis, &rec.vapBasis};
    for (int k = 0; k < 4; ++k) {
        const VesselCharge::Schedule& sc = c.schedules[k];
        if (sc.basis < 0)
            continue;
        *bases[k] = short(sc.basis);
        for (int p = 0; p < 20; ++p) {
            const bool given = p < int(sc.points.size());
            times[k][p] = given ? float(sc.points[std::size_t(p)].first) : 0.0f;
            rates[k][p] = given ? float(sc.points[std::size_t(p)].second) : 0.0f;
        }
    }
    for (std::size_t z = 0; z < c.zones.size(); ++z) {
        const VesselCharge::Zone& given = c.zones[z];
        float* v = rec.zones[z].values;
        v[0] = float(z + 1);
        v[3] = v[5] = float(given.area);
        v[2] = float(given.volume);
        v[7] = float(given.stream);
        v[10] = float(given.outlet);
        v[13] = float(given.hu);
        v[34] = float(given.fill);
        // A circular channel (zone type 0, its flag set as the editor sets it) of the given
        // diameter, or a passage or half-pipe of given flow area and wetted perimeter; and the
        // helix diameter.
        v[1] = given.type == 0 ? 1.0f : 0.0f;
        v[17] = float(given.type);
        v[20] = float(given.flowArea);
        v[21] = float(given.perimeter);
        v[23] = float(given.channel);
        v[22] = float(given.helix);
    }
    if (!tav::batch::writeBreaRecord(c.unit, rec))
        throw Error(folder, what + ": its configuration record BR_C cannot be written");
    Copy_BR_C_To_Params(&rec, &e);
}

} // namespace tav::jobtool
