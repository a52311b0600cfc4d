// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property-sheet base of the generated multi-page unit dialogs, titled by the record's
/// caption, the unit's id and its label; and the list of engineering-unit quantity types whose
/// list index is the type code.
#pragma once

#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Sheets4.h"

#include <string>

class NkDataArray;

namespace vq4 {

class UnitOpSheet : public BaseSheet
{
public:
    /// @param extraText  a label shown after the id (the generated sheets pass an empty one)
    UnitOpSheet(const std::string& caption,
                unsigned unitID,
                const std::string& extraText,
                unsigned accessMode);
    ~UnitOpSheet() override;

    /// "<caption>  <unit id>" (or the caption with its "%u" replaced by the id), followed by
    /// "  <label>" when there is one.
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

/// The reportable variables of a unit, from the cross-reference array its plug-in gives
/// (`LoadDataXRefArray`): each entry a text item whose data id is the variable's value id (never
/// 0) and whose text is the variable's name, followed by a tab and the code of its quantity type
/// when it has one. The box reads the array through the caller's member, so that a refill
/// follows the array in force.
class UnitOpDataXRefComboBox : public NkComboBox
{
public:
    explicit UnitOpDataXRefComboBox(NkDataArray** xref);
    /// One entry per variable, by its name, in the array's order.
    void InitContents() override;
    /// The value id of the chosen variable, 0 when none is chosen.
    unsigned GetValueID() const;
    /// Chooses the variable of that value id (none for an id not listed).
    void SetValueID(unsigned valueID);
    /// The quantity type of the variable (0, no units, when it names none or is not listed).
    int GetUnitkit(unsigned valueID) const;

private:
    NkDataArray** m_xref;
};

} // namespace vq4
