// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The windows of the picker forms.
#include "forms/gui/CompPicker.h"

#include "forms/CMyServer.h"
#include "forms/CompListActions.h"
#include "forms/CompListText.h"
#include "forms/FormActions.h"
#include "forms/FormRunner.h"
#include "forms/FormServer.h"
#include "forms/PickerForms.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <strings.h>

namespace tav::gui {

namespace {

std::vector<CompPicker*>& openPickers()
{
    static std::vector<CompPicker*> list;
    return list;
}

/// The lines of a list variable: its complete lines and any text after the last CR LF.
std::vector<std::string> variableLines(int var)
{
    const std::string text = formText(var);
    std::vector<std::string> lines = completeListLines(text);
    const std::size_t end = text.rfind("\r\n");
    const std::string tail = end == std::string::npos ? text : text.substr(end + 2);
    if (!tail.empty())
        lines.push_back(tail);
    return lines;
}

/// A list box of the form, bound to a string variable.
class ListObject : public ActionObject
{
public:
    ListObject(std::string code, QListWidget* w, int var)
        : m_code(std::move(code))
        , m_w(w)
        , m_var(var)
    {}
    std::string codeName() const override { return m_code; }
    std::string text() const override
    {
        std::string t;
        for (int i = 0; i < m_w->count(); ++i)
            t += m_w->item(i)->text().toStdString() + "\r\n";
        return t;
    }
    std::string selectedText() const override
    {
        const QListWidgetItem* item = m_w->currentItem();
        return item && item->isSelected() ? item->text().toStdString() : std::string();
    }
    void setText(const std::string& text) override
    {
        setFormText(m_var, text);
        refresh();
    }
    void refresh() override
    {
        m_w->clear();
        for (const std::string& line : variableLines(m_var))
            m_w->addItem(QString::fromStdString(line));
    }
    void selectString(const std::string& prefix) override
    {
        std::vector<std::string> lines;
        for (int i = 0; i < m_w->count(); ++i)
            lines.push_back(m_w->item(i)->text().toStdString());
        const int row = selectStringIndex(lines, prefix, 0);
        if (row >= 0) {
            m_w->setCurrentRow(row);
            m_w->scrollToItem(m_w->item(row));
        }
    }

private:
    std::string m_code;
    QListWidget* m_w;
    int m_var;
};

/// An edit box of the form, bound to a string variable.
class EditObject : public ActionObject
{
public:
    EditObject(std::string code, QLineEdit* w, int var)
        : m_code(std::move(code))
        , m_w(w)
        , m_var(var)
    {}
    std::string codeName() const override { return m_code; }
    std::string text() const override { return m_w->text().toStdString(); }
    void setText(const std::string& text) override
    {
        m_w->setText(QString::fromStdString(text));
        setFormText(m_var, text);
    }
    void refresh() override { m_w->setText(QString::fromStdString(formText(m_var))); }

private:
    std::string m_code;
    QLineEdit* m_w;
    int m_var;
};

struct FormInfo
{
    const char* name;
    PickerKind kind;
    const char* caption;
};

const FormInfo Forms[] = {
    {"COMPSEL.my", PickerKind::MultiComponent, "Select Components"},
    {"COMPICK.my", PickerKind::MultiComponent, "Select Components"},
    {"PFDCOMP.my", PickerKind::MultiComponent, "Components of the Flowsheet"},
    {"ELECSEL.my", PickerKind::MultiComponent, "Select Electrolyte Species"},
    {"UFMG.my", PickerKind::MultiComponent, "Select UNIFAC Main Groups"},
    {"EDCOMPSEL.my", PickerKind::ListEditor, "Edit Component List"},
    {"COMPONE.my", PickerKind::SingleComponent, "Select One Component"},
    {"CONEDB.my", PickerKind::SingleComponent, "Select One Component"},
    {"Sitem.my", PickerKind::Item, "Select Item"},
    {"UsrElecDB.my", PickerKind::Item, "Select User Electrolyte Reaction"},
};

const FormInfo* formInfo(const std::string& formName)
{
    std::string base = formName;
    const std::size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos)
        base.erase(0, slash + 1);
    for (const FormInfo& f : Forms)
        if (strcasecmp(f.name, base.c_str()) == 0)
            return &f;
    return nullptr;
}

PickerFormRunner s_previous = nullptr;

bool runPickerWindow(const std::string& formName, const std::string& formPath, bool modeless)
{
    const FormInfo* info = formInfo(formName);
    if (!info || !qApp) {
        if (s_previous)
            return s_previous(formName, formPath, modeless);
        return modeless ? formRunner().gotoModeless(formPath, 1)
                        : formRunner().gotoModal(formPath, 1);
    }
    CompPicker picker(info->kind, info->caption, QApplication::activeWindow());
    picker.exec();
    return true;
}

void busyCursor(bool busy)
{
    if (!qApp)
        return;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

/// A button of the picker window as the actions see it.
class CompPicker::Button : public FormControl
{
public:
    Button(std::string code, CompPicker* owner)
        : m_code(std::move(code))
        , m_owner(owner)
    {}
    std::string codeName() const override { return m_code; }
    void setText(const std::string&) override {}
    void refresh() override {}
    CompPicker* owner() const { return m_owner; }

private:
    std::string m_code;
    CompPicker* m_owner;
};

bool pickerKindOf(const std::string& formName, PickerKind& kind)
{
    const FormInfo* info = formInfo(formName);
    if (info)
        kind = info->kind;
    return info != nullptr;
}

CompPicker::CompPicker(PickerKind kind, const std::string& caption, QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
{
    setWindowTitle(QString::fromStdString(caption));
    const bool multi = kind == PickerKind::MultiComponent || kind == PickerKind::ListEditor;
    auto* top = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    top->addLayout(lists);

    if (multi) {
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel(tr("Selected"), this));
        m_chosen = new QListWidget(this);
        m_chosen->setObjectName(kind == PickerKind::ListEditor ? "CompSelBoxB" : "CompSelBox");
        left->addWidget(m_chosen);
        lists->addLayout(left, 1);
        auto* middle = new QVBoxLayout;
        lists->addLayout(middle);
        m_objects.push_back(
            std::make_unique<ListObject>(m_chosen->objectName().toStdString(), m_chosen,
                                         kind == PickerKind::ListEditor ? 8715 : 8552));
        addButton("AddBtn", "<< Add", &addComp);
        addButton("InsertBtn", "< Insert", &insertComp);
        addButton("DeleteBtn", "Delete >", &deleteComp);
        addButton("ClearBtn", "Clear", &actClear);
        addButton("CopyBtn", "From Job...", &copyComp);
        addButton("ViewBtn", "View", &viewComp);
        for (auto& [code, b] : m_pushButtons)
            middle->addWidget(b);
        middle->addStretch();
    }

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(kind == PickerKind::Item ? tr("Items") : tr("Databank"), this));
    m_bank = new QListWidget(this);
    m_bank->setObjectName("DBankBox");
    right->addWidget(m_bank);
    lists->addLayout(right, 1);
    m_objects.push_back(
        std::make_unique<ListObject>("DBankBox", m_bank, kind == PickerKind::Item ? 8200 : 8551));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(multi ? tr("Search") : tr("Choice"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName("EditCnameBox");
    searchRow->addWidget(m_search, 1);
    m_objects.push_back(std::make_unique<EditObject>("EditCnameBox", m_search, 8553));
    const std::size_t before = m_pushButtons.size();
    addButton("SearchBtn", "Search", &searchComp);
    addButton("NextBtn", "Next", &searchNext);
    for (std::size_t i = before; i < m_pushButtons.size(); ++i)
        searchRow->addWidget(m_pushButtons[i].second);
    top->addLayout(searchRow);

    connect(m_search, &QLineEdit::textEdited, this,
            [](const QString& t) { setFormText(8553, t.toStdString()); });
    if (!multi)
        connect(m_bank, &QListWidget::currentTextChanged, this, [this](const QString& t) {
            m_search->setText(t);
            setFormText(8553, t.toStdString());
        });

    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    ok->setDefault(true);
    okRow->addWidget(ok);
    okRow->addWidget(cancel);
    top->addLayout(okRow);
    m_pushButtons.emplace_back("OkBtn", ok);
    m_pushButtons.emplace_back("CancelBtn", cancel);
    connect(ok, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });

    // The list lines are laid out in columns.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_bank->setFont(fixed);
    if (m_chosen)
        m_chosen->setFont(fixed);
    resize(multi ? 760 : 520, 440);
    openPickers().push_back(this);
    refreshAll();
}

CompPicker::~CompPicker()
{
    auto& list = openPickers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CompPicker::addButton(const char* code, const char* text, int (*action)(FormControl*))
{
    auto* b = new QPushButton(tr(text), this);
    b->setObjectName(code);
    m_buttons.push_back(std::make_unique<Button>(code, this));
    Button* control = m_buttons.back().get();
    connect(b, &QPushButton::clicked, this, [control, action] { action(control); });
    m_pushButtons.emplace_back(code, b);
}

void CompPicker::finish(bool ok)
{
    if (!ok) {
        setFormLong(8606, 0);
        reject();
        return;
    }
    if (m_kind == PickerKind::ListEditor)
        setFormLong(8717, 1);
    if (m_kind == PickerKind::SingleComponent || m_kind == PickerKind::Item)
        setFormText(8553, m_search->text().toStdString());
    setFormLong(8606, 1);
    accept();
}

bool CompPicker::press(const std::string& code)
{
    for (auto& [name, b] : m_pushButtons)
        if (name == code) {
            b->click();
            return true;
        }
    return false;
}

ActionObject* CompPicker::objectByCode(const std::string& code)
{
    for (auto& ob : m_objects)
        if (ob->codeName() == code)
            return ob.get();
    return nullptr;
}

std::vector<ActionObject*> CompPicker::objects()
{
    std::vector<ActionObject*> list;
    for (auto& ob : m_objects)
        list.push_back(ob.get());
    return list;
}

void CompPicker::refreshAll()
{
    for (auto& ob : m_objects)
        ob->refresh();
}

ActionView* CompPicker::viewOf(FormControl* control)
{
    for (CompPicker* picker : openPickers())
        for (auto& b : picker->m_buttons)
            if (b.get() == control)
                return picker;
    return nullptr;
}

void installPickerWindows()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    addActionViewLocator(&CompPicker::viewOf);
    s_previous = setPickerFormRunner(&runPickerWindow);
    setBusyCursorHook(&busyCursor);
}

} // namespace tav::gui

namespace {

// The picker windows are in place as soon as the window library is loaded, as the form layer's
// other windows are.
const bool s_pickerWindowsInstalled = (tav::gui::installPickerWindows(), true);

} // namespace
