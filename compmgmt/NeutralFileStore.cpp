// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The components of a neutral file written into the user database, and the import command.
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/Progress.h"
#include "compmgmt/NeutralFile.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

/// Appends names (formulas or synonyms) to the stored list of the component.
template <class Item>
void appendNames(PPDataBase& db, unsigned id, const std::vector<std::string>& names, bool formulas)
{
    if (names.empty())
        return;
    std::unique_ptr<NkCOMPDBArray> stored(formulas ? db.LoadPPFormulae(id) : db.LoadPPSynonyms(id));
    NkCOMPDBArray list;
    if (stored)
        for (int i = 0; i < stored->GetSize(); ++i)
            list.Add(stored->GetAt(i)->Clone());
    for (const std::string& name : names)
        list.Add(new Item(id, name));
    if (formulas)
        db.StorePPFormulae(&list, id);
    else
        db.StorePPSynonyms(&list, id);
}

bool anyClassBit(const NkPAccessRec& r)
{
    return r.m_classBits[0] || r.m_classBits[1] || r.m_classBits[2] || r.m_classBits[3];
}

/// The system library's component of the imported one: the one of its CAS number or, where the file
/// gives none, of its name without regard to case; 0 where the library holds neither.
unsigned libraryComponent(const PPDataBase& db, const tav::nf::Component& c)
{
    std::string cas;
    c.properties->UnloadStringData(cas, DidCAS);
    const PPFile* system = db.GetPPFilePtr(1);
    if (!system || (cas.empty() && c.access.m_name.empty()))
        return 0;
    for (unsigned id = 1; id <= system->GetLastCompID(); ++id) {
        if (!db.ComponentExists(id))
            continue;
        if (!cas.empty()) {
            std::string other;
            db.GetCASNo(other, id);
            if (other == cas)
                return id;
        } else if (strcasecmp(db.GetCompName(id).c_str(), c.access.m_name.c_str()) == 0) {
            return id;
        }
    }
    return 0;
}

/// The neutral file has no keyword for the Grayson-Streed liquid volume (data id 50): a component
/// the system library holds takes the library's; any other keeps it unset, and the model then
/// takes the liquid volume of its liquid volume constant or specific gravity.
void takeLibraryLiquidVolume(const PPDataBase& db, tav::nf::Component& c)
{
    float v = 0.0f;
    if (c.properties->UnloadFloatData(v, 50))
        return;
    const unsigned id = libraryComponent(db, c);
    if (id == 0)
        return;
    std::unique_ptr<NkCOMPDBArray> library(db.LoadPPData(id));
    if (library && library->UnloadFloatData(v, 50) && v > 0.0f)
        c.properties->LoadFloatData(50, static_cast<double>(v));
}

} // namespace

int store_neutral_comps(std::vector<tav::nf::Component>& components)
{
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return 1;
    tav::Progress progress(tav::baseString(43373), static_cast<int>(components.size()));
    for (std::size_t i = 0; i < components.size(); ++i) {
        tav::nf::Component& c = components[i];
        progress.update(static_cast<int>(i));
        takeLibraryLiquidVolume(*db, c);
        const unsigned next = db->GetNextCompID(0);
        unsigned id = c.access.GetDataID() != 0 ? c.access.GetDataID() : next;
        if (c.access.GetDataID() != 0 && db->GetAccessMode(id) != 2) {
            PrintfMsgBox(43116, id, next);
            id = next;
        }
        PPFile* file = db->VerifyPPFilePtr(id);
        if (!file)
            continue;
        if (file->ComponentExists(id)) {
            if (NkPAccessRec* stored = file->GetPPAccessRec(id)) {
                if (!c.access.m_name.empty())
                    stored->m_name = c.access.m_name;
                if (anyClassBit(c.access))
                    for (int k = 0; k < 4; ++k)
                        stored->m_classBits[k] |= c.access.m_classBits[k];
                if (c.access.m_mw != 0.0f)
                    stored->m_mw = c.access.m_mw;
                if (c.access.m_sg != 0.0f)
                    stored->m_sg = c.access.m_sg;
                db->StorePPAccessArray(id);
            }
            std::unique_ptr<NkCOMPDBArray> data(db->LoadPPData(id));
            if (!data)
                data = std::make_unique<NkCOMPDBArray>();
            NkCOMPDBArray& imported = *c.properties;
            for (int k = 0; k < imported.GetSize(); ++k) {
                NkData* item = imported.GetAt(k);
                data->DeleteData(item->GetDataID());
                data->AddData(item);
            }
            imported.RemoveAll(); // the items now belong to the stored list
            db->StorePPData(data.get(), id);
        } else {
            auto* access = new NkPAccessRec(id);
            access->Init(c.access);
            if (!anyClassBit(*access))
                access->SetClassBit(0, true);
            db->StoreNewPPAccessRec(access);
            if (!db->StorePPData(c.properties.get(), id)) {
                db->DeleteAccessRec(id);
                continue;
            }
        }
        appendNames<Nkfrm>(*db, id, c.formulas, true);
        appendNames<Nksyn>(*db, id, c.synonyms, false);
    }
    return 1;
}

void ImportNeutralFile()
{
    // The file is chosen in the form NFIMPORT (the path, with a browse button for neutral files).
    for (;;) {
        char path[260] = {};
        if (Do_SS_Form("NFIMPORT", path, 0, 0, sizeof path) <= 0)
            return;
        std::string chosen(path, strnlen(path, sizeof path));
        const auto first = chosen.find_first_not_of(' ');
        if (first == std::string::npos)
            return;
        chosen = chosen.substr(first, chosen.find_last_not_of(' ') - first + 1);
        if (chosen.find('.') == std::string::npos)
            chosen += GetNeutralFileExt();
        const std::string found = tav::resolveCase(chosen);
        if (tav::fileExists(found)) {
            ImportNeutralFile(found);
            return;
        }
        PrintfMsgBox(43043, chosen.c_str());
    }
}
