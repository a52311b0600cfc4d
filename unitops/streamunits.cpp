// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream reference, stream transfer and time switch.
#include "unitops/streamunits.h"

#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "services/RecordSetup.h"
#include "services/network/PassFlags.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr short BatchColumn = tav::unitCode(tav::UnitType::BatchColumn);
constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short Pumparounds = tav::unitCode(tav::UnitType::TowerPlus);
/// Batch column record ("B"), record 1: 1332 bytes.
constexpr int BatchColumnBytes = 1332;
constexpr int ChargeBytes = 4572;
/// The stream transfer cannot apply its reference (what it reads is missing or of no use).
constexpr short ReferenceNotApplied = 5943;
/// The enthalpy mark of a stored stream whose enthalpy is given: its flash is at that enthalpy.
constexpr short UserEnthalpyCode = 99;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

void passThrough()
{
    if (nsin < 1 || nsout < 1)
        return;
    scopy(1, 1, 1.0);
    sout->defined[0] = 1;
}

/// Fails the stream transfer by name: what it could not read or write, its outlets not
/// calculated, so that no unit after it is judged on a stream it left as it was.
void failReference(const std::string& why)
{
    tav::uop::failUnit("Error: stream transfer " + std::to_string(int(uspec[1])) + ": " + why +
                           "; not calculated.",
                       ReferenceNotApplied);
}

/// A value as a failure names it: six significant digits.
std::string shown(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string named(const char* what, int id, int parameter)
{
    return std::string(what) + " " + std::to_string(id) + " (parameter " +
           std::to_string(parameter) + ")";
}

/// Flashes stream `id`, whose record `t` holds the enthalpy a transfer gave it, at its pressure
/// to that enthalpy (the enthalpy-pressure flash of a stream given an enthalpy), under the
/// settings of the unit it leaves, and stores it with its species: its temperature, vapour
/// fraction and phases become those of the enthalpy; its own given-value marks are kept. False
/// when the flash did not converge: the record stored is then that of a stream not calculated.
bool flashToEnthalpy(SBUFFER& t, short id)
{
    SBUFFER s = t;
    s.temp_given = 0;
    s.vf_given = 0;
    s.pres_given = 1;
    s.enth_given = UserEnthalpyCode;
    std::array<float, 200> species {};
    const short status = reflshRecordStatus(&s, species.data());
    SBUFFER stored;
    ELEB e {};
    Get_StrSpecies_Rec(&stored, &e, id);
    if (status != 0) {
        t.temperature = 0.0f;
        t.vapor_fraction = 0.0f;
        t.flashed = 0;
        Put_Stream_Rec(&t, id);
        return false;
    }
    s.temp_given = t.temp_given;
    s.vf_given = t.vf_given;
    s.pres_given = t.pres_given;
    s.enth_given = t.enth_given;
    for (int i = 0; i < std::clamp<int>(nspecies, 0, 200); ++i)
        e.species_flow[i] = species[std::size_t(i)];
    Put_StrSpecies_Rec(&s, &e, id);
    t = s;
    return true;
}

template <class T>
void put(std::vector<unsigned char>& r, int at, T v)
{
    std::memcpy(r.data() + at, &v, sizeof v);
}

/// The target's total flow becomes parameter 11 in the flow unit of parameter 12, its enthalpy
/// scaled with it; the record's flow units go back to the job's.
void newTotalFlow(SBUFFER& s)
{
    if (!(uspec[11] > 0.0f) || !(s.total_flow > 0.0f))
        return;
    const float old = s.total_flow;
    s.comp_flow_basis = 0;
    s.total_flow_basis = short(uspec[12]);
    s.total_flow = uspec[11];
    usiconv(&s, 1);
    s.enthalpy = float(s.enthalpy * (s.total_flow / double(old)));
    s.comp_flow_basis = 0;
    // The previous engine's record keeps the unit the flow was given in.
    if (!tav::previousEngineRules())
        s.total_flow_basis = 0;
}

/// Where a charge goes in record 1 of a batch unit's "B" file: the record's length, the first
/// component flow, the total flow (temperature, enthalpy, pressure and vapour fraction follow it)
/// and the four given-value words; whether the record's first word is set on every charge.
struct ChargeLayout
{
    int bytes, comps, total, words;
    bool markAlways;
};

/// This engine's batch column record.
constexpr ChargeLayout BatchColumnCharge {BatchColumnBytes, 404, 1204, 1228, false};
/// The previous engine's batch record, written whatever the unit's type.
constexpr ChargeLayout PreviousCharge {1132, 276, 1076, 1100, true};

/// Writes the stream into record 1 of the unit's "B" file; a record that cannot be read starts
/// from the defaults of a new batch unit.
void chargeBatchRecord(short unit, const SBUFFER& s, const ChargeLayout& at)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "B", &notEmpty);
    if (fd < 0)
        return;
    std::vector<unsigned char> r(std::size_t(at.bytes), 0);
    if (read_rec(fd, 1, at.bytes, r.data()) != 0) {
        std::fill(r.begin(), r.end(), 0);
        put<std::int16_t>(r, 0, 1);
        put<std::int16_t>(r, 2, 1);
        put<float>(r, 28, 0.05f);
        put<float>(r, 36, 1.0f);
        put<float>(r, 44, 0.001f);
        put<std::int16_t>(r, 52, 3);
    }
    if (at.markAlways)
        put<std::int16_t>(r, 0, 1);
    for (int i = 0; i < components(); ++i)
        put<float>(r, at.comps + 4 * i, s.comp_flow[i]);
    put<float>(r, at.total, s.total_flow);
    put<float>(r, at.total + 4, s.temperature);
    put<float>(r, at.total + 8, s.enthalpy);
    put<float>(r, at.total + 12, s.pressure);
    put<float>(r, at.total + 16, s.vapor_fraction);
    put<std::int16_t>(r, at.words, s.origin);
    put<std::int16_t>(r, at.words + 2, s.temp_given);
    put<std::int16_t>(r, at.words + 4, s.pres_given);
    put<std::int16_t>(r, at.words + 6, s.vf_given);
    (void)write_rec(fd, 1, at.bytes, r.data());
    tav::fileClose(fd);
}

/// Target state from one tray of a column file; false when the file or the tray cannot be read.
bool fromTray(short fd, short tray, double factor, double divisor, SBUFFER& t)
{
    const int n = components();
    std::vector<float> vap(std::size_t(n) + 1), liq(std::size_t(n) + 1);
    float T = 0, P = 0, third = 0;
    if (scale_tray(fd, short(n), tray, &T, &P, &third, vap.data(), liq.data(), divisor) != 0)
        return false;
    const bool vapour = int(uspec[8]) == 1;
    const std::vector<float>& x = vapour ? vap : liq;
    t.temperature = T;
    t.pressure = P;
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        t.comp_flow[i] = float(factor * x[std::size_t(i)]);
        total += t.comp_flow[i];
    }
    t.total_flow = float(total);
    t.vapor_fraction = vapour ? 1.0f : 0.0f;
    float h = 0.0f;
    t.enthalpy = float(enthalpy(t.comp_flow, T, P, vapour ? 1 : 0, &h));
    return true;
}

/// Kind 4: a side draw of flow F on its tray, the chosen phase's composition normalised.
bool fromSideDraw(double factor, SBUFFER& t)
{
    EBUFFER col;
    const short unit = short(uspec[6]);
    const bool fail = !tav::previousEngineRules();
    if (Get_Unit_Rec(&col, unit) != 0 || (fail && col.type != Pumparounds)) {
        if (fail)
            failReference(named("unit", unit, 6) +
                          " is no column with side draws (a TPLS) of the job");
        return false;
    }
    const int d = int(uspec[10]);
    const short tray = short(col.params[45 + d - 1]);
    const double F = col.params[35 + d - 1];
    if (!(F > 0.0))
        return false;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "P", &notEmpty);
    const int n = components();
    std::vector<float> vap(std::size_t(n) + 1), liq(std::size_t(n) + 1);
    float T = 0, P = 0, third = 0;
    const short status =
        fd < 0 ? short(1) : gettray(fd, short(n), tray, &T, &P, &third, vap.data(), liq.data());
    if (fd >= 0)
        tav::fileClose(fd);
    if (status != 0) {
        if (fail)
            failReference("the stage profile of column " + std::to_string(unit) +
                          " holds no stage " + std::to_string(tray) + " for side draw " +
                          std::to_string(d) + " (parameter 10)");
        return false;
    }
    const bool vapour = int(uspec[8]) == 1;
    const std::vector<float>& x = vapour ? vap : liq;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += x[std::size_t(i)];
    if (!(sum > 0.0))
        return false;
    t.temperature = T;
    t.pressure = P;
    for (int i = 0; i < n; ++i)
        t.comp_flow[i] = float(factor * F * x[std::size_t(i)] / sum);
    t.total_flow = float(F * factor);
    t.vapor_fraction = vapour ? 1.0f : 0.0f;
    float h = 0.0f;
    t.enthalpy = float(enthalpy(t.comp_flow, T, P, vapour ? 1 : 0, &h));
    return true;
}

/// Kind 5: the source stream, scaled, charged into a batch column or batch reactor; false when
/// the unit failed by name.
bool charge(double factor)
{
    const short source = short(uspec[3]);
    SBUFFER s;
    if (Get_Stream_Rec(&s, source) != 0) {
        if (!tav::previousEngineRules())
            failReference(named("source stream", source, 3) + " is not in the job");
        return tav::previousEngineRules();
    }
    const SBUFFER copy = s;
    for (int i = 0; i < components(); ++i)
        s.comp_flow[i] = float(s.comp_flow[i] * factor);
    s.total_flow = float(s.total_flow * factor);
    s.enthalpy = float(s.enthalpy * factor);
    if (uspec[11] > 0.0f && s.total_flow > 0.0f) {
        newTotalFlow(s);
        Put_Stream_Rec(&s, source);
    }
    const short unit = short(uspec[6]);
    EBUFFER u;
    const bool batchUnit =
        Get_Unit_Rec(&u, unit) == 0 && (u.type == BatchColumn || u.type == BatchReactor);
    if (!tav::previousEngineRules() && !batchUnit) {
        SBUFFER restore = copy;
        Put_Stream_Rec(&restore, source);
        failReference(named("unit", unit, 6) +
                      " is no batch column (BATC) or batch reactor (BREA) of the job: "
                      "nothing is charged");
        return false;
    }
    if (tav::previousEngineRules()) {
        chargeBatchRecord(unit, s, PreviousCharge);
    } else if (u.type == BatchColumn) {
        chargeBatchRecord(unit, s, BatchColumnCharge);
    } else if (u.type == BatchReactor) {
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(unit, "BR_C", &notEmpty);
        if (fd >= 0) {
            std::vector<unsigned char> r(ChargeBytes, 0);
            if (tav::fileReadAt(fd, r.data(), r.size(), 0) == std::int64_t(r.size())) {
                for (int i = 0; i < components(); ++i)
                    put<float>(r, 4 * i, s.comp_flow[i]);
                put<float>(r, 800, s.total_flow);
                put<float>(r, 804, s.temperature);
                put<float>(r, 808, s.enthalpy);
                put<float>(r, 812, s.pressure);
                put<float>(r, 816, s.vapor_fraction);
            } else {
                std::fill(r.begin(), r.end(), 0);
            }
            (void)tav::fileWriteAt(fd, r.data(), r.size(), 0);
            tav::fileClose(fd);
        }
    }
    SBUFFER restore = copy;
    Put_Stream_Rec(&restore, source);
    return true;
}

} // namespace

void srec()
{
    const int N = int(uspec[2]);
    if (nsin >= 1 && sinp->id[0] > 0 && N >= 1) {
        const short stream = sinp->id[0];
        if (klp <= 1) {
            removeFileKVDIR(CDIR_NONE, stream, "$STRH");
            nstr_rec = 0;
        } else {
            nstr_rec = int(uspec[4]);
        }
        const int q = (klp - 1) / N;
        if (klp == N * q + 1) {
            float time = float((klp - 1) * uspec[3]);
            if (!(time > 0.0f) && klp > 1)
                time = float(klp - 1);
            Save_Stream_Hist(stream, time);
            ++nstr_rec;
            uspec[4] = float(nstr_rec);
        }
    }
    passThrough();
}

void strans()
{
    if (tav::autoCalcRun() && nsin >= 1 && nsout >= 1) {
        fcopy(1, 1);
        pcopy(1, 1, 0.0);
    }
    const int kind = int(uspec[2]);
    const double factor = uspec[9] == 0.0f ? 1.0 : double(uspec[9]);
    const short target = short(uspec[4]);
    const bool fail = !tav::previousEngineRules();
    if (kind == 5) {
        if (charge(factor))
            passThrough();
        return;
    }
    if (kind <= 0) {
        passThrough();
        return;
    }
    SBUFFER t;
    // What the source gave the target, where a failure names it.
    std::string source = ", and this source kind gives it none";
    // The source gave the target an enthalpy alone, to which its state is then flashed.
    bool enthalpyAlone = false;
    const bool haveTarget = target > 0 && Get_Stream_Rec(&t, target) == 0;
    if (!haveTarget && fail) {
        failReference(named("target stream", target, 4) + " is not in the job");
        return;
    }
    const bool ownOutlet = nsout >= 1 && sout->id[0] == target;
    // Only the new total flow given to the unit's own outlet: the outlet is its inlet, scaled.
    if (haveTarget && fail && kind > 5 && ownOutlet && streamNotCalculated(t) && nsin >= 1 &&
        Get_Stream_Rec(&t, sinp->id[0]) == 0) {
        t.id = target;
        Put_Stream_Rec(&t, target);
    }
    if (kind == 1 && haveTarget) {
        SBUFFER s;
        const int mode = int(uspec[5]);
        if (Get_Stream_Rec(&s, short(uspec[3])) == 0) {
            if (mode == 1 || mode == 2) {
                for (int i = 0; i < components(); ++i)
                    t.comp_flow[i] = float(factor * s.comp_flow[i]);
                t.total_flow = float(factor * s.total_flow);
            }
            if (mode == 1) {
                t.temperature = s.temperature;
                t.pressure = s.pressure;
                t.vapor_fraction = s.vapor_fraction;
                t.enthalpy = float(factor * s.enthalpy);
            } else if (mode == 3) {
                t.enthalpy = float(factor * s.enthalpy);
                enthalpyAlone = true;
            }
            Put_Stream_Rec(&t, target);
            if (mode == 2)
                reflsh(target);
        } else if (fail) {
            failReference(named("source stream", int(uspec[3]), 3) + " is not in the job");
            return;
        }
    }
    if (haveTarget && kind <= 4 && Get_Stream_Rec(&t, target) == 0) {
        bool write = true;
        if (kind == 2) {
            const short unit = short(uspec[6]);
            EBUFFER u;
            short fd = -1, notEmpty = 0;
            double divisor = 0.0;
            // The previous engine reads every tray from the column's own profile.
            if (!tav::previousEngineRules() && Get_Unit_Rec(&u, unit) == 0 &&
                u.type == BatchColumn) {
                char name[100] = {};
                const short record = short(uspec[13]);
                if (Check_File_List(unit, record, "$BPRF", name) == 0)
                    fd = open_binary(name, &notEmpty);
                divisor = get_dtime(unit, record);
            } else {
                fd = open_KVDIR_binary(unit, "P", &notEmpty);
            }
            const bool read = fd >= 0 && fromTray(fd, short(uspec[7]), factor, divisor, t);
            if (fd >= 0)
                tav::fileClose(fd);
            if (!read) {
                if (fail)
                    failReference("the profile of " + named("unit", unit, 6) + " holds no tray " +
                                  std::to_string(int(uspec[7])) + " (parameter 7) to read");
                return; // the previous engine leaves the outlets as they are
            }
        } else if (kind == 3) {
            EBUFFER u;
            if (Get_Unit_Rec(&u, short(uspec[10])) == 0) {
                t.enthalpy = float(factor * u.params[20]);
                enthalpyAlone = true;
                source = "; source kind 3 gives it an enthalpy alone, " + shown(t.enthalpy) +
                         " (parameter 21 of unit " + std::to_string(int(uspec[10])) + ", " +
                         shown(u.params[20]) + ", times the factor " + shown(factor) + ")";
            } else if (fail) {
                failReference(named("unit", int(uspec[10]), 10) + " is not in the job");
                return;
            }
        } else if (kind == 4) {
            write = fromSideDraw(factor, t);
            if (!write && uspec[0] < 0.0f)
                return;
        }
        if (write)
            Put_Stream_Rec(&t, target);
    } else if (haveTarget && kind > 5) {
        Put_Stream_Rec(&t, target);
    }
    if (haveTarget && Get_Stream_Rec(&t, target) == 0) {
        // A reference that leaves its target with flow but without a state (an enthalpy alone, a
        // new total flow of a stream not yet calculated) has given it nothing a unit can use; a
        // copy of a stream that carries nothing (a time switch's idle outlet) needs no state.
        if (fail && streamNotCalculated(t) && !(kind == 1 && !(t.total_flow > 0.0f))) {
            failReference(named("target stream", target, 4) +
                          " has no temperature and pressure yet" + source);
            return;
        }
        if (uspec[11] > 0.0f && t.total_flow > 0.0f) {
            newTotalFlow(t);
            Put_Stream_Rec(&t, target);
        }
        if (fail && enthalpyAlone && t.total_flow > 0.0f && !flashToEnthalpy(t, target)) {
            failReference("the flash of " + named("target stream", target, 4) +
                          " at its pressure, " + shown(t.pressure) + " psia, to the enthalpy " +
                          shown(t.enthalpy) + " Btu/h it was given did not converge");
            return;
        }
        if (ownOutlet) {
            sout->flow[0] = t.total_flow;
            sout->temp[0] = t.temperature;
            sout->pres[0] = t.pressure;
            sout->vfrac[0] = t.vapor_fraction;
            sout->enth[0] = t.enthalpy;
            for (int i = 0; i < components(); ++i)
                sout->comp[0][i] = t.comp_flow[i];
            sout->defined[0] = 1;
        } else {
            passThrough();
            t.origin = 1;
            t.pres_given = 1;
            t.enth_given = 2;
            Put_Stream_Rec(&t, target);
        }
        return;
    }
    passThrough();
}

void time_switch()
{
    if (Dynamics != 1 || !(uspec[3] > 1e-10f))
        return;
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        std::memset(sout->comp[k], 0, sizeof sout->comp[k]);
        sout->flow[k] = sout->temp[k] = sout->pres[k] = sout->vfrac[k] = sout->enth[k] = 0.0f;
        if (nspecies > 0 && eout)
            std::memset(eout->flow[k], 0, sizeof eout->flow[k]);
    }
    // The step's end is a single-precision sum of the run's time and its step (0.6 + 0.1 is
    // 0.70000003): a time within a few of its last digits of a window's end is that end.
    const double t = double(system_time) + double(system_time_step);
    const double slack =
        8.0 * double(FLT_EPSILON) * std::max(std::fabs(t), double(system_time_step));
    for (int i = 1; i <= 8; ++i) {
        const double start = uspec[3 * i - 1], end = uspec[3 * i];
        if (start - slack <= t && t <= end + slack) {
            if (uspec[3 * i + 1] == 0.0f && i <= nsout) {
                scopy(1, short(i), 1.0);
                sout->defined[i - 1] = 1;
            }
            break;
        }
    }
}
