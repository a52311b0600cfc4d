// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Storing imported components through the current neutral-file store, deleting a component's
/// records and the deletion command.
#include "previous/compdbeditor4/ComponentStore.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/Nka.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/NeutralFile.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/EditorFrame.h"

#include <string>
#include <vector>

namespace vq4 {

namespace {

NkObArray* storeArrayOf(NkDataArray* list, int i)
{
    if (!list || i >= list->GetSize())
        return nullptr;
    auto* item = dynamic_cast<Nka*>(list->GetAt(i));
    return item ? item->GetArray() : nullptr;
}

/// The texts of formula or synonym items.
std::vector<std::string> storeNamesOf(NkObArray* items)
{
    std::vector<std::string> names;
    if (!items)
        return names;
    for (int k = 0; k < items->GetSize(); ++k) {
        if (auto* f = dynamic_cast<Nkfrm*>(items->GetAt(k)))
            names.push_back(f->m_text);
        else if (auto* s = dynamic_cast<Nksyn*>(items->GetAt(k)))
            names.push_back(s->m_text);
    }
    return names;
}

/// Deletes the record of a component in one of its database's indexed files and, when there
/// was one, rebuilds the sorted index of that file.
void deleteNamesRecord(const PPFile& file, unsigned compID, bool formulae)
{
    std::string indexPath, dataPath, sortedPath;
    if (formulae) {
        file.BuildFormulaPaths(indexPath, dataPath);
        file.BuildSortedFormulaIndexPath(sortedPath);
    } else {
        file.BuildSynonymPaths(indexPath, dataPath);
        file.BuildSortedSynonymIndexPath(sortedPath);
    }
    if (!tav::fileExists(dataPath))
        return;
    NkDataFile records(indexPath, dataPath, unsigned(file.GetAccessMode()), nullptr);
    if (records.DeleteRec(int(compID))) {
        if (formulae)
            BuildFormulaIndex(records, sortedPath, 0);
        else
            BuildSynonymIndex(records, sortedPath, 0);
    }
    records.Close();
}

} // namespace

int StoreNewCompDataBaseUnits(NkDataArray* access,
                              NkDataArray* properties,
                              NkDataArray* formulae,
                              NkDataArray* synonyms)
{
    PPDataBase* db = GetCOMPDB();
    if (!access || !db)
        return 1;
    // The store of the neutral-file import does the work; the components pass to it as its
    // own records, the property items by copy.
    std::vector<tav::nf::Component> components;
    std::vector<bool> existed;
    const int n = access->GetSize();
    for (int i = 0; i < n; ++i) {
        tav::nf::Component c;
        if (const auto* rec = dynamic_cast<const NkPAccessRec*>(access->GetAt(i))) {
            c.access = *rec;
        }
        if (NkObArray* set = storeArrayOf(properties, i))
            for (int k = 0; k < set->GetSize(); ++k)
                c.properties->AddData(
                    static_cast<NkData*>(static_cast<NkData*>(set->GetAt(k))->Clone()));
        c.formulas = storeNamesOf(storeArrayOf(formulae, i));
        c.synonyms = storeNamesOf(storeArrayOf(synonyms, i));
        components.push_back(std::move(c));
    }
    store_neutral_comps(components);
    // A merged set's items belong to the database's set now: none stays with the caller.
    for (int i = 0; i < n; ++i)
        if (components[std::size_t(i)].properties->GetSize() == 0)
            if (NkObArray* set = storeArrayOf(properties, i)) {
                for (int k = 0; k < set->GetSize(); ++k)
                    delete set->GetAt(k);
                set->RemoveAll();
            }
    return 1;
}

void DeleteCompPPData(unsigned compID)
{
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return;
    if (db->GetAccessMode(compID) != 2) {
        PrintfMsgBox(43021, compID);
        return;
    }
    db->DeletePPData(compID);
    if (const PPFile* file = db->GetPPFilePtr(compID)) {
        deleteNamesRecord(*file, compID, true);
        deleteNamesRecord(*file, compID, false);
    }
    PrintfMsgBox(43022, compID);
}

void DeleteComp()
{
    PPDataBase* db = GetCOMPDB();
    ComponentPicker& pick = EditorComponentPicker();
    unsigned id = 0;
    if (!db || !pick || pick(43020, 2, 0, id) != 1)
        return;
    const std::string shown = tav::format("%u - %s", id, db->GetCompName(id).c_str());
    if (PrintfMsgBoxStyle(tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 43325,
                          tav::baseString(43327).c_str(), shown.c_str()) != tav::IdYes)
        return;
    DeleteCompPPData(id);
    if (GetSelCompID() == id)
        SetSelCompID(0);
}

} // namespace vq4
