// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Charts of the recorded stream and unit-operation histories.
#include "services/HistoryPlots.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/eqpvars.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "platform/FileHandles.h"
#include "plots/PlotCalls.h"
#include "services/RecordSetup.h"
#include "services/StreamHistoryRecords.h"
#include "services/reports/UnitVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace tav {

namespace {
// Flow-type stream properties, negated for a stream that flowed against its drawn direction.
constexpr short reversedProperties[] = {5, 6, 7, 8, 9, 26, 27, 32, 33, 34, 41, 42, 47, 48, 49};
} // namespace

bool historyTimeReached(float x)
{
    return Dynamics == 0 ||
           60.0 * double(x) <=
               double(system_time) + 1e-4 * std::max(1.0, std::fabs(double(system_time)));
}

std::vector<int> visitedRecords(int count, int frequency)
{
    std::vector<int> records;
    const int n = std::max(frequency, 1);
    for (int r = 1; count >= 1;) {
        records.push_back(r);
        if (r >= count)
            break;
        r = std::min(r + n, count);
    }
    return records;
}

double historyComponentValue(short basis, short i, const float* flows)
{
    double S = 1.0;
    if (basis >= 1 && basis <= 3) {
        S = 0.0;
        for (short k = 0; k < nc; ++k) {
            const double f = flows[k];
            S += basis == 1 ? f : basis == 2 ? f * cmp[k]->mw : f * bpi(k);
        }
    }
    const double f = flows[i];
    if (S <= 1e-27)
        return f;
    switch (basis) {
    case 1:
        return f / S;
    case 2:
        return f * cmp[i]->mw / S;
    case 3:
        return f * bpi(i) / S;
    case 4:
        return Get_Mole_Rate(f);
    case 5:
        return Get_Mass_Rate(f * cmp[i]->mw);
    case 6:
        return Get_Liq_Vol_Rate(f * bpi(i) * bpiConv);
    default:
        return 0.0;
    }
}

bool historyStreamCalculated(const float* scalars)
{
    return scalars[0] > 0.0f && scalars[1] > 0.0f;
}

double historyPropertyValue(short k, const float* scalars, float* flows, bool followFlow)
{
    const float v = Get_Stream_Property(flows, scalars[0], scalars[1], scalars[2], scalars[3], k);
    const double mw = k <= 25 ? Total_Mw : k <= 40 ? Vap_Mw : Liq_Mw;
    double shown = Show_Stream_Property(v, mw, k);
    if (followFlow && scalars[5] == 1.0f &&
        std::find(std::begin(reversedProperties), std::end(reversedProperties), k) !=
            std::end(reversedProperties))
        shown = -shown;
    return shown;
}

void cleanStreamPlotOptions(StreamPlotOptions& o)
{
    for (int i : {16, 20, 28, 29, 30, 44, 45})
        o.v[i] = 0;
    for (int i = 60; i < 80; ++i)
        o.v[i] = 0;
    if (o.v[0] < 1)
        o.v[0] = 1;
}

} // namespace tav

namespace {

using tav::cleanStreamPlotOptions;
using tav::historyComponentValue;
using tav::historyPropertyValue;
using tav::visitedRecords;

constexpr short StreamScalars = 20;
constexpr short UnitValues = 250;
// Unit types that put time on a history chart's axis: the batch column and the stream recorder.
constexpr short BatchColumnType = tav::unitCode(tav::UnitType::BatchColumn);
constexpr short StreamRecorderType = tav::unitCode(tav::UnitType::Recorder);

void showText(const std::string& text)
{
    Disp_Error_String(text.c_str());
}

template <class... Args>
void showMessage(short n, Args... args)
{
    showText(tav::messageText(n, args...));
}

void copyText(char* to, const std::string& text, std::size_t size)
{
    std::snprintf(to, size, "%s", text.c_str());
}

long fileLength(int fd)
{
    return fd >= 0 && tav::fileLength(fd) >= 0 ? long(tav::fileLength(fd)) : 0;
}

bool flowsheetHolds(bool withRecorder)
{
    for (short id : tav::allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (e.type == BatchColumnType || (withRecorder && e.type == StreamRecorderType))
            return true;
    }
    return false;
}

std::string timeLabel(short unit)
{
    return tav::messageText(short(2313 + std::clamp<short>(unit, 0, 3)));
}

/// A history file of the job folder opened by key and id; closed (and, when asked, deleted
/// when it is empty) with the object.
struct HistoryFile
{
    HistoryFile(short subject, const char* fileKey)
        : id(subject)
        , key(fileKey)
    {
        short notEmpty = 0;
        fd = open_KVDIR_binary(subject, fileKey, &notEmpty);
    }
    ~HistoryFile()
    {
        if (fd >= 0)
            tav::fileClose(fd);
    }
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;
    /// Closes and removes an empty file; true when it was empty.
    bool dropWhenEmpty()
    {
        if (fd < 0 || fileLength(fd) > 0)
            return false;
        tav::fileClose(fd);
        fd = -1;
        removeFileKVDIR(CDIR_NONE, id, key);
        return true;
    }
    short id;
    const char* key;
    int fd = -1;
};

// ---- stream curves ------------------------------------------------------------------------------

struct StreamCurves
{
    short basis = 0;
    std::vector<short> components; ///< 0-based positions
    std::vector<short> properties; ///< property codes 1..55
    std::size_t count() const { return components.size() + properties.size(); }
};

StreamCurves streamCurves(StreamPlotOptions& o)
{
    StreamCurves c;
    for (int j = 0; j < 20; ++j) {
        const short k = o.component(j);
        if (k >= 1 && k <= nc)
            c.components.push_back(short(k - 1));
    }
    c.basis = c.components.empty() ? 0 : o.basis();
    if (c.basis == 0)
        c.components.clear();
    for (short k = 1; k <= 55; ++k)
        if (o.property(k) != 0)
            c.properties.push_back(k);
    return c;
}

std::string componentName(short i)
{
    if (i < 0 || i >= nc || !cmp[i])
        return {};
    return std::string(cmp[i]->name, strnlen(cmp[i]->name, 16));
}

/// Title, axis labels and curve names of a stream chart; false when it has no curve.
bool fillStreamPlot(
    PLOT_WK& plot, short id, const StreamPlotOptions& o, const StreamCurves& c, bool timeAxis)
{
    const std::string history = tav::messageText(2438);
    std::string title;
    switch (c.basis) {
    case 1:
    case 2:
    case 3:
        title = tav::messageText(short(2442 + c.basis), int(id), history.c_str());
        break;
    case 4:
        title = tav::messageText(2446, int(id), history.c_str(), Get_Mole_Rate_Str());
        break;
    case 5:
        title = tav::messageText(2446, int(id), history.c_str(), Get_Mass_Rate_Str());
        break;
    case 6:
        title = tav::messageText(2509, int(id), history.c_str(), Get_Std_Liq_Vol_Rate_Str());
        break;
    default:
        title = id < 0 ? tav::messageText(3944, int(-id)) : tav::messageText(2447, int(id));
        break;
    }
    copyText(plot.title, title, sizeof plot.title);
    copyText(plot.x_label, timeAxis ? timeLabel(o.v[1]) : std::string("Iteration"),
             sizeof plot.x_label);
    std::string yLabel;
    if (c.basis == 0 && !c.properties.empty()) {
        char unit[81] = "";
        Get_Stream_Prop_Str(c.properties.back(), unit);
        yLabel = unit;
    } else if (c.basis >= 1 && c.basis <= 3) {
        yLabel = tav::messageText(short(1831 + c.basis));
    } else if (c.basis == 4) {
        yLabel = Get_Mole_Rate_Str();
    } else if (c.basis == 5) {
        yLabel = Get_Mass_Rate_Str();
    } else if (c.basis == 6) {
        yLabel = Get_Std_Liq_Vol_Rate_Str();
    }
    copyText(plot.y_label, yLabel, sizeof plot.y_label);
    int n = 0;
    for (short i : c.components)
        copyText(plot.legend[n++], componentName(i), 17);
    for (short k : c.properties)
        copyText(plot.legend[n++], tav::messageText(short(2447 + k)), sizeof plot.legend[0]);
    plot.n_curves = short(n);
    return n > 0;
}

bool readStreamOptions(int fd, StreamPlotOptions& o)
{
    std::memset(&o, 0, sizeof o);
    if (fd < 0)
        return false;
    if (tav::fileReadAt(fd, &o, sizeof o, 0) != std::int64_t(sizeof o))
        std::memset(&o, 0, sizeof o);
    cleanStreamPlotOptions(o);
    return true;
}

/// What a stream's history plot says of a stream none of whose plotted records holds a
/// calculated state: that it was not calculated, and why where the run said why (the failure
/// of the unit it leaves, or of one upstream of that).
std::string streamNotCalculatedText(short id)
{
    std::string text = tav::messageText(5955, int(id));
    SBUFFER s {};
    EBUFFER e {};
    if (Get_Stream_Rec(&s, id) == 0 && s.from_unit > 0 &&
        tav::streamVerdict(s) == tav::NotCalculatedText && Get_Unit_Rec(&e, s.from_unit) == 0)
        if (const std::string why = tav::unitNotCalculatedReason(e); !why.empty())
            return text + ": from unit " + std::to_string(s.from_unit) + ": " + why;
    return text + ".";
}

/// The chart title of a stream whose values are the last pass of a recycle loop that did not
/// converge (as every table of them marks it): the title says so.
void markUnconverged(PLOT_WK& plot, short id)
{
    SBUFFER s {};
    if (id <= 0 || Get_Stream_Rec(&s, id) != 0 || tav::streamVerdict(s) != "not converged")
        return;
    copyText(plot.title,
             std::string(plot.title, strnlen(plot.title, sizeof plot.title)) + " - not converged",
             sizeof plot.title);
}

// ---- unit curves --------------------------------------------------------------------------------

/// The label-table entry of variable v, or -1.
int labelEntry(const SS_LAB& labels, short v)
{
    for (int i = 0; i < NumLabels; ++i)
        if (labels.index[i] == v - 1)
            return i;
    return -1;
}

std::unique_ptr<SS_LAB> unitLabels(short id, short type)
{
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    for (short& index : labels->index)
        index = -1;
    ReadSSD_ID = id;
    readssd(type, labels.get());
    ReadSSD_ID = 0;
    return labels;
}

std::string variableLabel(const SS_LAB& labels, short v)
{
    const int e = labelEntry(labels, v);
    return e < 0 ? std::string() : std::string(labels.label[e], strnlen(labels.label[e], 30));
}

int variableCode(const SS_LAB& labels, short v)
{
    const int e = labelEntry(labels, v);
    return e < 0 ? 0 : labels.eng_code[e];
}

std::string variableUnit(const SS_LAB& labels, short v)
{
    const int code = variableCode(labels, v);
    return code > 0 ? std::string(Get_Eng_Str(code)) : std::string();
}

/// A stored parameter value in display units: through its unit code, or through the unit's own
/// display conversion of a record holding the stored values.
double unitValue(const EBUFFER& unit, const SS_LAB& labels, const float* stored, short v)
{
    const int code = variableCode(labels, v);
    if (code > 0)
        return Get_Eng_Field(stored[v - 1], code);
    EBUFFER shown = unit;
    std::memcpy(shown.params, stored, sizeof shown.params);
    unload_unit(&shown);
    return shown.params[v - 1];
}

bool readUnitOptions(int fd, UnitPlotOptions& o)
{
    std::memset(&o, 0, sizeof o);
    if (fd < 0)
        return false;
    if (tav::fileReadAt(fd, &o, sizeof o, 0) != std::int64_t(sizeof o))
        std::memset(&o, 0, sizeof o);
    o.title[40] = '\0';
    o.axisTitle[20] = '\0';
    return true;
}

std::string unitTitle(short id, const char* title)
{
    return std::strlen(title) >= 2 ? std::string(title) : tav::messageText(2617, int(id));
}

} // namespace

// ---- stream history plot ------------------------------------------------------------------------

void Plot_Stream_Curves(short id, short* options)
{
    if (id == 0 || !options)
        return;
    StreamPlotOptions o;
    std::memcpy(&o, options, sizeof o);
    cleanStreamPlotOptions(o);
    const bool timeAxis = flowsheetHolds(true) || Dynamics != 0;
    HistoryFile file(id > 0 ? id : short(-id), id > 0 ? "$STRH" : "PIPE");
    if (file.dropWhenEmpty()) {
        showMessage(2508, int(id));
        return;
    }
    const long length = 84 + 4L * nc;
    const int N = int(fileLength(file.fd) / length);
    if (N < 1) {
        showMessage(2508, int(id));
        return;
    }
    const StreamCurves c = streamCurves(o);
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    if (!fillStreamPlot(*plot, id, o, c, timeAxis))
        return;
    if (id < 0)
        copyText(plot->x_label, tav::messageText(3943, Get_Length_Str()), sizeof plot->x_label);

    std::vector<float> values;
    values.reserve(4096);
    const std::vector<int> records = visitedRecords(N, o.frequency());
    for (std::size_t curve = 0; curve < c.count(); ++curve) {
        int points = 0;
        for (int r : records) {
            float x = 0.0f, scalars[StreamScalars] = {}, flows[200] = {};
            if (get_stream_hist(short(file.fd), nc, r - 1, StreamScalars, &x, scalars, flows) !=
                    0 ||
                (timeAxis && !tav::historyTimeReached(x)))
                continue;
            // A step in which the stream was not calculated has no point: the curve has a gap.
            if (!tav::historyStreamCalculated(scalars))
                continue;
            if (values.size() >= std::size_t(HistoryPlotValues - 2)) {
                showMessage(3566);
                return;
            }
            double px = x;
            if (id < 0)
                px = Get_Length(x);
            else if (timeAxis)
                px = show_time(x, o.timeUnit());
            const double y = curve < c.components.size()
                                 ? historyComponentValue(c.basis, c.components[curve], flows)
                                 : historyPropertyValue(c.properties[curve - c.components.size()],
                                                        scalars, flows, true);
            values.push_back(float(px));
            values.push_back(float(y));
            ++points;
        }
        plot->n_points[curve] = points;
    }
    // No record plotted holds a calculated state: the stream has no value to draw, and the plot
    // says so instead of an empty chart.
    if (values.empty() && id > 0) {
        showText(streamNotCalculatedText(id));
        return;
    }
    markUnconverged(*plot, id);
    plotxy(plot.get(), values.data());
}

void Plot_Stream_History()
{
    short ids[50] = {};
    char prompt[100];
    copyText(prompt, tav::messageText(1591), sizeof prompt);
    if (Sel_Stream_Ids(ids, 1, prompt) < 1 || ids[0] <= 0)
        return;
    const short id = ids[0];
    RECORD_SU setup {};
    ReadRecordSUFile(setup);
    const int listed = std::clamp<int>(setup.nstreams, 0, 50);
    if (std::find(setup.streams, setup.streams + listed, id) == setup.streams + listed &&
        Dynamics != 0) {
        showMessage(2508, int(id));
        return;
    }
    int fd = -1;
    {
        HistoryFile own(id, "DSPLOT");
        if (!own.dropWhenEmpty()) {
            fd = own.fd;
            own.fd = -1;
        }
    }
    if (fd < 0) {
        short notEmpty = 0;
        fd = open_binary(Get_Job_File("$DPSTR"), &notEmpty);
    }
    if (fd < 0)
        return;
    StreamPlotOptions o;
    readStreamOptions(fd, o);
    o.stream() = id;
    const int answer = Do_SS_Form("STRPHIST", o.v, 0, 0, sizeof o);
    if (o.frequency() < 1)
        o.frequency() = 1;
    (void)tav::fileWriteAt(fd, &o, sizeof o, 0);
    tav::fileClose(fd);
    if (answer > 0 && o.stream() > 0)
        Plot_Stream_Curves(o.stream(), o.v);
}

short Open_Stream_Live_Chart(short id)
{
    if (id < 1)
        return 1;
    const bool timeAxis = flowsheetHolds(false) || Dynamics != 0;
    if (IsPlotDocumentOpen(id, 1, 0) != 0)
        return 0;
    HistoryFile file(id, "DSPLOT");
    StreamPlotOptions o;
    if (!readStreamOptions(file.fd, o))
        return 1;
    const StreamCurves c = streamCurves(o);
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    if (!fillStreamPlot(*plot, id, o, c, timeAxis))
        return 1;
    const short opened = Open_plotxy(plot.get(), id, 1, 0);
    Close_XY_Plot(0);
    return opened;
}

short Add_Stream_Live_Point(short id, double x)
{
    if (id <= 0)
        return 1;
    HistoryFile file(id, "DSPLOT");
    StreamPlotOptions o;
    if (!readStreamOptions(file.fd, o))
        return 1;
    const bool timeAxis = flowsheetHolds(false) || Dynamics != 0;
    const StreamCurves c = streamCurves(o);
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    float scalars[StreamScalars] = {s.temperature, s.pressure,   s.vapor_fraction,
                                    s.enthalpy,    s.total_flow, s.reverse_flow == 1 ? 1.0f : 0.0f};
    float flows[200];
    std::memcpy(flows, s.comp_flow, sizeof flows);
    const float px = timeAxis ? show_time(x, o.timeUnit()) : float(x);
    float values[1000] = {};
    std::size_t n = 0;
    for (short i : c.components) {
        values[n++] = px;
        values[n++] = float(historyComponentValue(c.basis, i, flows));
    }
    for (short k : c.properties) {
        values[n++] = px;
        values[n++] = float(historyPropertyValue(k, scalars, flows, true));
    }
    if (n > 0)
        Write_XY_Plot(values, id, 1, 0);
    return 0;
}

// ---- unit history plot --------------------------------------------------------------------------

void Plot_Uop_Curves(short id, short* options, char* title, char* axisTitle)
{
    if (id <= 0 || !options)
        return;
    const bool timeAxis = flowsheetHolds(false) || Dynamics != 0;
    const short frequency = std::max<short>(options[0], 1);
    const short timeUnit = options[1];
    const short* numbers = options + 10; // byte 82 of the record, 20 bytes after the frequency
    std::vector<short> variables;
    for (int i = 0; i < 10; ++i) {
        const short v = numbers[i];
        if (v > 250 && variables.empty())
            showText(tav::formatMessageText("The specified variable no. %d can not be recorded.",
                                            int(v)));
        else if (v >= 1 && v <= 250)
            variables.push_back(v);
    }
    if (variables.empty()) {
        showText("No valid variables specified.");
        return;
    }
    HistoryFile file(id, "$UOPH");
    if (file.dropWhenEmpty()) {
        showMessage(2616, int(id));
        return;
    }
    EBUFFER unit {};
    Get_Unit_Rec(&unit, id);
    const short m = Get_UopHist_VarCount(unit.type);
    const int N = int(fileLength(file.fd) / (4L + 4L * m));
    if (N < 1) {
        showMessage(2616, int(id));
        return;
    }
    const auto labels = unitLabels(id, unit.type);
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    copyText(plot->title, unitTitle(id, title ? title : ""), sizeof plot->title);
    copyText(plot->x_label, timeAxis ? timeLabel(timeUnit) : std::string("Iteration"),
             sizeof plot->x_label);
    std::string yLabel = axisTitle && std::strlen(axisTitle) >= 2 ? std::string(axisTitle) : "";
    if (yLabel.empty())
        yLabel = variableCode(*labels, variables[0]) > 0 ? variableUnit(*labels, variables[0])
                                                         : variableLabel(*labels, variables[0]);
    copyText(plot->y_label, yLabel, sizeof plot->y_label);

    std::vector<float> values;
    int complete = 0;
    bool full = false;
    const std::vector<int> records = visitedRecords(N, frequency);
    for (short v : variables) {
        copyText(plot->legend[complete], variableLabel(*labels, v), sizeof plot->legend[0]);
        const std::size_t start = values.size();
        std::size_t seen = 0;
        for (int r : records) {
            float x = 0.0f, stored[UnitValues] = {};
            if (get_uop_hist(short(file.fd), r - 1, m, &x, stored) != 0 ||
                (timeAxis && !tav::historyTimeReached(x)))
                continue;
            ++seen;
            // A result a unit without an answer did not calculate has no point.
            if (m >= v && std::isnan(stored[v - 1]))
                continue;
            values.push_back(timeAxis ? show_time(x, timeUnit) : x);
            values.push_back(m >= v ? float(unitValue(unit, *labels, stored, v)) : 0.0f);
            if (values.size() >= std::size_t(HistoryPlotValues - 3)) {
                showMessage(3566);
                full = true;
                break;
            }
        }
        if (full && seen < records.size()) {
            values.resize(start);
            break;
        }
        plot->n_points[complete] = int((values.size() - start) / 2);
        ++complete;
        if (full)
            break;
    }
    plot->n_curves = short(complete);
    if (complete > 0)
        plotxy(plot.get(), values.data());
}

void Plot_Equip_History()
{
    short ids[50] = {};
    char prompt[100];
    copyText(prompt, tav::messageText(2733), sizeof prompt);
    if (Sel_Unit_Ids(ids, 1, 0, nullptr, prompt) < 1 || ids[0] <= 0)
        return;
    const short id = ids[0];
    RECORD_SU setup {};
    ReadRecordSUFile(setup);
    const int listed = std::clamp<int>(setup.nunits, 0, 50);
    if (std::find(setup.units, setup.units + listed, id) == setup.units + listed) {
        showMessage(2616, int(id));
        return;
    }
    int fd = -1;
    {
        HistoryFile own(id, "DPLOT");
        if (!own.dropWhenEmpty()) {
            fd = own.fd;
            own.fd = -1;
        }
    }
    if (fd < 0) {
        short notEmpty = 0;
        fd = open_binary(Get_Job_File("$DPEQP"), &notEmpty);
    }
    if (fd < 0)
        return;
    UnitPlotOptions o;
    readUnitOptions(fd, o);
    if (o.unit != id)
        std::memset(&o, 0, sizeof o);
    if (o.frequency < 1)
        o.frequency = 1;
    o.unit = id;
    const int answer = Do_SS_Form("EQPHIST", &o, 0, 0, sizeof o);
    if (o.frequency < 1)
        o.frequency = 1;
    (void)tav::fileWriteAt(fd, &o, sizeof o, 0);
    tav::fileClose(fd);
    if (answer <= 0)
        return;
    o.title[40] = '\0';
    o.axisTitle[20] = '\0';
    strunc(o.title);
    strunc(o.axisTitle);
    if (o.unit > 0)
        Plot_Uop_Curves(o.unit, &o.frequency, o.title, o.axisTitle);
}

short Open_Uop_Live_Chart(short id)
{
    if (IsPlotDocumentOpen(id, 2, 0) != 0)
        return 0;
    HistoryFile file(id, "DPLOT");
    UnitPlotOptions o;
    if (!readUnitOptions(file.fd, o))
        return 1;
    const bool timeAxis = flowsheetHolds(false) || Dynamics != 0;
    EBUFFER unit {};
    Get_Unit_Rec(&unit, id);
    const auto labels = unitLabels(id, unit.type);
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    copyText(plot->title, unitTitle(id, o.title), sizeof plot->title);
    copyText(plot->x_label, timeAxis ? timeLabel(o.timeUnit) : std::string("Iteration"),
             sizeof plot->x_label);
    if (std::strlen(o.axisTitle) >= 2)
        copyText(plot->y_label, o.axisTitle, sizeof plot->y_label);
    int n = 0;
    for (short v : o.variables)
        if (v > 0)
            copyText(plot->legend[n++], variableLabel(*labels, v), sizeof plot->legend[0]);
    plot->n_curves = short(n);
    if (n == 0)
        return 1;
    const short opened = Open_plotxy(plot.get(), id, 2, 0);
    Close_XY_Plot(0);
    return opened;
}

short Add_Uop_Live_Point(short id, double x)
{
    if (id <= 0)
        return 1;
    HistoryFile file(id, "DPLOT");
    UnitPlotOptions o;
    if (!readUnitOptions(file.fd, o))
        return 1;
    const bool timeAxis = flowsheetHolds(false) || Dynamics != 0;
    EBUFFER unit {};
    Get_Unit_Rec(&unit, id);
    const auto labels = unitLabels(id, unit.type);
    // The live chart starts from the internal value: a variable with a unit code is converted
    // once, by its code, as the history plot converts it.
    EBUFFER shown = unit;
    unload_unit(&shown);
    const float px = timeAxis ? show_time(x, o.timeUnit) : float(x);
    float values[20] = {};
    std::size_t n = 0;
    for (short v : o.variables) {
        if (v <= 0)
            continue;
        const int code = variableCode(*labels, v);
        double y = 0.0;
        if (v <= 250)
            y = code > 0 ? Get_Eng_Field(unit.params[v - 1], code) : shown.params[v - 1];
        else
            y = code > 0 ? Get_Eng_Field(GetEqpVarValue(id, v), code) : GetEqpVarValue(id, v);
        values[n++] = px;
        values[n++] = float(y);
    }
    if (n > 0)
        Write_XY_Plot(values, id, 2, 0);
    return 0;
}
