// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Moving one component between the component database and the engine's component records, the
/// narrower reads (name, molecular weight, calculation record, ESD and SAFT parameters), the
/// deletion of a component, the component counts of the four databases and a tracked allocator.
#pragma once

#include "engine/thermo/CompRecords.h"
#include "engine/thermo/EosParams.h"

class CompPPData;
class CObArray;

// Component counts of the four databases (next free id minus the base id), held between
// Prepare_COMPDB and CloseOut_COMPDB; 0 outside.
void Prepare_COMPDB();
void CloseOut_COMPDB();
short Get_nc_std();
short Get_nc_job();
short Get_nc_pf();
short Get_nc_uf();
void IncreUF();

/// Fills the caller's zeroed records from the database record of component id; 0 read, 1 not read
/// (id not above 0, above 10000, or no access or property record).
int Read_PPX_Data(short id,
                  CP_RECORD* cp,
                  CHEMC_RECORD* chem,
                  COMP_MISC* misc,
                  ION_DATA* ion,
                  short* elements,
                  CLASSBITS* classBits,
                  DIPPR_MINMAX* range);
int Read_PPX_Data(short id,
                  CP_RECORD* cp,
                  CHEMC_RECORD* chem,
                  COMP_MISC* misc,
                  ION_DATA* ion,
                  short* elements,
                  CLASSBITS* classBits);
int Read_PPX_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* elements);

/// Stores the records as the component's property record, creating the component when new;
/// 0 stored, 1 not stored (id 0 or a database not open for writing). classBits may be null.
int Write_PPX_Data(short id,
                   CP_RECORD* cp,
                   CHEMC_RECORD* chem,
                   COMP_MISC* misc,
                   ION_DATA* ion,
                   short* elements,
                   CLASSBITS* classBits);
/// The same without class bits; always 0.
int Write_PPX_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* elements);

/// Name (first 16 bytes), molecular weight and boiling point [R] of a component; outputs of absent
/// items untouched. 0 read, 1 not read.
int Read_PPX_SimpleData(short id, char* name, float* mw, float* tb);
/// Fills a calculation record whose id is set; 1 read, 0 not read.
int ReadCompPPData(CompPPData& data);
/// ESD and SAFT parameter records of a component; 1 for an id below 1 or a null record, else 0.
int Read_ESD_Comp(short id, ESD_PPD* esd);
int Read_SAFT_Comp(short id, SAFT_PPD* saft);
/// Sizes the array to count and sets element i to a new calculation record of ids[i] (owned by
/// the caller). A null array does nothing.
void LoadESDParameters(CObArray* records, short* ids, short count);
/// Deletes a component of a writable database with its formulas and synonyms.
void DeleteCompPPData(int id);

namespace ppx {

// The library's tracked allocator: zero-filled blocks with an 8-byte header, listed so that they
// can all be released at once. Kept apart from the engine's allocator of the same names.
void* dmalloc(int size);
void* Alloc_Mem(int size);
void dfree(void* p);
void CleanupDynamicMemory();

} // namespace ppx
