// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The impact balance of the environmental impact report.
#include "ecoreport/EnvironmentalReport.h"

#include "ecoreport/ImpactReport.h"
#include "ecoreport/ImpactValues.h"
#include "engine/ReportWriter.h"
#include "engine/idnames.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/Host.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr double LbToKg = 0.453592;
using ImpactVector = std::array<double, 9>;

/// Mass flow in kg/h of the component at position p of a stream record.
double massFlow(const SBUFFER& s, int p)
{
    return static_cast<double>(s.comp_flow[p]) * static_cast<double>(cmp[p]->mw) * LbToKg;
}

void notice(const char* text)
{
    tav::host().messageBox(text, "TAVRINO 5", tav::MbOk);
}

/// Adds a stream's weighted impacts into `sum` and its mass flow into `mass`.
void addStream(const SBUFFER& s,
               const std::vector<double>& specific,
               const ImpactValueRecord* scores,
               const double* weight,
               ImpactVector& sum,
               double& mass)
{
    for (int k = 0; k < No_Of_Components(); ++k) {
        const double m = massFlow(s, k);
        sum[0] += m * specific[k];
        for (int c = 1; c <= ImpactCategories; ++c)
            sum[c] += m * scores[k].values[c - 1] * weight[c];
        mass += m;
    }
}

/// The engine's id list of a kind as a vector.
std::vector<short> idList(void (*fill)(short**, short*))
{
    short* ids = nullptr;
    short n = 0;
    fill(&ids, &n);
    std::vector<short> list(ids, ids + (ids ? n : 0));
    dfree(ids);
    return list;
}

} // namespace

void EnvironmentalReport(const short* ids, int count)
{
    ImpactFlowsheet current;
    current.stream = [](SBUFFER& s, short id) { (void)Get_Stream_Rec(&s, id); };
    current.feeds = idList(&Get_Feed_Stream_Ids);
    current.products = idList(&Get_Product_Stream_Ids);
    current.openReport = [] { Open_WordPad_Report(nullptr, nullptr); };
    current.closeReport = [] { Close_Report(); };
    EnvironmentalReport(ids, count, current);
}

void EnvironmentalReport(const short* ids, int count, const ImpactFlowsheet& flowsheet)
{
    if (Do_SS_Form("xqdiscla", nullptr, 0, 0, 0) <= 0)
        return;
    count = std::clamp(count, 0, MaxReportStreams);
    const int nc = std::min<int>(No_Of_Components(), ImpactComponents);

    std::vector<ImpactValueRecord> values(ImpactComponents), scores(ImpactComponents);
    std::vector<ComponentImpactTotal> totals(ImpactComponents);
    std::vector<StreamImpact> waste(MaxReportStreams);
    ReadImpactValues(values.data(), scores.data());

    double weight[9] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    double entered[8] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    (void)Do_SS_Form("xqfactor", entered, 0, 0, sizeof entered);
    std::copy(entered, entered + 8, weight + 1);

    bool noProcess = false;
    std::vector<SBUFFER> wasteRecords(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        SBUFFER& s = wasteRecords[j];
        StreamImpact& w = waste[j];
        w.id = ids[j];
        flowsheet.stream(s, ids[j]);
        if (s.to_unit != 0)
            noProcess = true;
        std::memcpy(w.name, s.label, sizeof s.label);
        w.name[sizeof s.label] = 0;
        for (int k = 0; k < nc; ++k) {
            const double m = massFlow(s, k);
            w.massFlow[k] = m;
            for (int c = 1; c <= ImpactCategories; ++c)
                w.impact[k][c - 1] = weight[c] * scores[k].values[c - 1] * m;
        }
    }
    if (noProcess)
        notice("One or more waste stream is not an output stream. Process analysis will not be "
               "carried out.");

    for (int k = 0; k < nc; ++k)
        for (int j = 0; j < count; ++j) {
            totals[k].massFlow += waste[j].massFlow[k];
            for (int c = 0; c < ImpactCategories; ++c)
                totals[k].impact[c] += waste[j].impact[k][c];
        }

    std::vector<double> specific(ImpactComponents, 0.0);
    for (int k = 0; k < nc; ++k)
        for (int c = 1; c <= ImpactCategories; ++c)
            specific[k] += scores[k].values[c - 1] * weight[c];

    ImpactVector in {}, out {}, emitted {};
    double feedMass = 0.0, wasteMass = 0.0, productMass = 0.0, kept = 0.0;
    SBUFFER s {};
    for (const short id : flowsheet.feeds) {
        flowsheet.stream(s, id);
        addStream(s, specific, scores.data(), weight, in, feedMass);
    }
    for (const SBUFFER& w : wasteRecords)
        addStream(w, specific, scores.data(), weight, emitted, wasteMass);
    for (const short id : flowsheet.products) {
        flowsheet.stream(s, id);
        addStream(s, specific, scores.data(), weight, out, productMass);
        if (member(id, ids, count) < 0) {
            ImpactVector unused {};
            addStream(s, specific, scores.data(), weight, unused, kept);
        }
    }

    ProcessImpactIndices x {};
    for (int c = 0; c < 9; ++c)
        x.index[c] = out[c] - in[c];
    double h = kept;
    if (h < 0.0001) {
        notice("All output streams are selected as waste stream. Process analysis will not be "
               "carried out.");
        noProcess = true;
        h = 1.0;
    }
    for (int c = 0; c < 9; ++c) {
        x.index[9 + c] = x.index[c] / h;
        x.index[19 + c] = emitted[c];
        x.index[28 + c] = emitted[c] / h;
    }
    x.index[18] = (wasteMass - feedMass) / h;
    x.index[37] = wasteMass / h;

    flowsheet.openReport();
    WriteImpactReport(values.data(), scores.data(), waste.data(), totals.data(), count, x, weight,
                      noProcess);
    flowsheet.closeReport();
}
