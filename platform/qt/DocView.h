// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The smallest document/view model of the windowed program: the application object with its
/// document templates and main frame, documents with their views, and the MDI main frame whose
/// current child frame holds one active view.
#pragma once

#include "platform/Object.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CView;
class QMdiArea;

/// A document: a title, the template that keeps it while it is open, and its views in the order
/// they were added. The document does not own its views (their frames do) nor do templates own
/// documents; a destroyed document leaves its template and its views forget it.
class CDocument : public CObject
{
    TAV_DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title) { m_title = title; }

    /// The template that holds the document while it is open, or null.
    CDocTemplate* GetDocTemplate() const { return m_template; }

    /// The views of the document, the first added first.
    const std::vector<CView*>& GetViews() const { return m_views; }
    /// Attaches a view (a view already attached to another document moves here).
    void AddView(CView* view);
    /// Detaches a view; a view not attached here is ignored.
    void RemoveView(CView* view);

    /// Closes the document: its template lets it go and its views forget it. The object stays
    /// alive for its owner.
    virtual void OnCloseDocument();

private:
    friend class CDocTemplate;
    std::string m_title;
    CDocTemplate* m_template = nullptr;
    std::vector<CView*> m_views;
};

/// A view: a widget that shows one document.
class CView : public QWidget, public CObject
{
    TAV_DECLARE_DYNAMIC(CView)
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    /// The document shown, or null.
    CDocument* GetDocument() const { return m_document; }

private:
    friend class CDocument;
    CDocument* m_document = nullptr;
};

/// A document template: the run-time classes of its document and view, its document strings
/// ("\n"-separated, as the program's resources give them) and its open documents in the order
/// they were opened.
class CDocTemplate
{
public:
    CDocTemplate(std::string docStrings,
                 const CRuntimeClass* documentClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    const std::string& GetDocStrings() const { return m_docStrings; }
    const CRuntimeClass* GetDocClass() const { return m_docClass; }
    const CRuntimeClass* GetViewClass() const { return m_viewClass; }

    /// The open documents, the first opened first.
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    /// Opens a document under this template (a document of another template moves here).
    void AddDocument(CDocument* document);
    /// Lets a document go; a document not held here is ignored.
    void RemoveDocument(CDocument* document);

private:
    std::string m_docStrings;
    const CRuntimeClass* m_docClass;
    const CRuntimeClass* m_viewClass;
    std::vector<CDocument*> m_documents;
};

/// An MDI child frame: a sub-window of the main frame holding one active view.
class CMDIChildWnd : public QMdiSubWindow
{
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);

    /// Makes a view the frame's content and its active view (the frame owns the view).
    void SetActiveView(CView* view);
    /// The active view, or null.
    CView* GetActiveView() const;
    /// The active view's document, or null.
    CDocument* GetActiveDocument() const;
};

/// The MDI main frame: a main window whose central widget is the area of the child frames.
class CMDIFrameWnd : public QMainWindow
{
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    /// A frame whose area is a program's own (taken; it paints its own background).
    explicit CMDIFrameWnd(QMdiArea* area, QWidget* parent = nullptr);

    QMdiArea* GetMDIArea() const { return m_area; }
    /// Adds a child frame to the area, shows it and makes it the current one.
    void AddChild(CMDIChildWnd* child);
    /// The current child frame, or null (also while the program is not the active application).
    CMDIChildWnd* MDIGetActive() const;

private:
    QMdiArea* m_area;
};

/// The application object: its document templates (owned) and its main frame (not owned).
class CWinApp
{
public:
    CWinApp() = default;
    ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// Takes ownership of a template.
    CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    /// The templates, the first added first.
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const
    {
        return m_templates;
    }
    /// Drops every template (the program's shutdown; tests start afresh with it).
    void RemoveDocTemplates();

    QMainWindow* GetMainWnd() const { return m_mainWnd; }
    /// Installs the main frame (null: none); the frame clears itself when it is destroyed.
    void SetMainWnd(QMainWindow* frame);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    QMainWindow* m_mainWnd = nullptr;
    QMetaObject::Connection m_mainWndGone;
};

/// The process's application object.
CWinApp* AfxGetApp();
