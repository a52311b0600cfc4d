// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Page-size and palette-settings dialogs.
#include "flowsheet/gui/DI_PaletteDlgs.h"

#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/gui/DI_View.h"
#include "resources/VqxRes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

unsigned vqxTemplate(unsigned id)
{
    static_cast<void>(GetVQ5ResourceHandle());
    return id;
}

} // namespace

DI_PageSizeDlg::DI_PageSizeDlg(DI_View* view, QWidget* parent)
    : ResourceDialog(vqxTemplate(177), parent)
    , m_view(view)
{}

bool DI_PageSizeDlg::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    if (!m_slider) {
        m_slider = new QSlider(Qt::Horizontal);
        m_slider->setTickPosition(QSlider::TicksBelow);
        m_slider->setPageStep(1);
        replaceItem(1052, m_slider);
        QObject::connect(m_slider, &QSlider::valueChanged, this, [this] { OnHScroll(); });
    }
    const QSignalBlocker quiet(m_slider);
    m_slider->setRange(m_minimum, 20);
    m_slider->setValue(m_factor);
    setItemText(1053, std::to_string(m_slider->value()));
    setItemText(1054, std::to_string(m_minimum));
    m_applied = m_factor;
    return true;
}

void DI_PageSizeDlg::OnHScroll()
{
    const int p = m_slider->value();
    setItemText(1053, std::to_string(p));
    if (m_view && p != m_applied)
        DI_ApplyPageSizeFactor(*m_view, p);
    m_applied = p;
}

void DI_PageSizeDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    if (dx.saving() && m_slider)
        m_factor = m_slider->value();
}

DI_PaletteSettingsDlg::DI_PaletteSettingsDlg(QWidget* parent)
    : ResourceDialog(vqxTemplate(132), parent)
{}

void DI_PaletteSettingsDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_TextRange(dx, 1029, m_mainColumns, 1, 100);
    tav::res::DDX_Radio(dx, 1019, m_tileSize);
    tav::res::DDX_Radio(dx, 1021, m_mainPosition);
    tav::res::DDX_TextRange(dx, 1030, m_subColumns, 1, 100);
    tav::res::DDX_Radio(dx, 1025, m_subPosition);
}

void DI_ApplyPageSizeFactor(DI_View& view, int factor)
{
    DI_Document* document = view.GetDiagramDocument();
    if (!document)
        return;
    DI_SetPageSizeFactor(static_cast<float>(factor));
    document->InitPrintData(-1);
    document->SetDiagSize(
        CSize(static_cast<int>(DI_ScreenPixelsPerInchX() * document->GetPageWidth()),
              static_cast<int>(DI_ScreenPixelsPerInchY() * document->GetPageHeight())));
    document->InitPage();
    document->SetModifiedFlag(true);
    view.SetScroll();
    view.OnPanOverviewWindow();
    view.OnPanOverviewWindow();
}

int DI_MinimumPageSizeFactor(DI_View& view)
{
    DI_Document* document = view.GetDiagramDocument();
    DI_Component* root = document ? document->GetComponent() : nullptr;
    const float factor = std::max(DI_GetPageSizeFactor(), 1.0f);
    if (!root || !document || document->GetPageWidth() <= 0 || document->GetPageHeight() <= 0)
        return 1;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    root->GetGraphic()->GetIntBox(x0, y0, x1, y1);
    // The page at factor 1 in display pixels.
    const float pageX = DI_ScreenPixelsPerInchX() * document->GetPageWidth() / factor;
    const float pageY = DI_ScreenPixelsPerInchY() * document->GetPageHeight() / factor;
    const float needed = std::max(static_cast<float>(x1) / pageX, static_cast<float>(y1) / pageY);
    const int minimum = static_cast<int>(needed + 0.15f) + 1;
    return std::clamp(minimum, 1, 19);
}

bool DI_OnPageSizeFactor(DI_View& view, QWidget* parent)
{
    const int previous = static_cast<int>(DI_GetPageSizeFactor());
    DI_PageSizeDlg dialog(&view, parent);
    dialog.m_minimum = DI_MinimumPageSizeFactor(view);
    dialog.m_factor = std::max(previous, dialog.m_minimum);
    if (dialog.DoModal() == 1) {
        if (dialog.m_factor != dialog.m_applied)
            DI_ApplyPageSizeFactor(view, dialog.m_factor);
        return true;
    }
    if (static_cast<int>(DI_GetPageSizeFactor()) != previous)
        DI_ApplyPageSizeFactor(view, previous);
    return false;
}

DI_SymbolDlg::DI_SymbolDlg(std::vector<Entry> table, QWidget* parent)
    : QDialog(parent)
    , m_table(std::move(table))
    , m_list(new QListWidget(this))
    , m_mainSymbol(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Select UnitOp Symbols"));
    setObjectName(QStringLiteral("symbolChoiceDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Unit operations"), this));
    layout->addWidget(m_list);
    for (const Entry& e : m_table)
        m_list->addItem(QString::fromStdString(e.unitName));
    layout->addWidget(m_mainSymbol);
    // The main symbol of the unit operation chosen: its sub-palette's name.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_mainSymbol->setText(row >= 0 && row < int(m_table.size())
                                  ? QStringLiteral("Main symbol: ") +
                                        QString::fromStdString(m_table[std::size_t(row)].subPalette)
                                  : QString());
    });
    if (!m_table.empty())
        m_list->setCurrentRow(0);
    auto* row = new QHBoxLayout;
    const char* const texts[4] = {"Return to palette", "Add main symbol", "Show subpalettes",
                                  "Draw streams"};
    for (int which : {1, 2, 3, 0}) {
        m_buttons[which] = new QPushButton(QString::fromUtf8(texts[which]), this);
        row->addWidget(m_buttons[which]);
        connect(m_buttons[which], &QPushButton::clicked, this, [this, which] { answer(which); });
    }
    m_buttons[1]->setDefault(true);
    layout->addLayout(row);
}

QPushButton* DI_SymbolDlg::button(int which) const
{
    return which >= 0 && which < 4 ? m_buttons[which] : nullptr;
}

void DI_SymbolDlg::answer(int which)
{
    m_button = which;
    const int row = m_list->currentRow();
    m_chosen = row >= 0 && row < int(m_table.size()) ? m_table[std::size_t(row)].unitName : "";
    if (which == 0)
        reject();
    else
        accept();
}
