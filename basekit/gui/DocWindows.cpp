// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Looks up child frames, views and documents through the application object and its main frame.
#include "basekit/gui/DocWindows.h"

#include "basekit/gui/NkScrollView.h"
#include "basekit/gui/NkStatusBar.h"
#include "platform/qt/DocView.h"

#include <QMainWindow>

#include <cstdio>

namespace {

CMDIFrameWnd* mainMDIFrame()
{
    return dynamic_cast<CMDIFrameWnd*>(AfxGetApp()->GetMainWnd());
}

const char* className(const CRuntimeClass* cls)
{
    return cls && cls->m_lpszClassName ? cls->m_lpszClassName : "(none)";
}

/// A widget's rectangle on the screen as left, top, right, bottom.
void printRect(const char* label, const QWidget* widget)
{
    const QRect local = widget->rect();
    const QPoint topLeft = widget->mapToGlobal(local.topLeft());
    std::fprintf(stderr, " %s (%d, %d, %d, %d)", label, topLeft.x(), topLeft.y(),
                 topLeft.x() + local.width(), topLeft.y() + local.height());
}

/// The first template of a document class or a view class.
CDocTemplate* firstTemplate(const CRuntimeClass* documentClass, const CRuntimeClass* viewClass)
{
    for (const auto& docTemplate : AfxGetApp()->GetDocTemplates()) {
        if (documentClass && docTemplate->GetDocClass() == documentClass)
            return docTemplate.get();
        if (viewClass && docTemplate->GetViewClass() == viewClass)
            return docTemplate.get();
    }
    return nullptr;
}

} // namespace

CMDIChildWnd* GetCurrentMDIChildWnd()
{
    CMDIFrameWnd* frame = mainMDIFrame();
    return frame ? frame->MDIGetActive() : nullptr;
}

CView* GetCurrentView()
{
    CMDIChildWnd* child = GetCurrentMDIChildWnd();
    return child ? child->GetActiveView() : nullptr;
}

CDocument* GetCurrentDoc()
{
    CMDIChildWnd* child = GetCurrentMDIChildWnd();
    return child ? child->GetActiveDocument() : nullptr;
}

int IsValidDoc(const CDocument* document)
{
    if (!document)
        return 0;
    for (const auto& docTemplate : AfxGetApp()->GetDocTemplates())
        for (const CDocument* open : docTemplate->GetDocuments())
            if (open == document)
                return 1;
    return 0;
}

CDocument* FindDocByTitle(const CRuntimeClass* documentClass, const std::string& title)
{
    if (!documentClass)
        return nullptr;
    const CDocTemplate* docTemplate = firstTemplate(documentClass, nullptr);
    if (!docTemplate || docTemplate->GetDocuments().empty())
        return nullptr;
    const auto& documents = docTemplate->GetDocuments();
    if (title.empty())
        return documents.front();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
        if ((*it)->GetTitle() == title)
            return *it;
    return nullptr;
}

CView* FindDocView(const CRuntimeClass* viewClass, const CDocument* document)
{
    if (!viewClass)
        return nullptr;
    const CDocTemplate* docTemplate = firstTemplate(nullptr, viewClass);
    if (!docTemplate)
        return nullptr;
    for (const CDocument* open : docTemplate->GetDocuments()) {
        if (document && open != document)
            continue;
        const auto& views = open->GetViews();
        return views.empty() ? nullptr : views.back();
    }
    return nullptr;
}

void TraceDocViews()
{
    CWinApp* app = AfxGetApp();
    const QMainWindow* mainWnd = app->GetMainWnd();
    std::fprintf(stderr, "Main frame:");
    if (mainWnd)
        printRect("window", mainWnd);
    else
        std::fprintf(stderr, " (none)");
    std::fprintf(stderr, "\n");
    const CDocument* current = GetCurrentDoc();
    int index = 0;
    for (const auto& docTemplate : app->GetDocTemplates()) {
        std::fprintf(stderr, "Template %d: document %s, view %s, strings \"%s\"\n", ++index,
                     className(docTemplate->GetDocClass()), className(docTemplate->GetViewClass()),
                     docTemplate->GetDocStrings().c_str());
        for (const CDocument* document : docTemplate->GetDocuments()) {
            std::fprintf(stderr, "  %c Document %s \"%s\"\n", document == current ? '*' : ' ',
                         className(document->GetRuntimeClass()), document->GetTitle().c_str());
            for (const CView* view : document->GetViews()) {
                std::fprintf(stderr, "      View %s", className(view->GetRuntimeClass()));
                printRect("window", view);
                const QWidget* frame = view->window();
                for (const QWidget* w = view->parentWidget(); w; w = w->parentWidget())
                    if (dynamic_cast<const CMDIChildWnd*>(w)) {
                        frame = w;
                        break;
                    }
                printRect("frame", frame);
                std::fprintf(stderr, "\n");
            }
        }
    }
    std::fflush(stderr);
}

bool CreateCustomStatusBar(NkStatusBar& bar, QMainWindow* frame, const CDocument* document)
{
    if (!document || document->GetViews().empty())
        return false;
    CView* view = document->GetViews().back();
    // A scroll view is a scroll area of its own; the document's view holds it.
    auto* scrollView = view->findChild<NkScrollView*>();
    if (!scrollView)
        return false;
    unsigned count = 0;
    const unsigned* indicators = scrollView->GetIndicators(count);
    return bar.CreateCustomStatusBar(frame, indicators, count);
}
