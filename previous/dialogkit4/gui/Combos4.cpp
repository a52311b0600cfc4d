// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's combo boxes and help button.
#include "previous/dialogkit4/gui/Combos4.h"

#include "compdb/NkCompArray.h"
#include "editkit/gui/NkEdit.h"
#include "previous/compdb4/PropertyUnits4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/gui/ResourceDialog.h"

namespace vq4 {

// Combo boxes that take the place of a dialog control and fill themselves. SubclassDlgItem is the
// entry: it swaps the box into the dialog and then calls the virtual InitContents, where a derived
// box clears itself and adds its lines. Some derived boxes translate between the line index and
// the value their callers use, a model code or a component ID. The enabled and visible states are
// bits of m_flags, shared by Enable, Visible and OnUpdate.
NkComboBox::NkComboBox(unsigned helpContext)
    : m_helpContext(helpContext)
{}

void NkComboBox::Enable(bool enable)
{
    // Flag 1 is the applied enabled state and flag 2 the wanted one. Both change together here, so
    // OnUpdate finds no difference to act on.
    const bool on = m_flags & 1u;
    if (enable && !on) {
        setEnabled(true);
        m_flags |= 3u;
    } else if (!enable && on) {
        setEnabled(false);
        m_flags &= ~3u;
    }
}

bool NkComboBox::Visible(QRect& area, bool show)
{
    const bool on = m_flags & 4u;
    if (show == on)
        return false;
    setVisible(show);
    if (show)
        m_flags |= 12u;
    else
        m_flags &= ~12u;
    // Global coordinates let a caller join the rectangles of boxes that have different parents.
    area |= QRect(mapToGlobal(QPoint(0, 0)), size());
    return true;
}

void NkComboBox::OnUpdate(tav::CmdUI* ui)
{
    // Acts where the applied flag (1 or 4) differs from the wanted one (2 or 8), then makes the
    // applied flag follow; equal flags cause no call.
    if ((m_flags & 1u) && !(m_flags & 2u)) {
        if (ui)
            ui->Enable(false);
        m_flags &= ~1u;
    } else if ((m_flags & 2u) && !(m_flags & 1u)) {
        if (ui)
            ui->Enable(true);
        m_flags |= 1u;
    }
    if ((m_flags & 4u) && !(m_flags & 8u)) {
        setVisible(false);
        update();
        m_flags &= ~4u;
    } else if ((m_flags & 8u) && !(m_flags & 4u)) {
        setVisible(true);
        update();
        m_flags |= 4u;
    }
}

bool NkComboBox::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    if (!parent || !parent->replaceItem(int(id), this))
        return false;
    InitContents();
    return true;
}

UnitkitComboBox::UnitkitComboBox(int unitType)
    : NkComboBox(2022)
    , m_unitType(unitType)
{}

void UnitkitComboBox::InitContents()
{
    InitContents(m_unitType);
}

void UnitkitComboBox::InitContents(int unitType)
{
    // Remembered so that a later InitContents() without an argument fills in the same units.
    m_unitType = unitType;
    clear();
    const EUTable* row = GetEUTableEntry(unitType);
    if (!row || !row->labelOf)
        return;
    for (int option = 0; option < row->optionCount; ++option)
        addItem(QString::fromUtf8(row->labelOf(option)));
}

BIPComboBox::BIPComboBox()
    : NkComboBox(1766)
{}

const char* BIPComboBox::GetBIPName(unsigned code)
{
    return ::vq4::GetBIPName(code);
}

void BIPComboBox::InitContents()
{
    clear();
    for (unsigned code = 112; code <= 119; ++code)
        addItem(QString::fromUtf8(GetBIPName(code)));
}

int BIPComboBox::GetCurSel() const
{
    const int index = currentIndex();
    return index < 0 ? -1 : index + 112;
}

void BIPComboBox::SetCurSel(int value)
{
    // Code 114 gives index 2, while 2 and -1 pass through unchanged, so -1 clears the selection.
    setCurrentIndex(value >= 112 ? value - 112 : value);
}

namespace {
QString noSelection()
{
    const tav::res::ResourceScope scope(GetVQ4ResourceHandle());
    return QString::fromStdString(tav::res::loadString(43686));
}
} // namespace

CompIDComboBox::CompIDComboBox(NkCompArray* components, bool withNone)
    : NkComboBox(2020)
    , m_compArray(components)
    , m_withNone(withNone)
{}

void CompIDComboBox::InitContents()
{
    clear();
    if (m_withNone)
        addItem(noSelection());
    for (int i = 0; m_compArray && i < m_compArray->GetSize(); ++i)
        addItem(QString::fromStdString(m_compArray->GetCompName(i)));
}

unsigned CompIDComboBox::GetCurSel() const
{
    int index = currentIndex();
    if (index < 0 || !m_compArray)
        return 0;
    if (m_withNone) {
        if (index == 0)
            return 0;
        // Behind the extra first line, index 3 is the component at position 2.
        --index;
    }
    return index < m_compArray->GetSize() ? m_compArray->GetCompID(index) : 0;
}

void CompIDComboBox::SetCurSel(unsigned componentID)
{
    int pos = m_compArray ? m_compArray->GetArrayPos(componentID) : -1;
    if (m_withNone)
        ++pos;
    setCurrentIndex(pos);
}

CompPosComboBox::CompPosComboBox(NkCompArray* components)
    : NkComboBox(2021)
    , m_compList(components)
{}

void CompPosComboBox::InitContents()
{
    clear();
    addItem(noSelection());
    for (int i = 0; m_compList && i < m_compList->GetSize(); ++i)
        addItem(QString::fromStdString(m_compList->GetCompName(i)));
}

NkButton::NkButton(unsigned helpContext)
    : m_helpContext(helpContext)
{}

} // namespace vq4
