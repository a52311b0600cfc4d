// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy model commands and their sub-option editors.
#include "services/thermo/ModelSelection.h"

#include "capeopen/client/PackageUse.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/idnames.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "resources/VqxRes.h"
#include "resources/sharedres/ResourceChain.h"
#include "services/Init_All_Streams.h"
#include "services/checks/CheckParams.h"
#include "services/thermo/BipEntry.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

short expert = 0;

namespace {

constexpr int NoPackageText = 61471;
constexpr short CapeOpenK = 40;
constexpr short CapeOpenH = 15;
constexpr short WaterId = 62;

bool oneOf(short v, std::initializer_list<short> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

/// Runs the form while the CAPE-OPEN code is chosen and no usable package stands behind it: the
/// user is told and asked again. Returns the form's answer.
int runModelForm(const char* form, short* values, short capeCode)
{
    int answer = Do_SS_Form(form, values, 0, 0, 20 * sizeof(short));
    while (answer > 0 && values[0] == capeCode) {
        if (!tav::capeopen::packageLoaded()) {
            tav::host().messageBox(tav::thermo::resourceText(NoPackageText), "Tavrino",
                                   tav::MbOk | tav::MbIconWarning);
        } else if (tav::capeopen::checkJobComponents(false) == 0) {
            break;
        }
        values[0] = capeCode == CapeOpenK ? modek : modeh;
        answer = Do_SS_Form(form, values, 0, 0, 20 * sizeof(short));
    }
    return answer;
}

/// A value of a model form that is stored back into an engine variable on confirmation.
struct FormValue
{
    int index;
    short* variable;
};

void fill(short* values, std::initializer_list<FormValue> list)
{
    for (const FormValue& f : list)
        values[f.index] = *f.variable;
}

void store(const short* values, std::initializer_list<FormValue> list)
{
    for (const FormValue& f : list)
        *f.variable = values[f.index];
}

template <typename Edit>
void forEachUnit(Edit edit)
{
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0 || e.type <= 0)
            continue;
        if (edit(e))
            Put_Unit_Rec(&e, id);
    }
}

/// Offers to reflash the streams and marks every unit for recalculation.
void applyModelChange()
{
    Int_Streams();
    tav::thermo::markAllUnitsForRecalculation();
}

int pickUnits(short* ids, int max, int prompt, int ntypes, short* types)
{
    char text[100] = {};
    Get_Stri(static_cast<short>(prompt), text);
    Repaint_Wndo();
    return Sel_Unit_Ids(ids, max, ntypes, types, text);
}

/// Lets the user pick up to 200 units and edits each picked unit's record in the order picked;
/// the form's answer is not looked at, a cancelled form stores the values unchanged.
template <typename Edit>
void editPickedUnits(Edit edit)
{
    short ids[200] = {};
    const int n = pickUnits(ids, 200, 1592, 0, nullptr);
    for (int k = 0; k < n && k < 200; ++k) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, ids[k]) != 0)
            continue;
        edit(e, ids[k]);
        Put_Unit_Rec(&e, ids[k]);
    }
}

/// Reads "id value" lines (value optional) of a job file; a missing file gives none.
template <typename Take>
void readIdLines(const char* name, int maxLines, Take take)
{
    std::FILE* f = std::fopen(tav::resolveCase(name).c_str(), "r");
    if (!f)
        return;
    char line[256];
    for (int n = 0; n < maxLines && std::fgets(line, sizeof line, f); ++n) {
        short id = 0;
        float value = 0.0f;
        if (std::sscanf(line, "%hd %g", &id, &value) >= 1)
            take(id, value);
    }
    std::fclose(f);
}

bool writeJobText(const char* name, const std::string& text)
{
    return tav::writeFileAtomic(tav::resolveCase(name), text);
}

} // namespace

namespace tav::thermo {

bool isActivityModel(short code)
{
    return oneOf(code, {5, 7, 10, 14, 15, 17, 21, 26, 27, 28, 30, 31, 32, 34});
}

bool isInteractionParameterModel(short code)
{
    return oneOf(code, {7, 10, 14, 15, 17, 26, 27, 28, 30, 31, 36, 37, 38});
}

bool isCubicParameterModel(short code)
{
    return oneOf(code, {3, 9, 4, 39, 33, 22});
}

bool isColumnType(short type)
{
    return tav::isStagedOrBatchColumn(type);
}

std::string resourceText(unsigned id)
{
    const tav::res::ResourceScope scope(GetVQ5ResourceHandle());
    return tav::res::loadString(id);
}

void markAllUnitsForRecalculation()
{
    forEachUnit([](EBUFFER& e) {
        e.new_flag = 1;
        return true;
    });
}

} // namespace tav::thermo

void clear_local_bips()
{
    forEachUnit([](EBUFFER& e) {
        e.local_k_model = 0;
        e.local_bip_set = 0;
        return true;
    });
}

void clear_tray_bips()
{
    for (short id : tav::checks::allUnitIds()) {
        char name[100] = {};
        if (Check_File_List(id, 0, "$BTRAY", name) != 0)
            removeFileKVDIR(CDIR_NONE, id, "$BTRAY");
    }
}

void K_option()
{
    SetnSSFormChanged(0);
    SetnGridChanged(0);
    const std::initializer_list<FormValue> stored {
        {0, &modek}, {1, &ipp},     {2, &mvass},     {3, &ncor},           {4, &i3pf},   {5, &imms},
        {6, &isalt}, {7, &nbipset}, {11, &ibip_set}, {14, &Mathias_Alpha}, {15, &UCUNIQ}};
    short v[20] = {};
    fill(v, stored);
    const int answer = runModelForm("KVAL", v, CapeOpenK);
    if (answer <= 0 && expert == 0)
        return;

    store(v, stored);
    nbipset = std::max<short>(nbipset, 1);
    ibip_set = std::clamp<short>(ibip_set, 1, nbipset);
    if (mvass != 0)
        ncor = 0;

    if (v[8] != 0)
        clear_local_bips();
    if (v[9] != 0)
        local_k_option();
    if (v[12] != 0)
        tray_bip_option();
    if (v[16] != 0)
        clear_tray_bips();

    if (tav::thermo::isActivityModel(modek)) {
        imms = 0;
    } else if (oneOf(modek, {3, 22, 9, 2, 39}) && posit.p62 >= 0 && imms == 0 && nspecies == 0) {
        Disp_Error_Message(1948);
    }

    if (modek == 1)
        kpoly_option();
    else if (modek == 21)
        uplm_option();
    else if (modek == 28)
        hrnm_option();
    if (v[13] != 0)
        henry_option();

    xdamp = 1.0f;
    if (modek == 12)
        xdamp = 0.5f;
    else if (modek == 13 || modek == 20)
        xdamp = 0.3f;
    else if (modek == 21)
        xdamp = 0.1f;
    if (nspecies > 0)
        xdamp = 0.3f;

    if (modek == 9)
        modeh = 5;
    else if (modek == 39)
        modeh = 14;
    else if ((modek == 29 || modek == 3) && modeh == 5)
        modeh = 3;

    called_from_kval = 1;
    if (tav::thermo::isInteractionParameterModel(modek)) {
        bip_in();
        return;
    }
    dbase(1, -1);
    called_from_kval = 0;
    if ((answer > 0 && GetnSSFormChanged() > 0) || expert == 1)
        applyModelChange();
}

void H_option()
{
    SetnSSFormChanged(0);
    SetnGridChanged(0);
    const std::initializer_list<FormValue> stored {
        {0, &modeh},     {1, &ihtsl}, {4, &eleh},          {5, &hmix},
        {6, &CP_option}, {7, &HwtrP}, {8, &Usesteamtables}};
    short v[20] = {};
    fill(v, stored);
    const int answer = runModelForm("ENTH", v, CapeOpenH);
    if (answer <= 0)
        return;
    store(v, stored);
    if (v[2] != 0)
        forEachUnit([](EBUFFER& e) {
            e.local_h_model = 0;
            return true;
        });
    if (v[3] != 0)
        local_h_option();
    if (modeh == 1)
        hpoly_option();
    else if (modeh == 12)
        mixh_option();
    dbase(1, -1);
    if (GetnSSFormChanged() > 0)
        applyModelChange();
}

void local_k_option()
{
    editPickedUnits([](EBUFFER& e, short id) {
        short v[5] = {e.local_k_model, e.local_bip_set, e.local_elec, e.local_immiscible,
                      e.local_three_phase};
        (void)Do_SS_Form("LOCKBIP", v, id, 0, sizeof v);
        e.local_k_model = v[0];
        e.local_bip_set = v[1];
        e.local_elec = v[2];
        e.local_immiscible = v[3];
        e.local_three_phase = v[4];
    });
}

void local_h_option()
{
    editPickedUnits([](EBUFFER& e, short id) {
        short v = e.local_h_model;
        (void)Do_SS_Form("LOCH", &v, id, 0, sizeof v);
        e.local_h_model = v;
    });
}

void tray_bip_option()
{
    short types[5] = {12, 21, 20, 27, 50};
    short ids[1] = {};
    if (pickUnits(ids, 1, 1590, 5, types) <= 0 || ids[0] <= 0)
        return;
    short buffer[15] = {};
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(ids[0], "$BTRAY", &notEmpty);
    if (fd < 0)
        return;
    if (notEmpty && tav::fileReadAt(fd, buffer, sizeof buffer, 0) != std::int64_t(sizeof buffer))
        std::fill(std::begin(buffer), std::end(buffer), short(0));
    (void)Do_SS_Form("TRAYBIP", buffer, ids[0], 0, sizeof buffer);
    if (tav::fileWriteAt(fd, buffer, sizeof buffer, 0) != std::int64_t(sizeof buffer))
        Disp_Error_String("The tray interaction-parameter file cannot be written.");
    tav::fileClose(fd);
}

void uplm_option()
{
    if (bx == 0.0f)
        bx = 1.28f;
    if (cx == 0.0f)
        cx = 1.1f;
    float v[3] = {polym, bx, cx};
    (void)Do_SS_Form("UPLM", v, 0, 0, sizeof v);
    polym = v[0];
    bx = v[1];
    cx = v[2];
}

void henry_option()
{
    short v[20] = {};
    for (int k = 0; k < n_Henry && k < 20; ++k)
        v[k] = is_henry[k];
    if (Do_SS_Form("HENRY", v, 0, 0, sizeof v) <= 0)
        return;
    n_Henry = 0;
    std::fill(std::begin(is_henry), std::end(is_henry), short(0));
    for (short p : v)
        if (p >= 1 && p <= nc) {
            is_henry[n_Henry] = p;
            id_henry[n_Henry] = idcom[p - 1];
            ++n_Henry;
        }
}

void hrnm_option()
{
#pragma pack(push, 1)
    struct
    {
        short pos[20];
        float value[20];
    } block {};
#pragma pack(pop)
    int used = 0;
    auto add = [&](short id, float value) {
        const short p = CompPosition(id, idcom, nc);
        if (p < 0 || used >= 20)
            return;
        block.pos[used] = static_cast<short>(p + 1);
        block.value[used++] = value;
    };
    readIdLines("$HRNM", 200, add);
    auto listed = [&](short id) {
        const short p = CompPosition(id, idcom, nc);
        return std::find(block.pos, block.pos + used, short(p + 1)) != block.pos + used;
    };
    if (!listed(62))
        add(62, 2.0f);
    if (!listed(134))
        add(134, 1.0f);
    (void)Do_SS_Form("HRNMCi", &block, 0, 0, sizeof block);
    std::string text;
    char line[64];
    for (int k = 0; k < 20; ++k)
        if (block.pos[k] >= 1 && block.pos[k] <= nc) {
            std::snprintf(line, sizeof line, "%hd %g\n", idcom[block.pos[k] - 1],
                          double(block.value[k]));
            text += line;
        }
    (void)writeJobText("$HRNM", text);
}

void mixh_option()
{
    std::fill(std::begin(latecomp), std::end(latecomp), short(0));
    int used = 0;
    readIdLines("$MIXH", MaxComps, [&](short id, float) {
        const short p = CompPosition(id, idcom, nc);
        if (p >= 0 && used < MaxComps)
            latecomp[used++] = static_cast<short>(p + 1);
    });
    (void)Do_SS_Form("MIXH", latecomp, 0, 0, sizeof latecomp);
    std::string text;
    char line[32];
    for (short p : latecomp)
        if (p >= 1 && p <= nc) {
            std::snprintf(line, sizeof line, "%hd\n", idcom[p - 1]);
            text += line;
        }
    (void)writeJobText("$MIXH", text);
}
