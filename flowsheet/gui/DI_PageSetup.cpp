// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Page setup, printer setup and the program's printer.
#include "flowsheet/gui/DI_PageSetup.h"

#include "flowsheet/DI_Document.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <cmath>

DI_PageSetupDlg::DI_PageSetupDlg(QWidget* parent)
    : ResourceDialog(208, parent)
{}

void DI_PageSetupDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Radio(dx, 213, m_landscape);
    tav::res::DDX_Radio(dx, 215, m_centimetres);
    tav::res::DDX_Check(dx, 217, m_wysiwyg);
    // The fields show the margins in the units chosen (read above when saving).
    const float unit = m_centimetres == 1 ? 2.54f : 1.0f;
    float shown[4] = {m_bottom * unit, m_left * unit, m_right * unit, m_top * unit};
    for (int i = 0; i < 4; ++i)
        tav::res::DDX_Text(dx, 209 + i, shown[i]);
    if (!dx.saving() || dx.failed())
        return;
    m_bottom = shown[0] / unit;
    m_left = shown[1] / unit;
    m_right = shown[2] / unit;
    m_top = shown[3] / unit;
}

bool DI_OnFilePageSetup(DI_Document& document, QWidget* parent)
{
    DI_PageSetupDlg dialog(parent);
    dialog.m_left = document.GetLeftMargin();
    dialog.m_right = document.GetRightMargin();
    dialog.m_top = document.GetTopMargin();
    dialog.m_bottom = document.GetBottomMargin();
    dialog.m_landscape = document.GetOrientation() == 1 ? 0 : 1;
    dialog.m_centimetres = document.IsInchUnits() ? 0 : 1;
    dialog.m_wysiwyg = document.IsWysiwyg() ? 1 : 0;
    if (dialog.DoModal() != 1)
        return false;
    document.ApplyPageSetup(dialog.m_left, dialog.m_right, dialog.m_top, dialog.m_bottom,
                            dialog.m_landscape == 1 ? 2 : 1, dialog.m_centimetres == 1 ? 0 : 1,
                            dialog.m_wysiwyg);
    return true;
}

bool DI_OnFilePrintSetup(DI_Document& document, QWidget* parent)
{
    QPageSetupDialog dialog(&tav::applicationPrinter(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.ApplyPrintSetup();
    return true;
}

namespace tav {

QPrinter& applicationPrinter()
{
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void installQtPrinter()
{
    DI_PrinterLink link;
    link.read = [](DI_PrinterMode& mode) {
        const QPageLayout layout = applicationPrinter().pageLayout();
        if (!layout.isValid())
            return false;
        mode.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
        const QPageSize size = layout.pageSize();
        const int code = size.windowsId();
        const bool listed = (code >= 1 && code <= 22) || (code >= 27 && code <= 41);
        mode.paperSize = listed ? code : 0;
        if (!listed) {
            // A paper the table does not know carries its own size.
            const QSizeF mm = size.size(QPageSize::Millimeter);
            mode.paperWidth = static_cast<int>(std::lround(mm.width() * 10));
            mode.paperLength = static_cast<int>(std::lround(mm.height() * 10));
        }
        return true;
    };
    link.setOrientation = [](int orientation) {
        applicationPrinter().setPageOrientation(orientation == 2 ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    };
    DI_SetPrinterLink(std::move(link));
}

} // namespace tav
