// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/controller4/gui/ControlDialogs.h"

#include "basekit/NkDataArray.h"
#include "basekit/Nks.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>
#include <string>
#include <utility>

namespace vq4 {

NkDataArray* UnitVariablesForList(const NkUnitOp* unit)
{
    std::unique_ptr<NkDataArray> list(unit ? LoadDataXRefArray(unit) : nullptr);
    if (!list)
        return nullptr;
    auto* texts = new NkDataArray;
    for (int i = 0; i < list->GetSize(); ++i) {
        const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i));
        // Data id 0 is left out because the sheet reads 0 as no variable. If every descriptor is
        // skipped the result is an empty array, not null, and ObjectGroup::layout still shows the
        // list instead of the number field.
        if (e && e->GetDataID() != 0)
            texts->AddData(
                new Nks(e->GetDataID(), e->GetLabel() + "\t" + std::to_string(e->GetUnitKind())));
    }
    return texts;
}

} // namespace vq4
