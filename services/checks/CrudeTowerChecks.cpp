// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the crude tower: its input record "C" (main column, feeds, condenser and
/// reboiler targets, side strippers, pumparounds, heaters, side products, stage targets, water
/// decants), the balance between the targets given and those the tower needs, and its total
/// number of stages into parameter 2.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

using tav::checks::error;
using tav::checks::warning;

namespace {

constexpr short TargetsBeyondNeed = 145;
constexpr short TargetsStillNeeded = 146;

class Record
{
public:
    explicit Record(const CRUDE_IN& c)
        : m_c(c)
    {}
    std::int16_t count(std::size_t offset) const
    {
        std::int16_t v = 0;
        std::memcpy(&v, m_c.bytes + offset, 2);
        return v;
    }
    float f(std::size_t offset) const
    {
        float v = 0;
        std::memcpy(&v, m_c.bytes + offset, 4);
        return v;
    }
    short i(std::size_t offset) const { return tav::checks::whole(f(offset)); }

private:
    const CRUDE_IN& m_c;
};

bool isComponent(short i)
{
    return i >= 1 && i <= nc;
}

/// Messages of the condenser (top) or reboiler (bottom) target table, by target number.
struct ProductMessages
{
    short ratio, duty, temperature, rate, flow, flowComponent, fraction, fractionComponent,
        recovery, recoveryComponent, overFeed, ratioValue, ratioComponent, volume, massFraction,
        curveT, curvePercent;
    bool dutyWarning; ///< the duty test is a warning (bottom) rather than an error
};

constexpr ProductMessages TopMessages {161, 162, 163, 164, 165, 166, 167, 168, 169,
                                       170, 171, 172, 173, 174, 175, 176, 177, false};
constexpr ProductMessages BottomMessages {180, 181, 182, 183, 184, 185, 186, 187, 188,
                                          189, 190, 191, 192, 193, 194, 195, 196, true};

void checkProductTarget(int k, float v, short a, short b, float F, const ProductMessages& m)
{
    auto outside = [](float x) { return x < 1e-15f || x > 0.999999f; };
    switch (k) {
    case 1:
    case 18:
    case 19:
        if (v < 0.0f)
            error(m.ratio);
        break;
    case 2:
        // Heat removed at the condenser; at the reboiler a negative duty is only suspicious.
        if (m.dutyWarning ? v < 0.0f : v > 0.0f)
            (m.dutyWarning ? warning : error)(m.duty);
        break;
    case 3:
        if (v < 10.0f || v > 1500.0f)
            warning(m.temperature);
        break;
    case 4:
        if (v < 0.0f)
            error(m.rate);
        break;
    case 5:
        if (v < 0.0f)
            error(m.flow);
        if (!isComponent(a))
            error(m.flowComponent);
        break;
    case 6:
        if (outside(v))
            error(m.fraction);
        if (!isComponent(a))
            error(m.fractionComponent);
        break;
    case 7:
        if (outside(v))
            error(m.recovery);
        if (!isComponent(a))
            error(m.recoveryComponent);
        break;
    case 8:
        if (outside(v))
            error(m.overFeed);
        break;
    case 9:
        if (v < 0.0f)
            error(m.ratioValue);
        if (!isComponent(a))
            error(m.ratioComponent);
        if (!isComponent(b))
            error(m.ratioComponent);
        break;
    case 10:
    case 11:
        if (v < 0.0f)
            error(m.volume);
        break;
    case 12:
        if (outside(v))
            error(m.massFraction);
        break;
    case 13:
    case 14:
        if (v < 10.0f || v > 2000.0f)
            warning(m.curveT);
        if (F < 0.0f || F > 100.001f)
            error(m.curvePercent);
        break;
    default:
        break;
    }
}

/// A distillation-temperature target: its temperature and percent distilled.
void checkCurveTarget(
    float v, float F, short temperature, short noPercent, short percent, float lowest)
{
    if (v < 10.0f || v > 2500.0f)
        warning(temperature);
    if (F == 0.0f)
        warning(noPercent);
    if (F < lowest || F > 100.001f)
        error(percent);
}

} // namespace

void cktpls()
{
    const short unit = tav::checks::unitId();
    if (std::FILE* f = KVDIRfopen(unit, "C", "rb")) {
        std::fclose(f);
    } else {
        error(147);
        return;
    }
    CRUDE_IN rec {};
    get_towr(unit, &rec);
    const Record r(rec);
    const short C = r.i(5074);
    const short NS = r.count(0), NP = r.count(2), NH = r.count(4), ND = r.count(6), NC = r.count(8);
    const short N = r.i(10);
    const bool water = posit.p62 >= 0;
    int given = 0;

    if (N < 2)
        error(148);
    if (N > 1000)
        error(149);
    if (r.f(14) < 0.0f)
        warning(150);
    // The pressure rises from the top tray down: a negative drop would lift the vapour to a
    // higher pressure with no machine.
    if (r.f(18) < 0.0f)
        error(5731);
    if (r.f(22) > 1e-6f) {
        if (!water)
            error(244);
        if (r.f(26) <= 0.0f)
            warning(245);
        if (r.f(30) <= 0.0f)
            error(153);
    }

    int feeds = 0;
    for (int k = 0; k < 10; ++k)
        if (r.i(34 + 4 * std::size_t(k)) >= 1)
            ++feeds;
    if (nsin < feeds)
        error(154);
    for (int k = 0; k < feeds; ++k) {
        const short stage = r.i(34 + 4 * std::size_t(k));
        if (stage < 1)
            error(155);
        else if (k > 0 && !(r.i(34 + 4 * std::size_t(k - 1)) < stage))
            error(155);
    }
    if (C != 1) {
        if (r.f(82) <= 0.0f)
            warning(156);
        if (r.f(90) == 0.0f)
            warning(157);
    }

    const bool condenser = r.f(94) > 0.0f;
    if (condenser) {
        if (C != 1) {
            if (r.f(86) <= 0.0f)
                warning(158);
            if (r.f(78) <= 0.0f)
                warning(159);
        }
        if (r.f(74) < 0.0f || r.f(74) > 3.0f)
            error(160);
    }
    for (int k = 1; k <= 24; ++k) {
        const float v = r.f(98 + 4 * std::size_t(k - 1));
        if (condenser && (v >= 1e-25f || v <= -1e-25f)) {
            ++given;
            checkProductTarget(k, v, r.i(194), r.i(198), r.f(202), TopMessages);
        } else if (!condenser && v != 0.0f) {
            warning(178);
        }
    }
    if (C != 1 && r.f(210) <= 0.0f)
        warning(179);
    const bool reboiler = r.f(214) > 0.0f;
    if (reboiler)
        for (int k = 1; k <= 23; ++k) {
            const float v = r.f(218 + 4 * std::size_t(k - 1));
            if (v == 0.0f)
                continue;
            ++given;
            checkProductTarget(k, v, r.i(314), r.i(318), r.f(322), BottomMessages);
        }

    int G = N;
    for (int s = 0; s < NS; ++s) {
        const std::size_t b = 330 + 100 * std::size_t(s);
        const short stages = r.i(b);
        if (stages < 1)
            error(198);
        G += stages;
        const short draw = r.i(b + 4), ret = r.i(b + 8);
        if (draw < 1 || draw > N)
            error(199);
        if (ret < 1 || ret > N)
            error(200);
        if (C != 1 && r.f(b + 80) <= 0.0f)
            warning(201);
        int set = 0, first = 0;
        for (int k = 1; k <= 9; ++k)
            if (r.f(b + 24 + 4 * std::size_t(k - 1)) != 0.0f) {
                ++set;
                if (first == 0)
                    first = k;
            }
        if (set > 1)
            error(202);
        if (first > 0) {
            ++given;
            const float v = r.f(b + 24 + 4 * std::size_t(first - 1));
            if (first < 8 && v < 0.0f)
                error(203);
            if ((first == 2 || first == 3) && v > 1.0f)
                error(204);
            if (first == 8 || first == 9)
                checkCurveTarget(v, r.f(b + 64), 205, 206, 207, -0.001f);
        }
        if (r.f(b + 68) >= 0.001f) {
            if (!water)
                error(244);
            if (r.f(b + 72) < 460.0f)
                tav::checks::limitWarning(209, 460.0, 2);
            if (r.f(b + 76) < 0.0f)
                error(210);
        }
    }
    uspec[2] = float(G);

    for (int p = 0; p < NP; ++p) {
        const std::size_t b = 1330 + 64 * std::size_t(p);
        const short code = r.i(b + 8);
        if (code != 0 && code != 1)
            error(211);
        if (r.i(b) < 1 || r.i(b) > G)
            error(212);
        if (r.i(b + 4) < 1 || r.i(b + 4) > G)
            error(213);
        int set = 0;
        for (int k = 0; k < 4; ++k) {
            const float v = r.f(b + 12 + 4 * std::size_t(k));
            if (v != 0.0f) {
                ++given;
                ++set;
            }
            if (v < 0.0f)
                error(214);
        }
        if (set > 1)
            error(215);
        if (C != 1 && r.f(b + 56) <= 0.0f)
            warning(216);
        if (r.f(b + 36) > 0.0f)
            warning(217);
        for (int k = 0; k < 3; ++k)
            if (r.f(b + 36 + 4 * std::size_t(k)) != 0.0f)
                ++given;
    }

    for (int h = 0; h < NH; ++h) {
        const std::size_t b = 1970 + 20 * std::size_t(h);
        if (r.i(b) < 1 || r.i(b) > G)
            error(218);
        if (r.f(b + 4) != 0.0f)
            ++given;
    }

    for (int d = 0; d < ND; ++d) {
        const std::size_t b = 2170 + 88 * std::size_t(d);
        if (r.i(b) < 1 || r.i(b) > G)
            error(219);
        const short code = r.i(b + 4);
        if (code != 0 && code != 1)
            error(220);
        if (C != 1 && r.f(b + 80) <= 0.0f)
            warning(222);
        for (int k = 1; k <= 16; ++k) {
            const float v = r.f(b + 8 + 4 * std::size_t(k - 1));
            if (v == 0.0f)
                continue;
            ++given;
            if (k > 9)
                error(221);
            if (k < 8 && v < 0.0f)
                error(223);
            if ((k == 4 || k == 7) && (v < 1e-15f || v > 0.99999f))
                error(224);
            if ((k == 3 || k == 4 || k == 7) && !isComponent(r.i(b + 72)))
                error(225);
            if (k == 8 || k == 9)
                checkCurveTarget(v, r.f(b + 76), 226, 227, 228, 0.0f);
        }
    }

    for (int g = 0; g < NC; ++g) {
        const std::size_t b = 3046 + 200 * std::size_t(g);
        if (!(r.f(b) > 0.0f))
            continue;
        for (int l = 1; l <= 31; ++l) {
            if (l >= 22 && l <= 24)
                continue;
            const float v = r.f(b + 4 * std::size_t(l));
            if (!(v >= 1e-7f || v <= -1e-7f))
                continue;
            ++given;
            const int m = l > 24 ? l - 3 : l;
            if (m > 1 && m < 11 && v < 0.0f)
                error(229);
            if (m == 4 || m == 7 || m == 10) {
                if (v > 0.99999f)
                    error(230);
                if (!isComponent(r.i(b + 88)))
                    error(231);
            }
            if (m == 11 || m == 12 || m == 16 || m == 17)
                checkCurveTarget(v, r.f(b + 96), 232, 233, 234, 0.0f);
        }
    }

    if (r.f(5066) < 0.0f || r.f(5066) > 1.0f)
        warning(235);
    for (int k = 0; k < 10; ++k) {
        const short stage = r.i(5090 + 4 * std::size_t(k));
        if (stage < 0 || stage > G)
            error(236);
    }
    if (C < 0 || C > 5)
        warning(237);
    if (r.f(5082) < 0.0f)
        error(238);
    if (r.f(5086) < 0.0f)
        error(239);
    if (nsout < ND + NS + 2)
        error(240);
    const int needed = (condenser ? 1 : 0) + (reboiler ? 1 : 0) + NS + NH + 2 * NP + ND;
    if (needed < given) {
        error(241);
        DLL_prnmsg(TargetsBeyondNeed, given - needed);
    }
    if (given < needed) {
        error(242);
        DLL_prnmsg(TargetsStillNeeded, needed - given);
    }
    if (G > 1000)
        error(243);
    tav::checks::ratingFileWarnings(r.i(5182));
}
