// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run-time view of a form, laid out from its form document and bound to theServer.
#include "forms/gui/CMyRunView.h"

#include "engine/EngineMessages.h"
#include "forms/CMyServer.h"
#include "forms/DoSSForm.h"
#include "forms/FormFont.h"
#include "forms/gui/HyperFrames.h"
#include "platform/Host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// Builds a Qt font from a font text (height, ..., character set, ..., face).
QFont fontFromText(const std::string& text)
{
    const QStringList fields = QString::fromStdString(text).split(',');
    QFont font;
    if (fields.size() >= 14) {
        font.setFamily(fields.mid(13).join(','));
        const int height = fields[0].toInt();
        if (height != 0)
            font.setPixelSize(height < 0 ? -height : height);
    }
    return font;
}

/// A number as a box shows it; a value that is not a number is a result the unit does not hold.
QString numberText(double value)
{
    if (std::isnan(value))
        return QString::fromLatin1(tav::NotCalculatedText);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return QString::fromLatin1(buffer);
}

/// What is wrong with the text of a number box as the form's variables read it (C locale, blanks
/// around it allowed): "" when it is a finite number or blank; "nan" and "inf" are not a number,
/// a number beyond double range is out of range.
std::string numberFault(const std::string& text)
{
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    if (*start == '\0')
        return {};
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    const char* rest = end;
    while (*rest == ' ' || *rest == '\t')
        ++rest;
    if (end == start || *rest != '\0')
        return "is not a number";
    if (std::isfinite(value))
        return {};
    // Written in digits, the number is only too large for any box; "nan" and "inf" are none.
    const bool spelled = std::any_of(start, static_cast<const char*>(end),
                                     [](char c) { return c == 'n' || c == 'N'; });
    return std::isnan(value) || spelled
               ? "is not a number"
               : "is out of range (the largest number a box holds is about 1.8e308)";
}

/// The label of a box as its form shows it, without its accelerator mark and closing colon.
std::string boxName(const tav::FormItem& item)
{
    QString label = QString::fromStdString(item.attr("label")).trimmed();
    label.remove(QLatin1Char('&'));
    while (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label.trimmed().toStdString();
}

/// The view of the form whose object fired an action.
tav::ActionView* viewOfControl(tav::FormControl* control)
{
    auto* object = dynamic_cast<CMyRunObject*>(control);
    return object != nullptr ? object->view() : nullptr;
}

} // namespace

CMyRunObject::CMyRunObject(const tav::FormItem& item, QWidget* control, CMyRunView* view)
    : m_item(item)
    , m_control(control)
    , m_view(view)
{}

bool CMyRunObject::isComboBox() const
{
    return qobject_cast<QComboBox*>(m_control) != nullptr;
}

std::string CMyRunObject::textList() const
{
    std::string list;
    if (m_item.tag == "combo")
        for (const auto& entry : m_item.children)
            list += entry.attr("text") + "\r\n";
    return list;
}

void CMyRunObject::resetContent()
{
    if (auto* combo = qobject_cast<QComboBox*>(m_control))
        combo->clear();
}

int CMyRunObject::addString(const std::string& text, long data)
{
    auto* combo = qobject_cast<QComboBox*>(m_control);
    if (combo == nullptr)
        return -1;
    combo->addItem(QString::fromStdString(text), QVariant::fromValue<qlonglong>(data));
    return combo->count() - 1;
}

void CMyRunObject::setValue(long value)
{
    if (auto* combo = qobject_cast<QComboBox*>(m_control))
        combo->setCurrentIndex(combo->findData(QVariant::fromValue<qlonglong>(value)));
    else if (auto* check = qobject_cast<QCheckBox*>(m_control))
        check->setChecked(value != 0);
}

long CMyRunObject::value() const
{
    if (auto* combo = qobject_cast<QComboBox*>(m_control))
        return combo->currentIndex() < 0 ? 0 : static_cast<long>(combo->currentData().toLongLong());
    if (auto* check = qobject_cast<QCheckBox*>(m_control))
        return check->isChecked() ? 1 : 0;
    return 0;
}

bool CMyRunObject::isReadOnly() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_control))
        return edit->isReadOnly();
    if (auto* text = qobject_cast<QPlainTextEdit*>(m_control))
        return text->isReadOnly();
    return false;
}

void CMyRunObject::setText(const std::string& text)
{
    if (auto* var = theServer.GetVar(valueId()))
        var->setText(text);
    refresh();
}

std::string CMyRunObject::text() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_control))
        return edit->text().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(m_control))
        return text->toPlainText().toStdString();
    if (auto* label = qobject_cast<QLabel*>(m_control))
        return label->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(m_control))
        return combo->currentText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(m_control))
        return button->text().toStdString();
    return {};
}

void CMyRunObject::refresh()
{
    const tav::FormVar* var = theServer.GetVar(valueId());
    if (var == nullptr)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(m_control)) {
        // A read-only number of a record without results is a result not calculated.
        const bool result = var->kind() == tav::FormVar::Kind::Double &&
                            m_item.intAttr("readonly") != 0 && tav::formShowsNoResults();
        edit->setText(var->kind() != tav::FormVar::Kind::Double
                          ? QString::fromStdString(var->getText())
                      : result ? QString::fromLatin1(tav::NotCalculatedText)
                               : numberText(var->getDouble()));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(m_control)) {
        // Form texts end their lines with CR LF; the control shows plain line breaks.
        QString shown = QString::fromStdString(var->getText());
        shown.remove('\r');
        if (text->toPlainText() != shown)
            text->setPlainText(shown);
    } else if (auto* label = qobject_cast<QLabel*>(m_control))
        label->setText(QString::fromStdString(var->getText()));
    else if (auto* combo = qobject_cast<QComboBox*>(m_control)) {
        const int at = combo->findData(QVariant::fromValue<qlonglong>(var->getLong()));
        combo->setCurrentIndex(at);
    } else if (auto* check = qobject_cast<QCheckBox*>(m_control))
        check->setChecked(var->getLong() != 0);
    else if (auto* box = qobject_cast<QGroupBox*>(m_control)) {
        for (auto* radio : box->findChildren<QRadioButton*>())
            radio->setChecked(radio->property("formValue").toLongLong() == var->getLong());
    }
}

void CMyRunObject::setCurrLineEx(int line)
{
    if (auto* text = qobject_cast<QPlainTextEdit*>(m_control)) {
        QTextCursor cursor(text->document()->findBlockByNumber(line));
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
    }
}

void CMyRunObject::commit()
{
    tav::FormVar* var = theServer.GetVar(valueId());
    if (var == nullptr || !var->canUseGui())
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(m_control)) {
        // A result shown not calculated keeps its value unless a number was typed over it.
        const bool untouched = var->kind() == tav::FormVar::Kind::Double &&
                               std::isnan(var->getDouble()) &&
                               edit->text().toStdString() == tav::NotCalculatedText;
        if (!edit->isReadOnly() && !untouched)
            var->setText(edit->text().toStdString());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(m_control)) {
        if (!text->isReadOnly()) {
            QString value = text->toPlainText();
            value.replace("\n", "\r\n");
            var->setText(value.toStdString());
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(m_control)) {
        if (combo->currentIndex() >= 0)
            var->setText(std::to_string(combo->currentData().toLongLong()));
    } else if (auto* check = qobject_cast<QCheckBox*>(m_control))
        var->setText(check->isChecked() ? "1" : "0");
    else if (auto* box = qobject_cast<QGroupBox*>(m_control)) {
        for (auto* radio : box->findChildren<QRadioButton*>())
            if (radio->isChecked())
                var->setText(std::to_string(radio->property("formValue").toLongLong()));
    }
}

CMyRunView::CMyRunView(const tav::FormDocument& doc, QWidget* parent)
    : QWidget(parent)
    , m_doc(doc)
{
    setFont(fontFromText(tav::runViewDefaultFont()));
    tav::addActionViewLocator(&viewOfControl);
    // The answer preset tells the form its editing state: below 0 the record is only shown.
    m_viewOnly = tav::formLong(VarAnswer) < 0;
    auto* grid = new QGridLayout(this);
    // What the caller says of the record shown (why a unit's results are not calculated) stands
    // above the controls.
    if (const std::string& note = tav::formNote(); !note.empty()) {
        auto* said = new QLabel(QString::fromStdString(note), this);
        said->setObjectName(QStringLiteral("formNote"));
        said->setWordWrap(true);
        said->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(said, 0, 0, 1, 3);
    }
    build(m_doc.items, this, grid);
}

CMyRunView::~CMyRunView()
{
    // Nothing may keep pointing into a form that is gone: the screen window's output then stops,
    // and the last button is forgotten.
    if (pScrView == this)
        pScrView = nullptr;
    for (auto& object : m_objects)
        if (theServer.m_pLastButton == object.get())
            theServer.m_pLastButton = nullptr;
}

void CMyRunView::pumpMessages()
{
    // Lets the form repaint and its buttons react; quitting and form-loop wake-ups stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

void CMyRunView::OnInitialUpdate()
{
    refreshAll();
}

void CMyRunView::refreshAll()
{
    for (auto& object : m_objects)
        object->refresh();
}

void CMyRunView::commitAll()
{
    for (auto& object : m_objects)
        object->commit();
}

std::vector<tav::ActionObject*> CMyRunView::objects()
{
    std::vector<tav::ActionObject*> all;
    for (auto& object : m_objects)
        all.push_back(object.get());
    return all;
}

CMyRunObject* CMyRunView::objectByCode(const std::string& code)
{
    for (auto& object : m_objects)
        if (!code.empty() && object->codeName() == code)
            return object.get();
    return nullptr;
}

void CMyRunView::build(const std::vector<tav::FormItem>& items, QWidget* parent, QGridLayout* grid)
{
    // A group of buttons alone, more than a row of OK and Cancel, is a menu of choices: one
    // button a row, each as wide as the widest, and not one strip across the screen.
    const bool menu =
        items.size() > 3 &&
        std::all_of(items.begin(), items.end(), [](const auto& i) { return i.tag == "button"; });
    QHBoxLayout* buttonRow = nullptr;
    for (const auto& item : items) {
        if (menu) {
            grid->addWidget(makeControl(item, parent), grid->rowCount(), 0, 1, 3);
            continue;
        }
        const int row = grid->rowCount();
        if (item.tag == "tabs") {
            auto* tabs = new QTabWidget(parent);
            for (const auto& tab : item.children) {
                auto* page = new QWidget(tabs);
                auto* pageGrid = new QGridLayout(page);
                build(tab.children, page, pageGrid);
                pageGrid->setRowStretch(pageGrid->rowCount(), 1);
                tabs->addTab(page, QString::fromStdString(tab.attr("title")));
            }
            grid->addWidget(tabs, row, 0, 1, 3);
            continue;
        }
        if (item.tag == "row") {
            auto* box = new QWidget(parent);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            for (const auto& child : item.children)
                line->addWidget(makeControl(child, box));
            line->addStretch(1);
            grid->addWidget(box, row, 0, 1, 3);
            continue;
        }
        QWidget* control = makeControl(item, parent);
        if (item.tag == "button") {
            // Consecutive buttons share one row at the foot of the group.
            if (buttonRow == nullptr) {
                buttonRow = new QHBoxLayout;
                buttonRow->addStretch(1);
                grid->addLayout(buttonRow, row, 0, 1, 3);
            }
            buttonRow->addWidget(control);
            continue;
        }
        buttonRow = nullptr;
        const std::string label = item.attr("label");
        if (item.tag == "field" || item.tag == "combo" || !label.empty()) {
            grid->addWidget(new QLabel(QString::fromStdString(label), parent), row, 0);
            grid->addWidget(control, row, 1);
            if (const int unitId = item.intAttr("unitId"); unitId != 0) {
                auto* unit = new QLabel(parent);
                tav::FormItem unitItem;
                unitItem.tag = "label";
                unitItem.attrs["valueId"] = std::to_string(unitId);
                m_objects.push_back(std::make_unique<CMyRunObject>(unitItem, unit, this));
                grid->addWidget(unit, row, 2);
            }
        } else
            grid->addWidget(control, row, 0, 1, 3);
    }
}

QWidget* CMyRunView::makeControl(const tav::FormItem& item, QWidget* parent)
{
    const QString text = QString::fromStdString(item.attr("text"));
    QWidget* control = nullptr;
    if (item.tag == "label")
        control = new QLabel(text, parent);
    else if (item.tag == "field") {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(item.intAttr("readonly") != 0 || m_viewOnly);
        control = edit;
    } else if (item.tag == "text") {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(item.intAttr("readonly", 1) != 0 || m_viewOnly);
        const int lines = item.intAttr("lines", 6);
        edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * lines + 12);
        control = edit;
    } else if (item.tag == "combo") {
        auto* combo = new QComboBox(parent);
        int index = 0;
        for (const auto& entry : item.children) {
            combo->addItem(QString::fromStdString(entry.attr("text")),
                           QVariant::fromValue<qlonglong>(entry.intAttr("value", index)));
            ++index;
        }
        combo->setEnabled(!m_viewOnly);
        control = combo;
    } else if (item.tag == "check") {
        control = new QCheckBox(text, parent);
        control->setEnabled(!m_viewOnly);
    } else if (item.tag == "radio") {
        auto* box = new QGroupBox(QString::fromStdString(item.attr("title")), parent);
        auto* layout = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (const auto& option : item.children) {
            auto* radio = new QRadioButton(QString::fromStdString(option.attr("text")), box);
            radio->setProperty("formValue",
                               QVariant::fromValue<qlonglong>(option.intAttr("value")));
            group->addButton(radio);
            layout->addWidget(radio);
        }
        box->setEnabled(!m_viewOnly);
        control = box;
    } else // button
        control = new QPushButton(text, parent);

    if (item.attrs.count("enabled") != 0 && item.intAttr("enabled") == 0)
        control->setEnabled(false);
    if (const std::string name = item.attr("name"); !name.empty())
        control->setObjectName(QString::fromStdString(name));
    auto object = std::make_unique<CMyRunObject>(item, control, this);
    CMyRunObject* raw = object.get();
    m_objects.push_back(std::move(object));
    if (auto* button = qobject_cast<QPushButton*>(control))
        QObject::connect(button, &QPushButton::clicked, this, [this, raw] { buttonClicked(raw); });
    // A choice list with an action runs it when the user picks an item (not when the form itself
    // shows a value), with every control's value in its variable, and shows the result.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && item.intAttr("action") != 0)
        QObject::connect(combo, &QComboBox::activated, this, [this, raw] {
            commitAll();
            theServer.ExecAction(raw->item().intAttr("action"), raw);
            refreshAll();
        });
    return control;
}

void CMyRunView::buttonClicked(CMyRunObject* object)
{
    const tav::FormItem& item = object->item();
    const int type = tav::formButtonType(item);
    if (type == tav::BtnGotoModal) {
        if (const std::string path = item.attr("gotoPath"); !path.empty())
            CHyperModalFrame::GotoModal(path, 0);
        return;
    }
    if (type == tav::BtnGotoModeless) {
        if (const std::string path = item.attr("gotoPath"); !path.empty())
            CHyperModelessFrame::GotoModeless(path, 0);
        return;
    }
    // A letter typed into a number box is refused here, before the form's checks would read it
    // as 0 and report some other fault.
    if (type != tav::BtnCancel && !numbersReadable())
        return;
    theServer.m_pLastButton = object;
    if (type != tav::BtnCancel)
        commitAll();
    if (const int action = item.intAttr("action"); action != 0) {
        theServer.ExecAction(action, object);
        refreshAll();
    }
    if (type == tav::BtnOk || type == tav::BtnCancel) {
        tav::setFormLong(VarAnswer, item.intAttr("answer", type == tav::BtnOk ? 1 : 0));
        if (onClose)
            onClose();
    }
}

bool CMyRunView::numbersReadable()
{
    for (const auto& object : m_objects) {
        auto* edit = qobject_cast<QLineEdit*>(object->control());
        const tav::FormVar* var = theServer.GetVar(object->valueId());
        if (!edit || edit->isReadOnly() || !edit->isEnabled() || !var || !var->canUseGui() ||
            var->kind() == tav::FormVar::Kind::String)
            continue;
        const std::string text = edit->text().toStdString();
        // A result shown not calculated and left so is no value typed.
        if (std::isnan(var->getDouble()) && text == tav::NotCalculatedText)
            continue;
        const std::string fault = numberFault(text);
        if (fault.empty())
            continue;
        const std::string name = boxName(object->item());
        tav::host().messageBox((name.empty() ? std::string("A number box") : name) + ": \"" + text +
                                   "\" " + fault + ". Type a number, such as 12.5.",
                               window()->windowTitle().toStdString(),
                               tav::MbOk | tav::MbIconWarning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}
