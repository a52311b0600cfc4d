// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property plot entries of a component.
#include "previous/compdb4/PlotArray4.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDippr.h"
#include "compdb/Correlations.h"
#include "compdb/Estimators.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "previous/compdb4/Correlations4.h"
#include "previous/plotviews4/PlotPPData.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <memory>

namespace vq4 {

// Builds plot entries for the temperature correlations of a component and adds them to the
// caller's array. BuildPlotArray picks an evaluation function by data id; small wrappers give the
// differing correlation calls one common signature. The curves take temperatures in K, and
// AntoineAtKelvin turns them into R for its constants. An entry also carries the factor from the
// function's result to the user's unit. The order of the records matters, because ids 97 to 100
// reuse the range of a library entry already in the array.
double AntoineAtKelvin(const Nkv* record, const double& TK, const double& TcK)
{
    return CalcAVP(record, TK * 1.8, TcK * 1.8);
}

namespace {

double libraryValue(const Nkv* record, const double& TK, const double& TcK)
{
    return CalcDippr(record, TK, TcK);
}

double polynomialValue(const Nkv* record, const double& TK, const double& TcK)
{
    // The leading :: picks the global function and not a CalcIGHC of namespace vq4, such as the
    // ones HeatCapacity4.h declares.
    return ::CalcIGHC(record, TK, TcK);
}

double viscosityValue(const Nkv* record, const double& TK, const double& TcK)
{
    return CalcLV(record, TK, TcK);
}

double tensionValue(const Nkv* record, const double& TK, const double& TcK)
{
    return CalcST(record, TK, TcK);
}

struct Entry
{
    int phase = 0;
    int quantity = EUI_NO_UNITS;
    // The size of one unit of the curve's result in the user's unit. A plain factor cannot hold an
    // offset, so pressures go through the pressure-difference conversions.
    double factor = 1.0;
};

/// Phase, quantity and factor of a library record (65 to 77).
Entry libraryEntry(unsigned id, double mw)
{
    switch (id) {
    case 65:
    case 66:
        // The conversion starts from mw instead of 1.0, so the factor also holds the step from
        // molar to mass density.
        return {id == 65 ? 1 : 2, EUI_LIQ_DEN, GetLiqDen(PutLiqDen(mw, 3), -1)};
    case 67:
        return {2, EUI_DELTA_P, GetDeltaP(PutDeltaP(1.0, 7), -1)};
    case 68:
        return {2, EUI_SPECIFIC_ENTHALPY,
                GetSpecificEnthalpy(PutSpecificEnthalpy(1.0, mw, 2), mw, -1)};
    case 69:
    case 70:
    case 71:
        return {id == 69   ? 1
                : id == 70 ? 2
                           : 3,
                EUI_SPECIFIC_HEAT, GetSpecificHeat(PutSpecificHeat(1.0, mw, 2), mw, -1)};
    case 73:
    case 74:
        return {id == 73 ? 2 : 3, EUI_VISCOSITY, GetViscosity(PutViscosity(1.0, 6), -1)};
    case 75:
    case 76:
        return {id == 75 ? 2 : 3, EUI_THERMAL_CONDUCTIVITY, GetTC(PutTC(1.0, 1), -1)};
    case 77:
        return {2, EUI_SURFACE_TENSION, GetST(PutST(1.0, 2), -1)};
    // Id 72 ends here: phase 0, no unit label and a factor of 1.
    default:
        return {};
    }
}

} // namespace

void BuildPlotArray(NkDataArray* plots, unsigned compID)
{
    PPDataBase* db = GetCOMPDB();
    std::unique_ptr<NkCOMPDBArray> record(db ? db->LoadPPData(compID) : nullptr);
    if (!record) {
        PrintfMsgBox(42991, compID);
        return;
    }
    const std::string name = db->GetCompName(compID);
    double mw = 0.0, TcR = 0.0;
    record->UnloadFloatData(mw, DidMW);
    record->UnloadFloatData(TcR, DidTc);
    const double TcK = TcR * 5.0 / 9.0;
    for (int i = 0; i < record->GetSize(); ++i) {
        const auto* item = dynamic_cast<const Nkv*>(record->GetAt(i));
        const unsigned id = record->GetAt(i)->GetDataID();
        // Lets through the library records 65 to 77 and the records 97 to 100, provided they hold
        // raw data.
        if (!item || id < 65 || id > 100 || (id >= 78 && id <= 96))
            continue;
        PlotPPFunction function = nullptr;
        unsigned title = 0;
        Entry e;
        double lo = 0.0, hi = 0.0;
        if (id <= 77) {
            NkDippr view(id, 0);
            static_cast<Nkv&>(view) = *item;
            unsigned eq = 0;
            double x[9] = {};
            if (item->GetLength() < 18 ||
                view.Unload(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]) < 0)
                continue;
            // Equations 106 and 114 work with the reduced temperature, so without a critical
            // temperature they cannot be evaluated and get no entry.
            if ((eq == 106 || eq == 114) && TcK == 0.0)
                continue;
            function = libraryValue;
            // Title ids run along with the data ids: 65 gives 43907 and 77 gives 43919.
            title = 43842 + id;
            e = libraryEntry(id, mw);
            lo = x[0];
            hi = x[2];
        } else {
            unsigned libraryId = 0;
            double loFactor = 0.4, hiFactor = 0.8;
            switch (id) {
            case 97:
                // The database holds the Antoine constants for R and psia: the curve is
                // evaluated there and converted from psia.
                function = AntoineAtKelvin;
                title = 43065;
                e = {2, EUI_DELTA_P, GetDeltaP(1.0, -1)};
                libraryId = 67;
                break;
            case 98:
                function = polynomialValue;
                title = 43066;
                e = {3, EUI_SPECIFIC_HEAT, GetSpecificHeat(PutSpecificHeat(1.0, mw, 3), mw, -1)};
                libraryId = 71;
                loFactor = 0.5;
                hiFactor = 1.5;
                break;
            case 99:
                function = viscosityValue;
                title = 43067;
                e = {2, EUI_VISCOSITY, GetViscosity(1.0, -1)};
                libraryId = 73;
                break;
            default:
                function = tensionValue;
                title = 43068;
                e = {2, EUI_SURFACE_TENSION, GetST(PutST(1.0, 2), -1)};
                libraryId = 77;
                break;
            }
            // These records bring no range of their own here. The range of the matching library
            // curve is taken if that entry was added before; otherwise it is estimated from the
            // critical temperature, so 500 K gives 200 to 400 K by default and 250 to 750 K for id
            // 98. With neither, the record gets no entry.
            if (const auto* library =
                    dynamic_cast<const PlotPPData*>(plots->GetData(libraryId, 0))) {
                lo = library->minTK;
                hi = library->maxTK;
            } else if (TcK > 0.0) {
                lo = loFactor * TcK;
                hi = hiFactor * TcK;
            } else {
                continue;
            }
        }
        // Phases 1 and 2 stop short of the critical point: with TcK 500 a range of 150 to 600 K
        // becomes 150 to 490 K. The outer max keeps hi from falling below lo when lo is already
        // above the cap.
        if (TcK > 0.0 && (e.phase == 1 || e.phase == 2))
            hi = std::max(lo, std::min(hi, 0.98 * TcK));
        auto* entry = new PlotPPData(id, function, item);
        entry->plotKind = 21;
        entry->nameStringId = title;
        entry->compID = compID;
        entry->compName = name;
        entry->unitLabel = e.quantity == EUI_NO_UNITS ? "" : GetEUString(e.quantity, -1);
        entry->unitFactor = e.factor;
        entry->minTK = lo;
        entry->maxTK = hi;
        entry->tCritical = TcK;
        plots->AddData(entry);
    }
}

} // namespace vq4
