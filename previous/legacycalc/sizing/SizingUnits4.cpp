// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sizing results into a unit's stored input.
#include "previous/legacycalc/sizing/SizingUnits4.h"

#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>

namespace vq4 {

void set_unit_parameters(short id, std::initializer_list<std::pair<int, double>> values)
{
    const NkUnitOp* unit = FindUnitOpByUserID(unsigned(id));
    if (unit == nullptr)
        return;
    UnitOpInput store(2);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(unit));
    if (!data)
        data = std::make_unique<UnitOpDataArray>(unit);
    // Record parameter k is the stored input's parameter k + 1 (parameter 1 is the id).
    for (const auto& [k, value] : values)
        data->SetParameter(unsigned(k + 1), value);
    store.StoreData(data.get());
    Clear_Unit_Rec_Cache();
}

} // namespace vq4
