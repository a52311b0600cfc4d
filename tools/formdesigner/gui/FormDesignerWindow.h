// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen builder's main window: form documents (".my") opened in editing views, where the
/// user adds, removes, reorders and edits controls and tabs, with undo, a run preview on the form
/// server, the per-form text commands and the folder bundle commands.
#pragma once

#include "forms/FormDocument.h"
#include "platform/qt/CommandActions.h"

#include <QMainWindow>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QTreeWidget;

namespace tav::formdesigner {

/// Commands of the screen builder, by number.
enum Command : unsigned
{
    CmdWriteAllText = 32798,
    CmdLoadAllText = 32797,
    CmdAbout = 57664,
    CmdWriteText = 32794,
    CmdLoadText = 32795,
    CmdNew = 57600,
    CmdOpen = 57601,
    CmdClose = 57602,
    CmdSave = 57603,
    CmdSaveAs = 57604,
    CmdExit = 57665,
    CmdUndo = 57643,
    CmdDelete = 57632,
    CmdEditMode = 33001,
    CmdAddLabel = 33010,
    CmdAddField = 33011,
    CmdAddCombo = 33012,
    CmdAddRadio = 33013,
    CmdAddCheck = 33014,
    CmdAddButton = 33015,
    CmdAddTabs = 33016,
    CmdAddTab = 33017,
    CmdAddItem = 33018,
    CmdMoveUp = 33020,
    CmdMoveDown = 33021,
    CmdRunPreview = 33030,
};

/// One form document in its editing view: the control tree, the selected control's properties and
/// the undo stack (a copy of the document before each change).
class CMyView : public QWidget
{
public:
    explicit CMyView(FormDocument doc, QWidget* parent = nullptr);

    FormDocument& document() { return m_doc; }
    bool modified() const { return m_modified; }
    void setModified(bool modified);
    bool editMode() const { return m_editMode; }
    void setEditMode(bool on) { m_editMode = on; }

    /// Records the document for undo and marks it modified.
    void pushUndo();
    bool canUndo() const { return !m_undo.empty(); }
    void undo();

    /// Adds a control of the tag after the selected one (into the selected tab set, tab or row, or
    /// the selected combo box or radio group for "item"/"option"), and selects it.
    bool add(const std::string& tag);
    bool removeSelected();
    bool moveSelected(int step);

    /// Selects the n-th control in the tree's order (0 first); false when there is none.
    bool select(int n);
    /// The selected control, or null.
    FormItem* selected();
    /// Shows the document again (after undo or a load).
    void refresh();

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* captionEdit() const { return m_caption; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* textEdit() const { return m_text; }
    QLineEdit* valueIdEdit() const { return m_valueId; }
    QComboBox* buttonTypeBox() const { return m_buttonType; }

private:
    /// The container and the index of the selected control in it.
    std::vector<FormItem>* containerOf(const FormItem* item, std::size_t& index);
    void showProperties();
    void applyProperty(const char* attr, const QString& value);

    FormDocument m_doc;
    std::vector<FormDocument> m_undo;
    std::vector<int> m_selectedPath;
    bool m_modified = false;
    bool m_editMode = true;
    bool m_showing = false;
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_caption = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_valueId = nullptr;
    QComboBox* m_buttonType = nullptr;
};

class FormDesignerWindow : public QMainWindow
{
public:
    FormDesignerWindow();
    ~FormDesignerWindow() override;

    /// Runs a command as its menu entry does; false when it is not enabled.
    bool OnCommand(unsigned id);
    bool isEnabled(unsigned id);
    /// Opens a form document in a new view; false (reported) when it cannot be read.
    bool OpenDocumentFile(const std::string& path);
    CMyView* activeView() const;
    QAction* action(unsigned id) const;

    /// Asks for a folder (a Qt dialog unless a test sets another chooser); empty: cancelled.
    using FolderChooser = std::function<std::string(const std::string& title)>;
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    /// Asks for a file to open or save (a Qt dialog unless a test sets another chooser).
    using FileChooser = std::function<std::string(bool save)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

private:
    void makeMenus();
    void updateMenus();
    bool save(CMyView& view, const std::string& path);
    QMdiSubWindow* addView(FormDocument doc);

    QMdiArea* m_area = nullptr;
    tav::CommandActions m_actions {[this](unsigned id) { OnCommand(id); }};
    FolderChooser m_chooseFolder;
    FileChooser m_chooseFile;
    int m_untitled = 0;
};

} // namespace tav::formdesigner
