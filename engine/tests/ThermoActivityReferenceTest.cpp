// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Activity coefficients and isobaric bubble points of the NRTL, UNIQUAC, Wilson, UNIFAC and
/// modified UNIFAC models against the reference tables of testing/reference/activity, which an
/// independent implementation (the open-source ChEDL thermo library) computed from the same
/// parameters; and Raoult's law for the ideal case.
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/VapourPressure.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string ActivityDir = std::string(TAV_REFERENCE_DIR) + "/activity/";
// The engine's pascal-to-psia factor of the vapour-pressure correlations; the pressures of the
// tables go through the same factor, so that both sides of y P = x gamma Psat match.
constexpr double PaToPsia = 0.000145035;

/// One row of a reference table; a look-up of a column the table lacks throws naming the file.
struct Row
{
    std::shared_ptr<const tav::test::ReferenceTable> table;
    std::size_t index = 0;

    const std::string& at(const std::string& key) const
    {
        return table->rows[index][table->column(key)];
    }
};

/// The rows of a table of the activity folder; a missing or damaged table throws naming the file.
std::vector<Row> readRows(const std::string& file)
{
    auto table = std::make_shared<const tav::test::ReferenceTable>(
        tav::test::readReferenceTable(ActivityDir + file));
    std::vector<Row> rows;
    for (std::size_t i = 0; i < table->rows.size(); ++i)
        rows.push_back({table, i});
    return rows;
}

/// The number of a cell, 0 for an empty one; text that is not a number throws naming the file.
double num(const Row& row, const std::string& key)
{
    return row.at(key).empty() ? 0.0 : tav::test::referenceNumber(*row.table, row.index, key);
}

/// Relative tolerance of gamma: the table's 1e-6, except for the models with the UNIQUAC
/// combinatorial term, which amplifies the single-precision r and q of the UNIFAC record
/// (benzene-toluene at x1 = 0.1: r, q rounded to float move ln gamma1 by 1.4e-6, as the same
/// equations in double precision with the rounded inputs show).
double gammaTolerance(const std::string& model)
{
    return model == "NRTL" || model == "WILSON" || model == "IDEAL" ? 1e-6 : 3e-6;
}

struct SystemCase
{
    const char* file;
    const char* c1;
    const char* c2;
};

/// A binary job of the two components of a reference system with the model of one row filled
/// from the parameter files, in the units and conventions of the engine's model data.
class ReferenceJob
{
public:
    ReferenceJob(const SystemCase& sys, const std::string& model)
        : m_names {sys.c1, sys.c2}
    {
        tav::resetActivityData();
        tav::resetModelAvailability();
        const auto components = readRows("params_components.tsv");
        for (short k = 0; k < 2; ++k)
            for (const auto& row : components)
                if (row.at("component") == m_names[k])
                    addComponent(k, row);
        tav::allocActivityMatrices(2);
        ncor = 1; // the reference treats the vapour as ideal, without Poynting factor
        imms = 0;
        if (model == "NRTL") {
            modek = 10;
            for (const auto& r : readRows("params_nrtl.tsv"))
                if (const int ij = pair(r); ij >= 0) {
                    para[ij] = static_cast<float>(num(r, "b_ij_K"));
                    parb[ij] = static_cast<float>(num(r, "alpha_ij"));
                }
        } else if (model == "UNIQUAC") {
            modek = 14;
            // tau = exp(-para / (1.987 T)) = exp(b / T)
            for (const auto& r : readRows("params_uniquac.tsv"))
                if (const int ij = pair(r); ij >= 0)
                    para[ij] = static_cast<float>(-1.987 * num(r, "b_ij_K"));
        } else if (model == "WILSON") {
            modek = 7;
            // Lambda = exp(-para / (1.987 T)) v_j / v_i with the Wilson volumes of the records.
            wils_ptr = new WILS_WK {};
            wils_ptr->energies = 1;
            for (const auto& r : readRows("params_wilson.tsv"))
                if (const int ij = pair(r); ij >= 0)
                    para[ij] = static_cast<float>(-1.987 * num(r, "b_ij_K"));
        } else if (model == "UNIFAC" || model == "UNIFAC_DORTMUND") {
            modek = model == "UNIFAC" ? 5 : 34;
            loadGroups(model);
        } else { // IDEAL: the activity model with zero parameters
            modek = 10;
        }
    }
    ~ReferenceJob() { tav::resetActivityData(); }

private:
    int pair(const Row& r) const
    {
        int i = -1, j = -1;
        for (int k = 0; k < 2; ++k) {
            if (r.at("comp_i") == m_names[k])
                i = k;
            if (r.at("comp_j") == m_names[k])
                j = k;
        }
        return i >= 0 && j >= 0 ? i * 2 + j : -1;
    }

    void addComponent(short k, const Row& row)
    {
        const short p = m_job.add(static_cast<short>(9001 + k), 600.0, 5e6, 0.3);
        EXPECT_EQ(p, k);
        CP_RECORD& r = m_job.rec(p);
        m_job.chem(p).dvp_eq = 101;
        for (int c = 0; c < 5; ++c)
            r.dvp[c] = static_cast<float>(num(row, std::string("psat_") + "ABCDE"[c]));
        // Constant density A / B^(1 + (1 - T/C)^D) = 1 / V for the Wilson volumes.
        m_job.chem(p).dld_eq = 105;
        r.dld[0] = static_cast<float>(1.0 / num(row, "wilson_vol_m3_per_kmol"));
        r.dld[1] = 1.0f;
        r.dld[2] = 1e6f;
        r.dld[3] = 1.0f;
        m_r[k] = num(row, "uniquac_r");
        m_q[k] = num(row, "uniquac_q");
        if (!ufc_ptr)
            ufc_ptr = new UFC {};
        ufc_ptr->r[k] = static_cast<float>(m_r[k]);
        ufc_ptr->q[k] = static_cast<float>(m_q[k]);
        ufc_ptr->l[k] = static_cast<float>(5.0 * (m_r[k] - m_q[k]) - (m_r[k] - 1.0));
        ufc_ptr->ncomp = static_cast<short>(k + 1);
    }

    /// Subgroups of the two components, their R and Q, and the main-group interactions.
    void loadGroups(const std::string& model)
    {
        std::vector<int> sub;
        std::map<std::pair<int, int>, int> count; // (subgroup, component)
        for (const auto& r : readRows("params_unifac_groups.tsv")) {
            if (r.at("model") != model)
                continue;
            for (int k = 0; k < 2; ++k)
                if (r.at("component") == m_names[k]) {
                    const int s = static_cast<int>(num(r, "subgroup_id"));
                    if (std::find(sub.begin(), sub.end(), s) == sub.end())
                        sub.push_back(s);
                    count[{s, k}] = static_cast<int>(num(r, "count"));
                }
        }
        const int G = static_cast<int>(sub.size());
        std::vector<int> mainOf(static_cast<size_t>(G));
        UFC& u = *ufc_ptr;
        u.ngroup = static_cast<short>(G);
        double r[2] = {0, 0}, q[2] = {0, 0};
        for (const auto& row : readRows("params_unifac_subgroups.tsv")) {
            if (row.at("model") != model)
                continue;
            for (int g = 0; g < G; ++g)
                if (static_cast<int>(num(row, "subgroup_id")) == sub[static_cast<size_t>(g)]) {
                    u.Q[g] = static_cast<float>(num(row, "Q"));
                    mainOf[static_cast<size_t>(g)] = static_cast<int>(num(row, "main_group_id"));
                    for (int k = 0; k < 2; ++k) {
                        const int n = count[{sub[static_cast<size_t>(g)], k}];
                        r[k] += n * num(row, "R");
                        q[k] += n * num(row, "Q");
                    }
                }
        }
        for (int k = 0; k < 2; ++k) {
            u.r[k] = static_cast<float>(r[k]);
            u.q[k] = static_cast<float>(q[k]);
            u.l[k] = static_cast<float>(5.0 * (r[k] - q[k]) - (r[k] - 1.0));
        }
        nvki_ptr = new short[static_cast<size_t>(G * 2)]();
        for (int g = 0; g < G; ++g)
            for (int k = 0; k < 2; ++k)
                nvki_ptr[g * 2 + k] = static_cast<short>(count[{sub[static_cast<size_t>(g)], k}]);
        ufbip = new float[static_cast<size_t>(G * G)]();
        ufbip_b = new float[static_cast<size_t>(G * G)]();
        ufbip_c = new float[static_cast<size_t>(G * G)]();
        for (const auto& row : readRows("params_unifac_interactions.tsv")) {
            if (row.at("model") != model)
                continue;
            const int m = static_cast<int>(num(row, "main_m")),
                      n = static_cast<int>(num(row, "main_n"));
            for (int a = 0; a < G; ++a)
                for (int b = 0; b < G; ++b)
                    if (mainOf[static_cast<size_t>(a)] == m &&
                        mainOf[static_cast<size_t>(b)] == n) {
                        ufbip[a * G + b] = static_cast<float>(num(row, "a_mn_K"));
                        ufbip_b[a * G + b] = static_cast<float>(num(row, "b_mn"));
                        ufbip_c[a * G + b] = static_cast<float>(num(row, "c_mn_per_K"));
                    }
        }
    }

    tav::test::ThermoTestJob m_job;
    std::string m_names[2];
    double m_r[2] = {}, m_q[2] = {};
};

/// Bubble temperature [K] at P [Pa] for the liquid x by the engine's K dispatcher: secant steps
/// on ln sum(K x) = 0.
double bubbleT(float* x, double pPa, double tGuessK, float* K)
{
    const double P = pPa * PaToPsia;
    float y[2] = {x[0], x[1]};
    float aux[4] = {};
    auto f = [&](double tK) {
        MDL_KVL(y, x, tK * 1.8, P, K, aux);
        return std::log(K[0] * x[0] + K[1] * x[1]);
    };
    double t0 = tGuessK, t1 = tGuessK + 1.0, f0 = f(t0), f1 = f(t1);
    // Stops at a plateau of the single-precision K-values too.
    for (int it = 0; it < 50 && std::fabs(t1 - t0) > 1e-7 && f1 != f0 && f1 != 0.0; ++it) {
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        f1 = f(t1);
    }
    return t1;
}

const SystemCase Systems[] = {
    {"ethanol_water.tsv", "ethanol", "water"},
    {"methanol_water.tsv", "methanol", "water"},
    {"benzene_toluene.tsv", "benzene", "toluene"},
    {"acetone_chloroform.tsv", "acetone", "chloroform"},
};

class ActivityReference : public testing::TestWithParam<SystemCase>
{
};

// Every row of the system's table: gamma at the stated T (1e-6 relative, the folder's suggested
// tolerance), the vapour pressures, and the bubble point at 101325 Pa.
TEST_P(ActivityReference, GammaAndBubblePointMatchTable)
{
    const SystemCase& sys = GetParam();
    const auto rows = readRows(sys.file);
    ASSERT_FALSE(rows.empty()) << "missing reference table " << sys.file;
    const std::string x1 = std::string("x:") + sys.c1, x2 = std::string("x:") + sys.c2;
    std::set<std::string> models;
    for (const auto& row : rows) {
        const std::string model = row.at("model");
        models.insert(model);
        ReferenceJob job(sys, model);
        float x[2] = {static_cast<float>(num(row, x1)), static_cast<float>(num(row, x2))};
        const std::string what = model + " x1=" + row.at(x1) + " " + row.at("kind");
        if (row.at("kind") == "gamma") {
            float gam[2] = {};
            actcal(x, num(row, "T_K") * 1.8, gam);
            for (int k = 0; k < 2; ++k) {
                const double ref = num(row, std::string("gamma:") + (k ? sys.c2 : sys.c1));
                EXPECT_NEAR(gam[k], ref, gammaTolerance(model) * ref) << what << " component " << k;
                const double ps = num(row, std::string("psat_Pa:") + (k ? sys.c2 : sys.c1));
                // single-precision coefficients of the property record: 1e-5 relative
                EXPECT_NEAR(vp(static_cast<short>(k), num(row, "T_K") * 1.8) / PaToPsia, ps,
                            1e-5 * ps)
                    << what << " vapour pressure " << k;
            }
        } else {
            float K[2] = {};
            const double t = bubbleT(x, num(row, "P_Pa"), num(row, "T_K") - 3.0, K);
            // The property record holds the vapour-pressure coefficients and K-values in single
            // precision, which moves ln Psat by up to about 5e-6: 3e-4 K and 5e-6 in y instead of
            // the table's 1e-4 K and 1e-6 for double-precision inputs.
            EXPECT_NEAR(t, num(row, "T_K"), 3e-4) << what;
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(K[k] * x[k], num(row, std::string("y:") + (k ? sys.c2 : sys.c1)), 5e-6)
                    << what << " component " << k;
        }
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    }
    EXPECT_GE(models.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Binaries,
                         ActivityReference,
                         testing::ValuesIn(Systems),
                         [](const auto& i) {
                             std::string n = i.param.file;
                             return n.substr(0, n.find('.'));
                         });

// With no interaction the activity model is Raoult's law: K = vp / P exactly, as the ideal
// solution model (code 8) gives it.
TEST(ActivityIdeal, ZeroParametersGiveRaoultsLaw)
{
    ReferenceJob job(Systems[2], "IDEAL");
    float x[2] = {0.3f, 0.7f}, y[2] = {0.5f, 0.5f}, K[2] = {}, Kr[2] = {};
    const double T = 370.0 * 1.8, P = 14.696;
    knrtl(y, x, T, P, K);
    kidsoln(T, P, Kr);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(act_coeff[k], 1.0f);
        EXPECT_FLOAT_EQ(K[k], Kr[k]);
    }
}

} // namespace
