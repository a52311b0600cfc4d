// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Finding the active child frame, view and document of the main window, finding open documents
/// and their views by class and title, the diagnostic listing of documents and views, and the
/// status bar built from a document's view.
#pragma once

#include <string>

struct CRuntimeClass;
class CDocument;
class CMDIChildWnd;
class CView;
class NkStatusBar;
class QMainWindow;

/// The current child frame of the main window; null without a main MDI frame or child.
CMDIChildWnd* GetCurrentMDIChildWnd();
/// The active view of the current child frame, or null.
CView* GetCurrentView();
/// The document of the current child frame's active view, or null.
CDocument* GetCurrentDoc();

/// 1 when the document is open under one of the application's document templates, else 0.
int IsValidDoc(const CDocument* document);

/// The open document of a class with a title (exact, case-sensitive; the one opened last when
/// several share it) under the first template of that document class; with an empty title the
/// first document of that template; null when none.
CDocument* FindDocByTitle(const CRuntimeClass* documentClass, const std::string& title);

/// The last view of a document under the first template of a view class (null document: the
/// template's first document); null when no template, document or view matches.
CView* FindDocView(const CRuntimeClass* viewClass, const CDocument* document);

/// Lists the main frame, the document templates, the documents (the current one marked) and
/// their views with window and frame rectangles on the debug trace (stderr).
void TraceDocViews();

/// Builds a status bar in a frame from the indicators of the document's last view, which must be
/// (or hold) an NkScrollView; false when the document has no view, the last view has no scroll
/// view or its indicator list is empty.
bool CreateCustomStatusBar(NkStatusBar& bar, QMainWindow* frame, const CDocument* document);
