// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The operation steps of a batch column in a job description.
#include "tools/tavjob/BatchSteps.h"

#include "engine/CompData.h"
#include "engine/flash/tpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Error.h"
#include "services/batch/BatchRecords.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

namespace tav::jobtool {

namespace {

/// The number of values each field takes.
const std::map<std::string, std::size_t>& fieldSizes()
{
    static const std::map<std::string, std::size_t> sizes = {
        {"first", 2},    {"second", 2},     {"components", 2}, {"dt", 1},       {"time", 1},
        {"stop", 3},     {"range", 2},      {"tolerance", 1},  {"mintime", 1},  {"record", 1},
        {"startup", 1},  {"history", 2},    {"holdups", 3},    {"tank", 1},     {"pressure", 3},
        {"estimate", 2}, {"side", 4},       {"heater", 1},     {"makeup", 3},   {"decantertank", 1},
        {"decanter", 2}, {"efficiency", 2}, {"ramp", 1},       {"holdtemp", 3},
    };
    return sizes;
}

double numberOf(const std::string& text, const std::function<void(const std::string&)>& fail)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        fail("\"" + text + "\" is not a number");
    return v;
}

void setField(B_OPER& rec,
              const std::string& name,
              const std::vector<double>& v,
              int& histories,
              int& sides,
              int& heaters)
{
    if (name == "first") {
        rec.target1Kind = std::int16_t(v[0]);
        rec.target1Value = float(v[1]);
    } else if (name == "second") {
        rec.target2Kind = std::int16_t(v[0]);
        rec.target2Value = float(v[1]);
    } else if (name == "components") {
        rec.icspe = std::int16_t(v[0]);
        rec.jcspe = std::int16_t(v[1]);
    } else if (name == "dt") {
        rec.timeStep = float(v[0]);
    } else if (name == "time") {
        rec.stopWhen = 0;
        rec.stopValue = float(v[0]);
    } else if (name == "stop") {
        rec.stopWhen = std::int16_t(v[0]);
        rec.stopKind = std::int16_t(v[1]);
        rec.stopValue = float(v[2]);
    } else if (name == "range") {
        rec.stopComp1 = std::int16_t(v[0]);
        rec.stopComp2 = std::int16_t(v[1]);
    } else if (name == "tolerance") {
        rec.stopTol = float(v[0]);
    } else if (name == "mintime") {
        rec.minTime = float(v[0]);
    } else if (name == "record") {
        rec.recordEvery = std::int16_t(v[0]);
    } else if (name == "startup") {
        rec.startup = std::int16_t(v[0]);
    } else if (name == "history" && histories < 5) {
        rec.histStage[histories] = std::int16_t(v[0]);
        rec.histPhase[histories] = std::int16_t(v[1]);
        ++histories;
    } else if (name == "holdups") {
        rec.stageHoldup = float(v[0]);
        rec.condHoldup = float(v[1]);
        rec.holdupUnit = std::int16_t(v[2]);
    } else if (name == "tank") {
        rec.overheadTank = std::int16_t(v[0]);
    } else if (name == "decantertank") {
        rec.decanterTank = std::int16_t(v[0]);
    } else if (name == "decanter") {
        // The parts of the decanter's light and heavy liquid drawn off (the rest returns).
        rec.alpha = float(v[0]);
        rec.beta = float(v[1]);
    } else if (name == "holdtemp") {
        // A stage whose temperature the step holds, the temperature and what is varied for it
        // (0 the top pressure, 1 the first target, 2 the second).
        rec.fixedStage = std::int16_t(v[0]);
        rec.fixedTemp = float(v[1]);
        rec.fixedMode = std::int16_t(v[2]);
    } else if (name == "ramp") {
        // The top pressure at the end of a step that stops by time.
        rec.endPressure = float(v[0]);
    } else if (name == "efficiency") {
        // The step's efficiencies of stage 2 and of the stage above the pot.
        rec.effTop = float(v[0]);
        rec.effBottom = float(v[1]);
    } else if (name == "pressure") {
        rec.topPressure = float(v[0]);
        rec.condDp = float(v[1]);
        rec.columnDp = float(v[2]);
    } else if (name == "side" && sides < 5) {
        // A side product (in the order of the column's side-draw stages): its tank, phase (0
        // liquid, 1 vapour), rate kind (0 mole rate, 1 mass rate, 3 fraction of the flow
        // passing on) and rate.
        rec.sideTank[sides] = std::int16_t(v[0]);
        rec.sidePhase[sides] = std::int16_t(v[1]);
        rec.sideKind[sides] = std::int16_t(v[2]);
        rec.sideRate[sides] = float(v[3]);
        ++sides;
    } else if (name == "makeup") {
        // The pot kept at a target by a make-up inlet: its stream, the basis (0 moles, 1 mass,
        // 2 volume) and the target.
        rec.makeupStream = std::int16_t(v[0]);
        rec.potBasis = std::int16_t(v[1]);
        rec.potTarget = float(v[2]);
    } else if (name == "heater" && heaters < 5) {
        // The duty [Btu/h] of the next side heater (in the order of the column's heater stages).
        rec.sideDuty[heaters++] = float(v[0]);
    } else if (name == "estimate") {
        rec.distEstimate = float(v[0]);
        rec.refluxEstimate = float(v[1]);
    }
}

} // namespace

bool readBatchStepStatement(const std::vector<std::string>& w,
                            std::vector<BatchStepInput>& steps,
                            const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || w[0] != "batchstep")
        return false;
    if (w.size() < 3)
        fail("\"batchstep\" takes the unit id, the step number and its settings");
    BatchStepInput s;
    const double unit = numberOf(w[1], fail), step = numberOf(w[2], fail);
    if (unit < 1 || unit > 32000 || unit != double(long(unit)))
        fail("\"" + w[1] + "\" is not a unit id from 1 to 32000");
    if (step < 1 || step > 999 || step != double(long(step)))
        fail("\"" + w[2] + "\" is not a step number from 1 to 999");
    s.unit = short(unit);
    s.step = short(step);
    for (std::size_t i = 3; i < w.size();) {
        const std::string& key = w[i++];
        if (key == "charge") {
            if (i + 2 > w.size())
                fail("\"charge\" takes the temperature [R], the pressure [psia] and the amounts");
            s.hasCharge = true;
            s.chargeT = numberOf(w[i++], fail);
            s.chargeP = numberOf(w[i++], fail);
            while (i < w.size() && fieldSizes().count(w[i]) == 0)
                s.charge.push_back(numberOf(w[i++], fail));
            if (!(s.chargeT > 0) || !(s.chargeP > 0))
                fail("the charge needs a positive temperature and pressure");
            continue;
        }
        const auto it = fieldSizes().find(key);
        if (it == fieldSizes().end())
            fail("\"" + key +
                 "\" is not first, second, components, dt, time, stop, range, tolerance, "
                 "mintime, record, startup, history, holdups, tank, decantertank, decanter, "
                 "efficiency, pressure, ramp, holdtemp, estimate, side, heater, makeup or charge");
        if (i + it->second > w.size())
            fail("\"" + key + "\" takes " + std::to_string(it->second) + " values");
        std::vector<double> values;
        for (std::size_t k = 0; k < it->second; ++k)
            values.push_back(numberOf(w[i++], fail));
        s.fields.emplace_back(key, values);
    }
    // The step's record holds one end: its time, or a test with its value. Both given, the later
    // overwrote the other, and the step ran to a stop that was not the one asked.
    const auto given = [&](const char* key) {
        return std::any_of(s.fields.begin(), s.fields.end(),
                           [&](const auto& f) { return f.first == key; });
    };
    if (given("time") && given("stop"))
        fail("a step ends either after its \"time\" or on its \"stop\" test, not both (the "
             "record holds one); \"mintime\" keeps a test from ending it too early");
    steps.push_back(std::move(s));
    return true;
}

bool readTrayBipStatement(const std::vector<std::string>& w,
                          std::vector<UnitFile>& files,
                          const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || w[0] != "traybip")
        return false;
    if (w.size() < 5 || w.size() > 17 || (w.size() - 2) % 3 != 0)
        fail("\"traybip\" takes the unit id and one to five stage ranges, each its first "
             "stage, its last stage and its interaction-parameter set");
    auto whole = [&](const std::string& text, double low, double high, const char* what) {
        const double v = numberOf(text, fail);
        if (v < low || v > high || v != double(long(v)))
            fail("\"" + text + "\" is not " + what);
        return std::int16_t(v);
    };
    // The stored record: the five first stages, the five last stages, the five sets.
    std::int16_t record[15] = {};
    const short unit = whole(w[1], 1, 32000, "a unit id from 1 to 32000");
    for (std::size_t k = 0; 2 + 3 * k < w.size(); ++k) {
        const std::int16_t first = whole(w[2 + 3 * k], 1, 500, "a stage from 1 to 500");
        const std::int16_t last = whole(w[3 + 3 * k], 1, 500, "a stage from 1 to 500");
        if (last < first)
            fail("the range " + w[2 + 3 * k] + " to " + w[3 + 3 * k] + " ends before it starts");
        record[k] = first;
        record[5 + k] = last;
        record[10 + k] = whole(w[4 + 3 * k], 1, 10, "an interaction-parameter set from 1 to 10");
    }
    UnitFile f;
    f.unit = unit;
    f.kind = "$BTRAY";
    f.text.assign(sizeof record, '\0');
    std::memcpy(f.text.data(), record, sizeof record);
    files.push_back(std::move(f));
    return true;
}

void writeBatchSteps(const std::vector<BatchStepInput>& steps, const std::string& folder)
{
    // The column runs the steps its parameter 3 counts: a step beyond them would never run.
    for (const BatchStepInput& s : steps) {
        EBUFFER e;
        Get_Unit_Rec(&e, s.unit);
        const float count = e.params[2];
        if (e.type > 0 && s.step > count)
            throw Error(folder, "batch step " + std::to_string(s.step) + " of unit " +
                                    std::to_string(s.unit) +
                                    ": the column's parameter 3 "
                                    "(Number of operating steps) is " +
                                    std::to_string(int(count)) + ", so the step would never run");
    }
    for (const BatchStepInput& s : steps) {
        B_OPER rec = tav::batch::newStepRecord(s.step);
        int histories = 0, sides = 0, heaters = 0;
        for (const auto& [name, values] : s.fields)
            setField(rec, name, values, histories, sides, heaters);
        if (s.hasCharge) {
            if (int(s.charge.size()) != nc)
                throw Error(folder, "batch step " + std::to_string(s.step) + " of unit " +
                                        std::to_string(s.unit) + ": the charge gives " +
                                        std::to_string(s.charge.size()) + " amounts for " +
                                        std::to_string(nc) + " components");
            float feed[200] = {};
            double total = 0;
            for (int i = 0; i < nc; ++i) {
                feed[i] = float(s.charge[std::size_t(i)]);
                rec.charge[i] = feed[i];
                total += feed[i];
            }
            float V[200], L[200], K[200], species[200] = {};
            float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
            if (MDL_tpflash(feed, 10.0, s.chargeT, s.chargeP, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K,
                            &dH, species) != 0)
                throw Error(folder, "the charge of batch step " + std::to_string(s.step) +
                                        " cannot be flashed");
            rec.chargeTotal = float(total);
            rec.chargeTemp = float(s.chargeT);
            rec.chargePres = float(s.chargeP);
            rec.chargeEnth = Ht;
            rec.chargeVf = vf;
            if (s.step > 1)
                rec.chargeAdded = 1;
        }
        if (!tav::batch::writeStepRecord(s.unit, s.step, rec))
            throw Error(folder, "the step file of batch column " + std::to_string(s.unit) +
                                    " cannot be written");
    }
}

} // namespace tav::jobtool
