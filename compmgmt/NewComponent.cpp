// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The new-component dialogue: the request, the estimation method, the confirmation and the store
/// as a new user component; and the petroleum-fraction method.
#include "compmgmt/NewComponent.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/props/CriticalCorrelations.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

/// The request is kept in a file of its own: "$NCOM.INP" of the job folder holds the assay
/// records of the job's pseudo-components, whose first record the request would overwrite.
constexpr const char* RequestFile = "$NEWC.INP";

void loadRequest(NCOM& request)
{
    std::memset(&request, 0, sizeof request);
    const std::string path = tav::resolveCase(Get_Job_File(RequestFile));
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        if (std::fread(&request, 1, sizeof request, f) != sizeof request)
            std::memset(&request, 0, sizeof request);
        std::fclose(f);
    }
}

void saveRequest(const NCOM& request)
{
    const std::string path = tav::resolveCase(Get_Job_File(RequestFile));
    // The request over the file's first bytes, the file replaced whole.
    (void)tav::writeFilePart(
        path, 0, std::string_view(reinterpret_cast<const char*>(&request), sizeof request));
}

/// The four zero-filled records of a new component, from the engine allocator.
struct NewRecords
{
    NewRecords()
        : cp(static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD))))
        , chemc(static_cast<CHEMC_RECORD*>(dmalloc(sizeof(CHEMC_RECORD))))
        , misc(static_cast<COMP_MISC*>(dmalloc(sizeof(COMP_MISC))))
        , ion(static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA))))
    {
        if (ok()) {
            std::memset(cp, 0, sizeof *cp);
            std::memset(chemc, 0, sizeof *chemc);
            std::memset(misc, 0, sizeof *misc);
            std::memset(ion, 0, sizeof *ion);
        }
    }
    ~NewRecords()
    {
        dfree(cp);
        dfree(chemc);
        dfree(misc);
        dfree(ion);
    }
    NewRecords(const NewRecords&) = delete;
    NewRecords& operator=(const NewRecords&) = delete;
    bool ok() const { return cp && chemc && misc && ion; }

    CP_RECORD* cp;
    CHEMC_RECORD* chemc;
    COMP_MISC* misc;
    ION_DATA* ion;
};

/// The petroleum method's correlation codes (form CORRX), both preset to 1.
struct CorrelationCodes
{
    std::int16_t mw = 1;
    std::int16_t critical = 1;
};

} // namespace

void petroleum_estimate(NCOM* request, short mw_method, short critical_method, CP_RECORD* out)
{
    const double tb = request->tb - 459.67;
    if (request->mw <= 0.0f)
        mwcorr(mw_method, tb, request->api, &request->mw);
    float tc = 0.0f, pc = 0.0f;
    tccorr(critical_method, tb, request->api, &tc);
    pccorr(critical_method, tb, request->api, &pc);
    const short omegaMethod = critical_method == 3 ? 2 : 1;
    if (request->sg <= 0.0f)
        request->sg = tosg(request->api);
    out->sg = request->sg;
    out->api = request->api;
    out->mw = request->mw;
    out->watsonk = static_cast<float>(std::pow(tb + 459.67, 0.33333) / out->sg);
    omgcorr(omegaMethod, tb, tc, pc, out->watsonk, &out->omega);
    float derived[6] = {};
    misc(tb, out->mw, out->api, tc, pc, out->watsonk, derived);
    out->vc = derived[0];
    out->solpar = derived[1];
    out->lvc = derived[2];
    out->ighc[0] = derived[3];
    out->ighc[1] = derived[4];
    out->ighc[2] = derived[5];
    out->tc = static_cast<float>(tc + 459.67);
    out->pc = pc;
    out->tb = static_cast<float>(tb + 459.67);
    out->mabp = out->tb;
}

void new_component()
{
    NCOM request;
    loadRequest(request);
    const int answer = Do_SS_Form("NEWC", &request, 0, 0, sizeof request);
    saveRequest(request);
    if (answer <= 0)
        return;

    if (request.sg > 0.0f && request.api == 0.0f)
        request.api = toapi(request.sg);
    else if (request.sg <= 0.0f && request.api != 0.0f)
        request.sg = tosg(request.api);

    NewRecords r;
    if (!r.ok())
        return;
    std::memcpy(r.cp->name, request.name, 16);
    r.cp->name[std::min<std::size_t>(strnlen(request.name, 16), 15)] = '\0';

    short atoms[20] = {};
    float moles[20] = {};
    std::string symbols[20];
    int result = 0;
    switch (request.method) {
    case 1:
        result = joback_estimate(&request, r.cp);
        break;
    case 2:
        result = group_com_unifac(&request, r.cp, r.chemc, r.misc);
        break;
    case 3:
        result = combustion_solid_entry(&request, r.cp, r.chemc, r.misc, atoms, moles, symbols);
        break;
    case 4:
        result = electrolyte_component_entry(&request, r.cp, r.ion);
        break;
    default: {
        if (request.tb <= 0.0f)
            return;
        if (request.sg <= 0.0f) {
            request.sg = static_cast<float>(std::pow(request.tb, 0.33333) / 13.0);
            request.api = toapi(request.sg);
        }
        CorrelationCodes codes;
        Do_SS_Form("CORRX", &codes, 0, 0, sizeof codes);
        petroleum_estimate(&request, codes.mw, codes.critical, r.cp);
        break;
    }
    }
    if (result == 1)
        return;

    int groups = 0;
    for (const auto& slot : r.cp->groups)
        if (slot[1] > 0)
            ++groups;
    r.cp->ngroups = groups;

    if (Yes_Or_No_String(tav::messageText(2827).c_str()) != 'Y')
        return;
    if (r.cp->mw <= 0.0f)
        r.cp->mw = 1.0f;
    Prepare_COMPDB();
    const short id = Write_PP_Data(r.cp, r.chemc, r.misc, r.ion, 0);
    const bool stored = CompExists(id) != 0;
    CloseOut_COMPDB();
    char name[16] = {};
    std::memcpy(name, request.name, 15);
    if (!stored) {
        // Nothing reached the database (no write access to the user's component range).
        Disp_Error_String(tav::messageText(1951, name).c_str());
        return;
    }
    Disp_Error_String(tav::messageText(1950, static_cast<int>(id), name).c_str());
    if (request.method == 3)
        tav::storeCombustionSolidFiles(name, id, atoms, moles, symbols);
    if (pCompEdit)
        pCompEdit(id);
}
