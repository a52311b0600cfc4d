// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's combo boxes and help button.
#include "previous/dialogkit4/gui/Combos4.h"

#include "editkit/gui/NkEdit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/gui/ResourceDialog.h"

namespace vq4 {

NkComboBox::NkComboBox(unsigned helpContext)
    : m_helpContext(helpContext)
{}

void NkComboBox::Enable(bool enable)
{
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
    area |= QRect(mapToGlobal(QPoint(0, 0)), size());
    return true;
}

void NkComboBox::OnUpdate(tav::CmdUI* ui)
{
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
    static const char* const names[] = {"NRTL",   "Peng-Robinson", "SRK", "UNIQUAC",
                                        "Wilson", "BWRS",          "ESD", "SAFT"};
    return code >= 112 && code <= 119 ? names[code - 112] : "";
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
    setCurrentIndex(value >= 112 ? value - 112 : value);
}

NkButton::NkButton(unsigned helpContext)
    : m_helpContext(helpContext)
{}

} // namespace vq4
