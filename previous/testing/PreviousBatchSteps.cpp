// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The operation steps of a description's batch columns as previous step records.
#include "previous/testing/PreviousBatchSteps.h"

#include "engine/utilities.h"
#include "platform/Error.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "tools/tavjob/JobDescription.h"

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tav::test {

namespace {

/// Sets the field the statement names in the previous step record; false for a setting the
/// record does not keep.
bool setPreviousStepField(vq4::batch::B_OPER& op,
                          const std::string& name,
                          const std::vector<double>& v,
                          int& histories,
                          int& sides)
{
    const auto f = [&v](std::size_t k) { return float(v[k]); };
    const auto h = [&v](std::size_t k) { return std::int16_t(v[k]); };
    if (name == "first") {
        op.kind1 = h(0);
        op.value1 = f(1);
    } else if (name == "second") {
        op.kind2 = h(0);
        op.value2 = f(1);
    } else if (name == "components") {
        op.comp1 = h(0);
        op.comp2 = h(1);
    } else if (name == "dt") {
        op.timeStep = f(0);
    } else if (name == "time") {
        op.stopObject = 0;
        op.stopTarget = f(0);
    } else if (name == "stop") {
        op.stopObject = h(0);
        op.stopKind = h(1);
        op.stopTarget = f(2);
    } else if (name == "range") {
        op.stopFirst = h(0);
        op.stopLast = h(1);
    } else if (name == "tolerance") {
        op.stopTol = f(0);
    } else if (name == "mintime") {
        op.minTime = f(0);
    } else if (name == "record") {
        op.every = h(0);
    } else if (name == "startup") {
        op.startup = h(0);
    } else if (name == "history" && histories < 5) {
        op.histStage[histories] = h(0);
        op.histPhase[histories++] = h(1);
    } else if (name == "tank") {
        op.receiver1 = h(0);
    } else if (name == "decantertank") {
        op.receiver2 = h(0);
    } else if (name == "pressure") {
        op.topPressure = f(0);
        op.dpTop = f(1);
        op.dpColumn = f(2);
    } else if (name == "ramp") {
        op.endPressure = f(0);
    } else if (name == "side" && sides < 5 && (v[2] == 1 || v[2] == 2)) {
        // Tank, phase and rate of the next side draw; the previous record keeps mass rates
        // (basis 1 here) and liquid volume rates (basis 2) only.
        op.sideReceiver[sides] = h(0);
        op.sidePhase[sides] = h(1);
        op.sideBasis[sides] = h(2);
        op.sideRate[sides++] = f(3);
    } else if (name == "estimate") {
        op.distEstimate = f(0);
        op.refluxEstimate = f(1);
    } else {
        return false;
    }
    return true;
}

} // namespace

void writePreviousBatchSteps(const tav::jobtool::JobDescription& job)
{
    for (const auto& s : job.batchSteps) {
        const std::string what =
            "batch step " + std::to_string(s.step) + " of unit " + std::to_string(s.unit);
        vq4::batch::B_OPER op {};
        op.step = s.step;
        op.startup = s.step == 1 ? 1 : 0;
        op.timeStep = 0.05f;
        op.stopTarget = 1.0f;
        op.stopTol = 0.001f;
        op.every = 3;
        int histories = 0, sides = 0;
        for (const auto& [name, values] : s.fields)
            if (!setPreviousStepField(op, name, values, histories, sides))
                throw tav::Error(what, "\"" + name + "\" is not kept by a previous step record");
        if (s.hasCharge) {
            std::vector<float> z(200, 0.0f), V(200), L(200), K(200), species(200);
            for (std::size_t i = 0; i < s.charge.size() && i < z.size(); ++i) {
                z[i] = op.charge[i] = float(s.charge[i]);
                op.chargeTotal += z[i];
            }
            float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
            if (vq4::TPFlash(z.data(), 10.0, s.chargeT, s.chargeP, V.data(), L.data(), &Vt, &Lt,
                             &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data()) != 0)
                throw tav::Error(what, "the charge cannot be flashed");
            op.chargeTemp = float(s.chargeT);
            op.chargePres = float(s.chargeP);
            op.chargeEnth = Ht;
            op.chargeVf = vf;
            op.potAdd = s.step > 1 ? 1 : 0;
        }
        const int fd = vq4::KVDIRopen(s.unit, "B", O_RDWR | O_CREAT, 0600);
        if (fd < 0)
            throw tav::Error(what, "the step file cannot be opened");
        const bool written = write_rec(short(fd), s.step, int(sizeof op), &op) == 0;
        ::close(fd);
        if (!written)
            throw tav::Error(what, "the step record cannot be written");
    }
}

} // namespace tav::test
