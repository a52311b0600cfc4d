// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tag option dialogs.
#include "previous/flowshapes4/gui/TagOptionDialogs.h"

#include "basekit/ColorTables.h"
#include "previous/SHAPES/DrawingSettings.h"

namespace vq4 {

namespace {

// Carries tag settings between the settings records and three dialogs: ids, labels and stream
// values. SetDlgData turns a record into control values, a colour becoming a table index and a
// size a step of 32; DoDataExchange ties them to the controls with their limits; GetDlgData
// converts them back. A caller therefore fills the dialog before running it and reads it
// afterwards, since the members hold the state in between.
int sizeStep(int size)
{
    return size / 32;
}

int storedSize(int step)
{
    // The low 16 bits are kept, so step 5 gives 160 while a step of -1 would give 65504.
    return static_cast<int>(static_cast<std::uint16_t>(step * 32));
}

int word(int value)
{
    return static_cast<int>(static_cast<std::uint16_t>(value));
}

} // namespace

IDOptsDlg::IDOptsDlg(unsigned titleId)
    : BaseDlg(IDD, 2)
    , m_titleId(titleId)
{}

void IDOptsDlg::SetDlgData(const NkIDVals& vals, int visible)
{
    m_visible = visible;
    m_colorIndex = GetColorTableIndex(vals.m_color);
    // The division drops the remainder: a size of 100 becomes step 3, which GetDlgData gives back
    // as 96.
    m_sizeStep = sizeStep(vals.m_size);
    // The renumbering choice is not taken from the record, so each fill resets it to 0.
    m_reseq = 0;
    m_startID = vals.m_startID;
    m_increment = vals.m_increment;
}

void IDOptsDlg::GetDlgData(NkIDVals& vals, int& visible, int& reseq) const
{
    visible = m_visible;
    vals.m_color = GetCOLORREF(m_colorIndex);
    vals.m_size = storedSize(m_sizeStep);
    reseq = m_reseq;
    vals.m_startID = word(m_startID);
    vals.m_increment = word(m_increment);
}

bool IDOptsDlg::OnInitDialog()
{
    // Both edits attach to their controls before the base initialisation runs, which therefore
    // already finds them in place.
    m_startEdit.SubclassDlgItem(1100, this);
    m_incrementEdit.SubclassDlgItem(1101, this);
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    return result;
}

void IDOptsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Check(dx, 1093, m_visible);
    tav::res::DDX_Radio(dx, 1077, m_colorIndex);
    tav::res::DDX_TextRange(dx, 1094, m_sizeStep, 1, 5);
    tav::res::DDX_Radio(dx, 1099, m_reseq);
    // Both upper limits fit in 16 bits, so word() leaves an accepted start id or increment
    // unchanged.
    tav::res::DDX_TextRange(dx, 1100, m_startID, 1, 32000);
    tav::res::DDX_TextRange(dx, 1101, m_increment, 1, 1000);
}

LabelOptsDlg::LabelOptsDlg(unsigned titleId)
    : BaseDlg(IDD, 2)
    , m_titleId(titleId)
{}

void LabelOptsDlg::SetDlgData(const NkLabelVals& vals, int visible)
{
    m_visible = visible;
    m_colorIndex = GetColorTableIndex(vals.m_color);
    m_sizeStep = sizeStep(vals.m_size);
    // A nonzero flag becomes 1, the checked state of a two-state box.
    m_transparent = vals.m_transparent ? 1 : 0;
    m_frame = vals.m_frame ? 1 : 0;
}

void LabelOptsDlg::GetDlgData(NkLabelVals& vals, int& visible) const
{
    visible = m_visible;
    vals.m_color = GetCOLORREF(m_colorIndex);
    vals.m_size = storedSize(m_sizeStep);
    vals.m_transparent = m_transparent;
    vals.m_frame = m_frame;
}

bool LabelOptsDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    return true;
}

void LabelOptsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Check(dx, 1120, m_visible);
    tav::res::DDX_Radio(dx, 1103, m_colorIndex);
    // Label sizes stop at step 4, stored as 128; the other two dialogs allow step 5, stored as
    // 160.
    tav::res::DDX_TextRange(dx, 1119, m_sizeStep, 1, 4);
    tav::res::DDX_Check(dx, 1121, m_transparent);
    tav::res::DDX_Check(dx, 1122, m_frame);
}

ValOptsDlg::ValOptsDlg(unsigned titleId)
    : BaseDlg(IDD, 2)
    , m_titleId(titleId)
{}

void ValOptsDlg::SetDlgData(const NkFSheetVals& vals)
{
    m_visible = vals.visible;
    m_frame = vals.frame;
    m_colorIndex = GetColorTableIndex(vals.colour);
    m_sizeStep = sizeStep(vals.size);
    m_format = vals.format;
}

void ValOptsDlg::GetDlgData(NkFSheetVals& vals) const
{
    vals.visible = m_visible;
    vals.frame = m_frame;
    vals.colour = GetCOLORREF(m_colorIndex);
    vals.size = storedSize(m_sizeStep);
    vals.format = m_format;
}

bool ValOptsDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    return true;
}

void ValOptsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Check(dx, 1495, m_visible);
    tav::res::DDX_Check(dx, 1122, m_frame);
    tav::res::DDX_TextRange(dx, 1496, m_sizeStep, 1, 5);
    tav::res::DDX_Text(dx, 1498, m_format);
    tav::res::DDX_Radio(dx, 1077, m_colorIndex);
}

} // namespace vq4
