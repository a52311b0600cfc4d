// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job of water and ethanol for the rate-fit tests: the component database and the previous
/// engine on the job's components, and analyses built from measured columns (one of them the
/// first-order decay of water at a constant temperature, from its closed form).
#pragma once

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkBOOLVector.h"
#include "basekit/NkIntVector.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegr.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vq4::test {

constexpr unsigned Water = 62;
constexpr unsigned Ethanol = 134;

// One measured column of an experiment.
struct FitColumn
{
    int kind;
    int component;
    int units;
    std::vector<double> values;
    bool independent;
    bool dependent;
};

class FitReactor : public PreviousHome
{
protected:
    FitReactor()
    {
        useProfile();
        useJob();
        useSystemFolder();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        NkIntVector ids(2, 0);
        ids[0] = int(Water);
        ids[1] = int(Ethanol);
        ids.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();
        ReinitializeRellsGlobals();
        set_nc(2);
        get_idcom()[0] = short(Water);
        get_idcom()[1] = short(Ethanol);
        SetModeK(3);
        SetModeH(3);
        SetWaterImmiscibleFlag(0);
        ReloadRellCOMPDB();
        tav::headlessHost().clear();
    }
    ~FitReactor() override
    {
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
    }

    /// An analysis of one experiment with these columns, the variables flagged as given.
    void build(const std::vector<FitColumn>& columns)
    {
        NkObList list;
        NkIntVector kinds(int(columns.size()), 0);
        NkIntVector comps(int(columns.size()), 0);
        NkBOOLVector indep(int(columns.size()), 0);
        NkBOOLVector dep(int(columns.size()), 0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const FitColumn& c = columns[i];
            auto* column = new RawColumnObj;
            column->m_kind = c.kind;
            column->m_component = c.component;
            column->m_units = c.units;
            column->m_unitCategory = RateColumnUnitCategory(c.kind); // as the column sheet sets it
            auto* segment = new RawColSegmentObj("a.csv", int(c.values.size()));
            segment->m_keys.InitSequentialValues(0, 1);
            for (std::size_t k = 0; k < c.values.size(); ++k)
                segment->m_values[int(k)] = c.values[k];
            column->m_segments.AddTail(segment);
            list.AddTail(column);
            kinds[int(i)] = c.kind;
            comps[int(i)] = c.component;
            indep[int(i)] = c.independent;
            dep[int(i)] = c.dependent;
        }
        m_raw.AppendExperiment(
            new RawExperimentObj(1, "", list, "a.csv", -1, 0, -1, 0, -1, 0, 0, 0));
        m_raw.SetVariableSelection(kinds, comps, indep, dep);
    }

    /// The entered parameters: kind index, reaction position, initial value and bounds.
    void parameters(const std::vector<std::array<double, 5>>& rows)
    {
        const int n = int(rows.size());
        m_raw.m_paramNames.ChangeSize(n);
        m_raw.m_paramReactions.ChangeSize(n);
        m_raw.m_paramComponents.ChangeSize(n);
        m_raw.m_initialValues.ChangeSize(n);
        m_raw.m_lowerBounds.ChangeSize(n);
        m_raw.m_upperBounds.ChangeSize(n);
        for (int i = 0; i < n; ++i) {
            m_raw.m_paramNames[i] = int(rows[std::size_t(i)][0]);
            m_raw.m_paramReactions[i] = int(rows[std::size_t(i)][1]);
            m_raw.m_initialValues[i] = rows[std::size_t(i)][2];
            m_raw.m_lowerBounds[i] = rows[std::size_t(i)][3];
            m_raw.m_upperBounds[i] = rows[std::size_t(i)][4];
        }
        key(KeyParameterCount, n);
    }

    void key(int k, int v) { m_raw.m_settings.LoadIntObj(AnalysisKeyRecord(k), v); }
    void real(int k, double v) { m_raw.m_settings.LoadFloatObj(AnalysisKeyRecord(k), v, 0); }

    /// Prepares the analysis and sets up its regression object.
    int setUp()
    {
        m_prepared = std::make_unique<RateRegObj>(m_raw);
        m_regr = std::make_unique<RATE_REGR>(1, &m_raw, m_prepared.get());
        return m_regr->SetUpReactor();
    }

    RawRateRegObj m_raw;
    std::unique_ptr<RateRegObj> m_prepared;
    std::unique_ptr<RATE_REGR> m_regr;
};

// A -> B of first order, n_A = n_A0 exp(-k t) with k = A exp(-E / (R T)), R = 1.987 Btu/(lbmol R):
// A = 17700 1/h and E = 14409 Btu/lbmol give k = 0.1 1/h at 600 R and 0.3 1/h at 660 R
// (ln 3 = E/R (1/600 - 1/660)).
constexpr double TrueA = 17700.0;
constexpr double TrueE = 14409.0;

class FitRegression : public FitReactor
{
protected:
    /// One experiment at a constant temperature: time (h), temperature (R) and the amount of
    /// water (lbmol) from the closed form every half hour over 8 h, in 1 ft3 at 14.696 psia.
    void addExperiment(double temperature)
    {
        const double k = TrueA * std::exp(-TrueE / (1.987 * temperature));
        std::vector<double> t;
        std::vector<double> temp;
        std::vector<double> water;
        for (int i = 0; i <= 16; ++i) {
            t.push_back(0.5 * i);
            temp.push_back(temperature);
            water.push_back(10.0 * std::exp(-k * 0.5 * i));
        }
        NkObList list;
        const std::vector<FitColumn> columns = {{1, 0, 0, t, true, false},
                                                {2, 0, 0, temp, true, false},
                                                {5, int(Water), 0, water, false, true}};
        for (const FitColumn& c : columns) {
            auto* column = new RawColumnObj;
            column->m_kind = c.kind;
            column->m_component = c.component;
            column->m_units = c.units;
            column->m_unitCategory = RateColumnUnitCategory(c.kind);
            auto* segment = new RawColSegmentObj("a.csv", int(c.values.size()));
            segment->m_keys.InitSequentialValues(0, 1);
            for (std::size_t i = 0; i < c.values.size(); ++i)
                segment->m_values[int(i)] = c.values[i];
            column->m_segments.AddTail(segment);
            list.AddTail(column);
        }
        m_raw.AppendExperiment(
            new RawExperimentObj(1, "", list, "a.csv", -1, 0, -1, 14.696, -1, 1.0, 0, 0));
    }

    void selectVariables()
    {
        NkIntVector kinds(3, 0);
        NkIntVector comps(3, 0);
        NkBOOLVector indep(3, 0);
        NkBOOLVector dep(3, 0);
        kinds[0] = 1;
        kinds[1] = 2;
        kinds[2] = 5;
        comps[2] = int(Water);
        // The measured amount is the starting state (independent) and the fitted value (dependent).
        indep[0] = indep[1] = indep[2] = 1;
        dep[2] = 1;
        m_raw.SetVariableSelection(kinds, comps, indep, dep);
    }

    void firstOrderKinetics()
    {
        ReactionKineticsRecord record;
        record.components.push_back({Water, -1.0, 1.0, 0.0, 0.0, 0.0});
        record.components.push_back({Ethanol, 1.0, 0.0, 0.0, 0.0, 0.0});
        StoreReactionKinetics(m_raw.m_settings, 1, record);
        key(KeyReactionCount, 1);
    }

    double regressed(int i)
    {
        const auto* list =
            dynamic_cast<const Nka*>(m_raw.m_settings.GetData(KeyRegressedParameters, 1));
        if (!list || !list->GetArray() || i >= list->GetArray()->GetSize())
            return 0.0;
        return double(static_cast<const Nkf*>(list->GetArray()->GetAt(i))->GetValue());
    }
};

} // namespace vq4::test
