// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property-sheet base of the generated multi-page unit dialogs, titled by the record's
/// caption, the unit's id and its label; and the list of engineering-unit quantity types whose
/// list index is the type code.
#pragma once

#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Sheets4.h"

#include <string>

namespace vq4 {

class UnitOpSheet : public BaseSheet
{
public:
    UnitOpSheet(const std::string& caption,
                unsigned unitID,
                const std::string& label,
                unsigned accessMode);
    ~UnitOpSheet() override;

    /// "<caption>  <unit id>", followed by "  <label>" when there is one.
    static std::string
    FormTitle(const std::string& caption, unsigned unitID, const std::string& label);
    unsigned GetUnitID() const { return m_unitID; }

private:
    unsigned m_unitID;
};

class UnitOpUnitkitComboBox : public NkComboBox
{
public:
    UnitOpUnitkitComboBox();
    /// One entry per quantity of the unit table, by its display name, in type-code order.
    void InitContents() override;
};

} // namespace vq4
