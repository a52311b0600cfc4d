// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report view: pages, drawing, paging, printing and Save As.
#include "previous/reportkit4/gui/NkRptView.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "basekit/ResStrings.h"
#include "basekit/SysKeys.h"
#include "platform/CFile.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/VersionInfo4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <set>

namespace vq4 {

namespace {

std::set<NkRptView*>& openViews()
{
    static std::set<NkRptView*> views;
    return views;
}

std::string formatted(unsigned id, unsigned a, unsigned b = 0)
{
    const std::string format = tav::res::loadString(id);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format.c_str(), a, b);
    return buffer;
}

/// Twips per inch.
constexpr double Twips = 1440.0;

} // namespace

NkRptView::NkRptView(NkRptDoc* document, QWidget* parent)
    : NkScrollView(parent)
    , m_document(document)
{
    openViews().insert(this);
    OnCreate();
    OnInitialUpdate();
}

NkRptView::~NkRptView()
{
    openViews().erase(this);
}

const unsigned* NkRptView::GetIndicators(unsigned& count)
{
    static const unsigned indicators[] = {0, PanePageNumber};
    count = 2;
    return indicators;
}

int NkRptView::OnCreate()
{
    m_screenFont = QFont("Courier New");
    m_screenFont.setStyleHint(QFont::TypeWriter);
    m_screenFont.setFixedPitch(true);
    // 200 logical units: ten points at one unit per twip.
    m_screenFont.setPixelSize(200);
    const QFontMetrics metrics(m_screenFont);
    m_screenLineHeight = metrics.height() + metrics.leading();
    return 0;
}

void NkRptView::OnInitialUpdate()
{
    std::string stored;
    if (GetSysString(stored, GetReportPageValsKey()) <= 0)
        ReportPageSetup();
    GetReportPageVals(m_pageVals, MM_TWIPS);
    m_initialised = true;
    m_lines = m_document ? m_document->GetRptArray() : nullptr;
    m_lineCount = m_lines ? static_cast<int>(m_lines->size()) : 0;
    m_headerCount = 0;
    if (m_document && m_document->GetPageHeaderFn()) {
        std::string unused;
        m_headerCount = m_document->GetPageHeaderFn()(unused, 0, -1);
    }
    BuildPageIndex();
}

void NkRptView::BuildPageIndex()
{
    m_pageIndex.Empty();
    bool wanted = true;
    bool printed = false;
    int row = 0;
    const std::string& mark = GetPageBreakMark();
    for (int i = 0; i < m_lineCount; ++i) {
        if (wanted) {
            m_pageIndex.Add(static_cast<unsigned>(i));
            wanted = false;
            printed = false;
            row = m_headerCount + 2;
        }
        if ((*m_lines)[static_cast<std::size_t>(i)] != mark) {
            ++row;
            printed = true;
        } else if (printed) {
            wanted = true;
        }
        if (row == m_pageVals.rows)
            wanted = true;
    }
    if (printed)
        m_pageIndex.Add(static_cast<unsigned>(m_lineCount));
    m_pageCount = std::max(0, m_pageIndex.GetSize() - 1);
    m_lastPage = m_pageCount - 1;
    SetScrollInfo();
    m_currentPage = 0;
    m_previousPage = 0;
    m_menusStale = true;
}

void NkRptView::SetScrollInfo()
{
    const double sx = logicalDpiX() / Twips, sy = logicalDpiY() / Twips;
    const int width = static_cast<int>(m_pageVals.paperWidth * sx);
    const int height = static_cast<int>(m_pageVals.paperHeight * sy);
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    horizontalScrollBar()->setPageStep(std::max(1, width / 2));
    verticalScrollBar()->setPageStep(std::max(1, height / 2));
    horizontalScrollBar()->setSingleStep(std::max(1, width / 100));
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(m_screenLineHeight * sy)));
}

void NkRptView::BuildTopLine(std::string& line, int page) const
{
    std::string name, version;
    GetProductNameString(name);
    GetProductVersionString(version);
    const std::string left = name + " " + version;
    const std::string right = formatted(43163, static_cast<unsigned>(page + 1));
    const int blanks = std::max(1, m_pageVals.columns - static_cast<int>(left.size()) -
                                       static_cast<int>(right.size()) - 3);
    line = left + std::string(static_cast<std::size_t>(blanks), ' ') + right;
}

std::vector<std::string> NkRptView::PageRows(int page) const
{
    std::vector<std::string> rows;
    std::string top;
    BuildTopLine(top, page);
    rows.push_back(top);
    for (int h = 0; h < m_headerCount; ++h) {
        std::string line;
        m_document->GetPageHeaderFn()(line, m_pageVals.columns, h);
        rows.push_back(line);
    }
    rows.emplace_back();
    if (page < 0 || page >= m_pageCount)
        return rows;
    const std::string& mark = GetPageBreakMark();
    for (unsigned i = m_pageIndex[page]; i < m_pageIndex[page + 1]; ++i)
        if ((*m_lines)[i] != mark)
            rows.push_back((*m_lines)[i]);
    return rows;
}

void NkRptView::OnDraw(QPainter& painter, int page, int lineHeight, bool screen)
{
    if (m_menusStale)
        SetMenuColors();
    if (screen) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(QRect(12, 12, m_pageVals.paperWidth - 24, m_pageVals.paperHeight - 24));
    }
    painter.setFont(m_screenFont);
    const int ascent = QFontMetrics(m_screenFont).ascent();
    const std::vector<std::string> rows = PageRows(page);
    for (std::size_t r = 0; r < rows.size(); ++r)
        painter.drawText(m_pageVals.leftMargin,
                         m_pageVals.topMargin + static_cast<int>(r) * lineHeight + ascent,
                         QString::fromStdString(rows[r]));
}

void NkRptView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0xC0, 0xC0, 0xC0));
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(logicalDpiX() / Twips, logicalDpiY() / Twips);
    OnDraw(painter, m_currentPage, m_screenLineHeight, true);
}

void NkRptView::resizeEvent(QResizeEvent* e)
{
    NkScrollView::resizeEvent(e);
    OnSize();
}

void NkRptView::OnSize()
{
    if (m_initialised)
        SetScrollInfo();
}

void NkRptView::OnEndPrintPreview(int previewPage)
{
    if (previewPage != m_currentPage && previewPage >= 0 && previewPage < m_pageCount) {
        m_previousPage = m_currentPage;
        m_currentPage = previewPage;
        m_menusStale = true;
        viewport()->update();
    }
}

bool NkRptView::OnDisplayPage(unsigned id)
{
    int target = m_currentPage;
    switch (id) {
    case CmdFirstPage:
        target = 0;
        break;
    case CmdLastPage:
        target = m_lastPage;
        break;
    case CmdNextPage:
        target = m_currentPage + 1;
        break;
    case CmdPreviousPage:
        target = m_currentPage - 1;
        break;
    default:
        return true;
    }
    target = std::min(std::max(target, 0), std::max(m_lastPage, 0));
    if (target != m_currentPage) {
        m_previousPage = m_currentPage;
        m_currentPage = target;
        m_menusStale = true;
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        viewport()->update();
    }
    return true;
}

void NkRptView::SetMenuColors()
{
    // The navigation commands answer their state through the update handlers; the window's menu
    // asks them when it is shown.
    m_menusStale = false;
}

void NkRptView::OnUpdateTitleBarPageNumber(std::string& text) const
{
    text = formatted(PanePageNumber, static_cast<unsigned>(m_currentPage + 1),
                     static_cast<unsigned>(m_pageCount));
}

bool NkRptView::OnCommand(unsigned id)
{
    switch (id) {
    case CmdFirstPage:
    case CmdLastPage:
    case CmdNextPage:
    case CmdPreviousPage:
        return OnDisplayPage(id);
    case CmdFileSaveAs:
        OnFileSaveAs();
        return true;
    case CmdFilePrint:
    case CmdFilePrintDirect: {
        QPrinter printer(QPrinter::HighResolution);
        if (id == CmdFilePrint) {
            QPrintDialog dialog(&printer, this);
            dialog.setMinMax(1, std::max(1, m_pageCount));
            if (dialog.exec() != QDialog::Accepted)
                return true;
        }
        OnBeginPrinting();
        PrintPages(printer);
        return true;
    }
    case CmdFilePrintPreview: {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* p) { PrintPages(*p); });
        preview.exec();
        OnEndPrintPreview(m_printedPage);
        return true;
    }
    default:
        return NkScrollView::OnCommand(id);
    }
}

void NkRptView::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageUp:
        OnDisplayPage(CmdPreviousPage);
        return;
    case Qt::Key_PageDown:
        OnDisplayPage(CmdNextPage);
        return;
    case Qt::Key_End:
        OnDisplayPage(CmdLastPage);
        return;
    case Qt::Key_Home:
        OnDisplayPage(CmdFirstPage);
        return;
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Up:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        NkScrollView::keyPressEvent(e);
    }
}

bool NkRptView::event(QEvent* e)
{
    if (e->type() == PostedMessage::eventType()) {
        if (static_cast<PostedMessage*>(e)->m_message == MsgNewReportPageVals)
            OnNewPageVals();
        return true;
    }
    return NkScrollView::event(e);
}

void NkRptView::OnNewPageVals()
{
    GetReportPageVals(m_pageVals, MM_TWIPS);
    BuildPageIndex();
    viewport()->update();
}

void NkRptView::OnFileSaveAs()
{
    for (;;) {
        NkFileDialog dialog(GetDefRptName(), 43507, false,
                            " Report Files  *.RPT |*.RPT| Dump Files  *.DMP |*.DMP| All Files  "
                            "*.* |*.*||",
                            nullptr, 0, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        std::string path = dialog.selectedFiles().front().toStdString();
        if (SaveReport(path))
            return;
    }
}

bool NkRptView::SaveReport(std::string& path)
{
    // Only the file's own name is put in capitals: the folders keep their letters, which on this
    // system tell folders apart.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (path.find('.', nameStart) == std::string::npos)
        path += GetReportExt();
    for (std::size_t i = nameStart; i < path.size(); ++i)
        path[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[i])));
    NkFile file(path);
    if (!file.Open(CFile::modeCreate)) {
        std::string reason;
        file.GetOpenProblem(reason);
        PrintfMsgBox(43499, path.c_str(), reason.c_str());
        return false;
    }
    SetDefRptName(path);
    const std::string& mark = GetPageBreakMark();
    bool written = false;
    for (int page = 0; page < m_pageCount; ++page) {
        if (written)
            file.WriteFormFeed();
        std::string top;
        BuildTopLine(top, page);
        file.WriteLine(top);
        if (m_headerCount > 0) {
            for (int h = 0; h < m_headerCount; ++h) {
                std::string line;
                m_document->GetPageHeaderFn()(line, m_pageVals.columns, h);
                file.WriteLine(line);
            }
        } else {
            file.WriteLine();
        }
        written = true;
        for (unsigned i = m_pageIndex[page]; i < m_pageIndex[page + 1]; ++i) {
            if ((*m_lines)[i] == mark) {
                file.WriteFormFeed();
                written = false;
            } else {
                file.WriteLine((*m_lines)[i]);
                written = true;
            }
        }
    }
    file.Close();
    const std::string report = tav::res::loadString(43172);
    PrintfMsgBox(43508, report.c_str(), path.c_str());
    return true;
}

void NkRptView::PrintPages(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(
        QSizeF(m_pageVals.paperWidth / Twips, m_pageVals.paperHeight / Twips), QPageSize::Inch));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.scale(printer.resolution() / Twips, printer.resolution() / Twips);
    if (m_printerLineHeight == 0) {
        const QFontMetrics metrics(m_screenFont);
        m_printerLineHeight = metrics.height() + metrics.leading();
    }
    int first = 0, last = m_pageCount - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        m_printedPage = page;
        if (PrintTitlePage(painter, page) == 0) {
            PrintPageHeader(painter, page);
            PrintPageFooter(painter, page);
            OnDraw(painter, page, m_printerLineHeight, false);
        }
    }
    painter.end();
    OnEndPrinting();
}

bool NkRptView::PrintToPdf(const std::string& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    PrintPages(printer);
    return NkFile::Exists(path) != 0;
}

NkRptView* FindNkRptView(const NkRptDoc* document)
{
    for (NkRptView* view : openViews())
        if (view->GetDocument() == document)
            return view;
    return nullptr;
}

} // namespace vq4
