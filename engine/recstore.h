// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record store: the open job's stream, unit-operation and species records in memory, fetched
/// and stored by id, loaded from and flushed to the job's ".STR", ".EQS" and ".SPE" files, with the
/// installation and deletion of unit operations and the id lists.
#pragma once

#include "engine/records.h"

/// Most records of one kind that the store holds.
inline constexpr int MaxRecords = 32000;

// Owner: the record store. Filled by the loads at job start, emptied by the frees (job shut-down,
// tav::resetEngineJob). An entry with id 0 is a free slot. Other code reads these tables; only
// the store's functions change them.
extern short strids[MaxRecords];   ///< stream ids by slot
extern SBUFFER* strx[MaxRecords];  ///< stream records by slot
extern short unitids[MaxRecords];  ///< unit ids by slot
extern EBUFFER* unitx[MaxRecords]; ///< unit records by slot
extern short speids[MaxRecords];   ///< species-record ids by slot
extern ELEB* spcx[MaxRecords];     ///< species records by slot

// Owner: the record store; recounted by Install_UOP, Delete_UOP and the recount functions; 0 after
// the job shut-down.
extern short nstream; ///< highest stream id in use
extern short nunit;   ///< highest unit id in use

// Owner: the run control, which allocates it at job start; freed at job shut-down.
extern ELEB* spbuff; ///< the current species buffer, filled as a side effect of Get_Stream_Rec

// Owner: the flowsheet library's settings; not reset by a job.
extern short UseSingleMode; ///< non-zero: id lists first bring the records in line with the drawing

// Record access; an id of 0 is always refused.
int Get_Stream_Rec(SBUFFER* buf, short id);
void Put_Stream_Rec(SBUFFER* buf, short id);
int Get_Unit_Rec(EBUFFER* buf, short id);
void Put_Unit_Rec(EBUFFER* buf, short id);
int Get_Species_Rec(ELEB* buf, short id);
void Put_Species_Rec(ELEB* buf, short id);
short Get_StrSpecies_Rec(SBUFFER* sb, ELEB* eb, short id);
short Put_StrSpecies_Rec(SBUFFER* sb, ELEB* eb, short id);
void ClearSbuff(SBUFFER* buf);
void xscale(short id, double factor);

// Loading, flushing and freeing; files are named by job code in the current directory.
void Load_Stream_Data(const char* name);
void Load_Eqs_Data(const char* name);
void Load_Species_Data(const char* name);
void Load_All_Recs();
void Flush_Stream_Recs();
void Flush_Unit_Recs();
void Flush_Species_Recs();
void Flush_All_Recs();
void Free_Stream_Mem();
void Free_Unit_Mem();
void Free_Species_Mem();

// Topology.
short Install_UOP(short id, short type, const short* conns);
void Delete_UOP(short id);
void CleanUpEqs(int id);
void Update_nstream_nunit();
/// Frees a stream's record and its slot; its species record stays. Nothing for an unknown id.
void Delete_Stream_Rec(short id);
/// Gives the first slot holding oldId with a record the id newId, with the record's own id fields
/// (a stream's bytes 0 and 822; a unit's bytes 0 and 6 and parameter 1; a species record's byte
/// 0). False when no slot holds oldId.
bool Renumber_Stream_Rec(short oldId, short newId);
bool Renumber_Unit_Rec(short oldId, short newId);
bool Renumber_Species_Rec(short oldId, short newId);
/// Exchanges the ids of the records of a and b (each side only when it has a record).
void Swap_Stream_Ids(short a, short b);
void Swap_Unit_Ids(short a, short b);
void Swap_Species_Ids(short a, short b);
void ReCalc_nstream_nunit();

// Id lists: the allocating forms return a dmalloc'd array (the caller frees it with dfree).
void Get_All_Stream_Ids(short** ids, short* n);
void Get_Feed_Stream_Ids(short** ids, short* n);
void Get_Product_Stream_Ids(short** ids, short* n);
void Get_All_Unit_Ids(short** ids, short* n);
void Get_Unit_Stream_Ids(short id, short** ids, short* n);
short GetAllStreamIDs(short* ids);
short GetFeedStreamIDs(short* ids);
short GetProductStreamIDs(short* ids);
short GetAllUnitIDs(short* ids);
int Count_Equipment();
void ad_order(short* values, short n, short descending);

// Registers of the flowsheet's edit actions.
void SetDelStrID(int id);
int GetDelStrID();
void SetDelUopID(int id);
int GetDelUopID();

#include <map>
#include <string>
#include <vector>

namespace tav {

/// Record files held in memory, by the name the loads give them (the job code and extension):
/// while set, a load of the stream, unit and species records takes its file's bytes from here and
/// finds a name not held missing, without looking on disk. Null (the default) for none.
void setRecordFileImages(const std::map<std::string, std::string>* images);

/// The ids of all unit records, in ascending order.
std::vector<short> allUnitIds();
/// The ids of all stream records, in ascending order.
std::vector<short> allStreamIds();
/// Copies the stream record of id into buf when the store holds one (nothing is created).
bool findStreamRec(short id, SBUFFER& buf);
/// Copies the unit record of id into buf when the store holds one (nothing is created).
bool findUnitRec(short id, EBUFFER& buf);

} // namespace tav
