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

[[gnu::noinline]] void AddControl(std::vector<tav::res::DialogControl>& controls,
                                  int id,
                                  tav::res::Ctl kind,
                                  int x,
                                  int y,
                                  int cx,
                                  int cy,
                                  unsigned style,
                                  const char* text)
{
    tav::res::DialogControl c;
    c.id = id;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style;
    c.text = text;
    controls.push_back(std::move(c));
}

NkDataArray* UnitVariablesForList(const NkUnitOp* unit)
{
    std::unique_ptr<NkDataArray> list(unit ? LoadDataXRefArray(unit) : nullptr);
    if (!list)
        return nullptr;
    auto* texts = new NkDataArray;
    for (int i = 0; i < list->GetSize(); ++i) {
        const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i));
        if (e && e->GetDataID() != 0)
            texts->AddData(
                new Nks(e->GetDataID(), e->GetLabel() + "\t" + std::to_string(e->GetUnitKind())));
    }
    return texts;
}

} // namespace vq4
