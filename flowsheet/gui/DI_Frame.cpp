// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram frame: mode bar, mode selector and the scrolled view pane.
#include "flowsheet/gui/DI_Frame.h"

#include "engine/ReportWriter.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/gui/DI_View.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>
#include <QFont>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>

namespace {

/// The text of a string resource, or the fallback when the resources do not hold it.
QString resourceText(unsigned id, const char* fallback)
{
    const std::string text = tav::res::loadString(id);
    return QString::fromUtf8(text.empty() ? fallback : text.c_str());
}

} // namespace

DI_Frame::DI_Frame(DI_View* view, QWidget* parent)
    : CMDIChildWnd(parent)
    , m_view(view)
    , m_modeBar(nullptr)
    , m_modeSelector(nullptr)
    , m_splitter(nullptr)
    , m_scroll(nullptr)
{
    auto* inner = new QMainWindow();
    inner->setWindowFlags(Qt::Widget);
    m_modeBar = new QToolBar(QStringLiteral("Mode"), inner);
    m_modeBar->setMovable(false);
    inner->addToolBar(Qt::TopToolBarArea, m_modeBar);
    m_modeSelector = new QComboBox(m_modeBar);
    m_modeSelector->setObjectName(QStringLiteral("modeSelector"));
    m_modeSelector->addItem(resourceText(61446, "Simulation"));
    m_modeSelector->addItem(resourceText(61447, "Flowsheet"));
    m_modeSelector->addItem(resourceText(61448, "Main PFD"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    font.setBold(true);
    if (!DefaultFont.empty()) {
        font.setFamily(QString::fromStdString(DefaultFont));
    }
    m_modeSelector->setFont(font);
    m_modeSelector->setMinimumWidth(100);
    m_modeBar->addSeparator();
    m_modeBar->addWidget(m_modeSelector);
    m_modeBar->addSeparator();

    m_splitter = new QSplitter(inner);
    m_scroll = new QScrollArea(m_splitter);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(view);
    m_scroll->setMinimumSize(10, 10);
    m_splitter->addWidget(m_scroll);
    inner->setCentralWidget(m_splitter);
    setWidget(inner);
    setWindowTitle(QString::fromStdString(view && view->GetDiagramDocument()
                                              ? view->GetDiagramDocument()->GetTitle()
                                              : std::string()));
}
