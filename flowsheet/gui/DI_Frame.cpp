// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram frame: mode bar, mode selector and the scrolled view pane.
#include "flowsheet/gui/DI_Frame.h"

#include "engine/ReportWriter.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/gui/DI_View.h"
#include "resources/sharedres/ResourceChain.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>

namespace {

/// One place of the mode bar: a command with its label, a separator (command 0) or, with
/// command 9, the mode selector. width is a separator's width in pixels (0 for the default).
struct ModeBarEntry
{
    unsigned command;
    const char* label;
    int width;
};

constexpr ModeBarEntry ModeBarEntries[40] = {
    {57600, "New", 0},
    {57601, "Open", 0},
    {57603, "Save", 0},
    {0, nullptr, 0},
    {57635, "Cut", 0},
    {57634, "Copy", 0},
    {57637, "Paste", 0},
    {0, nullptr, 0},
    {57607, "Print", 0},
    {0, nullptr, 0},
    {40185, "Zoom %", 0},
    {40186, "Zoom in", 0},
    {40187, "Zoom out", 0},
    {22780, "Fit", 0},
    {40188, "Point in", 0},
    {40189, "Point out", 0},
    {40190, "Zoom box", 0},
    {0, nullptr, 0},
    {40197, "Overview", 0},
    {53273, "Palette", 0},
    {0, nullptr, 12},
    {9, nullptr, 100},
    {0, nullptr, 12},
    {40067, "Components", 0},
    {40076, "K-values", 0},
    {40077, "Enthalpy", 0},
    {32811, "Feeds", 0},
    {0, nullptr, 0},
    {40083, "Run all", 0},
    {43946, "Run time", 0},
    {43945, "Reset", 0},
    {43948, "Run initial", 0},
    {32877, "Stream history", 0},
    {32878, "Unit history", 0},
    {32815, "Compositions", 0},
    {32821, "Properties", 0},
    {0, nullptr, 0},
    {32929, "Component list", 0},
    {32865, "Quick view", 0},
    {0, nullptr, 0},
};

/// The overview command's button is checked while the overview window is open.
constexpr unsigned OverviewCommand = 40197;

std::function<bool(unsigned)>& runHook()
{
    static std::function<bool(unsigned)> hook;
    return hook;
}

std::function<bool(unsigned)>& enabledHook()
{
    static std::function<bool(unsigned)> hook;
    return hook;
}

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
    QFont barFont = m_modeBar->font();
    barFont.setPixelSize(11);
    m_modeBar->setFont(barFont);
    inner->addToolBar(Qt::TopToolBarArea, m_modeBar);
    for (const ModeBarEntry& entry : ModeBarEntries) {
        if (entry.command == 9) {
            m_modeSelector = new QComboBox(m_modeBar);
            m_modeSelector->setObjectName(QStringLiteral("modeSelector"));
            m_modeSelector->addItem(resourceText(61446, "Simulation"));
            m_modeSelector->addItem(resourceText(61447, "Flowsheet"));
            m_modeSelector->addItem(resourceText(61448, "Main PFD"));
            QFont font(QStringLiteral("MS Sans Serif"));
            font.setPixelSize(12);
            font.setBold(true);
            if (!DefaultFont.empty())
                font.setFamily(QString::fromStdString(DefaultFont));
            m_modeSelector->setFont(font);
            m_modeSelector->setFixedWidth(entry.width);
            m_modeBar->addWidget(m_modeSelector);
            // A mode chosen in the box is the view's to carry out.
            connect(m_modeSelector, &QComboBox::activated, this, [this](int index) {
                if (m_view)
                    m_view->OnModeSelector(index);
            });
        } else if (entry.command == 0 && entry.width > 0) {
            auto* gap = new QWidget(m_modeBar);
            gap->setFixedWidth(entry.width);
            m_modeBar->addWidget(gap);
        } else if (entry.command == 0) {
            m_modeBar->addSeparator();
        } else {
            QAction* action = m_modeBar->addAction(QString::fromUtf8(entry.label));
            action->setData(entry.command);
            const unsigned command = entry.command;
            // The frame only shows the buttons; the view serves their commands.
            connect(action, &QAction::triggered, this, [this, command, action] {
                if (runHook())
                    runHook()(command);
                else if (m_view)
                    m_view->OnCmdMsg(command);
                if (command == OverviewCommand)
                    followOverview(action);
            });
            if (command == OverviewCommand)
                action->setCheckable(true);
        }
    }

    m_splitter = new QSplitter(inner);
    m_scroll = new QScrollArea(m_splitter);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(view);
    m_scroll->setMinimumSize(10, 10);
    m_splitter->addWidget(m_scroll);
    inner->setCentralWidget(m_splitter);
    setWidget(inner);
    auto* update = new QTimer(this);
    connect(update, &QTimer::timeout, this, [this] { UpdateModeBarButtons(); });
    update->start(500);
    // Once the program has taken the new window in.
    QTimer::singleShot(0, this, [this] { UpdateModeBarButtons(); });
    setWindowTitle(QString::fromStdString(view && view->GetDiagramDocument()
                                              ? view->GetDiagramDocument()->GetTitle()
                                              : std::string()));
}

void DI_Frame::SetCommandHooks(std::function<bool(unsigned)> run,
                               std::function<bool(unsigned)> enabled)
{
    runHook() = std::move(run);
    enabledHook() = std::move(enabled);
}

void DI_Frame::UpdateModeBarButtons()
{
    // The mode box follows the document's mode, whichever command changed it.
    if (m_view && m_modeSelector)
        if (tav::FlowsheetModes* modes = m_view->GetFlowsheetModes())
            modes->OnUpdateCombo(m_modeSelector->currentIndex());
    if (!enabledHook() || !m_modeBar)
        return;
    for (QAction* action : m_modeBar->actions()) {
        const unsigned command = action->data().toUInt();
        if (command != 0)
            action->setEnabled(enabledHook()(command));
    }
}

void DI_Frame::followOverview(QAction* button)
{
    QWidget* overview = m_view ? m_view->GetOverviewWindow() : nullptr;
    button->setChecked(overview != nullptr);
    if (overview)
        connect(overview, &QObject::destroyed, button, [button] { button->setChecked(false); });
}

void DI_Frame::changeEvent(QEvent* event)
{
    CMDIChildWnd::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !m_view)
        return;
    if (QWidget* palette = m_view->GetPaletteWindow())
        palette->hide();
}
