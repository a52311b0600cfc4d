// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run of a sensitivity study through the previous engine or the flowsheet's calculation
/// sequence.
#include "previous/viewframe4/gui/SensitivityRun.h"

#include "basekit/NkUIntArray.h"
#include "basekit/NkVector.h"
#include "basekit/Nkd.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/StreamUserValues.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace vq4 {

namespace {

constexpr int SaTotalFlowID = 65006;

/// The run's engine entries: the previous engine's, or the calculation sequence's.
struct SARunner
{
    CalcSequence* sequence;
    int mode;
    bool engine;
    short* ids = nullptr;
    int count = 0;
};

/// Sets the independent (role 0) or the parameter (role 1) variable to a value in user units;
/// false when it cannot be set.
bool saSetVariable(const SAVarInfo& v, int role, double value)
{
    if (v.objType == 0)
        return true;
    if (v.objType == 1) {
        const std::string context = saFormat(SaNonExistent, saString(SaStreamText).c_str(),
                                             saString(saRoleText(role)).c_str());
        return UpdateStreamWithUserVal(v.recID, v.valueID, value, context) != 0;
    }
    if (v.objType == 2) {
        const std::string context = saFormat(SaNonExistent, saString(SaUnitOpText).c_str(),
                                             saString(saRoleText(role)).c_str());
        NkUnitOp* unit = FindUnitOpByRecID(v.recID);
        if (!unit)
            return false;
        // The variable is the parameter's data ID: parameter number less one.
        return UpdateUnitOpWithUserVal(unit->GetUserID(), v.valueID + 1, value, v.euType,
                                       context) != 0;
    }
    return false;
}

/// Reads a dependent variable in the units it was defined with; false for an item of a type
/// that cannot be read. A variable whose object is gone is reported and dropped (object type 0)
/// for the rest of the study.
bool saReadDependent(SAVarInfo& v, double& value)
{
    value = 0.0;
    if (v.objType == 1) {
        StreamInput store(0);
        std::unique_ptr<StreamDataArray> data(store.LoadData(v.recID, 0, std::string()));
        if (!data) {
            saMessage(SaNonExistent, saString(SaStreamText).c_str(),
                      saString(SaDepVarsText).c_str());
            v.objType = 0;
            return true;
        }
        double raw = 0.0;
        if (!data->GetStreamValue(raw, v.valueID))
            raw = 0.0;
        if (v.valueID <= 10000)
            value = data->GetCFRUserUnits(v.valueID, v.euOpt);
        else if (v.valueID == SaTotalFlowID)
            value = GetFlowRate(raw, data->GetMW(), v.euOpt, GetStreamTimeIndex());
        else
            value = GetUserValue(raw, v.euType, v.euOpt);
        return true;
    }
    if (v.objType == 2) {
        UnitOpInput store(0);
        std::unique_ptr<UnitOpDataArray> data(
            store.LoadData(v.recID, 0, std::string(), std::string()));
        if (!data) {
            saMessage(SaNonExistent, saString(SaUnitOpText).c_str(),
                      saString(SaDepVarsText).c_str());
            v.objType = 0;
            return true;
        }
        const NkData* item = data->GetData(v.valueID, 1);
        if (!item)
            return true;
        double raw = 0.0;
        if (const auto* w = dynamic_cast<const Nkw*>(item))
            raw = w->GetValue();
        else if (const auto* f = dynamic_cast<const Nkf*>(item))
            raw = f->GetValue();
        else if (const auto* d = dynamic_cast<const Nkd*>(item))
            raw = d->GetValue();
        else
            return false;
        value = GetUserValue(raw, v.euType, v.euOpt);
        return true;
    }
    return true;
}

/// One point after a successful run, appended to the results file; false when a dependent
/// value could not be read or the file not written (the point is written either way).
bool saAppendPoint(SAObject& study, const std::string& path, int run, double x, double p)
{
    NkVector point(13, 0.0);
    point[0] = run;
    point[1] = x;
    point[2] = p;
    bool ok = true;
    for (int k = 0; k < SAObject::DepVars; ++k) {
        double value = 0.0;
        if (study.depVar[k].objType != 0 && !saReadDependent(study.depVar[k], value))
            ok = false;
        point[3 + k] = value;
    }
    return AppendSAResults(path, point) != 0 && ok;
}

int saRunOnce(const SARunner& r, int step, int run)
{
    if (r.engine) {
        const RellRunEntries& e = rellRunEntries();
        if (e.SetRellsRunSens)
            e.SetRellsRunSens(step);
        if (r.mode == 0)
            return e.RellRunAllUnitOps ? e.RellRunAllUnitOps() : 0;
        if (r.mode == 1)
            return e.RellRunRecycle ? e.RellRunRecycle(r.ids, r.count) : 0;
        return e.RellRunSelectUnitOps ? e.RellRunSelectUnitOps(r.ids, r.count) : 0;
    }
    if (!r.sequence)
        return 0;
    const int status = r.sequence->Run(1, run, 0.0);
    return status == 4 ? 1 : status;
}

} // namespace

bool SensitivityRun(CalcSequence* sequence,
                    int mode,
                    const NkUIntArray& ids,
                    SensitivityRunControl* control)
{
    GetParamStudyResourceHandle();
    int status = 1;
    std::unique_ptr<SAObject> study;
    if (PrepareSAResultsFile())
        study.reset(LoadCurSAObject());
    if (study) {
        const std::string path = GetSAResultsPath(*study);
        AppendSAResults(path, *study);
        if (study->indepVar.objType == 0) {
            saMessage(SaSpecifiesNo, study->name.c_str(), saString(SaIndepVarText).c_str());
        } else if (!study->HasDepVar()) {
            saMessage(SaSpecifiesNo, study->name.c_str(), saString(SaDepVarsText).c_str());
        } else {
            SARunner runner {sequence, mode, UseRellCalcSequence() != 0};
            std::unique_ptr<short[]> shortIds;
            if (runner.engine && ids.GetSize() > 0) {
                shortIds.reset(ids.GetShortIntArray());
                runner.ids = shortIds.get();
                runner.count = ids.GetSize();
            }
            if (control)
                control->Open(study->GetRunCount());
            if (sequence)
                sequence->ResetIsCalculatedFlags();
            const RellRunEntries& e = rellRunEntries();
            if (e.PrepareRellForRun)
                e.PrepareRellForRun();
            int run = 0;
            double x0 = 0.0, x1 = 0.0, p = 0.0, dp = 0.0;
            int n = 0;
            bool goOn = true;
            const bool hasParam = study->HasParamVar();
            for (int seg = 0; seg < SAObject::StepRows && goOn; ++seg) {
                const SASeqInfo& row = study->steps[seg];
                bool empty = true;
                bool startGiven = false, endGiven = false;
                if (row.from != 0.0) {
                    x0 = row.from;
                    empty = false;
                    startGiven = true;
                }
                if (row.to != 0.0) {
                    x1 = row.to;
                    empty = false;
                    endGiven = true;
                }
                if (row.steps != 0) {
                    n = row.steps;
                    empty = false;
                }
                if (startGiven && !endGiven)
                    x1 = 0.0;
                if (endGiven && !startGiven)
                    x0 = 0.0;
                if (hasParam) {
                    if (row.value != 0.0) {
                        p = row.value;
                        dp = 0.0;
                        empty = false;
                    } else if (row.increment != 0.0) {
                        dp = row.increment;
                        p += dp;
                        empty = false;
                    } else {
                        p += dp;
                    }
                }
                if (empty || n == 0)
                    continue;
                const double dx = (x1 - x0) / n;
                if (dx == 0.0)
                    continue;
                double x = x0;
                for (int i = 0; i <= n && goOn; ++i, x += dx, ++run) {
                    if (control)
                        control->UpdateProgress(run);
                    if (!saSetVariable(study->indepVar, 0, x) ||
                        (hasParam && !saSetVariable(study->paramVar, 1, p)) || AbortRun()) {
                        goOn = false;
                        break;
                    }
                    status = saRunOnce(runner, seg + i, run);
                    if (status != 1 || !saAppendPoint(*study, path, run, x, p))
                        goOn = false;
                }
            }
            if (e.CleanupRellAfterRun)
                e.CleanupRellAfterRun();
            if (control)
                control->Close();
        }
    }
    study.reset();
    if (status == 0)
        saMessage(SaNotCompleted);
    if (status != 1)
        noteFailedRun();
    if (QWidget* main = QApplication::activeWindow())
        main->activateWindow();
    return status == 1;
}

} // namespace vq4
