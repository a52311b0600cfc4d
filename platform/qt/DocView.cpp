// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Documents, views, document templates, MDI frames and the application object.
#include "platform/qt/DocView.h"

#include <QMdiArea>

#include <algorithm>

TAV_IMPLEMENT_DYNAMIC(CDocument, CObject)
TAV_IMPLEMENT_DYNAMIC(CView, CObject)

namespace {

template <typename T>
void eraseOne(std::vector<T*>& items, T* item)
{
    const auto it = std::find(items.begin(), items.end(), item);
    if (it != items.end())
        items.erase(it);
}

} // namespace

CDocument::~CDocument()
{
    if (m_template)
        m_template->RemoveDocument(this);
    for (CView* view : m_views)
        view->m_document = nullptr;
}

void CDocument::AddView(CView* view)
{
    if (!view || view->m_document == this)
        return;
    if (view->m_document)
        view->m_document->RemoveView(view);
    m_views.push_back(view);
    view->m_document = this;
}

void CDocument::RemoveView(CView* view)
{
    if (!view || view->m_document != this)
        return;
    eraseOne(m_views, view);
    view->m_document = nullptr;
}

void CDocument::OnCloseDocument()
{
    if (m_template)
        m_template->RemoveDocument(this);
    for (CView* view : m_views)
        view->m_document = nullptr;
    m_views.clear();
}

CView::CView(QWidget* parent)
    : QWidget(parent)
{}

CView::~CView()
{
    if (m_document)
        m_document->RemoveView(this);
}

CDocTemplate::CDocTemplate(std::string docStrings,
                           const CRuntimeClass* documentClass,
                           const CRuntimeClass* viewClass)
    : m_docStrings(std::move(docStrings))
    , m_docClass(documentClass)
    , m_viewClass(viewClass)
{}

CDocTemplate::~CDocTemplate()
{
    for (CDocument* document : m_documents)
        document->m_template = nullptr;
}

void CDocTemplate::AddDocument(CDocument* document)
{
    if (!document || document->m_template == this)
        return;
    if (document->m_template)
        document->m_template->RemoveDocument(document);
    m_documents.push_back(document);
    document->m_template = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    if (!document || document->m_template != this)
        return;
    eraseOne(m_documents, document);
    document->m_template = nullptr;
}

CMDIChildWnd::CMDIChildWnd(QWidget* parent)
    : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void CMDIChildWnd::SetActiveView(CView* view)
{
    setWidget(view);
}

CView* CMDIChildWnd::GetActiveView() const
{
    return dynamic_cast<CView*>(widget());
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    const CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent)
    : CMDIFrameWnd(new QMdiArea, parent)
{}

CMDIFrameWnd::CMDIFrameWnd(QMdiArea* area, QWidget* parent)
    : QMainWindow(parent)
    , m_area(area)
{
    setCentralWidget(m_area);
}

void CMDIFrameWnd::AddChild(CMDIChildWnd* child)
{
    m_area->addSubWindow(child);
    child->show();
    m_area->setActiveSubWindow(child);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // The current sub-window is kept while another application has the focus, which is when the
    // area's active sub-window reads null.
    return dynamic_cast<CMDIChildWnd*>(m_area->currentSubWindow());
}

CWinApp::~CWinApp()
{
    SetMainWnd(nullptr);
}

CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    if (!docTemplate)
        return nullptr;
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

void CWinApp::RemoveDocTemplates()
{
    m_templates.clear();
}

void CWinApp::SetMainWnd(QMainWindow* frame)
{
    QObject::disconnect(m_mainWndGone);
    m_mainWnd = frame;
    if (frame)
        m_mainWndGone =
            QObject::connect(frame, &QObject::destroyed, [this] { m_mainWnd = nullptr; });
}

CWinApp* AfxGetApp()
{
    static CWinApp app;
    return &app;
}
