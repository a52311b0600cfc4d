// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream initialisation and reflash.
#include "services/Init_All_Streams.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ReflashAllCharges.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "services/jobfiles/JobSettings.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr double NoFlow = 1e-15;
/// The question before every stream is flashed again.
constexpr short AskReflash = 1957;
/// A stream that did not flash (takes the stream id).
constexpr short ReflashFailed = 2004;
/// Ids looked at when the job reports no streams.
constexpr short DefaultStreams = 50;

} // namespace

void Int_Streams()
{
    Init_All_Streams(1);
}

namespace {

/// Re-flashes every stream of the job when one of them flows (asking first when ask is 1), then
/// the charges when asked to, and puts the job's models back.
void reflashStreams(short ask, bool charges)
{
    if (nc < 1)
        return;
    ignore_elec = 0;
    short* list = nullptr;
    short n = 0;
    Get_All_Stream_Ids(&list, &n);
    std::vector<short> ids;
    if (n > 0 && list)
        ids.assign(list, list + n);
    else
        for (short i = 1; i <= DefaultStreams; ++i)
            ids.push_back(i);
    dfree(list);

    bool anyFlow = false;
    for (short id : ids) {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        if (s.total_flow > 0.0f) {
            anyFlow = true;
            break;
        }
    }
    if (!anyFlow)
        return;
    if (ask == 1) {
        char question[80] = {};
        tav::readMessageFormat(AskReflash, question);
        if (Yes_Or_No_String(question) != 89)
            return;
    }

    const short savedImms = imms;
    global_K = modek;
    global_H = modeh;
    global_ibips = ibip_set;
    global_elec = elec_method;
    for (short id : ids) {
        dspmsg("Flash stream %d", int(id));
        newline();
        re_flash(id);
    }
    imms = savedImms;
    if (charges)
        ReflashAllCharges();
    if (modek != global_K || modeh != global_H || ibip_set != global_ibips ||
        elec_method != global_elec) {
        modek = global_K;
        modeh = global_H;
        ibip_set = global_ibips;
        elec_method = global_elec;
        dbase(1, elec_method);
    }
    global_K = global_H = global_ibips = global_elec = 0;
}

} // namespace

void Init_All_Streams(short ask)
{
    reflashStreams(ask, true);
}

void reflash_streams_if_flowing()
{
    reflashStreams(0, false);
}

short re_flash(short id)
{
    SBUFFER s;
    ELEB e;
    Get_StrSpecies_Rec(&s, &e, id);
    s.flashed = 0;
    const int nSpecies = std::clamp<int>(nspecies, 0, 200);
    if (s.total_flow < NoFlow) {
        if (nspecies > 0)
            std::fill(e.species_flow, e.species_flow + 200, 0.0f);
        s.origin = 0;
        Put_StrSpecies_Rec(&s, &e, id);
        return 0;
    }
    const short savedImms = imms;
    ignore_elec = 0;
    if (s.from_unit > 0) {
        EBUFFER u;
        Get_Unit_Rec(&u, s.from_unit);
        const short k = u.local_k_model > 0 ? u.local_k_model : global_K;
        const short h = u.local_h_model > 0 ? u.local_h_model : global_H;
        const short b = u.local_bip_set > 0 ? u.local_bip_set : global_ibips;
        ignore_elec = u.local_elec > 1 ? 0 : u.local_elec;
        const short elec = u.local_elec - 2 < 0 ? global_elec : short(u.local_elec - 2);
        if (k != modek || h != modeh || b != ibip_set || elec != elec_method) {
            modek = k;
            modeh = h;
            ibip_set = b;
            elec_method = elec;
            dbase(1, elec_method);
            if (ichem == 0 && posit.p62 >= 0)
                imms = 1;
            if (k_act != 0)
                imms = 0;
        }
    }

    std::array<float, 200> species {};
    ireflash = 1;
    short status = tav::flashByMarks(s, species.data(), tav::EnthalpyRules::None);
    if (nspecies > 0) {
        std::fill(e.species_flow, e.species_flow + 200, 0.0f);
        for (int i = 0; i < nSpecies; ++i)
            e.species_flow[i] = species[std::size_t(i)];
    }
    Put_StrSpecies_Rec(&s, &e, id);
    ireflash = 0;
    imms = savedImms;
    ignore_elec = 0;

    if (status == 3 && nspecies > 0 && s.vapor_fraction > 0.9999f)
        status = 0;
    if (status != 0) {
        char format[80] = {};
        if (tav::readMessageFormat(ReflashFailed, format)) {
            const tav::MessageArg arg = tav::messageArg(int(id));
            bool fits = true;
            Disp_Error_String(tav::formatMessage(format, &arg, 1, fits).c_str());
        }
    }
    return status;
}
