// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen builder's main window and its form views.
#include "tools/formdesigner/gui/FormDesignerWindow.h"

#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/qt/ShellFolders.h"
#include "tools/formdesigner/FormBundle.h"
#include "tools/formdesigner/FormText.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

#include <map>
#include <memory>

namespace tav::formdesigner {

namespace {

/// The attribute that holds the text a control shows.
const char* textAttrOf(const FormItem& item)
{
    static const std::map<std::string, const char*> attrs = {
        {"field", "label"}, {"combo", "label"}, {"radio", "title"}, {"check", "label"},
        {"text", "label"},  {"button", "text"}, {"tab", "title"},   {"item", "text"},
        {"option", "text"}, {"label", "text"},  {"tabs", ""},       {"row", ""}};
    if (item.tag == "label" && item.attrs.count("text") == 0 && item.attrs.count("label") != 0)
        return "label";
    const auto it = attrs.find(item.tag);
    return it == attrs.end() ? "" : it->second;
}

/// A new control as the Add commands make it; the user then edits its properties.
FormItem newControl(const std::string& tag, int number)
{
    FormItem item;
    item.tag = tag;
    const std::string n = std::to_string(number);
    if (tag == "label") {
        item.attrs["text"] = "Label " + n;
    } else if (tag == "field") {
        item.attrs = {{"label", "Field " + n}, {"name", "Field" + n}, {"valueId", "6001"}};
    } else if (tag == "combo") {
        item.attrs = {{"label", "Combo box " + n}, {"name", "Combo" + n}, {"valueId", "7001"}};
        item.children.push_back(newControl("item", 1));
    } else if (tag == "radio") {
        item.attrs = {{"title", "Radio group " + n}, {"name", "Radio" + n}, {"valueId", "7002"}};
        item.children.push_back(newControl("option", 1));
        item.children.push_back(newControl("option", 2));
        item.children.back().attrs["value"] = "1";
    } else if (tag == "check") {
        item.attrs = {{"label", "Check box " + n}, {"name", "Check" + n}, {"valueId", "7003"}};
    } else if (tag == "button") {
        item.attrs = {{"type", "ok"}, {"text", "OK"}, {"answer", "1"}};
    } else if (tag == "tabs") {
        item.children.push_back(newControl("tab", 1));
    } else if (tag == "tab") {
        item.attrs["title"] = "Tab " + n;
    } else if (tag == "item" || tag == "option") {
        item.attrs = {{"value", "0"}, {"text", (tag == "item" ? "Item " : "Option ") + n}};
    }
    return item;
}

QString pathKey(const std::vector<int>& path)
{
    QStringList parts;
    for (int k : path)
        parts << QString::number(k);
    return parts.join('/');
}

int countControls(const std::vector<FormItem>& items)
{
    int n = 0;
    for (const FormItem& item : items)
        n += 1 + countControls(item.children);
    return n;
}

} // namespace

bool CMyDoc::OnOpenDocument(const std::string& path, std::string& error)
{
    FormDocument form;
    if (!readFormDocument(path, form, error))
        return false;
    m_form = std::move(form);
    m_undo.clear();
    m_modified = false;
    return true;
}

bool CMyDoc::OnSaveDocument(const std::string& path, std::string& error)
{
    if (!writeFormDocument(m_form, path, error))
        return false;
    m_form.path = path;
    m_modified = false;
    return true;
}

void CMyDoc::pushUndo()
{
    m_undo.push_back({m_form});
    m_modified = true;
}

bool CMyDoc::undo()
{
    if (m_undo.empty())
        return false;
    m_form = std::move(m_undo.back().before);
    m_undo.pop_back();
    return true;
}

CMyView::CMyView(CMyDoc doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(std::move(doc))
{
    auto* layout = new QHBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({"Control", "Code", "Text"});
    m_tree->header()->setStretchLastSection(true);
    layout->addWidget(m_tree, 2);
    auto* form = new QFormLayout;
    m_caption = new QLineEdit(this);
    m_name = new QLineEdit(this);
    m_text = new QLineEdit(this);
    m_valueId = new QLineEdit(this);
    m_buttonType = new QComboBox(this);
    m_buttonType->addItems({"ok", "cancel", "action", "gotomodal", "gotomodeless", "help"});
    form->addRow("Caption", m_caption);
    form->addRow("Name", m_name);
    form->addRow("Text", m_text);
    form->addRow("Variable", m_valueId);
    form->addRow("Button type", m_buttonType);
    layout->addLayout(form, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (m_showing)
            return;
        m_selectedPath.clear();
        if (current != nullptr)
            for (const QString& part : current->data(0, Qt::UserRole).toString().split('/'))
                m_selectedPath.push_back(part.toInt());
        showProperties();
    });
    connect(m_caption, &QLineEdit::editingFinished, this, [this] {
        if (m_caption->text().toStdString() != document().caption) {
            pushUndo();
            document().caption = m_caption->text().toStdString();
        }
    });
    connect(m_name, &QLineEdit::editingFinished, this,
            [this] { applyProperty("name", m_name->text()); });
    connect(m_valueId, &QLineEdit::editingFinished, this,
            [this] { applyProperty("valueId", m_valueId->text()); });
    connect(m_text, &QLineEdit::editingFinished, this, [this] {
        if (FormItem* item = selected())
            applyProperty(textAttrOf(*item), m_text->text());
    });
    connect(m_buttonType, &QComboBox::currentTextChanged, this, [this](const QString& type) {
        FormItem* item = selected();
        if (m_showing || item == nullptr || item->tag != "button" ||
            item->attr("type") == type.toStdString())
            return;
        pushUndo();
        item = selected();
        item->attrs["type"] = type.toStdString();
        // An OK button confirms the form, the others leave it unconfirmed.
        item->attrs["answer"] = type == "ok" ? "1" : "0";
        refresh();
    });
    refresh();
}

void CMyView::setModified(bool modified)
{
    m_doc.SetModifiedFlag(modified);
    setWindowModified(modified);
}

void CMyView::pushUndo()
{
    m_doc.pushUndo();
    setModified(true);
}

void CMyView::undo()
{
    if (m_doc.undo())
        refresh();
}

FormItem* CMyView::selected()
{
    std::vector<FormItem>* level = &document().items;
    FormItem* item = nullptr;
    for (int k : m_selectedPath) {
        if (k < 0 || static_cast<std::size_t>(k) >= level->size())
            return nullptr;
        item = &(*level)[static_cast<std::size_t>(k)];
        level = &item->children;
    }
    return item;
}

std::vector<FormItem>* CMyView::containerOf(const FormItem* item, std::size_t& index)
{
    if (item == nullptr || m_selectedPath.empty())
        return nullptr;
    std::vector<FormItem>* level = &document().items;
    for (std::size_t k = 0; k + 1 < m_selectedPath.size(); ++k)
        level = &(*level)[static_cast<std::size_t>(m_selectedPath[k])].children;
    index = static_cast<std::size_t>(m_selectedPath.back());
    return level;
}

bool CMyView::add(const std::string& tag)
{
    FormItem* at = selected();
    std::vector<FormItem>* into = &document().items;
    std::size_t position = into->size();
    std::vector<int> path;
    const bool listEntry = tag == "item" || tag == "option";
    if (listEntry) {
        if (at == nullptr || (at->tag != "combo" && at->tag != "radio"))
            return false;
        into = &at->children;
        position = into->size();
        path = m_selectedPath;
    } else if (tag == "tab") {
        if (at == nullptr || at->tag != "tabs")
            return false;
        into = &at->children;
        position = into->size();
        path = m_selectedPath;
    } else if (at != nullptr && (at->tag == "tab" || at->tag == "row")) {
        into = &at->children;
        position = into->size();
        path = m_selectedPath;
    } else if (at != nullptr) {
        std::size_t index = 0;
        into = containerOf(at, index);
        position = index + 1;
        path.assign(m_selectedPath.begin(), m_selectedPath.end() - 1);
    }
    pushUndo();
    const std::string entryTag = listEntry ? (at->tag == "combo" ? "item" : "option") : tag;
    FormItem item = newControl(entryTag, countControls(document().items) + 1);
    if (listEntry)
        item.attrs["value"] = std::to_string(into->size());
    into->insert(into->begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
    path.push_back(static_cast<int>(position));
    m_selectedPath = path;
    refresh();
    return true;
}

bool CMyView::removeSelected()
{
    std::size_t index = 0;
    std::vector<FormItem>* level = containerOf(selected(), index);
    if (level == nullptr)
        return false;
    pushUndo();
    level->erase(level->begin() + static_cast<std::ptrdiff_t>(index));
    m_selectedPath.pop_back();
    if (!level->empty())
        m_selectedPath.push_back(static_cast<int>(std::min(index, level->size() - 1)));
    refresh();
    return true;
}

bool CMyView::moveSelected(int step)
{
    std::size_t index = 0;
    std::vector<FormItem>* level = containerOf(selected(), index);
    if (level == nullptr)
        return false;
    const long to = static_cast<long>(index) + step;
    if (to < 0 || to >= static_cast<long>(level->size()))
        return false;
    pushUndo();
    std::swap((*level)[index], (*level)[static_cast<std::size_t>(to)]);
    m_selectedPath.back() = static_cast<int>(to);
    refresh();
    return true;
}

bool CMyView::select(int n)
{
    QTreeWidgetItemIterator it(m_tree);
    for (int k = 0; *it != nullptr; ++it, ++k)
        if (k == n) {
            m_tree->setCurrentItem(*it);
            return true;
        }
    return false;
}

void CMyView::refresh()
{
    m_showing = true;
    m_tree->clear();
    std::map<std::string, int> numbers;
    QTreeWidgetItem* current = nullptr;
    const std::function<void(std::vector<FormItem>&, QTreeWidgetItem*, std::vector<int>)> fill =
        [&](std::vector<FormItem>& items, QTreeWidgetItem* parent, std::vector<int> path) {
            for (std::size_t k = 0; k < items.size(); ++k) {
                FormItem& item = items[k];
                path.push_back(static_cast<int>(k));
                auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
                row->setText(0, QString::fromStdString(item.tag));
                row->setText(1, QString::fromStdString(item.attr("name")));
                const char* attr = textAttrOf(item);
                row->setText(2, QString::fromStdString(*attr ? item.attr(attr) : std::string()));
                row->setData(0, Qt::UserRole, pathKey(path));
                if (path == m_selectedPath)
                    current = row;
                fill(item.children, row, path);
                path.pop_back();
            }
        };
    fill(document().items, nullptr, {});
    m_tree->expandAll();
    m_caption->setText(QString::fromStdString(document().caption));
    if (current != nullptr)
        m_tree->setCurrentItem(current);
    else
        m_selectedPath.clear();
    m_showing = false;
    showProperties();
}

void CMyView::showProperties()
{
    const bool was = m_showing;
    m_showing = true;
    const FormItem* item = selected();
    const char* attr = item ? textAttrOf(*item) : "";
    m_name->setText(item ? QString::fromStdString(item->attr("name")) : QString());
    m_text->setText(item && *attr ? QString::fromStdString(item->attr(attr)) : QString());
    m_valueId->setText(item ? QString::fromStdString(item->attr("valueId")) : QString());
    m_name->setEnabled(item != nullptr);
    m_text->setEnabled(item != nullptr && *attr != 0);
    m_valueId->setEnabled(item != nullptr);
    m_buttonType->setEnabled(item != nullptr && item->tag == "button");
    if (item != nullptr && item->tag == "button")
        m_buttonType->setCurrentText(QString::fromStdString(item->attr("type", "ok")));
    m_showing = was;
}

void CMyView::applyProperty(const char* attr, const QString& value)
{
    FormItem* item = selected();
    if (m_showing || item == nullptr || attr == nullptr || *attr == 0)
        return;
    const std::string text = value.toStdString();
    const auto it = item->attrs.find(attr);
    if (it != item->attrs.end() ? it->second == text : text.empty())
        return;
    if (std::string(attr) == "valueId" && !text.empty() &&
        text.find_first_not_of("0123456789") != std::string::npos) {
        host().messageBox("The variable must be a whole number.", "FormDesigner", MbOk);
        showProperties();
        return;
    }
    pushUndo();
    item = selected();
    if (text.empty())
        item->attrs.erase(attr);
    else
        item->attrs[attr] = text;
    refresh();
}

FormDesignerWindow::FormDesignerWindow()
{
    setWindowTitle("TAVRINO 5 Screen Builder");
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
    statusBar()->showMessage("Ready");
    makeMenus();
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { updateMenus(); });
    m_chooseFolder = [this](const std::string& title) {
        BROWSEINFO info;
        info.hwndOwner = this;
        info.lpszTitle = title;
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
        const std::unique_ptr<ITEMIDLIST> item = SHBrowseForFolder(info);
        std::string path;
        SHGetPathFromIDList(item.get(), path);
        return path;
    };
    m_chooseFile = [this](bool save) {
        const QString filter = "My Files (*.my)";
        return (save ? QFileDialog::getSaveFileName(this, "Save As", {}, filter)
                     : QFileDialog::getOpenFileName(this, "Open", {}, filter))
            .toStdString();
    };
    updateMenus();
}

FormDesignerWindow::~FormDesignerWindow()
{
    // The views go first, without telling the menus, which are gone with this window.
    disconnect(m_area, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        disconnect(sub, nullptr, this, nullptr);
        if (auto* view = dynamic_cast<CMyView*>(sub->widget()))
            disconnect(view->tree(), nullptr, this, nullptr);
        delete sub;
    }
}

void FormDesignerWindow::makeMenus()
{
    const auto add = [this](QMenu* menu, unsigned id, const char* text, const char* tip = nullptr) {
        return m_actions.add(menu, id, text, tip);
    };
    QMenu* file = menuBar()->addMenu("&File");
    add(file, CmdNew, "&New");
    add(file, CmdOpen, "&Open...");
    add(file, CmdClose, "&Close");
    add(file, CmdSave, "&Save");
    add(file, CmdSaveAs, "Save &As...");
    add(file, CmdRunPreview, "&Run Preview");
    file->addSeparator();
    add(file, CmdExit, "E&xit");
    QMenu* edit = menuBar()->addMenu("&Edit");
    edit->setObjectName("EditMenu");
    add(edit, CmdUndo, "&Undo");
    add(edit, CmdDelete, "&Delete");
    add(edit, CmdMoveUp, "Move &Up");
    add(edit, CmdMoveDown, "Move Do&wn");
    add(edit, CmdEditMode, "&Edit Mode")->setCheckable(true);
    edit->addSeparator();
    add(edit, CmdAddLabel, "Add &Label");
    add(edit, CmdAddField, "Add &Field");
    add(edit, CmdAddCombo, "Add &Combo Box");
    add(edit, CmdAddRadio, "Add &Radio Group");
    add(edit, CmdAddCheck, "Add C&heck Box");
    add(edit, CmdAddButton, "Add &Button");
    add(edit, CmdAddTabs, "Add &Tab Set");
    add(edit, CmdAddTab, "Add T&ab");
    add(edit, CmdAddItem, "Add List &Entry");
    edit->addSeparator();
    add(edit, CmdWriteText, "Write Text", "Write text to a text file.");
    add(edit, CmdLoadText, "Load Text", "Load text from a text file");
    QMenu* text = menuBar()->addMenu("&TextFile");
    text->setObjectName("TextFileMenu");
    add(text, CmdWriteAllText, "&Write All .MY Files to Text",
        "Write all .MY files in a folder to a text file (AllMy.TXT).");
    add(text, CmdLoadAllText, "&Load Text to All .MY Files",
        "Load a text file(AllMy.TXT)  to all .MY files in a specified folder.");
    QMenu* help = menuBar()->addMenu("&Help");
    add(help, CmdAbout, "&About My...");
}

QAction* FormDesignerWindow::action(unsigned id) const
{
    return m_actions.action(id);
}

QMdiSubWindow* FormDesignerWindow::activeFrame() const
{
    QMdiSubWindow* sub = m_area->activeSubWindow();
    if (sub == nullptr && !m_area->subWindowList().isEmpty())
        sub = m_area->subWindowList().back();
    return sub;
}

CMyView* FormDesignerWindow::activeView() const
{
    QMdiSubWindow* sub = activeFrame();
    return sub ? dynamic_cast<CMyView*>(sub->widget()) : nullptr;
}

bool FormDesignerWindow::isEnabled(unsigned id)
{
    CMyView* view = activeView();
    switch (id) {
    case CmdNew:
    case CmdOpen:
    case CmdExit:
    case CmdAbout:
    case CmdWriteAllText:
    case CmdLoadAllText:
        return true;
    case CmdUndo:
        return view != nullptr && view->canUndo();
    case CmdWriteText:
        return view != nullptr && !view->editMode();
    case CmdLoadText:
        return view != nullptr && view->editMode();
    default:
        return view != nullptr;
    }
}

void FormDesignerWindow::updateMenus()
{
    const bool hasView = activeView() != nullptr;
    // The main window's own menu (with TextFile) until a form is open, then the form's menu.
    for (QAction* top : menuBar()->actions()) {
        if (top->menu() == nullptr)
            continue;
        if (top->menu()->objectName() == "TextFileMenu")
            top->setVisible(!hasView);
        else if (top->menu()->objectName() == "EditMenu")
            top->setVisible(hasView);
    }
    for (const auto& [id, a] : m_actions.all())
        a->setEnabled(isEnabled(id));
    if (QAction* mode = action(CmdEditMode))
        mode->setChecked(hasView && activeView()->editMode());
}

CMyFrame::CMyFrame(CMyView* view)
{
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
}

CMyView* CMyFrame::view() const
{
    return dynamic_cast<CMyView*>(widget());
}

bool CMyFrame::maps(unsigned id)
{
    return id == CmdWriteAllText || id == CmdLoadAllText;
}

bool CMyFrame::OnCommand(unsigned id)
{
    return maps(id);
}

CMyFrame* FormDesignerWindow::addView(CMyDoc doc)
{
    auto* view = new CMyView(std::move(doc));
    const std::string title = view->document().path.empty()
                                  ? "Form" + std::to_string(++m_untitled) + ".my"
                                  : view->document().path;
    view->setWindowTitle(QString::fromStdString(title));
    auto* sub = new CMyFrame(view);
    m_area->addSubWindow(sub);
    sub->resize(720, 420);
    sub->show();
    m_area->setActiveSubWindow(sub);
    connect(view->tree(), &QTreeWidget::currentItemChanged, this, [this] { updateMenus(); });
    connect(sub, &QObject::destroyed, this, [this] { updateMenus(); });
    updateMenus();
    return sub;
}

bool FormDesignerWindow::OpenDocumentFile(const std::string& path)
{
    CMyDoc doc;
    std::string error;
    if (!doc.OnOpenDocument(path, error)) {
        host().messageBox(error, "FormDesigner", MbOk);
        return false;
    }
    addView(std::move(doc));
    return true;
}

bool FormDesignerWindow::save(CMyView& view, const std::string& path)
{
    std::string error;
    if (!view.doc().OnSaveDocument(path, error)) {
        host().messageBox(error, "FormDesigner", MbOk);
        return false;
    }
    view.setWindowTitle(QString::fromStdString(path));
    view.setModified(false);
    return true;
}

bool FormDesignerWindow::OnCommand(unsigned id)
{
    if (!isEnabled(id))
        return false;
    CMyView* view = activeView();
    static const std::map<unsigned, const char*> adds = {
        {CmdAddLabel, "label"}, {CmdAddField, "field"}, {CmdAddCombo, "combo"},
        {CmdAddRadio, "radio"}, {CmdAddCheck, "check"}, {CmdAddButton, "button"},
        {CmdAddTabs, "tabs"},   {CmdAddTab, "tab"},     {CmdAddItem, "item"}};
    bool done = true;
    if (const auto it = adds.find(id); it != adds.end()) {
        done = view->add(it->second);
    } else {
        switch (id) {
        case CmdNew: {
            FormDocument form;
            form.caption = "New Form";
            addView(CMyDoc(std::move(form)));
            break;
        }
        case CmdOpen: {
            const std::string path = m_chooseFile(false);
            done = !path.empty() && OpenDocumentFile(path);
            break;
        }
        case CmdSave:
        case CmdSaveAs: {
            std::string path = id == CmdSave ? view->document().path : std::string();
            if (path.empty())
                path = m_chooseFile(true);
            done = !path.empty() && save(*view, path);
            break;
        }
        case CmdClose:
            if (view->modified()) {
                const MsgAnswer a = host().messageBox("Save changes to " +
                                                          (view->document().path.empty()
                                                               ? std::string("the new form")
                                                               : view->document().path) +
                                                          "?",
                                                      "FormDesigner", MbYesNoCancel);
                if (a == IdCancel || (a == IdYes && !OnCommand(CmdSave)))
                    return false;
            }
            view->setModified(false);
            m_area->activeSubWindow() ? m_area->activeSubWindow()->close()
                                      : m_area->subWindowList().back()->close();
            break;
        case CmdExit:
            // Each form is closed as Close does, so that no change is lost unasked.
            for (int n = m_area->subWindowList().size(); n > 0 && activeView() != nullptr; --n)
                if (!OnCommand(CmdClose))
                    return false;
            close();
            break;
        case CmdUndo:
            view->undo();
            break;
        case CmdDelete:
            done = view->removeSelected();
            break;
        case CmdMoveUp:
        case CmdMoveDown:
            done = view->moveSelected(id == CmdMoveUp ? -1 : 1);
            break;
        case CmdEditMode:
            view->setEditMode(!view->editMode());
            break;
        case CmdRunPreview: {
            // The form runs from a copy, so that the document on disk stays as saved.
            const std::string path =
                tempDirectory() + "/" + formtext::baseCode(view->document()) + "_preview.my";
            std::string error;
            done =
                writeFormDocument(view->document(), path, error) && formRunner().gotoModal(path, 1);
            std::remove(path.c_str());
            break;
        }
        case CmdWriteText:
            done = formtext::writeFormText(view->document());
            break;
        case CmdLoadText:
            view->setModified(true);
            done = formtext::loadFormText(view->document(), [view] { view->pushUndo(); });
            view->refresh();
            break;
        case CmdWriteAllText:
        case CmdLoadAllText: {
            // A form's frame takes the folder commands, and does nothing with them.
            if (auto* frame = dynamic_cast<CMyFrame*>(activeFrame()); frame && frame->OnCommand(id))
                break;
            const bool write = id == CmdWriteAllText;
            const std::string folder =
                m_chooseFolder(write ? "Select MY Folder.\nPLEAES MAKE SURE THE SELECTED FOLDER "
                                       "IS WRITABLE."
                                     : "Select MY Folder.\nPLEAES MAKE SURE ALL .MY FILES ARE "
                                       "WRITABLE.");
            if (folder.empty())
                break;
            (void)(write ? formbundle::writeAll(folder) : formbundle::loadAll(folder));
            break;
        }
        case CmdAbout:
            host().messageBox("TAVRINO 5 Screen Builder", "About My", MbOk);
            break;
        default:
            done = false;
        }
    }
    updateMenus();
    return done;
}

} // namespace tav::formdesigner
