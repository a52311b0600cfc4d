// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component-list window.
#include "engine/gui/RellCompListDlg.h"

#include "engine/EngineResources.h"
#include "engine/UpCalls.h"
#include "engine/balances.h"
#include "engine/complist.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/utilities.h"
#include "platform/Host.h"

#include <QFont>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// Dialog units of the window's layout, in pixels of its 8-point font.
int hx(int v)
{
    return (v * 6 + 2) / 4;
}
int vy(int v)
{
    return (v * 13 + 4) / 8;
}

QString line(int number, short id, const char* name)
{
    char text[64];
    std::snprintf(text, sizeof text, "%3d (%6s) %s", number, ShowCompIDStr(id), name);
    return QString::fromLatin1(text);
}

} // namespace

RellCompListDlg::RellCompListDlg(QWidget* parent)
    : QDialog(parent)
{}

RellCompListDlg::~RellCompListDlg() = default;

int RellCompListDlg::Create()
{
    if (m_list)
        return 1;
    // The window's dialog is a resource of the engine library (found through the chain, first in
    // the current module).
    const tav::res::DialogTemplate* d = tav::res::findDialog(DialogId);
    if (!d)
        return 0;
    const auto place = [](QWidget* w, const tav::res::DialogControl& c) {
        w->setObjectName(QString::number(c.id));
        w->setGeometry(hx(c.x), vy(c.y), hx(c.cx), vy(c.cy));
    };
    setWindowTitle(QString::fromStdString(d->caption));
    setFont(QFont(QString::fromStdString(d->face), d->pointSize));
    setFixedSize(hx(d->cx), vy(d->cy));
    for (const tav::res::DialogControl& c : d->controls) {
        if (c.id == IdList) {
            m_list = new QListWidget(this);
            place(m_list, c);
            m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            continue;
        }
        auto* b = new QPushButton(QString::fromStdString(c.text), this);
        place(b, c);
        b->setAutoDefault(false);
        (c.id == IdViewEdit ? m_view : c.id == IdPlot ? m_plot : m_print) = b;
    }
    if (!m_list || !m_view || !m_plot || !m_print)
        return 0;
    connect(m_list, &QListWidget::itemDoubleClicked, this, &RellCompListDlg::OnDblclkList1);
    connect(m_view, &QPushButton::clicked, this, &RellCompListDlg::OnViewcomp);
    connect(m_plot, &QPushButton::clicked, this, &RellCompListDlg::OnPlotcomp);
    connect(m_print, &QPushButton::clicked, this, &RellCompListDlg::OnPrintcomp);
    setModal(false);
    OnInitDialog();
    return 1;
}

bool RellCompListDlg::OnInitDialog()
{
    m_list->clear();
    const short n = No_Of_Components();
    char name[20];
    for (short i = 0; i < n; ++i) {
        Get_Compi_Name(i, name);
        m_list->addItem(line(i + 1, Get_Compi_ID(i), name));
    }
    const short ns = No_Of_Species();
    if (ns > 0) {
        m_list->addItem("Species List");
        for (short i = 0; i < ns; ++i) {
            std::fill(std::begin(name), std::end(name), '\0');
            Get_Species_Name(i, name);
            m_list->addItem(line(i + 1, Get_Species_ID(i), name));
        }
    }
    return true;
}

QPushButton* RellCompListDlg::button(int id) const
{
    switch (id) {
    case IdViewEdit:
        return m_view;
    case IdPlot:
        return m_plot;
    case IdPrint:
        return m_print;
    default:
        return nullptr;
    }
}

int RellCompListDlg::selectedId() const
{
    const QListWidgetItem* item = m_list ? m_list->currentItem() : nullptr;
    if (!item || !item->isSelected()) {
        tav::host().messageBox("Please select a component from the list.", "View/Edit Component",
                               tav::MbOk);
        return 0;
    }
    const std::string text = item->text().toStdString();
    const std::size_t open = text.find('(');
    const std::size_t close = text.find(')');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1)
        return 0;
    // A job-local component is shown as "[id]": the bracket reads as no number, so nothing is
    // done for it.
    return tav::parseInteger(text.substr(open + 1, close - open - 1).c_str());
}

void RellCompListDlg::OnDblclkList1()
{
    OnViewcomp();
}

void RellCompListDlg::OnViewcomp()
{
    const int id = selectedId();
    if (id > 0 && pCompEdit)
        pCompEdit(short(id));
}

void RellCompListDlg::OnPlotcomp()
{
    const int id = selectedId();
    if (id > 0 && pCompPlot)
        pCompPlot(short(id));
}

void RellCompListDlg::OnPrintcomp()
{
    const int id = selectedId();
    if (id > 0 && pCompPrint)
        pCompPrint(short(id));
}

void RellCompListDlg::OnCancel()
{
    DestroyRellCompListDlg();
}

void RellCompListDlg::reject()
{
    OnCancel();
}

namespace tav {

namespace {

// Owner: the program's main window, through compListCommand; lives from command 1046 to 1048.
QPointer<RellCompListDlg> s_window;

} // namespace

bool compListCommand(int command, QWidget* mainWindow)
{
    if (command == CompListShowCommand) {
        if (!s_window) {
            s_window = new RellCompListDlg(mainWindow);
            s_window->setAttribute(Qt::WA_DeleteOnClose, false);
            // Made with the engine library's resources current, as its dialog is one of them.
            const res::ResourceScope engineResources(GetVQXDLLResourceHandle());
            s_window->Create();
        }
        s_window->show();
        s_window->raise();
        return true;
    }
    if (command == CompListDestroyCommand) {
        // The request may come from inside the window's own handlers: it goes when they return.
        if (s_window) {
            s_window->hide();
            s_window->deleteLater();
            s_window = nullptr;
        }
        return true;
    }
    return false;
}

RellCompListDlg* compListWindow()
{
    return s_window;
}

} // namespace tav
