// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component pickers, the database component list, the component list editor and the electrolyte
/// species picker.
#include "forms/CompPickers.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/balances.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/CompListText.h"
#include "forms/FormContext.h"
#include "forms/ItemPickers.h"
#include "forms/MsgWindow.h"
#include "forms/PickerForms.h"
#include "forms/ScrWindow.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// The database lines of the last Build_DB_Comp_List call, one component per line ended by CR LF.
// The pickers call that function before they offer the list.
std::string DBCompList;
// Loaded on first need by offeredDatabaseList and then used again by later pickers.
std::string CnameListCache;
// The list text of the last confirmed plot choice, offered again by Select_Bip_Comps until a job
// reset clears it.
std::string CompsPlotDB;
// 1 while the component list editor is running, else 0.
short EditCompOpen = 0;

namespace {

/// A new job starts without a remembered plot choice.
void resetPickerJobState()
{
    CompsPlotDB.clear();
}

// The comma expression registers the reset during static initialisation; the variable exists so
// that there is something to initialise.
const bool s_resetRegistered = (tav::registerJobReset(&resetPickerJobState), true);

// These ids are the upper half of the range 5001 to 6000. Lists that use this test put one blank
// behind such an id where others get two.
bool isLocalCopy(short id)
{
    return id >= 5501 && id <= 6000;
}

/// The job's component lines, in order.
std::string jobList(bool narrow)
{
    std::string list;
    for (int i = 0; i < nc; ++i)
        list += tav::jobComponentLine(i, narrow);
    return list;
}

/// Appends the database component line of id when its name can be read.
void appendDatabaseLine(short id, bool jobDatabase)
{
    // The caller must have the component database prepared, as Build_DB_Comp_List does around its
    // loops.
    char text[80];
    std::snprintf(text, sizeof text, "Reading comp %d", int(id));
    Disp_Olh_String(text);
    char name[40] = "";
    char f[4][40] = {"", "", "", ""};
    // A component whose name cannot be read adds nothing, so the list has no half-filled lines.
    if (!DB_Get_Comp_NameFormula(id, name, f[0], f[1], f[2], f[3]))
        return;
    char head[40];
    if (jobDatabase)
        std::snprintf(head, sizeof head, "%s  ", ShowCompIDStr(id));
    else
        std::snprintf(head, sizeof head, "%5d  ", int(id));
    DBCompList += head;
    // Names are cut to 16 characters, and the four formula texts follow, each after one blank,
    // even when empty.
    DBCompList += std::string(name).substr(0, 16);
    for (const char* formula : f) {
        DBCompList += ' ';
        DBCompList += formula;
    }
    DBCompList += "\r\n";
}

/// Stores the variables shared by the multiple-choice forms before a run.
void clearChoiceVariables(bool withLastAdded)
{
    // Text left from an earlier form would otherwise be taken for this one's choice: the single
    // pickers read 8553 after the run.
    if (withLastAdded)
        tav::setFormText(8002, "");
    tav::setFormText(8558, "");
    tav::setFormText(8553, "");
}

/// Runs a component form with the answer variable set to 1; true when the user confirmed.
bool runComponentForm(const char* form)
{
    // The answer starts as confirmed, so a form must set it to 0 for its run to count as
    // cancelled. It has to be set again before every run.
    tav::setFormLong(8606, 1);
    tav::runPickerForm(form, form);
    return tav::formLong(8606) != 0;
}

} // namespace

namespace tav {

// position is a 0-based index into the job's components and is not checked here. The id is padded
// to 5 characters, with two blanks behind it, or one for a local copy when narrow is set.
std::string jobComponentLine(int position, bool narrow)
{
    const short id = idcom[position];
    char name[40] = "";
    Get_Compi_Name(short(position), name);
    char line[120];
    std::snprintf(line, sizeof line, narrow && isLocalCopy(id) ? "%5s " : "%5s  ",
                  ShowCompIDStr(id));
    return std::string(line) + name + "\r\n";
}

std::string offeredDatabaseList()
{
    // A text of fewer than 2 characters counts as not loaded, so a load that yields nothing is
    // tried again at the next call.
    if (CnameListCache.size() < 2)
        Load_Cname_List(CnameListCache);
    std::string list = CnameListCache;
    if (DBCompList.size() > 1)
        list += DBCompList;
    return list;
}

} // namespace tav

// Lists three id ranges in this order: the job's own from 5001, then those from 6001 and those
// from 8001. The database is open just for this call, so a caller that reads it afterwards must
// prepare it again.
void Build_DB_Comp_List()
{
    Prepare_COMPDB();
    DBCompList.clear();
    for (int i = 0; i < Get_nc_job(); ++i) {
        const short id = short(5001 + i);
        // The numbers in this range can have gaps, so each id is tested before it is read; the
        // same holds for the range from 8001.
        if (CompExists(id))
            appendDatabaseLine(id, true);
    }
    for (int i = 0; i < Get_nc_pf(); ++i)
        appendDatabaseLine(short(6001 + i), false);
    for (int i = 0; i < Get_nc_uf(); ++i) {
        const short id = short(8001 + i);
        if (CompExists(id))
            appendDatabaseLine(id, false);
    }
    CloseOut_COMPDB();
}

short HVW_Select_Components(short* ids, short maxCount)
{
    CompSearchPos = 0;
    Build_DB_Comp_List();
    tav::setFormText(8552, jobList(true));
    tav::setFormText(8551, tav::offeredDatabaseList());
    clearChoiceVariables(true);
    tav::setFormLong(7168, LocalUserDataBase);
    if (!runComponentForm("COMPSEL.my")) {
        // A cancelled form gives back the job's present components, at most maxCount of them, so
        // the caller goes on with an unchanged list.
        const short n = std::min<short>(nc, maxCount);
        std::copy(idcom, idcom + n, ids);
        return n;
    }
    // The form can change this setting, so it is read back before the test below; a cancelled form
    // leaves the old value.
    LocalUserDataBase = short(tav::formLong(7168));
    bool full = false;
    const int n = tav::readChosenList(tav::formText(8552), ids, maxCount, &full);
    if (full)
        Disp_Error_String("Selected list is full.");

    if (LocalUserDataBase != 0) {
        // The chosen components and the job's species go through one local-copy step, so that a
        // pool or user component chosen as both gets one local id.
        const int species = std::clamp<int>(nspecies, 0, 1000 - n);
        // Components come first and species after them: with n = 3 and 2 species, entries 0 to 2
        // go back to ids and 3 to 4 to id_species. The clamp above keeps the whole at 1000 entries
        // or fewer.
        std::vector<short> all(ids, ids + n);
        all.insert(all.end(), id_species, id_species + species);
        CreateLocalComponents(short(all.size()), all.data());
        std::copy(all.begin(), all.begin() + n, ids);
        bool changed = false;
        for (int k = 0; k < species; ++k) {
            // The comparison must come before the assignment, or no change would ever be seen.
            changed = changed || id_species[k] != all[std::size_t(n + k)];
            id_species[k] = all[std::size_t(n + k)];
        }
        // The species list is written again only when a species got another id.
        if (nspecies > 0 && changed)
            Update_Species_List(id_species, nspecies);
    }
    return short(n);
}

// Offers the job's components and starts with an empty choice. A cancelled form gives count 0 and
// leaves ids untouched; the function's result is 0 either way.
int Get_Comp_Ids(short* ids, short* count, short maxCount)
{
    CompSearchPos = 0;
    tav::setFormText(8551, jobList(true));
    tav::setFormText(8552, "");
    clearChoiceVariables(true);
    *count = runComponentForm("COMPICK.my")
                 ? short(tav::readChosenList(tav::formText(8552), ids, maxCount))
                 : short(0);
    return 0;
}

// ids is read as well as written: its first maxCount entries are the choice shown at the start, so
// the caller must fill them, with 0 for free places. A cancelled form sets count to 0 but leaves
// ids as they were.
int Get_PFD_Comp_Ids(short* ids, short* count, short maxCount)
{
    CompSearchPos = 0;
    tav::setFormText(8551, jobList(false));
    std::string shown;
    for (int k = 0; k < maxCount; ++k) {
        if (ids[k] <= 0)
            continue;
        // An earlier choice that is no longer among the job's components is left out.
        const short pos = CompPosition(ids[k], idcom, nc);
        if (pos >= 0)
            shown += tav::jobComponentLine(pos, false);
    }
    tav::setFormText(8552, shown);
    clearChoiceVariables(true);
    *count = runComponentForm("PFDCOMP.my")
                 ? short(tav::readChosenList(tav::formText(8552), ids, maxCount))
                 : short(0);
    return 0;
}

// The answer is one line in 8553, not a list; a cancelled form and a line without a component both
// give 0.
short Select_One_Component()
{
    CompSearchPos = 0;
    tav::setFormText(8551, jobList(false));
    clearChoiceVariables(false);
    return runComponentForm("COMPONE.my") ? tav::readSingleChoice(tav::formText(8553)) : short(0);
}

short Select_One_Comp_Dbnk()
{
    CompSearchPos = 0;
    Build_DB_Comp_List();
    tav::setFormText(8551, tav::offeredDatabaseList());
    clearChoiceVariables(false);
    return runComponentForm("CONEDB.my") ? tav::readSingleChoice(tav::formText(8553)) : short(0);
}

short Select_One_Comp_UsrDbnk()
{
    CompSearchPos = 0;
    Build_DB_Comp_List();
    // Offers the lines of Build_DB_Comp_List alone, without the cached names that
    // Select_One_Comp_Dbnk puts before them; the form is the same.
    tav::setFormText(8551, DBCompList.size() > 1 ? DBCompList : std::string());
    clearChoiceVariables(false);
    return runComponentForm("CONEDB.my") ? tav::readSingleChoice(tav::formText(8553)) : short(0);
}

short Select_Bip_Comps(short* ids, short maxCount, short forPlot)
{
    CompSearchPos = 0;
    Build_DB_Comp_List();
    tav::setFormText(8551, tav::offeredDatabaseList());
    // For a plot the form opens with the last plot choice, otherwise with an empty list.
    tav::setFormText(8552, forPlot != 0 ? CompsPlotDB : std::string());
    clearChoiceVariables(true);
    if (!runComponentForm("COMPSEL.my")) {
        // A cancelled form clears all maxCount entries, and the remembered plot choice stays.
        for (short k = 0; k < maxCount; ++k)
            ids[k] = 0;
        return 0;
    }
    const std::string chosen = tav::formText(8552);
    if (forPlot != 0)
        CompsPlotDB = chosen;
    return short(tav::readChosenList(chosen, ids, maxCount));
}

int HVW_Edit_Components()
{
    const std::string file = Get_Work_File("BrowserComp.lst");
    std::string edited;
    if (std::FILE* f = std::fopen(tav::resolveCase(file).c_str(), "r")) {
        char line[MaxInputLine + 2];
        char field[MaxInputLine + 2];
        while (fgetline(f, line) > 0) {
            // Each line of the file holds an id and a name. The first call takes the id, the
            // second the name; a line without an id or with one that does not decode is skipped.
            if (!popkey(line, field))
                continue;
            const short id = DecodeCompID(field);
            if (id < 1)
                continue;
            // An id without a name is kept, with an empty name.
            if (!popkey(line, field))
                field[0] = '\0';
            char head[40];
            std::snprintf(head, sizeof head, isLocalCopy(id) ? "%5s " : "%5s  ", ShowCompIDStr(id));
            edited += std::string(head) + field + "\r\n";
        }
        std::fclose(f);
    }
    tav::setFormText(8715, edited);

    CompSearchPos = 0;
    Build_DB_Comp_List();
    tav::setFormText(8552, "");
    tav::setFormText(8551, tav::offeredDatabaseList());
    clearChoiceVariables(true);
    // The file is written again only when the form sets this above 0, whatever the form's own
    // result is.
    tav::setFormLong(8717, 0);
    tav::setFormText(8716, "");

    // Set just before the run and cleared right after it, so that it is 1 only while the form is
    // open.
    EditCompOpen = 1;
    const int result = tav::runPickerForm("EDCOMPSEL.my", "EDCOMPSEL.my", true) ? 1 : 0;
    EditCompOpen = 0;

    if (tav::formLong(8717) > 0) {
        std::string text;
        for (const std::string& line : tav::completeListLines(tav::formText(8715))) {
            const std::string word = tav::firstListWord(line);
            if (word.empty())
                continue;
            const short id = DecodeCompID(word.c_str());
            if (id <= 0)
                continue;
            // The name is what follows the id word, without the blanks between them. For a line "
            // 62  NAME" whose word decodes to 62, the file gets 62 "NAME", the form that the
            // reading above takes apart.
            std::string rest = line.substr(line.find(word) + word.size());
            rest.erase(0, rest.find_first_not_of(" \t"));
            char head[20];
            std::snprintf(head, sizeof head, "%d ", int(id));
            text += std::string(head) + '"' + rest + "\"\n";
        }
        // Written whole through a temporary file: a failed write keeps the old list.
        if (!tav::writeFileAtomic(tav::resolveCase(file), text)) {
            const std::string msg = "Cannot write the component list " + file;
            Disp_Error_String(msg.c_str());
        }
    }
    return result;
}

void Select_Species()
{
    CompSearchPos = 0;
    Build_DB_Comp_List();

    std::vector<short> current;
    short* read = nullptr;
    const int fromFile = Get_Species_IDs(&read);
    if (read) {
        // The ids are copied so that the buffer can be freed at once; the clamp keeps a negative
        // or too large count away from the pointer arithmetic.
        current.assign(read, read + std::clamp(fromFile, 0, 200));
        dfree(read);
    }
    // Without ids from that call the job's present species are shown.
    if (current.empty())
        current.assign(id_species, id_species + std::clamp<int>(nspecies, 0, 200));

    std::string lines;
    // Build_DB_Comp_List has closed the database again, so the names need their own prepare and
    // close.
    Prepare_COMPDB();
    for (short id : current) {
        char name[40] = "";
        if (!DB_Get_Comp_Name(id, name))
            continue;
        char head[40];
        std::snprintf(head, sizeof head, "%5s  ", ShowCompIDStr(id));
        lines += std::string(head) + name + "\r\n";
    }
    CloseOut_COMPDB();

    std::string offered;
    {
        // The inner block ends the busy state as soon as the file is read, before the form opens.
        const tav::BusyScope busy;
        offered = tav::readListFileLines(Get_Prog_File("$ENAME.DAT"));
    }
    if (DBCompList.size() > 1)
        offered += DBCompList;
    tav::setFormText(8551, offered);
    tav::setFormText(8552, lines);
    clearChoiceVariables(true);
    if (!runComponentForm("ELECSEL.my"))
        return;

    short chosen[200];
    short n = short(tav::readChosenList(tav::formText(8552), chosen, 200));
    // This must come before the list is stored, because it replaces ids in chosen by those of
    // their local copies.
    if (LocalUserDataBase != 0)
        CreateLocalComponents(n, chosen);
    // An empty choice is stored too. The steps below then switch the electrolyte settings off;
    // with any species chosen the function ends here.
    Update_Species_List(chosen, n);
    if (n != 0)
        return;

    nspecies = 0;
    f_method = 0;
    eleh = 0;
    if (!true_species)
        return;
    char first[100] = "";
    char second[100] = "";
    Get_Stri(4100, first);
    Get_Stri(4101, second);
    const std::string question = std::string(first) + "\n" + second;
    if (Yes_Or_No_String(question.c_str()) != 'Y')
        return;
    // k is the position of component 1002, from which the job's list is cut. It starts at nc, so
    // when 1002 is absent no flow is cleared and no component is dropped.
    short k = nc;
    for (short i = 0; i < nc; ++i)
        if (idcom[i] == 1002) {
            k = i;
            break;
        }
    short* streams = nullptr;
    short count = 0;
    Get_All_Stream_Ids(&streams, &count);
    SBUFFER rec {};
    for (short s = 0; s < count; ++s) {
        // A stream without a readable record is passed over, and the others are still changed.
        if (Get_Stream_Rec(&rec, streams[s]) != 0)
            continue;
        // With nc = 6 and k = 3 the flows 3 to 5 become zero. This comes before the sum, so that
        // the total flow matches the components that remain.
        for (short i = k; i < nc; ++i)
            rec.comp_flow[i] = zero;
        float sum = 0.0f;
        for (short i = 0; i < nc; ++i)
            sum += rec.comp_flow[i];
        rec.total_flow = sum;
        Put_Stream_Rec(&rec, streams[s]);
    }
    dfree(streams);
    // nc may shrink only after the loop, which needs the old count to reach the flows it clears.
    nc = k;
    true_species = 0;
}
