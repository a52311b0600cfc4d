// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit-type code table and the record tests of the job's record files.
#include "engine/records.h"

#include <cstring>

// Unit-type codes by type; "AD11" .. "AD99" are the user-added types 67 .. 155.
const char neqname[158][5] = {
    "    ", "DIVI", "CSEP", "MIXE", "FLAS", "REAC", "VALV", "HTXR", "PUMP", "LLVF", "PGEN", "FIRE",
    "TPLS", "SREF", "SHOR", "CONT", "VESL", "COMP", "LNGH", "EXPN", "TOWR", "SCDS", "ADD1", "ADD2",
    "ADD3", "KREA", "PIPE", "EXTR", "GIBS", "EREA", "FLTR", "CFUG", "WASH", "CYCL", "HCYC", "VSCR",
    "ESPT", "SCRE", "BAGH", "DRYE", "CRYS", "CSED", "CRSH", "ADD4", "ADD5", "ADD6", "ADD7", "ADD8",
    "ADD9", "AD10", "BATC", "TANK", "TSWT", "LOOP", "SREC", "BREA", "DVSL", "DLAY", "CVAL", "PIDC",
    "CALC", "RAMP", "PLMR", "NODE", "META", "EXCL", "CSBR", "AD11", "AD12", "AD13", "AD14", "AD15",
    "AD16", "AD17", "AD18", "AD19", "AD20", "AD21", "AD22", "AD23", "AD24", "AD25", "AD26", "AD27",
    "AD28", "AD29", "AD30", "AD31", "AD32", "AD33", "AD34", "AD35", "AD36", "AD37", "AD38", "AD39",
    "AD40", "AD41", "AD42", "AD43", "AD44", "AD45", "AD46", "AD47", "AD48", "AD49", "AD50", "AD51",
    "AD52", "AD53", "AD54", "AD55", "AD56", "AD57", "AD58", "AD59", "AD60", "AD61", "AD62", "AD63",
    "AD64", "AD65", "AD66", "AD67", "AD68", "AD69", "AD70", "AD71", "AD72", "AD73", "AD74", "AD75",
    "AD76", "AD77", "AD78", "AD79", "AD80", "AD81", "AD82", "AD83", "AD84", "AD85", "AD86", "AD87",
    "AD88", "AD89", "AD90", "AD91", "AD92", "AD93", "AD94", "AD95", "AD96", "AD97", "AD98", "AD99",
    "VBOP", "CAPE",
};

namespace tav {

std::string recordLabel(const char (&field)[12])
{
    std::size_t n = 0;
    while (n < 12 && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

void setRecordLabel(char (&field)[12], const std::string& text)
{
    if (text.size() >= 12) {
        std::memcpy(field, text.data(), 12);
        return;
    }
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
}

bool streamIsConnected(const SBUFFER& s)
{
    return s.from_unit > 0 || s.to_unit > 0;
}

bool streamHoldsData(const SBUFFER& s)
{
    return s.id > 0 && (s.total_flow > 0.0f || s.enthalpy != 0.0f || streamIsConnected(s));
}

bool speciesHoldsData(const ELEB& e, int nspecies)
{
    float sum = 0.0f;
    for (int i = 0; i < nspecies && i < 200; ++i)
        sum += e.species_flow[i];
    return sum > 0.0f;
}

} // namespace tav
