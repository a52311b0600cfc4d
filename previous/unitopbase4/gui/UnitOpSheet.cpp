// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {

std::string
UnitOpSheet::FormTitle(const std::string& caption, unsigned unitID, const std::string& label)
{
    std::string title = caption + "  " + std::to_string(unitID);
    if (!label.empty())
        title += "  " + label;
    return title;
}

UnitOpSheet::UnitOpSheet(const std::string& caption,
                         unsigned unitID,
                         const std::string& label,
                         unsigned accessMode)
    : BaseSheet(FormTitle(caption, unitID, label), accessMode)
    , m_unitID(unitID)
{}

UnitOpSheet::~UnitOpSheet() = default;

UnitOpUnitkitComboBox::UnitOpUnitkitComboBox()
    : NkComboBox(0)
{}

void UnitOpUnitkitComboBox::InitContents()
{
    clear();
    for (int id = 0; id < GetEUTableSize(); ++id) {
        const EUTable* row = GetEUTableEntry(id);
        addItem(QString::fromUtf8(row && row->name ? row->name : ""));
    }
}

} // namespace vq4
