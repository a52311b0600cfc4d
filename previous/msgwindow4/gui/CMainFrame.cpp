// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's main frame.
#include "previous/msgwindow4/gui/CMainFrame.h"

#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "previous/msgwindow4/WindowPlacement.h"
#include "previous/msgwindow4/gui/MWDoc.h"
#include "previous/msgwindow4/gui/MWView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <cstdio>
#include <fstream>

namespace vq4 {

namespace {

// Builds the window around the text view, connects the menus to the view, the printer and the
// document, and carries the placement from one run to the next. The constructor makes the view and
// the document first, because the menu connections and the enabling of commands use the view; it
// restores the placement last. Changes in the view lead to updateCommands, and the document calls
// in to set the title. Closing the frame, or destroying it unclosed, writes the placement back.
constexpr const char* MsgWinSection = "MsgWin";
constexpr const char* WindowKey = "Window";

// Without a screen this gives 100 by 100, the size the default placement assumes, so that
// placement is then left unscaled.
QSize screenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(100, 100);
}

} // namespace

CMainFrame::CMainFrame()
    : m_view(new MWView(this))
    , m_doc(new MWDoc(*this))
{
    setCentralWidget(m_view);
    setWindowTitle(QStringLiteral("msgwindow4"));
    buildMenus();
    connect(m_view, &QPlainTextEdit::textChanged, this, &CMainFrame::updateCommands);
    connect(m_view, &QPlainTextEdit::copyAvailable, this, &CMainFrame::updateCommands);
    // Called once by hand, after buildMenus has made the actions it uses: no signal has come yet,
    // and an empty view must start with its commands disabled.
    updateCommands();
    RestorePlacement();
}

CMainFrame::~CMainFrame()
{
    // A frame that got its close event has saved already; this covers one destroyed without it.
    if (!m_placementSaved)
        SavePlacement();
    // Neither the document nor the printer has a Qt parent, so they are deleted here. The view is
    // a child of the frame and goes with it. The printer is null when no print command was used,
    // which delete accepts.
    delete m_doc;
    delete m_printer;
}

void CMainFrame::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    m_save = file->addAction(QStringLiteral("&Save"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_saveAs = file->addAction(QStringLiteral("Save &As..."));
    file->addSeparator();
    m_onTop = file->addAction(QStringLiteral("Keep Window on &Top"));
    m_onTop->setCheckable(true);
    m_onTop->setStatusTip(QStringLiteral("Keep TRACE window on top"));
    QAction* exit =
        file->addAction(QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Alt+F4")));
    QMenu* output = menuBar()->addMenu(QStringLiteral("&Output"));
    QAction* print =
        output->addAction(QStringLiteral("&Print..."), QKeySequence(QStringLiteral("Ctrl+P")));
    QAction* preview = output->addAction(QStringLiteral("Print Pre&view"));
    QAction* setup = output->addAction(QStringLiteral("P&rint Setup..."));
    // Print, preview and setup share this one printer, so what is chosen in Print Setup holds for
    // the next print. The lambda captures only the frame pointer and can be copied into each
    // handler.
    const auto printer = [this]() -> QPrinter& {
        if (!m_printer)
            m_printer = new QPrinter;
        return *m_printer;
    };
    connect(print, &QAction::triggered, this, [this, printer] {
        QPrintDialog dialog(&printer(), this);
        if (dialog.exec() == QDialog::Accepted)
            PrintText(printer());
    });
    connect(preview, &QAction::triggered, this, [this, printer] {
        QPrintPreviewDialog dialog(&printer(), this);
        // Connected before exec, because the dialog asks for its pages while it runs and may ask
        // again when the page settings change.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* p) { PrintText(*p); });
        dialog.exec();
    });
    connect(setup, &QAction::triggered, this, [this, printer] {
        QPageSetupDialog dialog(&printer(), this);
        dialog.exec();
    });
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    m_copy = edit->addAction(QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    m_clearAll = edit->addAction(QStringLiteral("Clear &All"));
    m_selectAll = edit->addAction(QStringLiteral("&Select All"));

    const auto saveTo = [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"));
        // An empty name means the dialog was cancelled, and nothing is written.
        if (!path.isEmpty())
            SaveLinesAs(path.toStdString());
    };
    connect(m_save, &QAction::triggered, this, [this, saveTo] {
        // The path is the one a client set through SetDocPath; while it is empty, Save asks for a
        // name as Save As does.
        const std::string& path = m_doc->GetPathName();
        if (path.empty())
            saveTo();
        else
            SaveLinesAs(path);
    });
    connect(m_saveAs, &QAction::triggered, this, saveTo);
    connect(m_onTop, &QAction::triggered, this, &CMainFrame::OnKeepOnTop);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(m_copy, &QAction::triggered, m_view, &QPlainTextEdit::copy);
    connect(m_clearAll, &QAction::triggered, m_view, [this] {
        m_view->selectAll();
        m_view->clear();
    });
    connect(m_selectAll, &QAction::triggered, m_view, [this] {
        m_view->selectAll();
        m_view->ensureCursorVisible();
    });
}

void CMainFrame::updateCommands()
{
    // Copy depends on the selection and the other commands on there being text, which is why both
    // textChanged and copyAvailable lead here.
    const bool text = m_view->HoldsText();
    m_save->setEnabled(text);
    m_saveAs->setEnabled(text);
    m_clearAll->setEnabled(text);
    m_selectAll->setEnabled(text);
    m_copy->setEnabled(m_view->textCursor().hasSelection());
}

void CMainFrame::SetTitleText(const std::string& title)
{
    setWindowTitle(QString::fromStdString(title));
}

void CMainFrame::SetDocumentTitle(const std::string& path)
{
    // Only the file name is shown: "/data/run/log.txt" gives "log.txt". An empty path leaves the
    // title as it was.
    if (!path.empty())
        setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName());
}

void CMainFrame::OnKeepOnTop()
{
    const QRect where = geometry();
    // Read before the flag changes, since that hides the window. A frame still hidden, waiting for
    // a client to show it, stays hidden.
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, !IsTopMost());
    // Changing the flag hides the window: it comes back where it was, with its size.
    setGeometry(where);
    if (wasVisible)
        show();
    // Taken from the real flag, so the check mark is right when the call did not come from the
    // menu. setChecked does not emit triggered, so this cannot start a second toggle.
    m_onTop->setChecked(IsTopMost());
}

bool CMainFrame::IsTopMost() const
{
    return (windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

bool CMainFrame::SaveLinesAs(const std::string& path)
{
    // Replaced whole: a link at the name, or other names of its file, keep what they hold.
    std::FILE* out = tav::openFileToReplace(path, "wb");
    if (!out) {
        QApplication::beep();
        QMessageBox::warning(this, QStringLiteral("NkTRACE"),
                             QStringLiteral("Failed to open output file."));
        return false;
    }
    // The break follows every line, the last included: lines "a" and "b" become "a\r\nb\r\n".
    // Binary mode keeps the C library from changing these breaks.
    for (const std::string& line : m_view->SavedLines()) {
        std::fputs(line.c_str(), out);
        std::fputs("\r\n", out);
    }
    // Output is buffered, so a write error may only show up at the close; its result decides what
    // is returned.
    return tav::closeWrittenFile(out) == 0;
}

void CMainFrame::PrintText(QPrinter& printer) const
{
    m_view->print(&printer);
}

void CMainFrame::RestorePlacement()
{
    // With nothing stored the text is empty and the defaults apply: on a 1920 by 1080 area the
    // frame gets 960 by 270 pixels at the upper left.
    const std::string text = tav::getProfileString(MsgWinSection, WindowKey, std::string());
    const WindowPlacement saved = ParsePlacement(text);
    const QSize screen = screenArea();
    const WindowPlacement p = ScalePlacement(saved, screen.width(), screen.height());
    // A stored rectangle that is empty or reversed, or that scales down to nothing, still gets one
    // pixel each way.
    setGeometry(p.left, p.top, std::max(p.right - p.left, 1), std::max(p.bottom - p.top, 1));
}

void CMainFrame::SavePlacement() const
{
    const QRect r = geometry();
    const QSize screen = screenArea();
    WindowPlacement p;
    p.left = r.left();
    p.top = r.top();
    // QRect::right() would be one less than this. Left 100 and width 400 are stored as right 500,
    // and RestorePlacement subtracts left to get 400 again.
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    p.screenWidth = screen.width();
    p.screenHeight = screen.height();
    tav::writeProfileString(MsgWinSection, WindowKey, FormatPlacement(p).c_str());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    // Keeps the destructor from writing the placement a second time.
    m_placementSaved = true;
    event->accept();
}

} // namespace vq4
