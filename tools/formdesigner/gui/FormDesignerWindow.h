// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen builder's main window: form documents (".my") opened in editing views, where the
/// user adds, removes, reorders and edits controls and tabs, with undo, a run preview on the form
/// server, the per-form text commands and the folder bundle commands.
#pragma once

#include "forms/FormDocument.h"
#include "platform/qt/CommandActions.h"

#include <QMainWindow>
#include <QMdiSubWindow>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMdiArea;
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

/// An undo record: the form document as it stood before one change.
struct CHyperUndo
{
    static constexpr int Id = 26687;
    FormDocument before;
};

/// A form document in design: the form, whether it changed since it was read or saved, and the
/// undo records of its changes.
class CMyDoc
{
public:
    explicit CMyDoc(FormDocument form = {})
        : m_form(std::move(form))
    {}

    FormDocument& form() { return m_form; }
    const FormDocument& form() const { return m_form; }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified) { m_modified = modified; }

    /// Reads the form document at path; false with the reason when it cannot be read.
    bool OnOpenDocument(const std::string& path, std::string& error);
    /// Writes the form to path, which becomes its own; false with the reason.
    bool OnSaveDocument(const std::string& path, std::string& error);

    /// Records the form for undo and marks it modified.
    void pushUndo();
    bool canUndo() const { return !m_undo.empty(); }
    /// Puts the form back as it stood before the last recorded change; false when there is none.
    bool undo();

private:
    FormDocument m_form;
    std::vector<CHyperUndo> m_undo;
    bool m_modified = false;
};

/// One form document in its editing view: the control tree and the selected control's
/// properties.
class CMyView : public QWidget
{
public:
    explicit CMyView(CMyDoc doc, QWidget* parent = nullptr);

    CMyDoc& doc() { return m_doc; }
    FormDocument& document() { return m_doc.form(); }
    bool modified() const { return m_doc.IsModified(); }
    void setModified(bool modified);
    bool editMode() const { return m_editMode; }
    void setEditMode(bool on) { m_editMode = on; }

    /// Records the document for undo and marks it modified.
    void pushUndo();
    bool canUndo() const { return m_doc.canUndo(); }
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

    CMyDoc m_doc;
    std::vector<int> m_selectedPath;
    bool m_editMode = true;
    bool m_showing = false;
    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_caption = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_text = nullptr;
    QLineEdit* m_valueId = nullptr;
    QComboBox* m_buttonType = nullptr;
};

/// The frame of a form document's view. The folder commands of the main window's menu do
/// nothing here: they act only while no form is open.
class CMyFrame : public QMdiSubWindow
{
public:
    explicit CMyFrame(CMyView* view);

    CMyView* view() const;
    /// Handles the commands the frame maps; false for the others.
    bool OnCommand(unsigned id);
    /// Whether a command the frame maps is enabled (both folder commands stay enabled).
    static bool maps(unsigned id);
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
    /// The active form's frame (the last opened when none is active), or null.
    QMdiSubWindow* activeFrame() const;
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
    CMyFrame* addView(CMyDoc doc);

    QMdiArea* m_area = nullptr;
    tav::CommandActions m_actions {[this](unsigned id) { OnCommand(id); }};
    FolderChooser m_chooseFolder;
    FileChooser m_chooseFile;
    int m_untitled = 0;
};

} // namespace tav::formdesigner
