// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include "basekit/NkDataArray.h"
#include "previous/unitkit4/EUConvert4.h"

#include <exception>

namespace vq4 {

// Builds the title of a unit's property sheet and fills two combo boxes tied to quantity types.
// One lists the unit table, the other the variables of an array reached through the caller's own
// pointer. The variable box holds copies of the names, so InitContents must run again when the
// array changes, whereas GetUnitkit reads the array afresh on each call.
std::string
UnitOpSheet::FormTitle(const std::string& caption, unsigned unitID, const std::string& label)
{
    // A caption that holds "%u" takes the id in its place (" Section %u: Sieve Tray "); any
    // other is followed by the id.
    std::string title = caption;
    const std::size_t at = title.find("%u");
    // Only the first "%u" is replaced. Without one, caption "Flash", id 7 and label "V-1" give
    // "Flash  7  V-1".
    if (at != std::string::npos)
        title.replace(at, 2, std::to_string(unitID));
    else
        title += "  " + std::to_string(unitID);
    if (!label.empty())
        title += "  " + label;
    return title;
}

UnitOpSheet::UnitOpSheet(const std::string& caption,
                         unsigned unitID,
                         const std::string& extraText,
                         unsigned accessMode)
    : BaseSheet(FormTitle(caption, unitID, extraText), accessMode)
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
        // A row without a name still gets a blank entry; skipping it would shift the type codes of
        // all later entries.
        addItem(QString::fromUtf8(row && row->name ? row->name : ""));
    }
}

namespace {

/// The name and quantity type of an entry's text ("name" or "name<TAB>code").
void splitEntry(const std::string& text, std::string& name, int& unitkit)
{
    const std::size_t tab = text.find('\t');
    // Without a tab, substr takes the whole text as the name; "Flow<TAB>4" gives "Flow" and 4.
    name = text.substr(0, tab);
    unitkit = 0;
    if (tab != std::string::npos) {
        // std::stoi throws on text that is no number or is out of range; the type then falls back
        // to 0.
        try {
            unitkit = std::stoi(text.substr(tab + 1));
        } catch (const std::exception&) {
            unitkit = 0;
        }
    }
}

} // namespace

UnitOpDataXRefComboBox::UnitOpDataXRefComboBox(NkDataArray** xref)
    : NkComboBox(0)
    , m_xref(xref)
{}

void UnitOpDataXRefComboBox::InitContents()
{
    clear();
    NkDataArray* xref = m_xref ? *m_xref : nullptr;
    for (int i = 0; xref && i < xref->GetSize(); ++i) {
        const NkData* item = xref->GetAt(i);
        std::string text;
        // Skipped items make list positions differ from array positions, so each entry carries its
        // value id as item data.
        if (!item || item->GetDataID() == 0 || !xref->UnloadStringData(text, item->GetDataID()))
            continue;
        std::string name;
        int unitkit = 0;
        splitEntry(text, name, unitkit);
        addItem(QString::fromStdString(name), QVariant(item->GetDataID()));
    }
}

unsigned UnitOpDataXRefComboBox::GetValueID() const
{
    return currentIndex() < 0 ? 0u : currentData().toUInt();
}

void UnitOpDataXRefComboBox::SetValueID(unsigned valueID)
{
    // findData returns -1 for an unlisted id, which clears the selection.
    setCurrentIndex(findData(QVariant(valueID)));
}

int UnitOpDataXRefComboBox::GetUnitkit(unsigned valueID) const
{
    NkDataArray* xref = m_xref ? *m_xref : nullptr;
    std::string text;
    if (!xref || valueID == 0 || !xref->UnloadStringData(text, valueID))
        return 0;
    std::string name;
    int unitkit = 0;
    splitEntry(text, name, unitkit);
    return unitkit;
}

} // namespace vq4
