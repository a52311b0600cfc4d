// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic column set-up editor, its tray sizing and its set-up check.
#include "services/batch/DcolmSetup.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/batch/BatchColumnEditor.h"
#include "services/batch/BatchGridEdits.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/internals/TraySections.h"
#include "services/network/NetworkGraph.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr int InitBytes = 1518;
constexpr int BfigBytes = 156;
constexpr int ChartBytes = 100;

template <typename T>
T valueAt(const std::uint8_t* b, int offset)
{
    T v;
    std::memcpy(&v, b + offset, sizeof v);
    return v;
}
template <typename T>
void setAt(std::uint8_t* b, int offset, T v)
{
    std::memcpy(b + offset, &v, sizeof v);
}

/// Record 1 of a binary file of the column (zeros when missing or short).
bool readRecord(short unit, short kind, std::uint8_t* bytes, int size)
{
    std::memset(bytes, 0, std::size_t(size));
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, kind, &cached, &existed);
    if (fd < 0)
        return false;
    const bool read = tav::fileReadAt(fd, bytes, std::size_t(size), 0) == std::int64_t(size);
    if (!read)
        std::memset(bytes, 0, std::size_t(size));
    if (!cached)
        tav::fileClose(fd);
    return read;
}

/// The same for the check: a file that is not listed or not there is not created.
bool readExisting(short unit, const char* key, std::uint8_t* bytes, int size)
{
    std::memset(bytes, 0, std::size_t(size));
    char name[200] = {};
    if (!Check_Exsisting_File_List(unit, 0, key, name) || name[0] == '\0')
        return false;
    std::FILE* f = std::fopen(Get_Job_File(name), "rb");
    if (!f)
        return false;
    const bool read = std::fread(bytes, 1, std::size_t(size), f) == std::size_t(size);
    tav::closeWrittenFile(f);
    if (!read)
        std::memset(bytes, 0, std::size_t(size));
    return read;
}

void writeRecord(short unit, short kind, const std::uint8_t* bytes, int size)
{
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, kind, &cached, &existed);
    const bool written =
        fd >= 0 && tav::fileWriteAt(fd, bytes, std::size_t(size), 0) == std::int64_t(size);
    if (fd >= 0 && !cached)
        tav::fileClose(fd);
    if (!written)
        Disp_Error_String(("The set-up files of column " + std::to_string(unit) +
                           " cannot be written in the job folder.")
                              .c_str());
}

/// The defaults of the condenser and reboiler block.
void rcDefaults(std::uint8_t* b)
{
    const std::pair<int, float> positive[] = {{294, 4.0f}, {298, 20.0f}, {94, 10.0f}, {102, 0.98f}};
    for (const auto& [at, v] : positive)
        if (!(valueAt<float>(b, at) > 0))
            setAt(b, at, v);
    if (valueAt<float>(b, 134) == 0)
        setAt(b, 134, 0.0625f);
    if (valueAt<float>(b, 138) == 0)
        setAt(b, 138, -0.25f);
}

/// The controller values shown in the user's unit of the quantity coded at byte 238.
void rcUnits(std::uint8_t* b, bool show)
{
    const short code = short(valueAt<float>(b, 238));
    if (code <= 0)
        return;
    auto conv = [&](double v) { return float(show ? Var_Show(v, code) : Var_Put(v, code)); };
    const float base = valueAt<float>(b, 210);
    const float range = valueAt<float>(b, 314);
    if (range == 1.0f) {
        // Differences to the set point stay differences.
        for (int at : {318, 322}) {
            const float d = valueAt<float>(b, at);
            setAt(b, at, conv(base + d) - conv(base));
        }
    }
    for (int at : {210, 286, 290})
        setAt(b, at, conv(valueAt<float>(b, at)));
    if (range == 2.0f)
        for (int at : {318, 322})
            setAt(b, at, conv(valueAt<float>(b, at)));
}

void startUnits(std::uint8_t* b, bool show)
{
    const short basis = valueAt<std::int16_t>(b, 32);
    float v = valueAt<float>(b, 38);
    if (basis == 0)
        v = show ? Get_Liq_Vol(v) : Put_Liq_Vol(v);
    else if (basis == 1 || basis == 2)
        v = show ? Get_Mass(v) : Put_Mass(v);
    else if (basis == 3)
        v = float(show ? Var_Show(v, 11) : Var_Put(v, 11));
    setAt(b, 38, v);
}

void specUnits(std::uint8_t* b, bool show)
{
    for (const auto& [basisAt, rateAt] : {std::pair {328, 332}, {336, 340}, {382, 386}}) {
        const short basis = valueAt<std::int16_t>(b, basisAt);
        float v = valueAt<float>(b, rateAt);
        if (basis == 2)
            v = show ? Get_Liq_Vol_Rate(v) : Put_Liq_Vol_Rate(v);
        else if (basis == 0 || basis == 1)
            v = show ? Get_Mole_Rate(v) : Put_Mole_Rate(v);
        setAt(b, rateAt, v);
    }
}

/// Start-up charge: the charge fields of the set-up record through the charge grid.
void editCharge(short unit, std::uint8_t* b)
{
    const short temp = scratchStreamId();
    SBUFFER s {};
    (void)Get_Stream_Rec(&s, temp);
    for (int i = 0; i < nc && i < MaxRecordComponents; ++i)
        s.comp_flow[i] = valueAt<float>(b, 490 + 4 * i);
    float* floats[5] = {&s.total_flow, &s.temperature, &s.enthalpy, &s.pressure, &s.vapor_fraction};
    for (int k = 0; k < 5; ++k)
        *floats[k] = valueAt<float>(b, 1290 + 4 * k);
    short* words[6] = {&s.total_flow_basis, &s.comp_flow_basis, &s.origin,
                       &s.temp_given,       &s.pres_given,      &s.vf_given};
    for (int k = 0; k < 6; ++k)
        *words[k] = valueAt<std::int16_t>(b, 1310 + 2 * k);
    Put_Stream_Rec(&s, temp);
    iEditBatchUOP = unit;
    doBatchStreamEditing(temp, "Column Charge");
    (void)Get_Stream_Rec(&s, temp);
    for (int i = 0; i < nc && i < MaxRecordComponents; ++i)
        setAt(b, 490 + 4 * i, s.comp_flow[i]);
    for (int k = 0; k < 5; ++k)
        setAt(b, 1290 + 4 * k, *floats[k]);
    for (int k = 0; k < 6; ++k)
        setAt(b, 1310 + 2 * k, std::int16_t(*words[k]));
}

int unitStages(short unit)
{
    EBUFFER e {};
    const int n = Get_Unit_Rec(&e, unit) == 0 ? int(e.params[tav::ColumnNumberOfStages]) : 0;
    return n > 0 ? n : 1000;
}

/// Holdup data: the holdups of "$BFG", the holdup profile "$DC", the tray sizing.
void editHoldups(short unit, short model)
{
    std::uint8_t b[BfigBytes];
    (void)readRecord(unit, DcolmConfig, b, BfigBytes);
    const bool mass = valueAt<float>(b, 20) != 0;
    for (int at : {8, 12, 16}) {
        const float v = valueAt<float>(b, at);
        setAt(b, at, mass ? Get_Mass(v) : Get_Liq_Vol(v));
    }
    (void)Do_SS_Form("BFIG", b + 4, unit, SS_Prot(), BfigBytes - 4);
    const bool massNow = valueAt<float>(b, 20) != 0;
    for (int at : {8, 12, 16}) {
        const float v = valueAt<float>(b, at);
        setAt(b, at, massNow ? Put_Mass(v) : Put_Liq_Vol(v));
    }
    writeRecord(unit, DcolmConfig, b, BfigBytes);
    if (valueAt<float>(b, 24) > 0) {
        const int stages = unitStages(unit);
        std::array<float, 40> t {};
        if (std::FILE* f = KVDIRfopen(unit, "$DC", "r")) {
            int kept = 0;
            for (int line = 0; line < 20; ++line) {
                int stage = 0;
                float v = 0;
                if (std::fscanf(f, "%d %e", &stage, &v) != 2)
                    break;
                if (stage >= 1 && stage <= stages) {
                    t[std::size_t(2 * kept)] = float(stage);
                    t[std::size_t(2 * kept + 1)] = v;
                    ++kept;
                }
            }
            tav::closeWrittenFile(f);
        }
        const int basis = int(valueAt<float>(b, 20));
        (void)doQuickSheet(basis == 0   ? "BHVOL"
                           : basis == 1 ? "BHMOL"
                                        : "BHMAS",
                           t.data(), 20, 2, 0);
        if (std::FILE* f = KVDIRreplace(unit, "$DC", "w")) {
            for (int r = 0; r < 20; ++r)
                if (t[std::size_t(2 * r)] > 0)
                    std::fprintf(f, "%d %e\n", int(t[std::size_t(2 * r)]),
                                 double(t[std::size_t(2 * r + 1)]));
            tav::closeWrittenFile(f);
        } else {
            Disp_Error_String("The holdup profile of the column cannot be written.");
        }
    }
    if (model == 2)
        edit_dcolm_tray_sizing(unit);
}

void runEntry(int choice, short unit)
{
    std::uint8_t b[InitBytes];
    (void)readRecord(unit, DcolmInit, b, InitBytes);
    const short start = valueAt<std::int16_t>(b, 0);
    switch (choice) {
    case 1:
        (void)Do_SS_Form("DCINIT", b, unit, SS_Prot(), InitBytes);
        if (valueAt<std::int16_t>(b, 12) < 1)
            setAt(b, 12, std::int16_t(1));
        break;
    case 2:
        if (start <= 0) {
            prnmsg(3265, int(unit));
            newline();
            return;
        }
        startUnits(b, true);
        (void)Do_SS_Form("DCSTART", b + 26, unit, SS_Prot(), 60);
        startUnits(b, false);
        break;
    case 3:
        if (start == 0) {
            prnmsg(3266, int(unit));
            newline();
            return;
        }
        editCharge(unit, b);
        break;
    case 4:
        if (valueAt<std::int16_t>(b, 4) == 0) {
            prnmsg(3264, int(unit));
            newline();
            return;
        }
        editHoldups(unit, valueAt<std::int16_t>(b, 4));
        return;
    case 5:
        specUnits(b, true);
        (void)Do_SS_Form("DCTARGET", b + 326, unit, SS_Prot(), 164);
        specUnits(b, false);
        break;
    case 6:
        if (valueAt<std::int16_t>(b, 326) == 0 || !(valueAt<std::int16_t>(b, 336) > 2)) {
            prnmsg(3267, int(unit));
            newline();
            return;
        }
        rcDefaults(b);
        rcUnits(b, true);
        (void)Do_SS_Form("DCRCVAL", b + 86, unit, SS_Prot(), 240);
        rcUnits(b, false);
        rcDefaults(b);
        break;
    case 7: {
        B_OPER rec;
        (void)tav::batch::readStepRecord(unit, 1, rec);
        (void)Do_SS_Form("RCSTG", rec.histStage, unit, SS_Prot(), 20);
        if (!tav::batch::writeStepRecord(unit, 1, rec))
            Disp_Error_String("The operation record of the column cannot be written.");
        return;
    }
    case 8: {
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(unit, "$PHIST", &notEmpty);
        std::uint8_t p[ChartBytes] = {};
        const bool read = fd >= 0 && tav::fileReadAt(fd, p, ChartBytes, 0) == ChartBytes;
        if (!read) {
            std::memset(p, 0, ChartBytes);
            if (!notEmpty)
                setAt(p, 0, std::int16_t(1));
            for (int i = 0; i < std::min<int>(nc, 20); ++i)
                setAt(p, 20 + 2 * i, std::int16_t(i + 1));
        }
        (void)Do_SS_Form("PL_DCOLM", p, unit, SS_Prot(), ChartBytes);
        if (fd < 0 || tav::fileWriteAt(fd, p, ChartBytes, 0) != ChartBytes)
            Disp_Error_String("The chart selection of the column cannot be written.");
        if (fd >= 0)
            tav::fileClose(fd);
        return;
    }
    case 9:
        if (valueAt<std::int16_t>(b, 16) == 0) {
            prnmsg(3562, int(unit));
            newline();
            return;
        }
        (void)Do_SS_Form("DCMETAL", b + 1322, unit, SS_Prot(), InitBytes - 1322);
        if (!(valueAt<float>(b, 1326) > 0))
            setAt(b, 1326, 0.12f);
        break;
    default:
        return;
    }
    writeRecord(unit, DcolmInit, b, InitBytes);
}

// Tray sizing.

/// Whether the column has a condenser and a reboiler, by its type's parameters.
void condenserAndReboiler(const EBUFFER& e, bool& cond, bool& reb)
{
    auto p = [&](int k) { return e.params[k - 1]; };
    cond = reb = true;
    if (e.type == UnitType::Scds) {
        cond = p(10) != 0;
        reb = p(13) != 0;
    } else if (e.type == UnitType::Tower) {
        cond = p(16) != 0;
        reb = p(21) != 0;
    } else if (e.type == UnitType::TowerPlus) {
        cond = p(4) != 0;
        reb = p(5) != 0;
    }
}

/// Section i (from 0) of `sections`: read (defaults when missing), its stage range, the values
/// of the unit's parameters for sections 1 and 2, its form, then written back.
template <typename Record>
bool editSection(
    short unit, const EBUFFER& e, const char* key, const char* form, int i, int sections)
{
    auto p = [&](int k) { return e.params[k - 1]; };
    const short stages = short(p(2));
    Record r {};
    if (!tav::readTraySection(unit, key, short(i + 1), &r, sizeof r)) {
        r = Record {};
        tav::setTraySectionDefaults(r, short(i + 1), stages);
    }
    if (sections == 1) {
        bool cond = true, reb = true;
        if (e.type != UnitType::BatchColumn)
            condenserAndReboiler(e, cond, reb);
        r.firstStage = short(cond ? 2 : 1);
        r.lastStage = short(reb ? stages - 1 : stages);
    }
    if (i < 2) {
        auto fill = [](float& v, float from) {
            if (!(v > 0))
                v = from;
        };
        fill(r.diameter, p(i == 0 ? 64 : 84));
        if (i == 0) {
            fill(r.spacing, p(65) * 12.0f);
            fill(r.systemFactor, p(175));
        }
        if (!(r.passes > 0))
            r.passes = short(p(i == 0 ? 163 : 164));
        fill(r.weirHeight, p(i == 0 ? 173 : 174));
        for (int k = 0; k < 4; ++k)
            fill(r.userWidths[k], p((i == 0 ? 165 : 169) + k));
    }
    (void)Do_SS_Form(form, &r, i + 1, 0, sizeof r);
    if (!(r.allowableStress > 0))
        r.allowableStress = 13700.0f;
    if (!(r.jointEfficiency > 0))
        r.jointEfficiency = 0.85f;
    return tav::writeTraySection(unit, key, short(i + 1), &r, sizeof r);
}

// The set-up check.

/// The vessel switches of the condenser and the reboiler in the set-up record.
constexpr int CondVesselAt = 326, RebVesselAt = 380;

/// What the check needs of the column's ends: condenser, its type, reboiler, a side draw of a
/// kind that stage flashes cannot take, and (crude tower) side strippers or pumparounds.
struct ColumnEnds
{
    bool condenser = true, reboiler = true;
    int condenserType = 0;
    bool otherDraw = false, sideColumns = false;
};

ColumnEnds columnEnds(short unit, const EBUFFER& e)
{
    auto p = [&](int k) { return e.params[k - 1]; };
    ColumnEnds c;
    condenserAndReboiler(e, c.condenser, c.reboiler);
    // The draw's kind code carries its phase: a tower's in its sign (below 0 liquid), a
    // simultaneous-correction column's as 0 or below liquid, 1 to 3 vapour, 4 and 6 a molar and
    // 5 and 7 a mass fraction of the feed.
    auto draws = [&](std::initializer_list<int> stages, int kindsFrom,
                     std::initializer_list<int> kinds, int (*kindOf)(int)) {
        int k = 0;
        for (int at : stages) {
            const int kind = kindOf(int(p(kindsFrom + k++)));
            if (p(at) > 0 && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                c.otherDraw = true;
        }
    };
    if (e.type == UnitType::Scds) {
        c.condenserType = int(p(8));
        draws({16, 18, 20, 22}, 106, {2, 3}, [](int code) {
            return code <= 0 ? -code : code <= 3 ? code : code == 4 || code == 6 ? 2 : 3;
        });
    } else if (e.type == UnitType::Tower) {
        c.condenserType = int(p(15));
        draws({8, 9, 10, 11}, 28, {2, 5, 6}, [](int code) { return code < 0 ? -code : code; });
    } else if (e.type == UnitType::TowerPlus) {
        CRUDE_IN rec {};
        if (get_towr(unit, &rec) == 0) {
            const std::uint8_t* r = rec.bytes;
            c.condenserType = int(valueAt<float>(r, 74));
            c.condenser = valueAt<float>(r, 94) > 0;
            c.reboiler = valueAt<float>(r, 214) > 0;
            c.sideColumns = valueAt<std::int16_t>(r, 0) > 0 || valueAt<std::int16_t>(r, 2) > 0;
            // Side products, of the kinds of the inside-out tower's draws: the target mode of the
            // draw (its first target given), whatever its phase.
            const int products = std::clamp<int>(valueAt<std::int16_t>(r, 6), 0, 10);
            for (int k = 0; k < products; ++k) {
                const int at = 2170 + 88 * k;
                if (!(valueAt<float>(r, at) > 0))
                    continue;
                int mode = 0;
                for (int m = 1; m <= 16 && mode == 0; ++m)
                    if (valueAt<float>(r, at + 4 + 4 * m) != 0)
                        mode = m;
                // The sign carries only the phase, as a tower draw's does: the kind is the mode.
                if (mode != 2 && mode != 5 && mode != 6)
                    c.otherDraw = true;
            }
        }
    }
    return c;
}

/// The column's first outlet stream (0 when it has none).
short firstOutlet(const EBUFFER& e)
{
    for (short s : e.streams) {
        if (s == 0)
            break;
        if (s < 0)
            return short(-s);
    }
    return 0;
}

/// Whether stream `id` is connected to the column as an inlet (or an outlet).
bool connected(const EBUFFER& e, short id, bool inlet)
{
    for (short s : e.streams) {
        if (s == 0)
            break;
        if (s == (inlet ? id : short(-id)))
            return true;
    }
    return false;
}

/// The utility exchanger of the condenser or the reboiler: its utility inlet and outlet streams,
/// the control valve of its utility and U, area and utility-side pressure drop, at these bytes
/// of the set-up record. The exchanger is in use when either stream is named.
struct UtilityFields
{
    int in, out, valve, U, area, dp;
};
constexpr UtilityFields CondenserUtility {344, 346, 348, 350, 354, 358};
constexpr UtilityFields ReboilerUtility {392, 394, 396, 398, 402, 406};

void checkUtility(const std::uint8_t* b, const EBUFFER& e, short unit, const UtilityFields& at)
{
    const short in = valueAt<std::int16_t>(b, at.in), out = valueAt<std::int16_t>(b, at.out);
    if (in == 0 && out == 0)
        return;
    if (in == 0 || out == 0)
        errmsg(2984, unit);
    if (in != 0 && !connected(e, in, true))
        errmsg2(3674, unit, in);
    if (out != 0 && !connected(e, out, false))
        errmsg2(3674, unit, out);
    const short key = in != 0 ? in : out;
    if (!(valueAt<float>(b, at.U) > 0))
        errmsg2(2985, unit, key);
    if (!(valueAt<float>(b, at.area) > 0))
        errmsg2(2986, unit, key);
    if (valueAt<float>(b, at.dp) < 0)
        warmsg2(2987, unit, key);
    // The utility's control valve: without one the utility keeps the flow of the steady state.
    const short valve = valueAt<std::int16_t>(b, at.valve);
    EBUFFER v {};
    if (valve <= 0)
        warmsg2(2988, unit, key);
    else if (Get_Unit_Rec(&v, valve) != 0 || v.type != UnitType::ControlValve)
        errmsg2(2989, unit, valve);
}

/// A draw set by another unit: `none` (an error) when no unit is named; `notValve` (a warning:
/// the column takes the mass rate of any unit's parameter 8) when it is not a control valve.
void controllingValve(short from, short unit, short none, short notValve)
{
    EBUFFER v {};
    if (from <= 0)
        errmsg(none, unit);
    else if (Get_Unit_Rec(&v, from) != 0 || v.type != UnitType::ControlValve)
        warmsg(notValve, unit);
}

} // namespace

int tav::dcolm::traySectionBytes(int type)
{
    return type == 1 ? 158 : type == 2 ? 146 : 154;
}

const char* tav::dcolm::traySectionKey(int type)
{
    return type == 1 ? "$ST" : type == 2 ? "$BT" : "$VT";
}

void tav::dcolm::condenserBlockDefaults(std::uint8_t* init)
{
    rcDefaults(init);
}

void edit_dcolm_tray_sizing(short unit)
{
    std::int16_t header[2] = {0, 1};
    if (std::FILE* f = KVDIRfopen(unit, "$TRSZ", "r")) {
        if (std::fscanf(f, " %hd %hd", &header[0], &header[1]) != 2)
            header[0] = 0, header[1] = 1;
        tav::closeWrittenFile(f);
    }
    (void)Do_SS_Form("DTRSZ", header, unit, 0, sizeof header);
    (void)removeFileKVDIR(CDIR_NONE, unit, "$TRSZ");
    if (std::FILE* f = KVDIRreplace(unit, "$TRSZ", "w")) {
        std::fprintf(f, " %hd %hd\n", header[0], header[1]);
        tav::closeWrittenFile(f);
    } else {
        Disp_Error_String("The tray sizing header of the column cannot be written.");
        return;
    }
    if (header[1] < 1)
        return;
    const int type = std::clamp<int>(header[0], 0, 2);
    EBUFFER e {};
    (void)Get_Unit_Rec(&e, unit);
    const char* key = tav::dcolm::traySectionKey(type);
    for (int i = 0; i < header[1]; ++i) {
        const bool written =
            type == 1   ? editSection<SieveTrayRecord>(unit, e, key, "DSIEVE", i, header[1])
            : type == 2 ? editSection<BubbleCapTrayRecord>(unit, e, key, "DBCAP", i, header[1])
                        : editSection<ValveTrayRecord>(unit, e, key, "DVTRAY", i, header[1]);
        if (!written) {
            Disp_Error_String("The tray section file of the column cannot be written.");
            break;
        }
    }
}

void edit_dcolm_setup(short unit)
{
    for (int choice = 0;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@DC01", "@DC00", 5, 26, 1, choice);
        if (choice <= 0)
            break;
        runEntry(choice, unit);
    }
}

short check_dcolm_setup(short unit)
{
    std::uint8_t b[InitBytes];
    if (!readExisting(unit, "INIT", b, InitBytes))
        return unit;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return unit;
    std::uint8_t fig[BfigBytes];
    (void)readExisting(unit, "$BFG", fig, BfigBytes);
    const short model = valueAt<std::int16_t>(b, 4);
    const short mode = valueAt<std::int16_t>(b, 6);
    const ColumnEnds ends = columnEnds(unit, e);
    const bool cond = ends.condenser, reb = ends.reboiler;
    // Condenser types 0 and 2 condense all of the top vapour, 1 and 3 part of it.
    const bool total = cond && (ends.condenserType == 0 || ends.condenserType == 2);
    auto real = [&](int at) { return valueAt<float>(b, at); };
    auto word = [&](int at) { return valueAt<std::int16_t>(b, at); };

    // Side draws and models that do not go with stage-by-stage flashes or tray dead times.
    if (model != 0 || mode != 0) {
        const bool stageModels = word(18) != 0 || valueAt<float>(fig, 28) > 0;
        if (stageModels && ends.otherDraw)
            warmsg(3570, unit);
        if (stageModels && e.type == UnitType::Scds && e.params[tav::scds::RateBasedOption] != 0)
            errmsg(3571, unit);
        if (stageModels && e.type == UnitType::Scds && e.params[tav::scds::TrayReactions] != 0)
            errmsg(3572, unit);
    }

    // Whether a flow scaler downstream takes the column's first product.
    const short product = firstOutlet(e);
    const bool scaled = product > 0 && GetDownStreamFlowScaler(product) > 0;

    // A top pressure that floats: a holdup model, and the first product set downstream.
    if (mode > 0) {
        if (model == 0)
            errmsg(3413, unit);
        if (!scaled && total)
            warmsg(3419, unit);
        else if (!scaled && cond)
            warmsg(3418, unit); // the partial condenser's vapour product
        else if (!scaled && iauto != 2)
            warmsg(3417, unit);
    }
    if (word(0) > 0 && !(real(74) > 0) && reb)
        warmsg(3325, unit);
    if (e.type == UnitType::TowerPlus && word(0) > 0 && ends.sideColumns)
        errmsg(3434, unit);

    // The condenser vessel and its draws.
    if (word(CondVesselAt) == 0) {
        if (real(332) != 0)
            warmsg(2974, unit);
        if (real(340) != 0)
            warmsg(2975, unit);
        if (cond && mode > 0)
            errmsg(3432, unit);
    } else {
        if (e.type == UnitType::Scds && (ends.condenserType == 2 || ends.condenserType == 3))
            errmsg(3424, unit);
        if (total && !scaled) {
            // The vessel's distillate leaves at its own draw; nothing downstream takes it up.
            warmsg(3420, unit);
            prnmsg(3421, int(unit));
            newline();
        }
        if (word(336) == 3) {
            // The reflux through the control valve of the reflux loop and its controller. The
            // valve's rangeability, pressure recovery factor and upstream pressure left at 0
            // take the calculation's defaults (10, 0.98, the column's pressure).
            const std::pair<int, short> positive[] = {{90, 2602}, {194, 2587}, {210, 2977}};
            for (const auto& [at, message] : positive)
                if (!(real(at) > 0))
                    errmsg(message, unit);
            if (real(94) != 0 && !(real(94) >= 1))
                errmsg(2603, unit);
            if (real(102) < 0)
                errmsg(2604, unit);
            if (real(110) < 0)
                errmsg(2607, unit);
            if (!(real(126) >= 0 && real(126) <= 100))
                errmsg(2609, unit);
            if (real(130) < 0)
                errmsg(2610, unit);
            else if (real(130) == 0)
                warmsg(3433, unit);
            if (real(198) < 0)
                warmsg(2588, unit);
            if (real(202) < 0)
                warmsg(2589, unit);
            if (real(286) == 0)
                warmsg(2595, unit);
            if (real(290) == 0)
                warmsg(2596, unit);
            if (!(real(294) >= 1e-10f))
                errmsg(2597, unit);
            if (!(real(298) >= 1e-10f))
                errmsg(2598, unit);
        } else if (!(real(340) > 0) && total) {
            // A partial condenser's vessel takes the condenser's duty as its target: its reflux
            // and vapour product follow from the duty, so neither rate is asked for.
            errmsg(2976, unit);
        }
        if (word(328) == 3)
            controllingValve(word(330), unit, 2979, 2980);
    }
    if (real(446) > 0) {
        if (!(real(430) > 0))
            errmsg(2990, unit);
        if (!(real(434) > 0))
            errmsg(2991, unit);
    }

    // The reboiler vessel and its bottoms.
    if (word(RebVesselAt) == 0) {
        if (real(386) != 0)
            warmsg(2992, unit);
        if (reb && model != 0 && !(valueAt<float>(fig, 8) > 0))
            warmsg(3243, unit);
    } else if (!reb) {
        errmsg(3425, unit);
    } else if (word(382) == 3) {
        controllingValve(word(384), unit, 2994, 2995);
    } else if (!(real(386) > 0)) {
        errmsg(2993, unit);
    }

    // The utility exchangers of the condenser and the reboiler.
    if (cond)
        checkUtility(b, e, unit, CondenserUtility);
    if (reb)
        checkUtility(b, e, unit, ReboilerUtility);

    // Holdups from tray sizing: the header, its sections and their hardware.
    if (model == 2) {
        std::int16_t type = 0, sections = 0;
        std::FILE* f = KVDIRfopen(unit, "$TRSZ", "r");
        if (!f) {
            errmsg(3070, unit);
        } else {
            if (std::fscanf(f, " %hd %hd", &type, &sections) != 2)
                sections = 0;
            tav::closeWrittenFile(f);
            if (sections < 1)
                errmsg(3071, unit);
            const int t = std::clamp<int>(type, 0, 2);
            const int size = tav::dcolm::traySectionBytes(t);
            short notEmpty = 0;
            const short fd = open_KVDIR_binary(unit, tav::dcolm::traySectionKey(t), &notEmpty);
            std::vector<std::uint8_t> r(static_cast<std::size_t>(size));
            for (int i = 0; i < sections; ++i) {
                const bool read =
                    fd >= 0 && tav::fileReadAt(fd, r.data(), std::size_t(size),
                                               std::int64_t(i) * size) == std::int64_t(size);
                if (!read)
                    std::fill(r.begin(), r.end(), std::uint8_t(0));
                // A missing section record has no tray spacing. The diameter and the
                // downcomer widths may be left to the tray rating, which sizes them.
                if (!(valueAt<float>(r.data(), 12) > 0))
                    errmsg(3073, unit);
            }
            if (fd >= 0)
                tav::fileClose(fd);
        }
    }

    // At time zero the set-up's two values go into the unit record.
    if (system_time < 1e-10f) {
        const int first = e.type == UnitType::TowerPlus ? 716 : 576,
                  second = e.type == UnitType::TowerPlus ? 732 : 592;
        auto* raw = reinterpret_cast<std::uint8_t*>(&e);
        std::memcpy(raw + first, b + 446, 4);
        std::memcpy(raw + second, b + 466, 4);
        e.params[tav::ColumnPressureVaries] = mode >= 1 ? 1.0f : 0.0f;
        Put_Unit_Rec(&e, unit);
    }
    return unit;
}
