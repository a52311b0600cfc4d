// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user's entry of a crude assay through its forms, menu and sheets.
#include "services/assay/AssayEntry.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/Host.h"
#include "services/assay/Characterization.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr short WaterId = 62;
constexpr short TooFewPoints = 1229;
constexpr short PercentOutside = 1234;
constexpr short CurveFalls = 1244;
constexpr int MenuCancel = 9; ///< the menu's Cancel: leave without writing anything

/// A form record: values packed one after the other, as the form's map lays them out.
class Packed
{
public:
    template <typename T>
    void put(T v)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof v);
        std::memcpy(bytes.data() + at, &v, sizeof v);
    }
    template <typename T>
    T get()
    {
        T v {};
        std::memcpy(&v, bytes.data() + read, sizeof v);
        read += sizeof v;
        return v;
    }
    std::vector<unsigned char> bytes;

private:
    std::size_t read = 0;
};

bool runForm(const char* name, Packed& record, int index)
{
    return Do_SS_Form(name, record.bytes.data(), index, 0, record.bytes.size()) > 0;
}

/// Shows a check's message (its leading blank dropped) to the user.
void showFault(const std::string& caption, short id, int stream, const char* field, double value)
{
    const std::string text =
        field ? tav::messageText(id, stream, field, value) : tav::messageText(id, stream);
    const char* shown = text.c_str();
    while (*shown == ' ')
        ++shown;
    (void)tav::host().messageBox(shown, caption, tav::MbOk | tav::MbIconWarning);
}

short countStreams(const ASSAY_INPUT& r)
{
    return short(std::count_if(std::begin(r.stream_ids), std::end(r.stream_ids),
                               [](short id) { return id > 0; }));
}

/// Form "STID": the ids of the assay streams. False when cancelled.
bool editStreamIds(ASSAY_INPUT& r)
{
    Packed p;
    for (short id : r.stream_ids)
        p.put<std::int16_t>(id);
    if (!runForm("STID", p, 0))
        return false;
    // The positive ids first, in the order given: the streams are counted from the first slot.
    short ids[AssayStreams] = {};
    int n = 0;
    for (int s = 0; s < AssayStreams; ++s) {
        const short id = p.get<std::int16_t>();
        if (id > 0)
            ids[n++] = id;
    }
    std::copy(std::begin(ids), std::end(ids), r.stream_ids);
    r.nstream = countStreams(r);
    return true;
}

/// Form "CORR": the molecular-weight, critical-property and D86 methods. False when cancelled.
bool editCorrelations(ASSAY_INPUT& r)
{
    Packed p;
    p.put<std::int16_t>(r.mw_method);
    p.put<std::int16_t>(r.crit_method);
    p.put<std::int16_t>(r.d86_method);
    if (!runForm("CORR", p, 0))
        return false;
    r.mw_method = p.get<std::int16_t>();
    r.crit_method = p.get<std::int16_t>();
    r.d86_method = p.get<std::int16_t>();
    return true;
}

/// The rows of a (percent, value) sheet of 40 rows from a curve of n points.
std::vector<float> curveRows(const float* pct, const float* value, int n, bool temperature)
{
    std::vector<float> rows(size_t(AssayCurvePoints) * 2, 0.0f);
    for (int p = 0; p < n && p < AssayCurvePoints; ++p) {
        rows[size_t(2 * p)] = pct[p];
        rows[size_t(2 * p + 1)] = temperature ? Get_Temperature(value[p]) : value[p];
    }
    return rows;
}

/// The distillation sheet of stream s; false when the user left a fault uncorrected.
bool editDistillation(ASSAY_INPUT& r, int s)
{
    const std::string name =
        std::string(assayCurveName(r.curve_type[s])) + (r.curve_basis[s] == 2.0f ? "W" : "V");
    std::vector<float> rows = curveRows(r.curve_pct[s], r.curve_temp[s], r.ncurve[s], true);
    const std::vector<std::string> columns = {r.curve_basis[s] == 2.0f ? "Weight %" : "Volume %",
                                              std::string("Temperature ") + Get_Temperature_Str()};
    for (int attempt = 0;; ++attempt) {
        const short changed =
            doLabelledSheet(name.c_str(), rows.data(), AssayCurvePoints, 2, {}, columns);
        if (attempt > 0 && changed == 0)
            return false; // the fault shown was left as it was
        float pct[AssayCurvePoints] = {}, temp[AssayCurvePoints] = {};
        short n = 0;
        const short fault = tav::takeDistillationRows(rows.data(), AssayCurvePoints, pct, temp, n);
        if (fault == 0) {
            r.ncurve[s] = n;
            for (int p = 0; p < AssayCurvePoints; ++p) {
                r.curve_pct[s][p] = pct[p];
                r.curve_temp[s][p] = p < n ? Put_Temperature(temp[p]) : 0.0f;
            }
            return true;
        }
        double bad = 0.0;
        for (int p = 0; p < AssayCurvePoints; ++p)
            if (rows[size_t(2 * p + 1)] > 0.0f &&
                (rows[size_t(2 * p)] < 0.0f || rows[size_t(2 * p)] > 100.0f))
                bad = rows[size_t(2 * p)];
        showFault(name, fault, r.stream_ids[s], fault == PercentOutside ? "distillation" : nullptr,
                  bad);
    }
}

/// The gravity sheet of stream s: percents ascending, API gravities descending and specific
/// gravities ascending. False when the user left a percent outside 0 to 100.
bool editGravity(ASSAY_INPUT& r, int s)
{
    const bool sg = r.gravity_type[s] == 2;
    const std::string name =
        std::string(sg ? "SG" : "APIG") + (r.curve_basis[s] == 2.0f ? "W" : "V");
    std::vector<float> rows =
        curveRows(r.gravity_pct[s], r.gravity_value[s], std::max<int>(r.ngravity[s], 0), false);
    const std::vector<std::string> columns = {r.curve_basis[s] == 2.0f ? "Weight %" : "Volume %",
                                              sg ? "Specific gravity" : "API gravity"};
    for (int attempt = 0;; ++attempt) {
        const short changed =
            doLabelledSheet(name.c_str(), rows.data(), AssayCurvePoints, 2, {}, columns);
        if (attempt > 0 && changed == 0)
            return false;
        float pct[AssayCurvePoints] = {}, value[AssayCurvePoints] = {};
        short n = 0;
        double outside = -1.0;
        for (int p = 0; p < AssayCurvePoints; ++p) {
            const float pc = rows[size_t(2 * p)], v = rows[size_t(2 * p + 1)];
            if (v == 0.0f)
                continue;
            if (pc < 0.0f || pc > 100.0f)
                outside = pc;
            pct[n] = pc;
            value[n++] = v;
        }
        if (outside < 0.0) {
            sort_values(pct, n, 0);
            sort_values(value, n, sg ? 0 : 1);
            r.ngravity[s] = n;
            std::copy(std::begin(pct), std::end(pct), r.gravity_pct[s]);
            std::copy(std::begin(value), std::end(value), r.gravity_value[s]);
            return true;
        }
        showFault(name, PercentOutside, r.stream_ids[s], "gravity", outside);
    }
}

/// The light-ends sheet of stream s: the amounts of the components that are not cuts.
void editLightEnds(ASSAY_INPUT& r, int s)
{
    if (r.nlight <= 0 || (r.nlight == 1 && r.light_ids[0] == WaterId))
        return;
    const short basis = r.light_basis[s];
    std::vector<std::string> names;
    std::vector<float> amounts;
    for (int i = 0; i < r.nlight; ++i) {
        const int position = CompPosition(r.light_ids[i], idcom, nc);
        char name[17] = {};
        if (position >= 0 && cmp[position] != nullptr)
            std::memcpy(name, cmp[position]->name, 16);
        std::string label(name);
        label.erase(label.find_last_not_of(' ') + 1);
        names.push_back(label.empty() ? std::to_string(r.light_ids[i]) : label);
        const float a = r.light_amount[s][i];
        amounts.push_back(basis == 3 ? Get_Mole_Rate(a) : basis == 4 ? Get_Mass_Rate(a) : a);
    }
    const std::string unit = basis == 1   ? "Vol. %"
                             : basis == 2 ? "Weight %"
                             : basis == 3 ? Get_Mole_Rate_Str()
                                          : Get_Mass_Rate_Str();
    if (doLabelledSheet("Light Ends Analysis", amounts.data(), r.nlight, 1, names, {unit}) == 0)
        return;
    for (int i = 0; i < r.nlight; ++i) {
        const float a = amounts[size_t(i)];
        r.light_amount[s][i] = basis == 3 ? Put_Mole_Rate(a) : basis == 4 ? Put_Mass_Rate(a) : a;
    }
}

} // namespace

namespace tav {

short takeDistillationRows(const float* rows, int nrows, float* pct, float* temp, short& count)
{
    struct Point
    {
        float pct, temp;
    };
    std::vector<Point> kept;
    for (int p = 0; p < nrows; ++p)
        if (rows[2 * p + 1] > 0.0f)
            kept.push_back({rows[2 * p], rows[2 * p + 1]});
    count = 0;
    for (const Point& k : kept)
        if (k.pct < 0.0f || k.pct > 100.0f)
            return PercentOutside;
    // A point belongs with its percent: the rows are ordered by percent, and a temperature
    // below that of a lower percent is a fault of the entry, never sorted away.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Point& a, const Point& b) { return a.pct < b.pct; });
    for (const Point& k : kept) {
        pct[count] = k.pct;
        temp[count++] = k.temp;
    }
    for (int p = count; p < nrows; ++p)
        pct[p] = temp[p] = 0.0f;
    const short fault = distillationCurveFalls(pct, temp, count) ? CurveFalls
                        : count < 3                              ? TooFewPoints
                                                                 : 0;
    if (fault != 0)
        count = 0;
    return fault;
}

bool distillationCurveFalls(const float* pct, const float* temp, int n)
{
    for (int p = 1; p < n; ++p)
        if (pct[p] < pct[p - 1] || temp[p] < temp[p - 1] ||
            (pct[p] == pct[p - 1] && temp[p] != temp[p - 1]))
            return true;
    return false;
}

} // namespace tav

void edit_cut_ranges(ASSAY_INPUT* record)
{
    ASSAY_INPUT& r = *record;
    std::vector<float> rows(size_t(AssayRanges) * 3, 0.0f);
    for (int k = 0; k < AssayRanges; ++k) {
        const bool given = r.range_start[k] > 0.0f && r.range_end[k] > 0.0f;
        rows[size_t(3 * k)] = given ? Get_Temperature(r.range_start[k]) : 0.0f;
        rows[size_t(3 * k + 1)] = given ? Get_Temperature(r.range_end[k]) : 0.0f;
        rows[size_t(3 * k + 2)] = float(r.range_cuts[k]);
    }
    const std::string unit = Get_Temperature_Str();
    if (doLabelledSheet("RANG", rows.data(), AssayRanges, 3, {},
                        {"Start " + unit, "End " + unit, "Cuts"}) == 0)
        return; // unchanged: the ranges stay as they are in the record
    r.nrange = 0;
    for (int k = 0; k < AssayRanges; ++k) {
        const float start = rows[size_t(3 * k)], end = rows[size_t(3 * k + 1)];
        const bool given = start > 0.0f && end > 0.0f;
        r.range_start[k] = given ? Put_Temperature(start) : 0.0f;
        r.range_end[k] = given ? Put_Temperature(end) : 0.0f;
        r.range_cuts[k] = short(rows[size_t(3 * k + 2)]);
        if (given)
            ++r.nrange;
    }
}

AssayEntry edit_assay_streams(ASSAY_INPUT* record, AssayStreamOptions* options)
{
    ASSAY_INPUT& r = *record;
    short target = 0;
    for (int s = 0; s < r.nstream && s < AssayStreams; ++s) {
        if (target > 0 && r.stream_ids[s] != target)
            continue;
        target = 0;
        if (r.curve_basis[s] == 0.0f)
            r.curve_basis[s] = 1.0f;
        if (r.gravity_type[s] == 0)
            r.gravity_type[s] = 1;
        if (r.rate_unit[s] == 0)
            r.rate_unit[s] = 1;
        if (r.light_basis[s] == 0)
            r.light_basis[s] = 1;
        if (r.curve_type[s] == 0)
            r.curve_type[s] = 3;
        Packed p;
        p.put<std::int16_t>(r.curve_type[s]);
        p.put<std::int16_t>(r.gravity_type[s]);
        p.put<float>(r.bulk_gravity[s]);
        p.put<std::int16_t>(r.rate_unit[s]);
        p.put<float>(r.total_rate[s]);
        p.put<float>(r.water_rate[s]);
        p.put<std::int16_t>(r.light_basis[s]);
        p.put<std::int16_t>(std::int16_t(r.curve_basis[s]));
        p.put<float>(r.curve_pressure[s]);
        p.put<std::int16_t>(options->own_cuts[s]);
        p.put<std::int16_t>(options->crude_number[s]);
        p.put<std::int16_t>(0); // action: 0 next stream, 1 go to a stream, 2 end the input
        p.put<std::int16_t>(0); // the stream to go to
        if (!runForm("BULK", p, r.stream_ids[s]))
            return AssayEntry::Cancelled;
        r.curve_type[s] = std::clamp<short>(p.get<std::int16_t>(), 1, 7);
        r.gravity_type[s] = p.get<std::int16_t>() == 2 ? 2 : 1;
        r.bulk_gravity[s] = p.get<float>();
        r.rate_unit[s] = std::clamp<short>(p.get<std::int16_t>(), 1, 8);
        r.total_rate[s] = p.get<float>();
        r.water_rate[s] = p.get<float>();
        r.light_basis[s] = std::clamp<short>(p.get<std::int16_t>(), 1, 4);
        r.curve_basis[s] = p.get<std::int16_t>() == 2 ? 2.0f : 1.0f;
        r.curve_pressure[s] = p.get<float>();
        options->own_cuts[s] = p.get<std::int16_t>();
        options->crude_number[s] = p.get<std::int16_t>();
        const short action = p.get<std::int16_t>();
        const short goTo = p.get<std::int16_t>();

        if (!editDistillation(r, s) || !editGravity(r, s))
            return AssayEntry::Cancelled;
        editLightEnds(r, s);

        if (action == 2)
            break;
        if (action == 1 &&
            std::find(r.stream_ids, r.stream_ids + r.nstream, goTo) != r.stream_ids + r.nstream) {
            target = goTo;
            s = -1;
        }
    }
    return AssayEntry::Done;
}

namespace tav {

AssayEntry enterAssay(ASSAY_INPUT& r, AssayStreamOptions& options, bool newAssay)
{
    if (newAssay) {
        if (!editStreamIds(r) || !editCorrelations(r))
            return AssayEntry::Cancelled;
        edit_cut_ranges(&r);
        if (edit_assay_streams(&r, &options) == AssayEntry::Cancelled)
            return AssayEntry::Cancelled;
    }
    int choice = 1;
    for (int shown = 0; shown < 10000; ++shown) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@AS01", "@AS00", 7, 21, 1, choice);
        if (choice == MenuCancel)
            return AssayEntry::Cancelled;
        if (choice <= 0)
            break;
        // A form cancelled from the menu leaves its part of the assay as it was.
        if (choice == 1)
            (void)editStreamIds(r);
        else if (choice == 2)
            (void)editCorrelations(r);
        else if (choice == 3)
            edit_cut_ranges(&r);
        else if (choice == 4 && edit_assay_streams(&r, &options) == AssayEntry::Cancelled)
            return AssayEntry::Cancelled;
    }
    return AssayEntry::Done;
}

} // namespace tav
