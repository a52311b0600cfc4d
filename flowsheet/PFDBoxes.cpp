// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The box settings record of a process-flow diagram, its two box commands and the writers of
/// the box texts.
#include "flowsheet/PFDBoxes.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DataBoxSetting.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/PropertyTableCommands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Offsets of the record's fields.
constexpr std::size_t AllStreams = 0;
constexpr std::size_t StreamIds = 2;
constexpr std::size_t PickStreams = 102;
constexpr std::size_t PickedStreams = 104;
constexpr std::size_t AllUnits = 106;
constexpr std::size_t UnitIds = 108;
constexpr std::size_t PickUnits = 208;
constexpr std::size_t PickedUnits = 210;
constexpr std::size_t MaxColumns = 212;
constexpr std::size_t Selection = 214;
constexpr std::size_t SelectionSize = 90;
constexpr std::size_t ComponentFlows = 234;
constexpr std::size_t FlowUnit = 236;
constexpr std::size_t FontSize = 356;
constexpr std::size_t Frame = 358;
constexpr std::size_t Grid = 360;
constexpr std::size_t FontStyle = 362;
constexpr std::size_t ComponentCount = 368;
constexpr std::size_t ComponentIds = 370;
constexpr int MaxIds = 50;

/// The record of the box command that runs; null between commands.
const PFD_BOX_SET* s_active = nullptr;

struct ActiveRecord
{
    explicit ActiveRecord(const PFD_BOX_SET& r) { s_active = &r; }
    ~ActiveRecord() { s_active = nullptr; }
};

std::vector<short> idsAt(const PFD_BOX_SET& r, std::size_t offset, int count)
{
    std::vector<short> ids;
    for (int i = 0; i < std::min(count, MaxIds); ++i)
        if (const short id = r.word(offset + 2 * std::size_t(i)); id > 0)
            ids.push_back(id);
    return ids;
}

std::vector<short> allStreams()
{
    return tav::EngineIdList(&Get_All_Stream_Ids);
}

std::vector<short> recordStreams(const PFD_BOX_SET& r)
{
    return r.word(AllStreams) != 0 ? allStreams() : idsAt(r, StreamIds, MaxIds);
}

/// The lines of a text file (each ended by a line feed).
std::vector<std::string> fileLines(const char* path)
{
    std::ifstream in(tav::nativePath(Get_Job_File(path)));
    std::vector<std::string> lines;
    if (in)
        CLoggerDoc::GenerateTableTextList(in, lines);
    return lines;
}

/// The table style of the record's frame and grid switches.
int tableStyle(const PFD_BOX_SET& r)
{
    if (r.word(Frame) != 0)
        return 3;
    return r.word(Grid) == 0 ? 1 : 2;
}

CLoggerDoc* activeFlowsheet()
{
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    return view ? dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()) : nullptr;
}

/// The unit-operation part of the record starts at offset 106; the table part at 212; the box
/// part at 356.
int runForm(const char* name, PFD_BOX_SET& r, std::size_t offset)
{
    return Do_SS_Form(name, r.bytes.data() + offset, 0, 0, PFD_BOX_SET::Size - offset);
}

} // namespace

short PFD_BOX_SET::word(std::size_t offset) const
{
    if (offset + 2 > Size)
        return 0;
    return short(std::uint16_t(bytes[offset] | (bytes[offset + 1] << 8)));
}

void PFD_BOX_SET::setWord(std::size_t offset, short value)
{
    if (offset + 2 > Size)
        return;
    bytes[offset] = std::uint8_t(std::uint16_t(value) & 0xFF);
    bytes[offset + 1] = std::uint8_t(std::uint16_t(value) >> 8);
}

void PFD_BOX_SET::setDefaults()
{
    bytes.fill(0);
    setWord(AllStreams, 1);
    setWord(MaxColumns, 12);
    for (std::size_t b : {214, 215, 216, 217, 218, 220, 229, 230, 231})
        bytes[b] = 1;
    setWord(FlowUnit, short(std::max(0, Get_Comp_FlowUnits() - 1)));
    setWord(FontSize, 5);
    setWord(Frame, 1);
}

std::string tav::pfdBoxSettingsPath()
{
    return std::string(Get_Job_File(infile)) + ".PFD";
}

PFD_BOX_SET tav::readPFDBoxSettings()
{
    PFD_BOX_SET r;
    const std::string path = tav::nativePath(pfdBoxSettingsPath());
    std::ifstream in(path, std::ios::binary);
    if (in) {
        in.read(reinterpret_cast<char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
        if (in.gcount() == std::streamsize(r.bytes.size()))
            return r;
    }
    r.setDefaults();
    return r;
}

void tav::writePFDBoxSettings(const PFD_BOX_SET& record)
{
    (void)tav::writeFileAtomic(
        pfdBoxSettingsPath(),
        std::string_view(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size()));
}

int WriteStreamBoxText(const PFD_BOX_SET& record)
{
    const std::vector<short> ids = recordStreams(record);
    std::vector<short> components;
    for (int i = 0; i < std::clamp<int>(record.word(ComponentCount), 0, MaxIds); ++i)
        components.push_back(record.word(ComponentIds + 2 * std::size_t(i)));
    WritePFDStreamTable(short(ids.size()), ids.data(), "StrBox.txt", record.word(FlowUnit),
                        record.bytes.data() + Selection, SelectionSize, record.word(MaxColumns),
                        short(components.size()), components.data());
    return 0;
}

short WritePFDStreamTable(short count,
                          const short* ids,
                          const char* path,
                          short flowUnit,
                          const std::uint8_t* selection,
                          std::size_t selectionSize,
                          short maxColumns,
                          short componentCount,
                          const short* componentIds)
{
    if (count < 1 || !ids || !path)
        return 0;
    short columns = maxColumns < 1 ? short(20) : maxColumns;
    columns = short(std::min<int>(columns, int(9.0f * DI_GetPageSizeFactor())));
    columns = std::max<short>(columns, 1);

    // The table's own settings in a copy of the report settings; the report's are restored.
    std::array<unsigned char, PFD_BOX_SET::Size> settings {};
    // Outside a report the job's report settings give the table's number formats.
    if (stream_report_settings)
        std::memcpy(settings.data(), stream_report_settings, settings.size());
    else if (rep)
        std::memcpy(settings.data(), rep->bytes, std::min(settings.size(), sizeof rep->bytes));
    std::fill_n(settings.begin() + Selection, SelectionSize, 0);
    if (selection)
        std::memcpy(settings.data() + Selection, selection, std::min(selectionSize, SelectionSize));
    settings[FlowUnit] = settings[FlowUnit + 1] = 0;
    const unsigned char* const savedSettings = stream_report_settings;
    stream_report_settings = settings.data();
    const short savedCount = PFD_NC_Print;
    short savedIds[200];
    std::memcpy(savedIds, PFD_CompIDs, sizeof savedIds);
    PFD_NC_Print = short(std::clamp<int>(componentCount, 0, 200));
    for (int i = 0; i < PFD_NC_Print; ++i)
        PFD_CompIDs[i] = componentIds ? componentIds[i] : 0;

    // The table goes to the file through the report writer's spreadsheet form: one cell per
    // printed item, each ended by a comma (a comma inside an item is written as "-").
    const short savedSpec = spec_file;
    spec_file = 0; // during a traced run the printed text would go to the trace
    const int savedDest = Get_Rpt_Dest();
    Set_Rpt_Dest('N');
    Open_CSV_Report(path, nullptr, nullptr);
    std::vector<short> list(ids, ids + count);
    // The record's flow unit counts from 0; the composition basis from 1.
    PFD_proptab(list.data(), count, columns, short(flowUnit + 1), 0, 0);
    Close_Report();
    Set_Rpt_Dest(savedDest);
    spec_file = savedSpec;

    PFD_NC_Print = savedCount;
    std::memcpy(PFD_CompIDs, savedIds, sizeof savedIds);
    stream_report_settings = savedSettings;

    // The report writer's page breaks are not rows of the table.
    const std::string file = tav::nativePath(Get_Job_File(path));
    std::string text;
    if (!tav::readFile(file, text))
        return 0;
    text.erase(std::remove(text.begin(), text.end(), '\f'), text.end());
    if (!tav::writeFileAtomic(file, text))
        return 0;
    return short(std::count(text.begin(), text.end(), '\n'));
}

void WriteUnitOpBoxTexts(const PFD_BOX_SET& record)
{
    for (short id : idsAt(record, UnitIds, MaxIds)) {
        char path[40];
        std::snprintf(path, sizeof path, "$upfd%d.txt", int(id));
        WriteUnitOpBoxText(id, path);
    }
}

short WriteUnitOpBoxText(short unitId, const char* path)
{
    const int savedCount = lcount;
    lcount = 0;
    FILE* file = tav::openFileToReplace(tav::nativePath(Get_Job_File(path)).c_str(), "w");
    FILE* const savedTrace = trace_file;
    FILE* const savedReport = reps_file;
    const short savedSpec = spec_file, savedExcel = excel;
    reps_file = file;
    trace_file = nullptr;
    spec_file = 1;
    excel = 1;
    if (file) {
        short id = unitId;
        prneqp(1, &id, 4);
        tav::closeWrittenFile(file);
    }
    spec_file = savedSpec;
    excel = savedExcel;
    reps_file = savedReport;
    trace_file = savedTrace;
    const short lines = short(lcount);
    lcount = savedCount;
    return lines;
}

int GetPFDBoxFontSize()
{
    return s_active ? s_active->word(FontSize) : 0;
}

int GetPFDBoxFrame()
{
    return s_active ? s_active->word(Frame) : 0;
}

int GetPFDBoxGrid()
{
    return s_active ? s_active->word(Grid) : 0;
}

int GetPFDBoxFontStyle()
{
    return s_active ? s_active->word(FontStyle) : 0;
}

int GetPFDBoxUnitId(int index)
{
    if (!s_active || index < 0 || index >= MaxIds)
        return 0;
    return std::max<int>(0, s_active->word(UnitIds + 2 * std::size_t(index)));
}

void DoStreamBoxSettings()
{
    PFD_BOX_SET r = tav::readPFDBoxSettings();
    ActiveRecord active(r);
    r.setWord(PickStreams, 0);
    const bool streams = runForm("SELS", r, 0) == 1;
    std::vector<short> list;
    if (r.word(AllStreams) != 0) {
        list = allStreams();
    } else if (r.word(PickStreams) == 0) {
        list = idsAt(r, StreamIds, MaxIds);
    } else if (streams) {
        short picked[MaxIds] = {};
        char what[1] = {};
        const int n = std::clamp(XSelectStreamsOnPFD(picked, MaxIds, what), 0, MaxIds);
        for (int i = 0; i < MaxIds; ++i)
            r.setWord(StreamIds + 2 * std::size_t(i), i < n ? picked[i] : short(0));
        r.setWord(PickedStreams, short(n));
        list.assign(picked, picked + n);
    }
    if (streams && runForm("PFDPROP", r, MaxColumns) == 1) {
        if (r.word(ComponentFlows) <= 0) {
            r.setWord(ComponentCount, 0);
        } else {
            short ids[MaxIds] = {};
            short n = 0;
            Get_PFD_Comp_Ids(ids, &n, MaxIds);
            n = std::clamp<short>(n, 0, MaxIds);
            for (int i = 0; i < MaxIds; ++i)
                r.setWord(ComponentIds + 2 * std::size_t(i), i < n ? ids[i] : short(0));
            r.setWord(ComponentCount, n);
        }
        // The table of the listed streams (the record's own list, or those just picked).
        PFD_BOX_SET table = r;
        table.setWord(AllStreams, 0);
        for (int i = 0; i < MaxIds; ++i)
            table.setWord(StreamIds + 2 * std::size_t(i),
                          i < int(list.size()) ? list[std::size_t(i)] : short(0));
        WriteStreamBoxText(table);
        if (runForm("BOXSET", r, FontSize) == 1 && !list.empty()) {
            if (CLoggerDoc* doc = activeFlowsheet()) {
                auto block = std::make_unique<CDataBoxSetting::Block>();
                std::memcpy(block->data(), r.bytes.data() + Selection, block->size());
                std::vector<short> components;
                for (int i = 0; i < std::clamp<int>(r.word(ComponentCount), 0, MaxIds); ++i)
                    components.push_back(r.word(ComponentIds + 2 * std::size_t(i)));
                auto* settings = new CDataBoxSetting(list.data(), int(list.size()),
                                                     r.word(MaxColumns), components.data(),
                                                     int(components.size()), std::move(block));
                doc->CreateDataBox(fileLines("StrBox.txt"), GetPFDBoxFontSize(),
                                   GetPFDBoxFontStyle(), tableStyle(r), settings);
            }
        }
    }
    tav::writePFDBoxSettings(r);
}

void DoUnitOpBoxSettings()
{
    PFD_BOX_SET r = tav::readPFDBoxSettings();
    ActiveRecord active(r);
    r.setWord(PickUnits, 0);
    if (runForm("PFDSELU", r, AllUnits) == 1) {
        if (r.word(AllUnits) != 0) {
            // Every unit operation of the flowsheet.
            std::vector<short> all;
            for (short id = 1; id <= nunit && int(all.size()) < MaxIds; ++id) {
                EBUFFER e {};
                if (Get_Unit_Rec(&e, id) == 0 && e.type > 0)
                    all.push_back(id);
            }
            for (int i = 0; i < MaxIds; ++i)
                r.setWord(UnitIds + 2 * std::size_t(i),
                          i < int(all.size()) ? all[std::size_t(i)] : short(0));
        } else if (r.word(PickUnits) != 0) {
            short picked[MaxIds] = {};
            char what[1] = {};
            const int n =
                std::clamp(XSelectUnitOpsOnPFD(picked, MaxIds, 0, nullptr, what), 0, MaxIds);
            for (int i = 0; i < MaxIds; ++i)
                r.setWord(UnitIds + 2 * std::size_t(i), i < n ? picked[i] : short(0));
            r.setWord(PickedUnits, short(n));
        }
        WriteUnitOpBoxTexts(r);
        if (runForm("BOXSET", r, FontSize) == 1) {
            if (CLoggerDoc* doc = activeFlowsheet())
                for (short id : idsAt(r, UnitIds, MaxIds)) {
                    char path[40];
                    std::snprintf(path, sizeof path, "$upfd%d.txt", int(id));
                    auto* settings =
                        new CDataBoxSetting(&id, 1, r.word(MaxColumns), nullptr, 0, nullptr);
                    doc->CreateDataBox(fileLines(path), GetPFDBoxFontSize(), GetPFDBoxFontStyle(),
                                       tableStyle(r), settings);
                }
        }
    }
    tav::writePFDBoxSettings(r);
}

namespace {

bool streamRecord(short id, SBUFFER& s)
{
    return id > 0 && Get_Stream_Rec(&s, id) == 0;
}

} // namespace

float GetStreamTemperature(short id)
{
    SBUFFER s {};
    return streamRecord(id, s) ? Get_Temperature(s.temperature) : 0.0f;
}

float GetStreamPressure(short id)
{
    SBUFFER s {};
    return streamRecord(id, s) ? Get_Pressure(s.pressure) : 0.0f;
}

float GetStreamMoleRate(short id)
{
    SBUFFER s {};
    return streamRecord(id, s) ? Get_Mole_Rate(s.total_flow) : 0.0f;
}

float GetStreamMassRate(short id)
{
    SBUFFER s {};
    if (!streamRecord(id, s))
        return 0.0f;
    double mass = 0.0;
    for (int i = 0; i < nc && i < MaxComps; ++i)
        if (cmp[i])
            mass += double(s.comp_flow[i]) * cmp[i]->mw;
    return Get_Mass_Rate(mass);
}
