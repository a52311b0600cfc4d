// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Charges of dynamic vessels.
#include "tools/tavjob/VesselCharge.h"

#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/flash/VolumeFlash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/layouts/DvslParams.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Error.h"
#include "services/batch/DvslCharge.h"
#include "tools/tavjob/BatchReactorInput.h"
#include "tools/tavjob/Quantities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>

using tav::UnitType;

namespace tav::jobtool {

bool readChargeStatement(const std::vector<std::string>& w,
                         std::vector<VesselCharge>& charges,
                         const std::function<double(const std::string&, short)>& quantity,
                         const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || w[0] != "charge")
        return false;
    VesselCharge c;
    char* end = nullptr;
    const long id = w.size() > 1 ? std::strtol(w[1].c_str(), &end, 10) : 0;
    if (w.size() < 2 || end == w[1].c_str() || *end != '\0' || id < 1 || id > 32000)
        fail("\"charge\" takes the id of a dynamic vessel or batch reactor (1 to 32000) first");
    c.unit = short(id);
    bool haveT = false, haveP = false, haveFlows = false;
    for (std::size_t i = 2; i < w.size(); ++i) {
        const std::string& k = w[i];
        if (k == "level") {
            c.level = true;
        } else if ((k == "T" || k == "P" || k == "vf") && i + 1 < w.size()) {
            const std::string& v = w[++i];
            if (k == "T") {
                c.temperature = quantity(v, Temperature);
                haveT = true;
            } else if (k == "P") {
                c.pressure = quantity(v, Pressure);
                haveP = true;
            } else {
                c.vf = quantity(v, 0);
                if (!(c.vf >= 0.0 && c.vf <= 1.0))
                    fail("the charge's vapour fraction \"" + v + "\" is not from 0 to 1");
            }
        } else if ((k == "vessel" || k == "hj" || k == "hc") && i + 1 < w.size()) {
            const double v = quantity(w[++i], 0);
            if (!(v > 0.0))
                fail("the charge's " + k + " \"" + w[i] + "\" is not positive");
            (k == "vessel" ? c.vesselVolume : k == "hj" ? c.jacketFilm : c.coilFilm) = v;
        } else if (k == "zone" && i + 2 < w.size()) {
            const double stream = quantity(w[++i], 0), area = quantity(w[++i], 0);
            if (!(stream >= 1.0 && stream <= 32000.0 && stream == std::floor(stream)) ||
                !(area > 0.0))
                fail("a zone of the charge takes its utility inlet stream id and a positive area");
            if (c.zones.size() == 7)
                fail("a batch reactor holds at most 7 heat-transfer zones");
            VesselCharge::Zone z;
            z.stream = int(stream);
            z.area = area;
            c.zones.push_back(z);
        } else if ((k == "channel" || k == "helix" || k == "volume" || k == "hu" || k == "fill" ||
                    k == "out") &&
                   i + 1 < w.size()) {
            const double d = quantity(w[++i], 0);
            if (c.zones.empty())
                fail("\"" + k + "\" follows its zone");
            VesselCharge::Zone& z = c.zones.back();
            if (k == "fill" ? !(d >= 0.0 && d <= 1.0) : !(d > 0.0))
                fail("\"" + k + "\" of a zone takes " +
                     (k == "fill" ? "a fraction from 0 to 1" : "a positive value"));
            if (k == "out" && !(d <= 32000.0 && d == std::floor(d)))
                fail("\"out\" of a zone takes the id of its utility outlet stream");
            if (k == "out")
                z.outlet = int(d);
            else
                (k == "channel"  ? z.channel
                 : k == "helix"  ? z.helix
                 : k == "volume" ? z.volume
                 : k == "hu"     ? z.hu
                                 : z.fill) = d;
        } else if ((k == "passage" || k == "halfpipe") && i + 2 < w.size()) {
            const double a = quantity(w[++i], 0), p = quantity(w[++i], 0);
            if (c.zones.empty())
                fail("\"" + k + "\" follows its zone");
            if (!(a > 0.0) || !(p > 0.0))
                fail("\"" + k +
                     "\" of a zone takes a positive flow area [ft2] and wetted "
                     "perimeter [ft]");
            VesselCharge::Zone& z = c.zones.back();
            z.type = k == "passage" ? 1 : 2;
            z.flowArea = a;
            z.perimeter = p;
        } else if ((k == "feed1" || k == "feed2" || k == "product" || k == "vent") &&
                   i + 2 < w.size()) {
            VesselCharge::Schedule& sc = c.schedules[k == "feed1"     ? 0
                                                     : k == "feed2"   ? 1
                                                     : k == "product" ? 2
                                                                      : 3];
            const double basis = quantity(w[++i], 0), count = quantity(w[++i], 0);
            if (!(basis >= 0.0 && basis <= 4.0 && basis == std::floor(basis)) ||
                !(count >= 0.0 && count <= 20.0 && count == std::floor(count)) ||
                i + 2 * std::size_t(count) >= w.size())
                fail("\"" + k +
                     "\" takes its basis (0 to 4), a point count (0 to 20) and that "
                     "many times [h] and rates");
            sc.basis = int(basis);
            for (int p = 0; p < int(count); ++p) {
                const double time = quantity(w[++i], 0), rate = quantity(w[++i], 0);
                if (p > 0 && !(time > sc.points.back().first))
                    fail("the times of \"" + k + "\" do not rise");
                sc.points.emplace_back(time, rate);
            }
        } else if (k == "relief" && i + 4 < w.size()) {
            c.reliefArea = quantity(w[++i], 0);
            c.reliefSet = quantity(w[++i], Pressure);
            const double model = quantity(w[++i], 0), stream = quantity(w[++i], 0);
            if (!(c.reliefArea > 0.0) || !(c.reliefSet > 0.0) ||
                !(model >= 0.0 && model <= 6.0 && model == std::floor(model)) ||
                !(stream >= 0.0 && stream <= 32000.0 && stream == std::floor(stream)))
                fail("\"relief\" takes its area [ft2], set pressure, flow model (0 to 6) and "
                     "outlet stream id");
            c.reliefModel = int(model);
            c.reliefStream = int(stream);
        } else if (k == "disc") {
            c.ruptureDisc = true;
        } else if (k == "levelvolume" && i + 1 < w.size()) {
            c.levelVolume = quantity(w[++i], 0);
            if (!(c.levelVolume > 0.0))
                fail("the charge's level volume \"" + w[i] + "\" is not positive");
        } else if (k == "diameter" && i + 1 < w.size()) {
            c.vesselDiameter = quantity(w[++i], 0);
            if (!(c.vesselDiameter > 0.0))
                fail("the charge's vessel diameter \"" + w[i] + "\" is not positive");
        } else if (k == "agitator" && i + 2 < w.size()) {
            c.agitatorDiameter = quantity(w[++i], 0);
            c.agitatorSpeed = quantity(w[++i], 0);
            if (!(c.agitatorDiameter > 0.0) || !(c.agitatorSpeed > 0.0))
                fail("\"agitator\" takes a positive diameter [ft] and speed [1/s]");
        } else if (k == "flows") {
            for (++i; i < w.size(); ++i) {
                const double a = quantity(w[i], 0);
                if (!(a >= 0.0))
                    fail("the charge's amount \"" + w[i] + "\" is negative");
                c.amounts.push_back(a);
            }
            haveFlows = true;
        } else {
            fail("\"" + k +
                 "\" is not level, T, P, vf, vessel, diameter, agitator, hj, hc, zone, out, "
                 "volume, fill, hu, channel, helix, passage, halfpipe, "
                 "feed1, feed2, product, vent, levelvolume, relief, disc or flows of a charge");
        }
    }
    if (!haveP || !haveFlows || (!haveT && c.vf < 0.0))
        fail("a charge takes its pressure, its amounts (flows, lbmol) and its temperature or "
             "vapour fraction");
    if (!(c.pressure > 0.0))
        fail("the charge's pressure is not positive");
    charges.push_back(std::move(c));
    return true;
}

namespace {

/// The name of the job's component at position i (its database id where it has no name).
std::string componentName(int i)
{
    std::string name;
    if (PPDataBase* db = GetCOMPDB(); db && db->ComponentExists(unsigned(idcom[i])))
        name = db->GetCompName(unsigned(idcom[i]));
    return name.empty() ? "component " + std::to_string(idcom[i]) : name;
}

} // namespace

void writeVesselCharges(const std::vector<VesselCharge>& charges, const std::string& folder)
{
    for (const VesselCharge& c : charges) {
        const std::string what = "the charge of unit " + std::to_string(c.unit);
        EBUFFER e;
        if (Get_Unit_Rec(&e, c.unit) == 0 && e.type == UnitType::BatchReactor) {
            writeBatchReactorCharge(c, e, folder);
            Put_Unit_Rec(&e, c.unit);
            continue;
        }
        if (Get_Unit_Rec(&e, c.unit) != 0 || e.type != UnitType::DynamicVessel)
            throw Error(folder,
                        what + ": the unit is not a dynamic vessel (DVSL) or batch reactor (BREA)");
        if (!c.zones.empty() || c.vesselVolume > 0.0 || c.jacketFilm > 0.0 || c.coilFilm > 0.0 ||
            c.vesselDiameter > 0.0 || c.agitatorDiameter > 0.0 || c.levelVolume > 0.0 ||
            c.schedules[0].basis >= 0 || c.schedules[1].basis >= 0 || c.schedules[2].basis >= 0 ||
            c.schedules[3].basis >= 0 || c.reliefArea > 0.0)
            throw Error(folder, what +
                                    ": vessel, diameter, agitator, hj, hc, zone, feeds, product, "
                                    "vent, levelvolume and relief belong to a batch reactor");
        if (c.amounts.size() != std::size_t(nc))
            throw Error(folder, what + " gives " + std::to_string(c.amounts.size()) +
                                    " amounts for " + std::to_string(nc) + " components");
        SBUFFER s {};
        double total = 0.0;
        for (int i = 0; i < nc; ++i) {
            s.comp_flow[i] = float(c.amounts[std::size_t(i)]);
            total += c.amounts[std::size_t(i)];
        }
        if (!(total > 0.0))
            throw Error(folder, what + " holds nothing");
        std::array<float, 200> V {}, L {}, K {}, sp {};
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
        float T = float(c.temperature), vf = float(c.vf);
        short st = 0;
        if ((c.vf == 0.0 || c.vf == 1.0) && c.temperature > 0.0) {
            // A charge given as all liquid or all vapour at its temperature is that phase.
            float h = 0.0f;
            Ht = float(enthalpy(s.comp_flow, c.temperature, c.pressure, short(c.vf), &h));
        } else if (c.vf >= 0.0)
            st = MDL_vpflash(s.comp_flow, c.vf, c.pressure, 10.0,
                             c.temperature > 0 ? c.temperature : 560.0, 0, V.data(), L.data(), &Vt,
                             &Lt, &T, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
        else
            st = MDL_tpflash(s.comp_flow, 10.0, c.temperature, c.pressure, V.data(), L.data(), &Vt,
                             &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, sp.data());
        if (st != 0 || !(T > 0.0f) || !std::isfinite(Ht))
            throw Error(folder, what + " cannot be flashed at its state (flash status " +
                                    std::to_string(st) + ")");
        double P = c.pressure;
        bool byLevel = c.level;
        // A charge of liquid (or of one dense phase) at its temperature is in a vessel whose
        // volume holds it, not at the pressure it was given at: the vessel starts with exactly
        // what was charged, in the state that holds it in the vessel's volume at that
        // temperature. Above its (pseudo-)critical temperature a dense phase is the gas charged,
        // which fills the vessel (below); under it the holdup's volume flash at the temperature
        // gives the pressure and the vapour and liquid at their equilibrium, the liquid setting
        // the level. A vessel held at its pressure (thermal mode 0, parameter 65) or held
        // liquid (parameter 64), or whose level is given as parameter 21, keeps its charge as
        // given.
        const float* prm = e.params - 1;
        const bool closedVolume = short(prm[2]) != 0 && short(prm[65]) != 1 && short(prm[64]) != 1;
        const bool levelFromCharge = c.level || !(prm[21] > 0.0f);
        // A vessel held at its temperature (thermal mode 3) keeps a stream's liquid volume, as
        // its run does (HeldTemperatureLiquid).
        std::optional<HeldTemperatureLiquid> held;
        if (short(prm[2]) == 3)
            held.emplace();
        // Its liquid is one state, its volume a stream's, as the run's steps take it
        // (OneStateLiquid).
        std::optional<OneStateLiquid> oneState;
        if (closedVolume)
            oneState.emplace();
        // The charge's liquid volume at the state given and the vessel's volume, where the
        // volume flash was tried (0 elsewhere).
        double given = 0.0, givenVessel = 0.0;
        if (c.temperature > 0.0 && vf <= 0.0f && (c.vf < 0.0 || c.vf == 0.0) && closedVolume &&
            levelFromCharge) {
            std::array<float, 200> x = {};
            for (int i = 0; i < nc; ++i)
                x[std::size_t(i)] = float(c.amounts[std::size_t(i)] / total);
            float Tc = 0, Pc = 0, w = 0;
            critical(x.data(), &Tc, &Pc, &w);
            const double vessel = dvslVesselVolume(e.params - 1);
            // A liquid that takes more than the vessel at the state given is compressed to fill
            // it, at the pressure the volume flash finds, where its volume is the equation of
            // state's dense root (near its critical temperature, which the job's model holds
            // for at any pressure). A colder liquid's volume comes from the liquid volume
            // correlations, whose compressed-liquid term is not known for the pressure that
            // would hold it all: it keeps the level of the full vessel (message 3544), which is
            // said below with the amount it leaves out. A vessel held at its temperature keeps a
            // stream's liquid, which its Tait form compresses at any temperature: its charge is
            // compressed to fill it, as its run's steps compress it.
            double dense = 0.0;
            {
                FixedVolumeLiquid fixedVolume;
                given = Get_Stream_Property(s.comp_flow, T, c.pressure, 0.0, Ht, 56);
                dense = fixedVolumeShare(x.data(), T);
            }
            // A one-state liquid (OneStateLiquid) from 0.88 of its pseudo-critical temperature
            // is compressed to fill the vessel, as the dense root's hand-over was from there.
            const bool nearCritical = oneState && T >= 0.88 * liquidPseudoCriticalT(x.data());
            givenVessel = vessel;
            if (T > Tc) {
                vf = 1.0f;
            } else if (vessel > 0.0 && given > 0.0 &&
                       (given <= vessel * (1.0 + 2e-4) || dense >= 1.0 || held || nearCritical)) {
                std::array<float, 200> V3 {}, L3 {}, K3 {}, sp3 {};
                float Vt3 = 0, Lt3 = 0, P3 = 0, Hv3 = 0, Hl3 = 0, Ht3 = 0, vf3 = 0.01f;
                short st3 = 0;
                {
                    FixedVolumeLiquid fixedVolume;
                    st3 =
                        VolTflash(s.comp_flow, T, vessel, 1, c.pressure, 1e-5, V3.data(), L3.data(),
                                  &Vt3, &Lt3, &P3, &Hv3, &Hl3, &Ht3, K3.data(), &vf3, sp3.data());
                }
                char text[700];
                if (st3 == 0 && P3 > 0.0f && std::isfinite(P3) && std::isfinite(Hv3 + Hl3)) {
                    if (std::fabs(P3 - c.pressure) > 0.001 * c.pressure) {
                        std::snprintf(text, sizeof text,
                                      " is liquid at %.6g R and %.6g psia, where its %.6g lbmol "
                                      "take %.6g ft3 of the vessel's %.6g ft3: the vessel starts "
                                      "with them at %.6g psia and vapour fraction %.4g, the state "
                                      "that holds them in its volume at that temperature",
                                      double(T), c.pressure, total, given, vessel, double(P3),
                                      double(vf3 > 0.0f ? vf3 : 0.0f));
                        std::cerr << "tavjob: " << what << text << "\n";
                    }
                    P = P3;
                    vf = vf3 > 1e-6f ? vf3 : 0.0f;
                    Ht = Hv3 + Hl3;
                    byLevel = true;
                } else if (st3 != 2) {
                    std::snprintf(text, sizeof text,
                                  " is liquid at %.6g R and %.6g psia, where its %.6g lbmol take "
                                  "%.6g ft3 of the vessel's %.6g ft3, and no state holding them "
                                  "in that volume at that temperature was found (volume flash "
                                  "status %d): give the charge's amount that fills the vessel",
                                  double(T), c.pressure, total, given, vessel, int(st3));
                    throw Error(folder, what + text);
                }
            }
        }
        // A charge of vapour and liquid whose liquid sets the level fills the vessel: its liquid
        // up to the level, its vapour the space above. A vapour that needs more room than
        // that space would start the vessel without part of the charge (the space holds its own
        // volume of vapour at the charge's state); one that needs less would start it with more.
        //
        // Each component is judged against its own amount: the space holds its vapour's
        // composition, so a charge whose vapour is a trace gas beside much liquid (nitrogen over
        // water) would start with a multiple of that gas while the whole charge is off by less
        // than round-off. A component off by more than 1 % of its amount (at least 1e-6 lbmol)
        // is not placed at the charge's pressure: a charge given at its temperature in a vessel
        // whose volume holds its contents starts with exactly the amounts charged, in the state
        // the vessel's volume flash finds at that temperature (its pressure said). A vessel
        // held at its pressure starts with what its space holds there, said; a closed vessel's
        // charge given at a vapour fraction that would start it with another composition is
        // refused by name. Within that, beyond 0.1 % of a component's amount, it is said.
        bool placedByVolume = false;
        if (c.level && vf > 0.0f && vf < 1.0f && Vt > 0.0f && Lt > 0.0f) {
            const double vessel = dvslVesselVolume(e.params - 1);
            const double liquid = Get_Stream_Property(L.data(), T, c.pressure, 0.0, Hl, 56);
            const double vapour = Get_Stream_Property(V.data(), T, c.pressure, 1.0, Hv, 9);
            const double space = std::max(0.0, vessel - liquid);
            const double inSpace = vapour > 0.0 ? Vt * space / vapour : 0.0;
            // The component whose amount in the vessel is furthest off its own charge, by the
            // share of that charge (its tolerance floor taken as the least amount); where the
            // charge is not placed by the volume flash, the one whose share is furthest off the
            // whole charge's (the vessel would start with another composition than charged: a
            // single fluid's split that leaves room is said, or refused, below, by its amount).
            const bool byVolume = closedVolume && c.vf < 0.0;
            int worst = -1;
            double worstShare = 0.0, worstHolds = 0.0;
            bool saidMore = false, saidLess = false;
            if (vessel > 0.0 && liquid > 0.0 && vapour > 0.0) {
                const double ratio = inSpace / double(Vt);
                const double whole = (inSpace - double(Vt)) / total;
                for (int i = 0; i < nc; ++i) {
                    const double charged = c.amounts[std::size_t(i)];
                    const double off = double(V[std::size_t(i)]) * (ratio - 1.0);
                    if (std::fabs(off) > std::max(1e-6, 0.001 * charged)) {
                        saidMore = saidMore || off > 0.0;
                        saidLess = saidLess || off < 0.0;
                    }
                    const double judged = byVolume ? off : off - whole * charged;
                    const double share = std::fabs(judged) / std::max(charged, 1e-6);
                    if (std::fabs(judged) > std::max(1e-6, 0.01 * charged) && share > worstShare) {
                        worst = i;
                        worstShare = share;
                        worstHolds = charged + off;
                    }
                }
            }
            std::string offSaid;
            if (worst >= 0) {
                const std::string name = componentName(worst);
                char text[900];
                std::snprintf(text, sizeof text,
                              " at %.6g R and %.6g psia: its liquid takes %.6g ft3 of the "
                              "vessel's %.6g ft3, and the %.6g ft3 above it hold %.6g lbmol of "
                              "its vapour there, with %.6g lbmol of %s, not the %.6g lbmol of it "
                              "charged",
                              double(T), c.pressure, liquid, vessel, space, inSpace, worstHolds,
                              name.c_str(), c.amounts[std::size_t(worst)]);
                offSaid = text;
                // The split of the charge's phases (their molar volumes) that fills the vessel.
                const double vL = liquid / double(Lt), vV = vapour / double(Vt);
                const double fits = vV > vL ? (vessel - total * vL) / (vV - vL) / total : -1.0;
                if (c.vf >= 0.0 && fits > 0.0 && fits < 1.0) {
                    char more[200];
                    std::snprintf(more, sizeof more,
                                  " (the %.6g lbmol fill the vessel at vapour fraction %.4g)",
                                  total, fits);
                    offSaid += more;
                }
                // A vessel held at its pressure starts with what its space holds at that
                // pressure, which it says; a closed one given a vapour fraction is refused.
                if (!closedVolume) {
                    std::cerr << "tavjob: warning: " << what << offSaid
                              << ": the vessel holds its pressure, so it starts with what its "
                                 "vapour space holds there\n";
                } else if (!byVolume) {
                    throw Error(folder, what + offSaid +
                                            ": give the vapour fraction that fills the vessel, "
                                            "or the charge at its temperature (T), which places "
                                            "the amounts charged at the pressure that holds them "
                                            "in the vessel");
                }
            }
            if (worst >= 0 && byVolume) {
                char text[900];
                std::array<float, 200> V3 {}, L3 {}, K3 {}, sp3 {};
                float Vt3 = 0, Lt3 = 0, P3 = 0, Hv3 = 0, Hl3 = 0, Ht3 = 0, vf3 = float(vf);
                short st3 = 0;
                {
                    FixedVolumeLiquid fixedVolume;
                    st3 =
                        VolTflash(s.comp_flow, T, vessel, 1, c.pressure, 1e-5, V3.data(), L3.data(),
                                  &Vt3, &Lt3, &P3, &Hv3, &Hl3, &Ht3, K3.data(), &vf3, sp3.data());
                }
                if (st3 != 0 || !(P3 > 0.0f) || !std::isfinite(P3) || !std::isfinite(Hv3 + Hl3) ||
                    !(vf3 < 1.0f)) {
                    std::snprintf(text, sizeof text,
                                  ", and no state with liquid holding the amounts charged in "
                                  "that volume at that temperature was found (volume flash "
                                  "status %d): give the amounts the vessel holds",
                                  int(st3));
                    throw Error(folder, what + offSaid + text);
                }
                std::snprintf(text, sizeof text,
                              ": the vessel starts with the %.6g lbmol charged at %.6g psia and "
                              "vapour fraction %.4g, the state that holds them in its volume at "
                              "that temperature",
                              total, double(P3), double(vf3));
                std::cerr << "tavjob: " << what << offSaid << text << "\n";
                P = P3;
                vf = vf3 > 1e-6f ? vf3 : 0.0f;
                Ht = Hv3 + Hl3;
                byLevel = true;
                placedByVolume = true;
            }
            if (!placedByVolume && saidLess && Vt - inSpace > 0.0) {
                const bool refused = Vt - inSpace > 0.05 * total;
                char text[600];
                std::snprintf(text, sizeof text,
                              " at %.6g psia and vapour fraction %.4g: its %.6g lbmol of liquid "
                              "take %.6g ft3 and its %.6g lbmol of vapour %.6g ft3, but the vessel "
                              "holds %.6g ft3, so it would start with %.6g lbmol (its vapour space "
                              "%.6g lbmol of that vapour), not the %.6g lbmol charged%s",
                              c.pressure, double(vf), double(Lt), liquid, double(Vt), vapour,
                              vessel, Lt + inSpace, inSpace, total,
                              refused ? ": give a smaller vapour fraction or amount, one that "
                                        "fits the vessel"
                                      : "");
                if (refused)
                    throw Error(folder, what + text);
                std::cerr << "tavjob: " << what << text << "\n";
            }
            // A vapour that needs less room than the space above the liquid leaves the vessel
            // holding more than was charged, its space full of vapour at the charge's state:
            // said, beyond 0.1 % of a component's amount, with the vapour fraction whose split
            // fills the vessel with the amount charged (molar volumes of the charge's phases).
            const double vL = liquid / double(Lt), vV = vapour / double(Vt);
            if (!placedByVolume && saidMore && inSpace - Vt > 0.0) {
                const double fits = vV > vL ? (vessel - total * vL) / (vV - vL) / total : -1.0;
                char text[700];
                std::snprintf(text, sizeof text,
                              " at %.6g psia and vapour fraction %.4g: its %.6g lbmol of vapour "
                              "take %.6g ft3 of the %.6g ft3 above its %.6g lbmol of liquid, "
                              "which hold %.6g lbmol of that vapour: the vessel starts with "
                              "%.6g lbmol, not the %.6g lbmol charged (%.3g %% more)",
                              c.pressure, double(vf), double(Vt), vapour, space, double(Lt),
                              inSpace, Lt + inSpace, total, 100.0 * (Lt + inSpace - total) / total);
                std::string said = text;
                if (fits > 0.0 && fits < 1.0) {
                    char more[200];
                    std::snprintf(more, sizeof more,
                                  "; the %.6g lbmol fill the vessel at vapour fraction %.4g", total,
                                  fits);
                    said += more;
                } else {
                    said += "; the vessel holds more than the charge as vapour at this pressure";
                }
                std::cerr << "tavjob: " << what << said << "\n";
            }
        }
        // A charge all vapour fills the vessel with that gas at one pressure. Amounts that add up
        // to 1 are the gas's composition (the way jobs give a gas): the vessel fills with it at
        // the charge's temperature and pressure and starts with its volume of it there. Other
        // amounts are what is charged: the vessel starts with exactly them, at the pressure at
        // which they take its volume at the charge's temperature (the job's model), which tavjob
        // says beyond round-off (0.1 % of the charge); a charge no pressure fits, or that would
        // not be all vapour at the pressure that fits, is refused by name.
        if (vf >= 1.0f) {
            // The job's solids charged with the gas are a phase of their own (placed in the
            // liquid holdup): the gas is the fluid, in the room the solids leave.
            std::array<float, 200> solids {}, fluid {};
            const double solidVolume =
                dvslChargeSolids(s.comp_flow, T, c.pressure, solids.data(), fluid.data());
            double gasAmount = total;
            for (int i = 0; i < nc; ++i)
                gasAmount -= solids[std::size_t(i)];
            const double vessel = dvslVesselVolume(e.params - 1) - solidVolume;
            const auto gasVolume = [&](double p) {
                float h = 0.0f;
                const float H = float(enthalpy(fluid.data(), T, p, 1, &h));
                return Get_Stream_Property(fluid.data(), T, p, 1.0, H, 9);
            };
            const double volume = gasAmount > 0.0 ? gasVolume(c.pressure) : 0.0;
            const bool composition = std::fabs(total - 1.0) < 1e-6;
            if (solidVolume > 0.0 && !(vessel > 0.0))
                throw Error(folder, what + ": its solids take " + std::to_string(solidVolume) +
                                        " ft3, more than the vessel holds");
            if (vessel > 0.0 && volume > 0.0 && std::isfinite(volume)) {
                const double holds = gasAmount * vessel / volume;
                if (std::fabs(holds - gasAmount) > 0.001 * gasAmount) {
                    // The pressure at which the charge's amount takes the vessel's volume:
                    // secant steps on the logarithm of the pressure.
                    double p0 = c.pressure, f0 = std::log(volume / vessel);
                    double p1 = c.pressure * vessel / volume;
                    double fits = 0.0;
                    for (int k = 0; k < 60 && p1 > 0.0 && std::isfinite(p1); ++k) {
                        const double v1 = gasVolume(p1);
                        if (!(v1 > 0.0) || !std::isfinite(v1))
                            break;
                        const double f1 = std::log(v1 / vessel);
                        if (std::fabs(f1) < 1e-6) {
                            fits = p1;
                            break;
                        }
                        const double step =
                            f1 == f0 ? 0.0 : -f1 * (std::log(p1) - std::log(p0)) / (f1 - f0);
                        p0 = p1;
                        f0 = f1;
                        p1 = std::exp(std::log(p1) + std::clamp(step, -1.0, 1.0));
                    }
                    char text[700];
                    if (solidVolume > 0.0)
                        std::snprintf(text, sizeof text,
                                      " is a gas beside its solids: its %.6g lbmol of gas take "
                                      "%.6g ft3 at %.6g R and %.6g psia, but the vessel holds "
                                      "%.6g ft3 beside the %.6g ft3 of its %.6g lbmol of solids",
                                      gasAmount, volume, double(T), c.pressure, vessel, solidVolume,
                                      total - gasAmount);
                    else
                        std::snprintf(text, sizeof text,
                                      " is all vapour: its %.6g lbmol take %.6g ft3 at %.6g R "
                                      "and %.6g psia, but the vessel holds %.6g ft3",
                                      total, volume, double(T), c.pressure, vessel);
                    std::string said = text;
                    // Whether the gas is still all vapour (or one fluid above its
                    // pseudo-critical temperature) at the pressure p at that temperature.
                    const auto vapourAt = [&](double p) {
                        std::array<float, 200> V2 {}, L2 {}, K2 {}, sp2 {};
                        float Vt2 = 0, Lt2 = 0, Hv2 = 0, Hl2 = 0, Ht2 = 0, vf2 = 0, dH2 = 0;
                        const float before = uspec[0];
                        const short st2 =
                            MDL_tpflash(fluid.data(), 10.0, T, float(p), V2.data(), L2.data(), &Vt2,
                                        &Lt2, &Hv2, &Hl2, &Ht2, &vf2, K2.data(), &dH2, sp2.data());
                        uspec[0] = before;
                        std::array<float, 200> x = {};
                        for (int i = 0; i < nc; ++i)
                            x[std::size_t(i)] = float(fluid[std::size_t(i)] / gasAmount);
                        float Tc = 0, Pc = 0, w = 0;
                        critical(x.data(), &Tc, &Pc, &w);
                        return st2 == 0 && (vf2 >= 0.99999f || (vf2 <= 0.0f && T > Tc));
                    };
                    if (composition) {
                        std::snprintf(text, sizeof text,
                                      "; amounts that add up to 1 are the gas's composition, so "
                                      "the vessel starts with %.6g lbmol of it there",
                                      holds);
                        said += text;
                        // The amount of 1 lbmol fills the vessel as a gas only where it is one
                        // there: below its dew point it would be two phases, at another state.
                        if (fits > 0.0 && vapourAt(fits)) {
                            std::snprintf(text, sizeof text,
                                          " (1 lbmol would fill the vessel at %.6g psia at that "
                                          "temperature)",
                                          fits);
                            said += text;
                        } else if (fits > 0.0) {
                            said += " (1 lbmol would not fill the vessel as a gas at that "
                                    "temperature: it would condense to vapour and liquid)";
                        }
                        std::cerr << "tavjob: " << what << said << "\n";
                    } else {
                        // At the pressure that fits, the charge must still be all vapour.
                        std::array<float, 200> V2 {}, L2 {}, K2 {}, sp2 {};
                        float Vt2 = 0, Lt2 = 0, Hv2 = 0, Hl2 = 0, Ht2 = 0, vf2 = 0, dH2 = 0;
                        const short st2 =
                            fits > 0.0 ? MDL_tpflash(s.comp_flow, 10.0, T, float(fits), V2.data(),
                                                     L2.data(), &Vt2, &Lt2, &Hv2, &Hl2, &Ht2, &vf2,
                                                     K2.data(), &dH2, sp2.data())
                                       : short(1);
                        if (!(fits > 0.0))
                            throw Error(folder, what + said +
                                                    ", and no pressure makes the amount charged "
                                                    "take it at that temperature: give the "
                                                    "charge's amount that fills the vessel");
                        // A single dense phase above the gas's (pseudo-)critical temperature
                        // is still the gas charged; two phases, or a liquid below it, are not.
                        std::array<float, 200> x = {};
                        for (int i = 0; i < nc; ++i)
                            x[std::size_t(i)] = float(c.amounts[std::size_t(i)] / total);
                        float Tc = 0, Pc = 0, w = 0;
                        critical(x.data(), &Tc, &Pc, &w);
                        const bool gas = vf2 >= 0.99999f || (vf2 <= 0.0f && T > Tc);
                        if (st2 != 0 || !gas) {
                            std::snprintf(text, sizeof text,
                                          "; the %.6g lbmol charged take it at %.6g psia, where "
                                          "they are not all vapour (vapour fraction %.4g): give "
                                          "the charge with its vapour fraction and level",
                                          gasAmount, fits, double(vf2));
                            throw Error(folder, what + said + text);
                        }
                        std::snprintf(text, sizeof text,
                                      "; the vessel starts with the %.6g lbmol charged at %.6g "
                                      "psia, the pressure at which they fill it at that "
                                      "temperature",
                                      gasAmount, fits);
                        said += text;
                        std::cerr << "tavjob: " << what << said << "\n";
                        P = fits;
                        float h = 0.0f;
                        Ht = float(enthalpy(s.comp_flow, T, P, 1, &h));
                    }
                }
            }
        }
        s.id = s.id_again = 0;
        s.total_flow = float(total);
        s.temperature = T;
        s.pressure = float(P);
        s.vapor_fraction = vf;
        // An enthalpy of exactly 0 means "no charge" to the vessel.
        s.enthalpy = Ht != 0.0f ? Ht : 1e-10f;
        s.origin = 1;
        s.temp_given = 1;
        s.pres_given = 1;
        s.flashed = 1;
        if (!writeDvslCharge(c.unit, s))
            throw Error(folder, what + ": its charge file cannot be written");
        if (e.params[tav::dvsl::ChargeMode] == 0.0f)
            e.params[tav::dvsl::ChargeMode] = byLevel ? 2.0f : 1.0f;
        const short shown = placeDvslCharge(e, s);
        if (shown == 3545) {
            if (e.params[tav::dvsl::InitialLiquidLevel] > 0.0f)
                std::cerr << "tavjob: " << what << " is a gas beside its solids: the gas fills "
                          << "the vapour outlet, the solids the liquid outlet, at the level "
                          << e.params[tav::dvsl::InitialLiquidLevel] << " ft of their volume\n";
            else
                std::cerr << "tavjob: " << what << " is all vapour: it fills the vapour outlet "
                          << "and the vessel starts without liquid (message 3545)\n";
        } else if (shown == 3544) {
            // The full vessel holds the share of an all-liquid charge that its volume takes at the
            // state the charge is placed at: the rest is not in the vessel, and its amount is said.
            std::string said = ": its liquid does not fit into the vessel; the level is that of "
                               "the full vessel (message 3544)";
            const double vessel = dvslVesselVolume(e.params - 1);
            double volume = given;
            if (!(givenVessel > 0.0)) {
                std::optional<FixedVolumeLiquid> fixedVolume;
                if (closedVolume)
                    fixedVolume.emplace();
                volume = Get_Stream_Property(s.comp_flow, s.temperature, s.pressure, 0.0,
                                             s.enthalpy, 56);
            }
            if (vf <= 0.0f && vessel > 0.0 && volume > vessel && std::isfinite(volume)) {
                const double holds = total * vessel / volume;
                char text[600];
                std::snprintf(text, sizeof text,
                              ": its %.6g lbmol take %.6g ft3 at %.6g R and %.6g psia, more than "
                              "the vessel's %.6g ft3%s, so the vessel starts with %.6g lbmol of "
                              "them, %.6g lbmol less than charged",
                              total, volume, double(T), P, vessel,
                              givenVessel > 0.0 ? ", and their liquid volume is not known at "
                                                  "the pressure that would hold them all"
                                                : "",
                              holds, total - holds);
                said += text;
            }
            std::cerr << "tavjob: " << what << said << "\n";
        }
        // The vessel fills its holdup from its initial level: a charge with liquid but no level
        // would start the vessel empty of it, from its vapour outlet.
        if (shown != 3545 && e.params[tav::dvsl::ChargeMode] != 2.0f &&
            !(e.params[tav::dvsl::InitialLiquidLevel] > 0.0f))
            throw Error(folder,
                        what + " holds liquid, but the vessel has no initial level, so it would "
                               "start without it: add \"level\" to the charge (the level of its "
                               "liquid) or give the level as parameter 21");
        // A level given as parameter 21 beside the charge's amounts: the vessel fills its
        // holdup from that level, taking the charge's composition and state, so a level that
        // does not hold the charge's liquid starts the vessel with another amount than charged,
        // which is said with both.
        double charged = 0.0, holds = 0.0;
        if (shown != 3545 && e.params[tav::dvsl::ChargeMode] != 2.0f &&
            dvslLevelHolds(e.params - 1, s, charged, holds) &&
            std::fabs(holds - charged) > 0.001 * charged) {
            const float fits = dvslChargeLevel(e.params - 1, s);
            char text[700];
            std::snprintf(text, sizeof text,
                          ": its liquid is %.6g lbmol, but the vessel fills its holdup from the "
                          "initial level given as parameter 21 (%.6g ft), which holds %.6g lbmol "
                          "of it, so the vessel starts with %.6g lbmol %s than charged (the "
                          "level that holds the charge is %.6g ft; \"level\" in the charge sets "
                          "it)",
                          charged, double(e.params[tav::dvsl::InitialLiquidLevel]), holds,
                          std::fabs(charged - holds), holds < charged ? "less" : "more",
                          double(fits));
            std::cerr << "tavjob: warning: " << what << text << "\n";
        }
        SetDVSLInitialConditions(&e);
        Put_Unit_Rec(&e, c.unit);
    }
}

} // namespace tav::jobtool
