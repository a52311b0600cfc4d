// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's unit input checks: the dispatch by type and the checks of the single
/// unit types (the column types are in ColumnInputChecks.cpp).
#include "previous/legacycalc/inputs/UnitInputChecks.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/layouts/CvalParams.h"
#include "engine/psdrecs.h"
#include "engine/records.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/inputs/InputCheckRules.h"
#include "previous/legacycalc/inputs/SideFiles.h"
#include "previous/legacycalc/inputs/UnitInputUnits.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using tav::UnitType;

namespace vq4 {

namespace {

struct UnitCheckState
{
    short errors = 0;
    short warnings = 0;
    bool window = false;
    std::string unitName;                  ///< the unit being checked, "unit 1 (COMP)"
    std::vector<std::string> errorLines;   ///< what each error counted said
    std::vector<std::string> warningLines; ///< what each warning counted said
};

UnitCheckState& checkState()
{
    static UnitCheckState s;
    return s;
}

/// The performance-curve file of several curves: 630 floats.
constexpr std::size_t SpeedCurveFloats = 630;

struct CheckInputFileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using CheckInputFile = std::unique_ptr<std::FILE, CheckInputFileCloser>;

/// The heat-of-formation check: W2866 for each user component (database id above 200) whose
/// ideal-gas heat of formation is exactly 0, with the component's id.
void formationHeatCheck()
{
    for (int i = 0; i < std::clamp<int>(nc, 0, MaxComps); ++i)
        if (idcom[i] > 200 && cmp[i] != nullptr && cmp[i]->hf == 0.0f)
            checkrule::warnFor(2866, idcom[i]);
}

float componentMW(int number)
{
    const int i = number - 1;
    return i >= 0 && i < nc && cmp[i] != nullptr ? cmp[i]->mw : 0.0f;
}

} // namespace

namespace checkrule {

float P(int k)
{
    return k >= 1 && k <= 250 ? uspec[k] : 0.0f;
}

short I(int k)
{
    return whole(P(k));
}

short whole(float v)
{
    if (!(std::fabs(v) < 32768.0f))
        return v > 0.0f ? short(32767) : short(-32768);
    return short(std::trunc(v));
}

short unit()
{
    return whole(uspec[1]);
}

namespace {
/// Message n with the value; a text shared by several unit types takes the unit by its name
/// ("Error: %s: the efficiency must lie between 0 and 1."), which it is given in place of the
/// unit's id, so that no refusal is printed without the unit it refuses.
std::string checkMessage(short n, int value)
{
    const std::string raw = engineMessage(n);
    const tav::MessageArg byValue[] = {tav::messageArg(value), {}};
    bool fits = false;
    std::string text = tav::formatMessage(raw.c_str(), byValue, 1, fits);
    if (fits || value != unit() || checkState().unitName.empty())
        return text;
    const tav::MessageArg byName[] = {tav::messageArg(checkState().unitName.c_str()), {}};
    std::string named = tav::formatMessage(raw.c_str(), byName, 1, fits);
    return fits ? named : text;
}
std::string show(const std::string& text)
{
    if (checkState().window)
        (void)writeMSGWIN(text.c_str());
    else
        inputCheckLine(text);
    return text;
}
std::string print(short n, int value)
{
    return show(checkMessage(n, value));
}
std::string print(short n, int value, const char* limit)
{
    return show(tav::formatMessageText(engineMessage(n).c_str(), value, limit));
}
void countError(const std::string& text)
{
    checkState().errorLines.push_back(text);
    ++checkState().errors;
}
void countWarning(const std::string& text)
{
    checkState().warningLines.push_back(text);
    ++checkState().warnings;
}
/// Warning n of parameter k of the unit past a limit: the text takes the parameter, then the limit.
void parameterWarning(short n, int k, const char* limit)
{
    const std::string what = "unit " + std::to_string(unit()) + " parameter " + std::to_string(k) +
                             " is " + tav::formatMessageText("%g", double(uspec[k]));
    const std::string text = tav::formatMessageText(engineMessage(n).c_str(), what.c_str(), limit);
    countWarning(show(text));
}
} // namespace

void E(short n)
{
    errFor(n, unit());
}
void W(short n)
{
    warnFor(n, unit());
}
void E(short n, const char* limit)
{
    countError(print(n, unit(), limit));
}
void W(short n, const char* limit)
{
    countWarning(print(n, unit(), limit));
}
void note(short n, int value)
{
    print(n, value);
}
void errFor(short n, int value)
{
    countError(print(n, value));
}
void warnFor(short n, int value)
{
    countWarning(print(n, value));
}

bool outside(int v, int lo, int hi)
{
    return v < lo || v > hi;
}

} // namespace checkrule

using namespace checkrule;

void takeUnitCheckCounts(short& errors,
                         short& warnings,
                         std::vector<std::string>* errorLines,
                         std::vector<std::string>* warningLines)
{
    if (warningLines)
        warningLines->insert(warningLines->end(), checkState().warningLines.begin(),
                             checkState().warningLines.end());
    checkState().warningLines.clear();
    errors = checkState().errors;
    warnings = checkState().warnings;
    if (errorLines)
        errorLines->insert(errorLines->end(), checkState().errorLines.begin(),
                           checkState().errorLines.end());
    checkState().errors = checkState().warnings = 0;
    checkState().errorLines.clear();
}

// --- splitters, mixers, flashes, pressure changers and heat exchange ---

void check_divi()
{
    if (nsout == 1)
        W(265);
    if (iauto != 0)
        return;
    if (outside(I(2), 0, 4))
        E(266);
    double sum = 0.0;
    for (int k = 3; k <= nsout + 2; ++k) {
        if (P(k) < 0.0f)
            E(267);
        sum += P(k);
    }
    // Shares of no sum, split fractions or outlet flows, split the inlet to no outlet.
    if (tav::checks::splitOfNoShare(&uspec[1], nsout))
        E(268);
    if (I(2) == 0 && std::fabs(1.0 - sum) > 0.002)
        W(269);
}

void check_csep()
{
    if (P(2) < 0.0f)
        E(272);
    if (outside(I(3), 0, 4))
        E(273);
    if (P(4) < 0.0f || P(4) > 3000.0f)
        W(274);
    if (outside(I(5), 0, 4))
        E(275);
    if (P(6) < 0.0f || P(6) > 3000.0f)
        W(276);
    if (outside(I(7), 0, 2))
        E(277);
    if (outside(I(8), 0, 1))
        E(278);
    for (int k = 50; k <= 49 + nc; ++k)
        if (P(k) < 0.0f)
            E(279);
    if (I(7) == 0)
        for (int k = 50; k <= 49 + nc; ++k)
            if (P(k) > 1.0f)
                W(280);
    if (nsout < 2)
        E(281);
}

void check_mixe()
{
    if (nsin <= 1)
        W(285);
    if (P(2) < 0.0f)
        E(284);
}

namespace {

/// The mode groups of the flash family; `upTo` is the last mode of the family, `withTen` whether
/// mode 10 shares the group of mode 2. The vapour fraction that modes 1 and 4 set (parameter 3)
/// is the parameters' domain table's, which check_unit_input applies to every unit.
void flashModeGroups(int m, bool withTen)
{
    if (m == 1) {
        if (P(4) < -0.00001f)
            E(250);
    }
    if (m == 2 || (withTen && m == 10)) {
        if (P(3) < 0.0f)
            W(251);
        if (P(4) < -0.00001f)
            E(250);
    }
    if (m == 3 || m == 7)
        if (P(3) < 0.0f)
            W(251);
    if (m == 4) {
        if (P(4) < 0.0f)
            W(251);
    }
    if (m == 5 || m == 6)
        if (P(3) < -0.00001f)
            E(250);
}

} // namespace

void check_flas()
{
    if (nsout > 3)
        W(247);
    if (outside(I(2), 0, 10))
        E(248);
    flashModeGroups(I(2), true);
}

void check_vesl()
{
    if (outside(I(2), 0, 9))
        E(248);
    if (I(2) >= 1 && I(2) <= 7)
        flashModeGroups(I(2), false);
    double sum = 0.0;
    for (int k = 8; k <= nsout + 6; ++k) {
        if (P(k) < 0.0f)
            E(267);
        sum += P(k);
    }
    if (sum <= 0.0)
        E(268);
}

void check_valv()
{
    if (iauto != 0)
        return;
    int set = 0;
    bool allZero = true;
    for (int k = 2; k <= 5; ++k) {
        if (std::fabs(P(k)) > 1e-10f)
            ++set;
        if (P(k) != 0.0f)
            allZero = false;
    }
    if (set > 1)
        W(299);
    if (allZero)
        W(297);
    if (P(2) < 0.0f)
        E(298);
}

void check_pump()
{
    if (P(2) < 0.0f)
        E(324);
    if (P(3) < 0.0f)
        E(325);
    if (P(4) < 0.0f || P(4) > 1.0f)
        E(326);
    if (P(2) == 0.0f && P(3) == 0.0f)
        W(327);
}

namespace {

/// The performance data of several curves ("MP"): flow points, curve values, efficiencies and
/// heads, checked on what was read or on a zero-filled table when the file is missing or short.
void checkSpeedCurves(int curves)
{
    std::array<float, SpeedCurveFloats> t {};
    bool whole = false;
    if (CheckInputFile f {KVDIRfopen(unit(), "MP", "rb")}) {
        std::array<unsigned char, SpeedCurveFloats * 4 + 1> bytes {};
        if (std::fread(bytes.data(), 1, bytes.size(), f.get()) == SpeedCurveFloats * 4) {
            std::memcpy(t.data(), bytes.data(), SpeedCurveFloats * 4);
            whole = true;
        }
    }
    if (!whole)
        E(2899);
    int points = 0;
    for (int j = 0; j < 20; ++j) {
        if (t[std::size_t(j)] != 0.0f)
            ++points;
        if (t[std::size_t(j)] < 0.0f)
            E(2895);
        if (j > 0 && t[std::size_t(j)] != 0.0f && t[std::size_t(j)] < t[std::size_t(j - 1)])
            E(2900);
    }
    if (points < 2)
        E(2898);
    const int n = std::min(curves, 10);
    for (int c = 1; c < n; ++c)
        if (t[std::size_t(20 + c)] < t[std::size_t(20 + c - 1)])
            E(2902);
    for (int c = 0; c < n; ++c) {
        if (t[std::size_t(20 + c)] <= 0.0f)
            E(2894);
        for (int j = 0; j < points && j < 20; ++j) {
            const float eff = t[std::size_t(30 + 20 * c + j)];
            const float head = t[std::size_t(230 + 20 * c + j)];
            if (eff <= 0.0f)
                E(2896);
            if (eff > 1.0f)
                E(2901);
            if (head <= 0.0f)
                E(2897);
        }
    }
}

/// The single curve ("O"): its usable points in order, efficiencies and heads.
void checkSingleCurveFile()
{
    CheckInputFile f {KVDIRfopen(unit(), "O", "r")};
    if (!f) {
        E(2899);
        return;
    }
    std::vector<std::array<float, 3>> kept;
    char line[MaxInputLine + 1];
    while (fgetline(f.get(), line) > 0) {
        float v[3] = {0.0f, 0.0f, 0.0f};
        frform(line, v, 3);
        if (v[0] > 0.0f && v[1] > 0.0f && v[2] != 0.0f && kept.size() < 50)
            kept.push_back({v[0], v[1], v[2]});
    }
    if (kept.size() < 2)
        E(2898);
    for (std::size_t j = 1; j < kept.size(); ++j)
        if (kept[j][0] < kept[j - 1][0])
            E(2900);
    for (const auto& k : kept) {
        if (k[1] <= 0.0f)
            E(2896);
        if (k[1] > 1.0f)
            E(2901);
        if (k[2] <= 0.0f)
            E(2897);
    }
}

} // namespace

void check_comp()
{
    const int m = I(2);
    const int n = I(25);
    if (outside(m, 0, 5))
        E(376);
    if (m == 0 && P(3) <= 0.0f && iauto == 0)
        E(377);
    if (m == 2 && P(12) <= 0.0f)
        E(380);
    if (outside(I(4), 0, 3))
        W(378);
    if (P(5) < 0.0f || P(5) > 1.0f)
        E(379);
    if (m != 5)
        return;
    if (n > 1) {
        if (P(26) <= 0.0f)
            E(381);
        checkSpeedCurves(n);
    } else {
        checkSingleCurveFile();
    }
}

void check_htxr()
{
    const bool flag = P(15) > 0.0f && P(16) > 0.0f;
    if (nsin == 2 && nsout < 2)
        E(15);
    for (const int k : {2, 3})
        if (P(k) > 50.0f)
            parameterWarning(16, k, "50 psi");
    if (P(2) < 0.0f || P(3) < 0.0f)
        W(43);
    if (P(4) > 4000.0f || P(5) > 4000.0f)
        W(17, "4000 R");
    if (P(4) < 0.0f || P(5) < 0.0f)
        E(18);
    if (P(6) < 0.0f || P(6) > 1.0f)
        E(19);
    if (P(7) < 0.0f || P(7) > 1.0f)
        E(19);
    if (P(8) < 0.0f)
        E(20);
    if (P(8) > 200.0f)
        W(21);
    if (P(8) > 0.0f && P(8) < 3.0f)
        W(22);
    if (P(11) < 0.0f)
        E(25);
    if (P(12) < 0.0f)
        E(26);
    if (P(12) > 0.0f && P(12) < 3.0f)
        W(27);
    if (P(13) < 0.0f)
        E(28);
    if (P(13) > 0.0f && P(13) < 3.0f)
        W(29);

    if (flag && nsin == 1 && (P(5) <= 0.0f || P(30) <= 0.0f))
        E(45);
    if (P(15) < 0.0f)
        E(31);
    if (P(16) < 0.0f)
        E(32);
    for (int k = 17; k <= 19; ++k)
        if (P(k) < 0.0f)
            E(33);
    for (int k = 17; k <= 19; ++k)
        if (P(k) > 10.0f)
            W(44);
    if (P(20) > 20.0f)
        W(34);
    if (P(20) < 0.0f)
        E(35);
    if (P(24) < 0.0f || P(24) > 2.0f)
        W(36);

    // A control valve that the exchanger drives takes the exchanger as its controller.
    if (P(24) == 2.0f && nsin == 2 && I(31) > 0) {
        EBUFFER valve {};
        const short id = I(31);
        if (readUnitRecord(id, &valve) != 0 || valve.type != UnitType::ControlValve) {
            E(2915);
        } else {
            valve.params[tav::cval::DownstreamPressure] = 0.0f;
            valve.params[tav::cval::DownstreamPressureUnit] = float(unit());
            valve.params[tav::cval::DownstreamPressureParameter] = 32.0f;
            Put_Unit_Rec(&valve, id);
            Clear_Unit_Rec_Cache();
            if (valve.streams[0] < 1)
                E(2916);
            if (!(valve.streams[1] < 0))
                E(2917);
        }
    }

    if (P(24) == 1.0f) {
        if (P(4) + P(6) == 0.0f)
            E(37);
        if (P(5) + P(7) == 0.0f)
            E(38);
        if (iauto == 0) {
            EBUFFER self {};
            if (readUnitRecord(unit(), &self) == 0 && self.streams[1] > 0) {
                SBUFFER s {};
                if (readStreamRecord(self.streams[1], &s) == 0 && s.from_unit > 0)
                    W(2861);
            }
        }
    }

    if (nsin == 2 && iauto != 1 && P(24) == 0.0f) {
        int j = 0;
        for (int k = 4; k <= 13; ++k)
            j += P(k) != 0.0f;
        for (int k : {36, 37, 46, 47, 43})
            j += P(k) != 0.0f;
        j += flag ? 1 : 0;
        if (j < 1)
            E(40);
        if (j > 1 && !flag)
            E(46);
    }
    if (nsin == 1 && iauto != 1 && !flag) {
        int j = 0;
        for (int k : {4, 6, 9, 10, 11, 46})
            j += P(k) != 0.0f;
        if (j == 0)
            E(41);
        if (j > 1 && P(9) == 0.0f)
            E(46);
    }
    if (P(20) > 0.0f && nsin == 1)
        E(42);
}

void check_llvf()
{
    if (nsout > 3)
        W(383);
    const int m = I(2);
    if (m > 4)
        E(384);
    if (m == 2) {
        if (P(3) > 1.0f || P(3) < -0.0001f)
            E(385);
        if (P(4) < -0.00001f)
            E(386);
        if (P(4) > 10000.0f)
            W(387, "10000 psia");
    }
    if (m <= 1) {
        if (P(3) > 8000.0f)
            W(388, "8000 R");
        if (P(3) < 0.0f)
            W(389);
        if (P(4) < -0.00001f)
            E(386);
        if (P(4) > 10000.0f)
            W(387, "10000 psia");
    }
    if (m == 3) {
        if (P(3) < -0.00001f)
            E(386);
        if (P(3) > 10000.0f)
            W(387, "10000 psia");
    }
}

void check_pgen()
{
    if (nsout > 3)
        W(331);
    const int m = I(2);
    if (outside(m, 0, 7))
        E(332);
    const auto fraction = [](int k) {
        if (P(k) < -0.0001f || P(k) > 1.0f)
            E(333);
    };
    const auto pressure = [](int k) {
        if (P(k) < 0.0f)
            E(334);
        if (P(k) > 10000.0f)
            W(335, "10000 psia");
    };
    const auto temperature = [](int k) {
        if (P(k) > 8000.0f)
            W(336, "8000 R");
        if (P(k) < 50.0f)
            W(337, "50 R");
    };
    if (m == 1) {
        fraction(3);
        fraction(4);
        pressure(5);
        pressure(6);
    }
    if (m == 2) {
        temperature(3);
        temperature(4);
        pressure(5);
        pressure(6);
    }
    if (m == 3 || m == 7) {
        temperature(3);
        temperature(4);
    }
    if (m == 4) {
        fraction(3);
        fraction(4);
        temperature(5);
        temperature(6);
    }
    if (m == 5 || m == 6) {
        pressure(3);
        pressure(4);
    }
    if (I(7) < 1)
        E(338);
}

void check_fire()
{
    if (P(2) < 0.0f)
        E(342);
    if (P(3) < 0.0f)
        W(343);
    if (P(4) < 400.0f)
        W(344);
    if (P(5) != 0.0f && P(5) < 10.0f)
        W(345);
    if (P(6) < 0.0f || P(6) > 1.0f)
        W(346);
}

void check_sref()
{
    const int m = I(2);
    if (outside(m, 0, 6))
        W(313);
    if (I(4) <= 0 && m < 5)
        E(314);
    if (m == 1) {
        if (I(3) <= 0)
            E(315);
        if (outside(I(5), 1, 3))
            E(316);
    }
    if (m == 2) {
        if (I(7) <= 0)
            E(317);
        if (outside(I(8), 0, 1))
            W(318);
    }
    if (m == 3 && outside(I(10), 1, get_nunit()))
        E(319);
    if (m == 4 && outside(I(10), 1, 10))
        E(320);
    if (m == 5 && I(6) <= 0)
        E(321);
}

void check_shor()
{
    if (nsin != 1)
        E(361);
    if (nsout != 2)
        E(360);
    if (outside(I(2), 1, 3))
        E(350);
    if (outside(I(3), 1, nc))
        E(351);
    if (outside(I(5), 1, nc))
        E(352);
    if (outside(I(7), 0, 1))
        E(354);
    if (P(6) < 1e-10f || P(6) > 0.5f)
        W(355);
    if (P(8) != 0.0f && P(8) < 1.0f)
        W(356);
    if (P(8) == 0.0f && P(9) <= 0.0f)
        E(357);
    if (I(2) != 1 && P(4) < 0.5f)
        W(353);
    if (I(2) == 1 && P(10) <= 1.0f)
        E(358);
    if (P(15) < 0.0f)
        E(359);
}

void check_cont()
{
    if (outside(I(2), 1, 2))
        W(364);
    if (outside(I(3), 2, 250) && I(4) > 0)
        E(365);
    if (outside(I(4), 1, get_nunit()) && P(26) <= 0.0f)
        E(366);
    const int o = I(10);
    if (outside(o, 0, 1))
        E(367);
    if (o == 0) {
        if (I(8) == 0 || I(8) > 250)
            E(368);
        if (I(11) <= 0)
            E(370);
    }
    if (o == 1) {
        if (outside(I(8), 1, 250))
            E(369);
        if (outside(I(11), 1, get_nunit()))
            E(371);
    }
    if (outside(I(12), 0, 4))
        W(372);
}

void check_lngh()
{
    if (nsout != nsin)
        E(307);
    if (nsin < 2)
        E(308);
    int free = 0;
    for (int i = 1; i <= nsin; ++i) {
        const float a = P(3 * i - 1);
        const int d = I(3 * i);
        const float e = P(3 * i + 1);
        if (a > 30.0f)
            W(301);
        if (outside(d, 0, 5))
            E(302);
        if (d == 1 && (e <= 10.0f || e > 5000.0f))
            W(303);
        if (d == 2 && (e < 0.0f || e > 1.0f))
            E(304);
        if (d == 4 && e > 1000.0f)
            W(305);
        if (d == 5 && e > 100.0f)
            W(306);
        free += d == 0;
    }
    if (free != 1)
        E(309);
}

void check_pipe()
{
    if (outside(I(2), 0, 6))
        E(404);
    if (I(9) == 2 && P(10) <= 0.0f)
        E(405);
    double sum = 0.0;
    for (int k = 51; k <= 102; ++k)
        sum += P(k);
    if (P(3) <= 0.0f && sum > 0.0)
        W(2968);
}

// --- reactors ---

void check_reac()
{
    if (I(2) > 3)
        E(289);
    if (P(6) == 0.0f)
        E(290);
    if (std::fabs(P(6)) > 1.0f)
        E(291);
    if (outside(I(5), 1, nc))
        E(292);
    bool allZero = true;
    for (int k = 50; k <= 250; ++k)
        allZero = allZero && P(k) == 0.0f;
    if (allZero)
        E(293);
    if (std::fabs(P(7)) < 1e-20f)
        formationHeatCheck();
}

void check_krea()
{
    const int rate = I(4);
    if (I(2) > 3)
        E(254);
    if (rate > 5)
        E(257);
    if (rate == 5 && nsin == 1) {
        if (P(26) <= 0.0f)
            E(259);
        if (P(27) <= 0.0f)
            E(260);
    }
    if (rate == 5 && I(2) == 2 && (P(10) <= 0.0f || P(11) <= 0.0f))
        E(261);
    if (P(14) == 1.0f) {
        if (!(P(18) > 0.0f && P(18) < 1.0f))
            E(255);
        if (outside(I(19), 1, nc))
            E(256);
    }
    KineticReactionFile file;
    if (!readKineticReactions(unit(), file))
        return;
    bool noHeat = false;
    for (std::size_t r = 0; r < file.reactions.size(); ++r) {
        const RXN_REC& x = file.reactions[r];
        const int number = int(r) + 1;
        if (x.head[0] <= 0.0f)
            warnFor(2789, number);
        if (x.head[1] < 0.0f)
            warnFor(2790, number);
        double sum = 0.0;
        for (int j = 0; j < file.entries[r]; ++j) {
            const int component = x.comp[j];
            if (outside(component, 1, nc))
                errFor(2791, number);
            else
                sum += double(x.val[0][j]) * componentMW(component);
        }
        if (std::fabs(sum) > 0.5)
            warnFor(2792, number);
        if (std::fabs(x.head[4]) <= 1e-20f)
            noHeat = true;
    }
    if (noHeat)
        formationHeatCheck();
}

void check_gibs()
{
    if (atoms_missing(unit()) != 0)
        E(419);
    formationHeatCheck();
}

void check_erea()
{
    if (outside(I(2), 0, 3))
        E(397);
    if (outside(I(3), 0, 3))
        E(398);
    if (outside(I(7), 0, 3))
        E(399);
    if (outside(I(8), 0, 2))
        E(400);
    if (I(8) == 1 && I(31) == 0 && atoms_missing(unit()) != 0)
        E(419);
    // The reaction records of the unit's "R" file (read by the reaction reprints) are not checked
    // here.
}

// --- solids handling ---

namespace {
bool unitBadFraction(int k)
{
    return P(k) < 0.0f || P(k) > 1.0f;
}
} // namespace

void check_fltr()
{
    if (outside(I(2), 0, 2))
        E(431);
    if (outside(I(3), 0, 2))
        E(432);
    if (I(2) < 2 && I(3) > 0 && P(4) < 0.0f)
        E(433);
    if (P(5) < 0.0f)
        E(434);
    if (P(6) < 0.0f)
        E(435);
    if (P(7) < 0.0f)
        E(436);
    if (unitBadFraction(8))
        E(437);
    if (unitBadFraction(12))
        E(438);
    if (GetNSolid() <= 0)
        E(439);
}

void check_cfug()
{
    if (outside(I(2), 0, 2))
        E(441);
    if (I(2) < 2) {
        if (P(22) <= 0.0f)
            E(442);
        if (I(2) == 1 && P(24) < 0.0f)
            E(443);
        if (P(23) <= 0.0f)
            E(444);
        if (unitBadFraction(25))
            E(445);
        if (unitBadFraction(26))
            E(446);
        const float upper = P(26) == 0.0f ? 0.79f : P(26);
        const float lower = P(25) == 0.0f ? 0.738f : P(25);
        if (!(upper > lower))
            E(447);
    }
    if (unitBadFraction(8))
        E(448);
    if (unitBadFraction(12))
        E(449);
    if (GetNSolid() <= 0)
        E(450);
}

void check_wash()
{
    if (nsin != 2)
        E(456);
    if (nsout != 2)
        E(457);
    if (P(3) < 0.0f)
        E(458);
    if (unitBadFraction(4))
        E(459);
    if (unitBadFraction(9))
        E(460);
    if (unitBadFraction(11))
        E(461);
    if (GetNSolid() <= 0)
        E(462);
}

void check_cycl()
{
    if (nsout != 2)
        E(476);
    if (I(2) != 0 && I(2) != 1)
        E(477);
    if (outside(I(4), 0, 2))
        E(478);
    if (I(2) == 1 && P(6) <= 0.0f)
        E(479);
    if (I(2) == 0 && P(9) <= 0.0f)
        E(480);
    if (npcut <= 0)
        E(481);
}

void check_hcyc()
{
    if (nsout != 2)
        E(466);
    if (I(2) == 1 && P(6) <= 0.0f)
        E(467);
    if (I(2) == 0 && P(10) <= 0.0f)
        E(468);
    if (I(2) != 0 && I(2) != 1)
        E(469);
    if (npcut <= 0)
        E(470);
}

void check_vscr()
{
    if (nsin != 2)
        E(486);
    if (nsout != 2)
        E(487);
    if (I(2) != 0 && I(2) != 1)
        E(488);
    if (I(2) == 1 && P(6) <= 0.0f)
        E(489);
    if (P(4) <= 0.0f)
        E(490);
    if (npcut <= 0)
        E(491);
}

void check_espt()
{
    if (nsout != 2)
        E(506);
    if (outside(I(2), 0, 1))
        E(507);
    if (I(2) == 1 && P(8) < 0.0f)
        E(508);
    if (I(2) == 0 && P(5) <= 0.0f)
        E(509);
    if (P(6) <= 0.0f)
        W(510);
    if (P(7) <= 0.0f)
        W(511);
    if (npcut <= 0)
        E(512);
}

void check_scre()
{
    if (nsout != 2)
        E(516);
    if (outside(I(2), 0, 1))
        E(517);
    if (I(2) == 0 && P(3) <= 0.0f)
        E(518);
    if (P(4) < 0.0f)
        E(519);
    if (I(2) == 1 && P(11) <= 0.0f)
        E(520);
    if (npcut <= 0)
        E(521);
}

void check_bagh()
{
    if (nsout != 2)
        E(496);
    if (outside(I(2), 0, 2))
        E(497);
    if (I(2) < 2 && P(5) <= 0.0f)
        E(498);
    if (P(15) < 0.0f)
        E(499);
    if (I(2) > 0 && P(6) <= 0.0f)
        E(500);
    if (npcut <= 0)
        E(501);
}

void check_drye()
{
    if (nsout != 2)
        E(526);
    if (nsin != 2)
        E(527);
    if (outside(I(2), 0, 1))
        E(528);
    if (unitBadFraction(3))
        E(529);
    if (I(2) == 0 && !(P(4) > 0.0f && P(4) <= 1.0f))
        E(530);
    if (P(5) < 0.0f)
        E(531);
    if (GetNSolid() <= 0)
        E(532);
}

void check_crys()
{
    const int d = I(2), f = I(7);
    if (outside(d, 0, 2))
        E(536);
    if (outside(f, 0, 2))
        E(537);
    if (f == 2 && nsin != 2)
        E(538);
    if (f == 1 && nsout != 2)
        E(539);
    if (P(3) < 0.0f)
        E(540);
    if (d == 2 && P(5) <= 0.0f)
        E(541);
    if (f == 2 && !(P(8) > 0.0f && P(8) <= 1.0f))
        E(542);
    if (P(11) == 0.0f)
        E(543);
    if (P(21) == 0.0f)
        E(544);
}

void check_csed()
{
    if (P(3) <= 0.0f)
        E(421);
    if (P(4) <= 0.0f)
        E(422);
    if (P(5) < 0.0f || P(5) >= 1.0f)
        E(423);
    if (P(6) <= 0.0f)
        E(424);
    if (unitBadFraction(7))
        E(425);
    if (npcut <= 0)
        E(426);
}

void check_crsh()
{
    if (nsout != 1)
        E(551);
    if (I(2) == 0 && P(3) <= 0.0f)
        E(552);
    if (I(2) == 1 && P(4) <= 0.0f)
        E(553);
    if (I(2) == 2 && P(5) <= 0.0f)
        E(554);
    if (I(2) == 3) {
        if (P(8) <= 0.0f)
            E(555);
        if (P(9) <= 0.0f)
            E(556);
    }
    if (outside(I(2), 0, 3))
        E(557);
    if (npcut <= 0)
        E(558);
}

// --- the dispatch ---

namespace {

using TypeCheck = void (*)();

TypeCheck typeCheck(short type)
{
    static const std::array<TypeCheck, 43> checks = {
        nullptr,    check_divi, check_csep, check_mixe, check_flas, check_reac, check_valv,
        check_htxr, check_pump, check_llvf, check_pgen, check_fire, check_tpls, check_sref,
        check_shor, check_cont, check_vesl, check_comp, check_lngh, check_comp, check_towr,
        check_scds, nullptr,    nullptr,    nullptr,    check_krea, check_pipe, check_extr,
        check_gibs, check_erea, check_fltr, check_cfug, check_wash, check_cycl, check_hcyc,
        check_vscr, check_espt, check_scre, check_bagh, check_drye, check_crys, check_csed,
        check_crsh};
    return type >= 0 && std::size_t(type) < checks.size() ? checks[std::size_t(type)] : nullptr;
}

constexpr short CrudeTowerType = tav::unitCode(tav::UnitType::TowerPlus);
constexpr short BatchColumnType = tav::unitCode(tav::UnitType::BatchColumn);
constexpr short GibbsReactorType = tav::unitCode(tav::UnitType::GibsReactor);

/// The unit's type code: its record's, else its type's.
std::string typeCodeOf(const EBUFFER& record)
{
    char code[5] = {};
    std::memcpy(code, record.type_code, 4);
    if (code[0] == '\0' && record.type >= 0 && record.type <= tav::MaxUnitType)
        std::memcpy(code, neqname[record.type], 4);
    return code;
}

/// The batch column's own checks, which count in the engine's counters: their counts are taken
/// over into the unit checks' counts.
void checkBatchColumn(const EBUFFER& record)
{
    const short errorsBefore = nerr, warningsBefore = nwar;
    Check_Batch_Config(record.params);
    Check_Batch_Steps(record.id);
    checkState().errors = short(checkState().errors + (nerr - errorsBefore));
    checkState().warnings = short(checkState().warnings + (nwar - warningsBefore));
    nerr = errorsBefore;
    nwar = warningsBefore;
}

} // namespace

void check_unit_input(EBUFFER* record)
{
    if (record == nullptr || record->type == 0)
        return;
    std::copy_n(record->params, 250, uspec + 1);
    {
        std::string label = typeCodeOf(*record);
        label.erase(label.find_last_not_of(' ') + 1);
        checkState().unitName = "unit " + std::to_string(record->id) +
                                (label.empty() ? std::string() : " (" + label + ")");
    }
    nsin = short(rec_nins(record));
    nsout = short(rec_nouts(record));
    if (record->type == BatchColumnType) {
        checkBatchColumn(*record);
        return;
    }
    // Every parameter the calculation reads within the domain of the parameter it is, as the
    // current engine's check holds them, beside the type's own checks.
    std::vector<std::string> refusals;
    try {
        refusals = tav::checks::domainRefusals(*record);
    } catch (const std::exception& x) {
        refusals = {x.what()};
    }
    for (const std::string& text : refusals)
        countError(checkrule::show(text));
    if (TypeCheck check = typeCheck(record->type))
        check();
    if (record->type == CrudeTowerType)
        record->params[tav::tpls::NumberOfStages] = uspec[2];
}

void check_all_units(const short* selection, int count)
{
    short* ids = nullptr;
    short n = 0;
    Get_All_Unit_Ids(&ids, &n);
    const bool every = selection == nullptr || count <= 0 || selection[0] <= 0;
    for (short i = 0; i < n && ids != nullptr; ++i) {
        const short id = ids[i];
        if (!every && member(id, selection, std::min(count, 500)) < 0)
            continue;
        EBUFFER record {};
        if (readUnitRecord(id, &record) != 0)
            continue;
        check_unit_input(&record);
    }
    dfree(ids);
}

short check_unit_in_window(EBUFFER* record)
{
    if (record == nullptr || record->type == GibbsReactorType)
        return 0;
    char title[40];
    std::snprintf(title, sizeof title, "%s %d", typeCodeOf(*record).c_str(), int(record->id));
    initMSGWIN(title, 1);
    setAnswersMSGWIN("Ignore errors and warnings ? [Y][N]", "YNyn");
    checkState().window = true;
    check_unit_input(record);
    const int answer = showMSGWIN();
    checkState().window = false;
    return answer == 'Y' || answer == 'y' || answer == -1 ? 0 : 1;
}

} // namespace vq4
