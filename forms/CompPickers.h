// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component pickers: choosing components of the job or of the component databases in the
/// component forms, the list of database components outside the system database, the component
/// list editor of "BrowserComp.lst" and the electrolyte species picker.
#pragma once

#include <string>

/// Database component lines of the job, pool and user databases (id, name and four formulas, each
/// line followed by CR LF); rebuilt by Build_DB_Comp_List.
extern std::string DBCompList;

/// The lines of "$CNAME.DAT", each followed by CR LF; read the first time it is needed and then
/// held for the life of the library.
extern std::string CnameListCache;

/// The list chosen for the component database plot, kept between calls; emptied by the job reset.
extern std::string CompsPlotDB;

/// 1 while the component list editor is open.
extern short EditCompOpen;

/// Edits the job's component list in "COMPSEL.my"; stores up to maxCount ids and returns their
/// number (the job's components unchanged when cancelled).
short HVW_Select_Components(short* ids, short maxCount);

/// Chooses components of the job in "COMPICK.my"; count receives the number stored. Returns 0.
int Get_Comp_Ids(short* ids, short* count, short maxCount);

/// Chooses components of the job in "PFDCOMP.my", showing the positive ids given in ids (those
/// still in the job) as already chosen; count receives the number stored. Returns 0.
int Get_PFD_Comp_Ids(short* ids, short* count, short maxCount);

/// One component of the job ("COMPONE.my"); 0 when none.
short Select_One_Component();

/// One component of the system, job, pool or user databases ("CONEDB.my"); 0 when none.
short Select_One_Comp_Dbnk();

/// One component of the job, pool or user databases ("CONEDB.my"); 0 when none.
short Select_One_Comp_UsrDbnk();

/// Components of the databases for interaction parameters or, with forPlot, for the database
/// plot (the previous plot choice shown again); returns the number stored.
short Select_Bip_Comps(short* ids, short maxCount, short forPlot);

/// Rebuilds DBCompList from the job, pool and user databases.
void Build_DB_Comp_List();

/// Edits the component list of the work folder's "BrowserComp.lst" in "EDCOMPSEL.my"; returns 1
/// when the form could be shown, else 0.
int HVW_Edit_Components();

/// Chooses the job's electrolyte species in "ELECSEL.my" and stores them as its species list.
void Select_Species();

namespace tav {

/// The line of the job component at position i: its id text in 5 places ("%5s " for a local copy
/// when narrow, "%5s  " otherwise), its name and CR LF.
std::string jobComponentLine(int position, bool narrow);

/// The system list followed by DBCompList, as the database pickers offer it.
std::string offeredDatabaseList();

} // namespace tav
