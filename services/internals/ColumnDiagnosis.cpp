// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Column diagnosis.
#include "services/internals/ColumnDiagnosis.h"

#include "compmgmt/CompLoadState.h"
#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/batch/BatchRecords.h"
#include "services/reports/ColumnStages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace tav;

constexpr short Crude = tav::unitCode(tav::UnitType::TowerPlus);
constexpr short Tower = tav::unitCode(tav::UnitType::Tower);
constexpr short Scds = tav::unitCode(tav::UnitType::Scds);
constexpr short Extractor = tav::unitCode(tav::UnitType::Extra);
constexpr short Batch = tav::unitCode(tav::UnitType::BatchColumn);

constexpr short Prompt = 1590;
constexpr short NotAColumn = 811;
constexpr short Heading = 816;
constexpr short CsvHeading = 1269;
constexpr short StepLine = 1816;
constexpr short Subtitle = 4235;
constexpr short NotFailed = 4236;
constexpr short RelaxedTargets = 4366;
constexpr short Findings = 4254;

/// The column input the diagnosis reads, gathered per column kind.
struct ColumnInput
{
    double option = 1.0, mode = 1.0; ///< estimates are checked when option is outside 1..49, mode 0
    double estimates[4] = {1, 1, 1, 1};
    short messages[4] = {0, 0, 0, 0};
    int top = 0, bottom = 0; ///< target kinds
    bool checkSpecs = true;  ///< the target check is on
    double chemistry = 1.0;  ///< the value checked against 0.95
    double limit = 0.0;      ///< the value checked against 300
    bool threePhase = false; ///< the three-phase option of the column
};

float crudeFloat(const CRUDE_IN& c, int offset)
{
    float v = 0.0f;
    std::memcpy(&v, c.bytes + offset, sizeof v);
    return v;
}

bool oneOf(int v, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), v) != kinds.end();
}

/// The diagnosed input of the unit; false when the crude or batch record cannot be read.
ColumnInput columnInput(short id, short step, const EBUFFER& e)
{
    const auto p = [&e](int k) { return double(e.params[k - 1]); };
    ColumnInput in;
    in.threePhase = i3pf == 1;
    switch (e.type) {
    case Scds:
        in = {p(40),
              p(41),
              {p(26), p(27), p(28), p(29)},
              {117, 118, 119, 128},
              int(p(10)),
              int(p(13)),
              p(198) == 0.0,
              p(53),
              p(57),
              p(49) == 1.0};
        break;
    case Tower:
        in = {p(26),
              p(27),
              {p(42), p(43), p(48), p(49)},
              {58, 59, 60, 69},
              int(p(16)),
              int(p(21)),
              p(198) == 0.0,
              p(25),
              p(110),
              i3pf == 1};
        break;
    case Crude: {
        std::vector<CRUDE_IN> rec(1);
        std::memset(rec[0].bytes, 0, sizeof rec[0].bytes);
        (void)get_towr(id, rec.data());
        const CRUDE_IN& c = rec[0];
        in = {crudeFloat(c, 5070),
              crudeFloat(c, 5074),
              {crudeFloat(c, 82), crudeFloat(c, 86), crudeFloat(c, 90), crudeFloat(c, 210)},
              {156, 158, 157, 179},
              0,
              0,
              true,
              crudeFloat(c, 5066),
              p(180),
              i3pf == 1};
        // The top kind follows the first condenser value given, the bottom kind the first
        // reboiler value given.
        for (int k = 6; k <= 29 && in.top == 0; ++k)
            if (std::fabs(crudeFloat(c, 74 + 4 * k)) >= 1e-25)
                in.top = k - 5;
        for (int k = 2; k <= 24 && in.bottom == 0; ++k)
            if (crudeFloat(c, 210 + 4 * k) != 0.0f)
                in.bottom = k - 1;
        break;
    }
    case Batch: {
        B_OPER op {};
        bool read = false;
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(id, "B", &notEmpty);
        if (fd >= 0) {
            read = notEmpty && step > 0 && read_rec(fd, step, int(sizeof op), &op) == 0;
            tav::fileClose(fd);
        }
        std::int16_t top = 0, bottom = 0;
        std::memcpy(&top, reinterpret_cast<const char*>(&op) + 4, sizeof top);
        std::memcpy(&bottom, reinterpret_cast<const char*>(&op) + 10, sizeof bottom);
        in.option = p(29);
        in.mode = 0.0;
        in.estimates[0] = read ? op.distEstimate : 0.0001;
        in.estimates[1] = read ? op.refluxEstimate : 10000.0;
        in.estimates[2] = 100.0;
        in.estimates[3] = 200.0;
        in.top = read ? top : 0;
        in.bottom = read ? bottom : 0;
        in.chemistry = p(30);
        break;
    }
    default: // the extractor: its estimates are its own, its targets always accepted
        in.option = p(20);
        in.mode = p(22);
        in.estimates[0] = in.estimates[1] = in.estimates[2] = 100.0;
        in.estimates[3] = 200.0;
        break;
    }
    return in;
}

bool topAccepted(short type, int kind)
{
    switch (type) {
    case Scds:
        return oneOf(kind, {0, 1, 4, 8, 10, 14, 15, 16});
    case Tower:
    case Crude:
        return oneOf(kind, {0, 1, 4, 8, 11, 18, 19});
    case Batch:
        return oneOf(kind, {0, 1, 5, 6});
    default:
        return true;
    }
}

bool bottomAccepted(short type, int kind)
{
    switch (type) {
    case Scds:
        return oneOf(kind, {0, 1, 4, 8, 10});
    case Tower:
    case Crude:
        return oneOf(kind, {0, 1, 4, 8, 11});
    case Batch:
        return kind >= 0;
    default:
        return true;
    }
}

/// The sum of the total flows of the unit's inlets, up to the first connection that is none.
double feedTotal(const EBUFFER& e)
{
    double F = 0.0;
    for (short s : e.streams) {
        if (s <= 0)
            break;
        SBUFFER b {};
        if (Get_Stream_Rec(&b, s) == 0)
            F += b.total_flow;
    }
    return F;
}

/// The stage checks: a possible second liquid phase, near-critical liquid, trays without vapour
/// or liquid.
void checkStages(const columns::StageProfile& profile,
                 const ColumnInput& in,
                 double F,
                 short* findings)
{
    bool noVapour = false, noLiquid = false;
    const bool batch = profile.unit.type == Batch;
    std::vector<float> x(200, 0.0f), gamma(200, 0.0f);
    for (int s = 1; s <= profile.stages; ++s) {
        columns::Stage st = profile.read(s);
        const bool pot = batch && s == profile.stages;
        if (pot)
            std::fill(st.L.begin(), st.L.end(), 0.0f);
        double V = 0.0, L = 0.0;
        for (int i = 0; i < nc; ++i) {
            V += st.V[std::size_t(i)];
            L += st.L[std::size_t(i)];
        }
        if (L > 0.0) {
            float total = 0.0f;
            normalize(st.L.data(), nc, x.data(), &total);
            if (k_act != 0 && !in.threePhase) {
                actcal(x.data(), st.T, gamma.data());
                for (int i = 0; i < nc; ++i)
                    if (gamma[std::size_t(i)] * x[std::size_t(i)] > 1.0f)
                        findings[SecondLiquid] = 1;
            }
            float Tc = 0.0f, Pc = 0.0f, w = 0.0f;
            critical(x.data(), &Tc, &Pc, &w);
            if (0.8 * Pc < st.P)
                findings[NearCritical] = 1;
        }
        if (s == 1 && V <= 0.0)
            continue; // a total condenser
        if (V / (F + 1e-20) < 0.001)
            noVapour = true;
        // The pot of a batch column sends no liquid on: it is no dry tray.
        if (!pot && L / (F + 1e-20) < 0.001)
            noLiquid = true;
    }
    findings[DryTrays] = short((noVapour ? 1 : 0) + (noLiquid ? 2 : 0));
}

void printVerdict(const short* f)
{
    if (f[NothingFound] != 0) {
        prnmsg(4251);
    } else if (f[MissingEstimates] != 0) {
        prnmsg(4242);
    } else if (f[TargetKind] != 0) {
        if (f[TargetKind] & 1)
            prnmsg(4244);
        if (f[TargetKind] & 2)
            prnmsg(4245);
    } else if (f[DryTrays] != 0) {
        if (f[DryTrays] & 1)
            prnmsg(4246);
        if (f[DryTrays] & 2)
            prnmsg(4247);
    }
    if (f[ChemistryValue] == 1 && f[MissingEstimates] == 0)
        prnmsg(4248);
    const std::pair<int, short> single[] = {{SecondLiquid, 4249},    {ScdsCondenser, 4252},
                                            {NearCritical, 4250},    {LimitValue, 4253},
                                            {ChemistryColumn, 4243}, {ExtractorOption, 4255}};
    for (const auto& [finding, message] : single)
        if (f[finding] != 0)
            prnmsg(message);
    newline();
}

} // namespace

void ColmDiagnosis(short id, short step, short* findings)
{
    if (id < 1)
        return;
    std::fill(findings, findings + FindingCount, short(0));
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) != 0 || !columns::isColumn(e.type)) {
        prnmsg(NotAColumn, 0);
        newline();
        return;
    }
    if (e.run_error == RelaxedTargets) {
        prnmsg(RelaxedTargets);
        newline();
        return;
    }
    if (e.run_error >= 0) {
        prnmsg(NotFailed, int(id));
        newline();
        return;
    }
    columns::StageProfile profile;
    if (!profile.open(id, step))
        return;

    Get_Stri(Subtitle, subtitle);
    newpage();
    dspmsg("%s", subtitle);
    newline();
    const std::string code(e.type_code, 4);
    const std::string label = recordLabel(e.label);
    if (excel != 0)
        CSVprnmsg(CsvHeading, code.c_str(), label.c_str(), int(id));
    else
        prnmsg(Heading, code.c_str(), label.c_str(), int(id));
    newline();
    if (e.type == Batch) {
        prnmsg(StepLine, int(step));
        newline();
    }
    const ColumnInput in = columnInput(id, step, e);

    // Initial estimates, looked at only when the column is told to use them.
    if ((in.option < 1.0 || in.option > 49.0) && in.mode == 0.0) {
        for (int k = 0; k < 4; ++k) {
            double v = in.estimates[k];
            bool print = true;
            if (k == 1 && (e.type == Scds || e.type == Tower) && v <= 0.0 && in.top == 0) {
                v = 1.0; // no reflux estimate is needed without a top target
                print = false;
            }
            if (v > 0.0)
                continue;
            if (print && in.messages[k] != 0) {
                prnmsg(in.messages[k], int(id));
                newline();
            }
            findings[MissingEstimates] = 1;
        }
    }

    if (in.checkSpecs) {
        const bool top = topAccepted(e.type, in.top), bottom = bottomAccepted(e.type, in.bottom);
        findings[TargetKind] = short((top ? 0 : 1) + (bottom ? 0 : 2));
    }

    checkStages(profile, in, feedTotal(e), findings);

    if (ichem != 0) {
        const double value = in.chemistry > 0.0 ? in.chemistry : 1.0;
        if (e.type != Extractor)
            findings[ChemistryValue] = short(value > 0.95 ? 1 : 2);
        if (e.type == Scds && std::trunc(e.params[tav::scds::CondenserKind]) > 1.0f)
            findings[ScdsCondenser] = 1;
        if (in.limit > 300.0)
            findings[LimitValue] = 1;
        if (e.type == Crude || e.type == Tower ||
            (e.type == Batch && e.params[tav::batc::SolutionMethod] == 0.0f))
            findings[ChemistryColumn] = 1;
        if (e.type == Extractor && e.params[22] == 0.0f)
            findings[ExtractorOption] = 1;
    }

    if (std::all_of(findings, findings + FindingCount, [](short v) { return v == 0; }))
        findings[NothingFound] = 1;
    prnmsg(Findings);
    newline();
    printVerdict(findings);
}

void DoColmDiagnosis()
{
    const short id = columns::pickColumn(Prompt);
    if (id <= 0)
        return;
    short step = 0;
    if (!columns::askStep(id, step))
        return;
    short findings[FindingCount] = {};
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    ColmDiagnosis(id, step, findings);
    Close_Report();
}
