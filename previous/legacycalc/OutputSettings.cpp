// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The output report settings of a case and the consolidated report.
#include "previous/legacycalc/OutputSettings.h"

#include "basekit/ProductDirs.h"
#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/idnames.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "previous/legacycalc/FormRoutes.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/StreamPropertyReport.h"
#include "previous/legacycalc/StreamReports4.h"
#include "services/jobfiles/ReportSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using tav::UnitType;

namespace vq4 {

namespace {

/// The case's settings file, in the job folder (the engine's current directory).
std::string caseFile(const std::string& name)
{
    return tav::nativePath(GetJobPathPrefix() + name);
}

std::string s_flowFormat = " %#12.4f ";
std::string s_fractionFormat = " %#12.6f ";

std::vector<short> idList(void (*get)(short**, short*))
{
    return flowsheet_ids(get);
}

/// The unit's type and its parameter n, or type 0 when the unit cannot be read.
short unitType(short id, float* parameter2 = nullptr)
{
    UNIT_REC unit {};
    if (readUnitRecord(id, &unit) != 0)
        return 0;
    if (parameter2)
        *parameter2 = unit.params[2];
    return unit.type;
}

/// Reads "$TRSZ%d" or "$PKSEC%d" of the unit: the two numbers of its first line.
bool sizingFile(const char* format, short unit, short& first, short& second)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(unit));
    std::FILE* f = std::fopen(caseFile(name).c_str(), "r");
    if (!f)
        return false;
    const bool read = std::fscanf(f, " %hd %hd", &first, &second) == 2;
    std::fclose(f);
    return read;
}

template <class Fn, class... Args>
void section(const Fn& fn, Args&&... args)
{
    if (fn)
        fn(std::forward<Args>(args)...);
}

} // namespace

OUTPUT_SET& outputSettings()
{
    static OUTPUT_SET set = defaultOutputSettings();
    return set;
}

OUTPUT_SET defaultOutputSettings()
{
    // The engine's report settings record has this layout and these defaults.
    REPORT_SET r;
    std::memset(&r, 0, sizeof r);
    set_report_defaults(&r);
    OUTPUT_SET s;
    std::memcpy(&s, r.bytes, sizeof s);
    return s;
}

bool outputSettingsValid(const OUTPUT_SET& set)
{
    const auto digits = [](short d) { return d >= 0 && d <= 10; };
    const auto format = [](short f) { return f >= 0 && f <= 2; };
    return digits(set.flowDigits) && format(set.flowFormat) && digits(set.fractionDigits) &&
           format(set.fractionFormat);
}

void read_output_settings(bool buildFormats)
{
    OUTPUT_SET read {};
    bool whole = false;
    if (std::FILE* f = std::fopen(caseFile("OUTPUT.SET").c_str(), "rb")) {
        whole = std::fread(&read, 1, sizeof read, f) == sizeof read;
        std::fclose(f);
    }
    // A case without the file takes the defaults; the file is written when the user sets the
    // report (write_output_settings), so that a look at the case adds nothing to its folder.
    if (whole && outputSettingsValid(read)) {
        outputSettings() = read;
        if (buildFormats)
            buildNumberFormats(read);
    } else {
        outputSettings() = defaultOutputSettings();
    }
}

bool write_output_settings()
{
    // Replaced whole: a program ended while writing it leaves the record as it was, and a
    // change of the case's files keeps the old one.
    return tav::writeFileAtomic(
        caseFile("OUTPUT.SET"),
        std::string(reinterpret_cast<const char*>(&outputSettings()), sizeof(OUTPUT_SET)));
}

const std::string& flowRateFormat()
{
    return s_flowFormat;
}

const std::string& fractionFormat()
{
    return s_fractionFormat;
}

void buildNumberFormats(const OUTPUT_SET& set)
{
    s_flowFormat = tav::numberFormat(set.flowDigits, set.flowFormat);
    s_fractionFormat = tav::numberFormat(set.fractionDigits, set.fractionFormat);
}

int selected_units(short* ids, short& count)
{
    const OUTPUT_SET& set = outputSettings();
    count = 0;
    if (set.allUnits) {
        for (short id : idList(Get_All_Unit_Ids))
            ids[count++] = id;
    } else {
        for (short id : set.units)
            if (id > 0)
                ids[count++] = id;
    }
    return count;
}

std::vector<short> selectedStreams()
{
    const OUTPUT_SET& set = outputSettings();
    if (set.allStreams)
        return idList(Get_All_Stream_Ids);
    std::vector<short> ids;
    for (short id : set.streams)
        if (id > 0)
            ids.push_back(id);
    return ids;
}

int streamColumns(int reportColumns)
{
    return std::clamp((reportColumns - 20) / 15, 1, 6);
}

OutputSections& outputSections()
{
    static OutputSections sections = [] {
        OutputSections s;
        s.topology = [] { view_topology(); };
        s.convergence = [] { view_convergence(true); };
        s.thermodynamics = [] { view_thermo(); };
        s.unitReports = [](const std::vector<short>& units) {
            std::vector<short> list = units;
            view_unit_results(list, 15);
            Unit_Op_Report(units.data(), short(units.size()));
        };
        s.streamProperties = [](const std::vector<short>& streams, int columns) {
            prn_stream_props(streams.data(), int(streams.size()), columns);
        };
        installStreamReports(s);
        return s;
    }();
    return sections;
}

void print_output_report()
{
    const OUTPUT_SET& set = outputSettings();
    const OutputSections& out = outputSections();
    Open_Report(nullptr, 0);
    const int destination = Get_Rpt_Dest();
    const bool list = destination == 'L', exporting = destination == 'E';
    const int columns = streamColumns(Get_Rpt_Cols());

    // 1. The case: description, topology, convergence and thermodynamics.
    const bool anyCase = !(set.excludeTopology && set.excludeConvergence && set.excludeThermo);
    if (!list && !exporting && anyCase) {
        Put_Rpt_FormFeed();
        if (out.hasCaseDescription && out.hasCaseDescription()) {
            section(out.caseDescription);
            Put_Rpt_FormFeed();
        }
        if (!set.excludeTopology)
            section(out.topology);
        if (!set.excludeConvergence)
            section(out.convergence);
        if (!set.excludeThermo)
            section(out.thermodynamics);
        bool batchColumn = false;
        for (short id : idList(Get_All_Unit_Ids))
            batchColumn = batchColumn || unitType(id) == UnitType::BatchColumn;
        if (!batchColumn && !set.excludeConvergence)
            section(out.recycleSummary);
    }

    // 2. The unit operations.
    std::vector<short> units(std::max<std::size_t>(idList(Get_All_Unit_Ids).size(), 50));
    short count = 0;
    selected_units(units.data(), count);
    units.resize(std::size_t(count));
    const short unitCount = get_nunit();
    units.erase(std::remove_if(units.begin(), units.end(),
                               [&](short id) { return id < 1 || id > unitCount; }),
                units.end());
    if (!units.empty() && !list)
        section(out.unitReports, units);

    // 3 to 7. The streams.
    const std::vector<short> streams = selectedStreams();
    if (set.printProps)
        section(out.streamProperties, streams, columns);
    if (set.bases[1] || set.bases[5])
        section(out.massBasis, streams);
    for (int basis = 1; basis <= 12; ++basis)
        if (set.bases[basis - 1])
            section(out.composition, streams, basis, basis == 2 || basis == 6 || basis == 10);
    if (set.solids[9] && !streams.empty() && !list && !exporting)
        section(out.particleSizes, streams);
    if (!exporting && set.crude[14] && !streams.empty()) {
        if (!list)
            section(out.assayInput);
        section(out.distillationCurves, streams);
    }
    section(out.materialBalance);

    // 8. Batch distillation operation results.
    if (set.batch[0])
        for (short id : units)
            if (unitType(id) == UnitType::BatchColumn) {
                Put_Rpt_FormFeed();
                for (int basis = 1; basis <= 8; ++basis)
                    if (set.bases[basis - 1])
                        section(out.batchOperation, id, basis);
            }

    // 9. Columns and the extractor, step by step.
    const auto anyBasis = [&](std::initializer_list<int> bases) {
        for (int b : bases)
            if (set.bases[b - 1])
                return true;
        return false;
    };
    for (short id : units) {
        float steps = 0.0f;
        const short type = unitType(id, &steps);
        if (!tav::isStagedOrBatchColumn(type))
            continue;
        const int first = type == UnitType::BatchColumn ? 1 : 0;
        const int last = type == UnitType::BatchColumn ? int(steps) : 0;
        for (int step = first; step <= last; ++step) {
            if (set.trayProfile) {
                if (anyBasis({1, 3, 4, 5, 7, 8, 9, 11, 12}))
                    section(out.trayProfile, id, step, false);
                if (anyBasis({2, 6, 10}))
                    section(out.trayProfile, id, step, true);
            }
            if (set.trayProperties)
                section(out.trayProperties, id, step);
            if (set.trayCompositionBasis >= 1 && set.trayCompositionBasis <= 4) {
                section(out.trayCompositions, id, step, set.trayCompositionBasis - 1);
                section(out.trayRates, id, step, set.trayCompositionBasis - 1);
            }
            if (type == UnitType::Extra || list || exporting)
                continue;
            short kind = 0, sections = 0;
            if (set.traySizing && sizingFile("$TRSZ%d", id, kind, sections) && sections >= 1 &&
                kind >= 0 && kind <= 2)
                section(out.traySizing, id, kind);
            short packed = 0;
            if (set.packedSizing && sizingFile("$PKSEC%d", id, packed, kind) && packed >= 1)
                section(out.packedSizing, id, kind == 1 ? 1 : 0);
        }
    }

    // 10 and 11. Heat curves and the batch histories.
    if (set.heatCurvePoints >= 1 && !units.empty())
        section(out.heatCurves, units, set.heatCurvePoints, set.heatCurveCut);
    for (short id : units) {
        if (unitType(id) != UnitType::BatchColumn)
            continue;
        if (set.batch[1])
            for (int basis = 1; basis <= 8; ++basis)
                if (set.bases[basis - 1])
                    section(out.batchHistory, id, basis);
        if (set.batch[2])
            section(out.batchHoldups, id);
    }
    Close_Report(1);
}

namespace {

/// The settings form over the record from offset on.
void settingsForm(const char* name, std::size_t offset)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&outputSettings());
    (void)Do_SS_Form(name, bytes + offset, 0, 0, sizeof(OUTPUT_SET) - offset);
}

/// Up to 50 streams or units picked on the flowsheet in place of the selected ids.
void pickOnFlowsheet(short* ids, short& picked, short prompt, bool streams)
{
    char text[200] = {};
    Get_Stri(prompt, text);
    std::fill_n(ids, 50, short(0));
    picked =
        short(streams ? Sel_Stream_Ids(ids, 50, text) : Sel_Unit_Ids(ids, 50, 0, nullptr, text));
}

constexpr short StreamPickPrompt = 1591;
constexpr short UnitPickPrompt = 1592;

} // namespace

int report()
{
    RunSettings& run = runSettings();
    const short trace = run.trace;
    run.trace = 0;
    read_output_settings(false);
    OUTPUT_SET& set = outputSettings();
    // The selections, exclusions, bases, formats and batch switches are edited in this engine's
    // dialogs; the property forms stay with the form files.
    const ScopedFormRoute route(&routeOutputSettingsForms);
    for (int choice = 0;;) {
        choice = doQuickMenu("RELL.MSG", "@RE01", "@RE00", 7, 22, 1, choice);
        if (choice < 0 || choice >= 10)
            break;
        switch (choice) {
        case 0:
            print_output_report();
            break;
        case 1:
            set.pickStreams = 0;
            settingsForm("SELS", 0);
            if (set.pickStreams != 0 && set.allStreams == 0)
                pickOnFlowsheet(set.streams, set.pickedStreams, StreamPickPrompt, true);
            break;
        case 2:
            set.pickUnits = 0;
            settingsForm("SELU", 106);
            if (set.pickUnits != 0 && set.allUnits == 0)
                pickOnFlowsheet(set.units, set.pickedUnits, UnitPickPrompt, false);
            break;
        case 3:
            settingsForm("PROP", 212);
            break;
        case 4:
            settingsForm("FLOW", 304);
            break;
        case 5:
            settingsForm("DSRP", 316);
            break;
        case 6:
            settingsForm("HCUR", 322);
            break;
        case 7:
            settingsForm("BREP", 334);
            break;
        case 8: {
            // The form edits two more fields than this record keeps here (the engine's report
            // destination and block width); they must not land on the batch switches.
            short block[6] = {
                set.flowDigits, set.flowFormat, set.fractionDigits, set.fractionFormat, 0, 0};
            (void)Do_SS_Form("FORM", block, 0, 0, sizeof block);
            set.flowDigits = block[0];
            set.flowFormat = block[1];
            set.fractionDigits = block[2];
            set.fractionFormat = block[3];
            buildNumberFormats(set);
            break;
        }
        case 9: {
            // Its fourth switch (line sizing) is not kept here; byte 259 is a liquid property.
            char block[4] = {set.excludeTopology, set.excludeConvergence, set.excludeThermo, 0};
            (void)Do_SS_Form("RP1", block, 0, 0, sizeof block);
            set.excludeTopology = block[0];
            set.excludeConvergence = block[1];
            set.excludeThermo = block[2];
            break;
        }
        default:
            break;
        }
    }
    (void)write_output_settings();
    run.trace = trace;
    return 0;
}

int RellOutputReports()
{
    return report();
}

void select_stream_properties()
{
    read_output_settings(false);
    settingsForm("PROP", 212);
    (void)write_output_settings();
}

void select_view_properties()
{
    select_stream_properties();
}

void RellSelectStreamProperties()
{
    try {
        select_stream_properties();
    } catch (const tav::Error&) {
        // The form told the user what went wrong.
    }
}

} // namespace vq4
