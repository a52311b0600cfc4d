// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression result store.
#include "compmgmt/RegressionStore.h"

#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/CompDataForms.h"
#include "engine/MessageFile.h"
#include "forms/MsgWindow.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

struct Records
{
    CP_RECORD cp {};
    CHEMC_RECORD chem {};
    COMP_MISC misc {};
    ION_DATA ion {};
    short work[100] {};
};

/// Yes of the question boxes.
constexpr int Yes = 89;

/// A DIPPR correlation of the kind: data id and the equation number the fit uses.
struct Fitted
{
    int dataId;
    std::uint16_t equation;
};

Fitted fittedCorrelation(short kind)
{
    switch (kind) {
    case 2:
        return {67, 101};
    case 3:
        return {68, 106};
    case 4:
        return {66, 105};
    case 5:
        return {70, 100};
    case 6:
        return {73, 101};
    case 7:
        return {75, 100};
    case 10:
        return {74, 102};
    case 11:
        return {76, 102};
    case 13:
        return {71, 107};
    default:
        return {0, 0};
    }
}

/// Stores the correlation: equation number, range and the first n coefficients.
void storeCorrelation(const tav::DipprRef& ref,
                      std::uint16_t equation,
                      const float* c,
                      int n,
                      double tmin,
                      double tmax)
{
    *ref.eq = equation;
    *ref.tmin = float(tmin);
    *ref.tmax = float(tmax);
    std::copy(c, c + std::clamp(n, 0, 5), ref.c);
}

} // namespace

void Save_Regression_Data(
    short id, short kind, short n, float* coefficients, double tmin, double tmax)
{
    char question[300] = {};
    Get_Stri(3430, question);
    if (Yes_Or_No_String(question) != Yes)
        return;
    Store_Regression_Data(id, kind, n, coefficients, tmin, tmax);
}

void Store_Regression_Data(
    short id, short kind, short n, const float* coefficients, double tmin, double tmax)
{
    if (id <= 5000)
        return;
    Prepare_COMPDB();
    auto r = std::make_unique<Records>();
    Read_PPX_Data(id, &r->cp, &r->chem, &r->misc, &r->ion, r->work);
    CP_RECORD& cp = r->cp;
    const int count = std::max<int>(n, 0);
    if (kind == 1) {
        std::copy(coefficients, coefficients + std::min(count, 3), cp.avp);
    } else if (kind == 9) {
        std::copy(coefficients, coefficients + std::min(count, 6), cp.ighc);
    } else if (kind == 8) {
        std::copy(coefficients, coefficients + std::min(count, 2), cp.stc);
        const tav::DipprRef st = tav::dipprRef(77, &cp, &r->chem, &r->misc);
        if (*st.eq == 0 || *st.eq == 106) {
            std::fill(st.c + 2, st.c + 5, 0.0f);
            storeCorrelation(st, 106, coefficients, std::min(count, 2), tmin, tmax);
        }
    } else if (const Fitted f = fittedCorrelation(kind); f.dataId != 0) {
        storeCorrelation(tav::dipprRef(f.dataId, &cp, &r->chem, &r->misc), f.equation, coefficients,
                         count, tmin, tmax);
    }
    // The name is not stored by this write: the database keeps its own, which may be longer than
    // the 16 characters of the record.
    cp.name[0] = '\0';
    Write_PPX_Data(id, &cp, &r->chem, &r->misc, &r->ion, r->work);
    CloseOut_COMPDB();
}
