// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ESD and SAFT parameter records of the job's components.
#include "compdb/dbase/EosParamLoad.h"

#include "compdb/ppx/ppxfiles.h"
#include "engine/CompData.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"

#include <cmath>
#include <cstring>

namespace {

template <typename Record>
void freeTable(Record** table)
{
    for (int i = 0; i < 200; ++i) {
        if (table[i])
            dfree(table[i]);
        table[i] = nullptr;
    }
}

template <typename Record>
Record* newRecord()
{
    auto* r = static_cast<Record*>(dmalloc(sizeof(Record)));
    if (r)
        std::memset(static_cast<void*>(r), 0, sizeof(Record));
    return r;
}

} // namespace

int Load_ESDK_PPData()
{
    Free_ESDK_PPData();
    Prepare_COMPDB();
    for (short i = 0; i < nc && i < 200; ++i) {
        EsdData[i] = newRecord<ESD_PPD>();
        if (EsdData[i])
            Read_ESD_Comp(idcom[i], EsdData[i]);
    }
    CloseOut_COMPDB();
    return 0;
}

void Free_ESDK_PPData()
{
    freeTable(EsdData);
}

int Load_SAFT_PPData()
{
    Free_SAFT_PPData();
    int missing = 0;
    Prepare_COMPDB();
    for (short i = 0; i < nc && i < 200; ++i) {
        SaftData[i] = newRecord<SAFT_PPD>();
        if (SaftData[i])
            Read_SAFT_Comp(idcom[i], SaftData[i]);
        if (!SaftData[i] || std::fabs(SaftData[i]->cshape) <= 1e-20)
            missing = i + 1;
    }
    CloseOut_COMPDB();
    return missing;
}

void Free_SAFT_PPData()
{
    freeTable(SaftData);
}
