// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's tool tips and child-window visitors.
#include "previous/dialogkit4/gui/ToolTips4.h"

#include "basekit/ResStrings.h"
#include "previous/basekit4/gui/Clipboard4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QWidget>

namespace vq4 {
namespace {

constexpr int kFirstUnitLabel = 42001;
constexpr unsigned kCloseText = 57322;
/// A tip stays this long.
constexpr int kAutoPopDelay = 30000;

const char kTextCallback = 0;

int controlId(const QWidget* w)
{
    return tav::res::ResourceDialog::controlId(w);
}

} // namespace

const char* const LPSTR_TEXTCALLBACK = &kTextCallback;

std::string ToolTipString(unsigned id, QWidget* window)
{
    if (ResStringsAreLoaded()) {
        std::string text = GetStringFromResourceID(id);
        SendStringToClipboard(text, window);
        return text;
    }
    tav::res::ResourceScope scope(GetVQ4ResourceHandle());
    return tav::res::loadString(id);
}

NkToolInfo::NkToolInfo()
    : uFlags(TTF_SUBCLASS)
    , hwnd(nullptr)
    , uId(nullptr)
    , id(0)
    , lpszText(nullptr)
{}

NkToolTipCtrl::NkToolTipCtrl() = default;
NkToolTipCtrl::~NkToolTipCtrl() = default;

bool NkToolTipCtrl::Create(QWidget* parent, unsigned /*style: tips always show here*/)
{
    if (!parent)
        return false;
    m_parent = parent;
    m_owner = dynamic_cast<NkToolTipOwner*>(parent);
    m_autoPop = kAutoPopDelay;
    return true;
}

bool NkToolTipCtrl::AddWindowTool(QWidget* control, const char* text)
{
    const int id = controlId(control);
    if (id == 0 || short(id) == -1)
        return true;
    NkToolInfo info;
    info.uFlags |= TTF_IDISHWND;
    info.hwnd = control->parentWidget();
    info.uId = control;
    info.lpszText = text;
    m_tools.push_back(info);
    control->installEventFilter(this);
    return true;
}

bool NkToolTipCtrl::AddRectTool(QWidget* window, const char* text, const QRect* rect, unsigned id)
{
    if (!window)
        return false;
    NkToolInfo info;
    info.hwnd = window;
    info.id = id;
    info.rect = rect ? *rect : QRect();
    info.lpszText = text;
    m_tools.push_back(info);
    window->installEventFilter(this);
    return true;
}

const NkToolInfo* NkToolTipCtrl::FindWindowTool(const QWidget* control) const
{
    for (const NkToolInfo& t : m_tools)
        if ((t.uFlags & TTF_IDISHWND) && t.uId == control)
            return &t;
    return nullptr;
}

std::string NkToolTipCtrl::TipText(const NkToolInfo& tool) const
{
    if (tool.lpszText != LPSTR_TEXTCALLBACK)
        return tool.lpszText ? std::string(tool.lpszText) : std::string();
    std::string text;
    if (m_owner)
        m_owner->OnToolTipNotify(tool, text);
    return text;
}

bool NkToolTipCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    const NkToolInfo* tool = FindWindowTool(widget);
    if (!tool)
        for (const NkToolInfo& t : m_tools)
            if (!(t.uFlags & TTF_IDISHWND) && t.hwnd == widget && t.rect.contains(help->pos())) {
                tool = &t;
                break;
            }
    if (!tool)
        return QObject::eventFilter(watched, event);
    const std::string text = TipText(*tool);
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), widget, QRect(),
                           m_autoPop);
    return true;
}

NkEnumChildWindows::~NkEnumChildWindows() = default;

bool NkEnumChildWindows::EnumChildWindows(QWidget* parent, bool allDescendants)
{
    if (!parent)
        return false;
    m_hwndParent = parent;
    m_allDescendants = allDescendants;
    for (QWidget* w : parent->findChildren<QWidget*>()) {
        if (!m_allDescendants && w->parentWidget() != m_hwndParent)
            continue;
        if (!OnEnumerateChild(w))
            break;
    }
    return true;
}

bool EnumEngLabels::OnEnumerateChild(QWidget* child)
{
    const int id = controlId(child);
    // Quantity 0 (42001) has no units: its label keeps the template's text.
    if ((id & 0xFFFF) == 0xFFFF || id <= kFirstUnitLabel)
        return true;
    if (id - kFirstUnitLabel < GetEUTableSize() &&
        child->metaObject()->indexOfProperty("text") >= 0)
        child->setProperty("text", QString::fromUtf8(GetEUString(id - kFirstUnitLabel, -1)));
    return true;
}

bool EnumReadOnly::OnEnumerateChild(QWidget* child)
{
    if (controlId(child) == IdCancel4) {
        if (auto* b = qobject_cast<QAbstractButton*>(child)) {
            tav::res::ResourceScope scope(GetVQ4ResourceHandle());
            b->setText(QString::fromStdString(tav::res::loadString(kCloseText)));
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
        edit->setReadOnly(true);
    }
    return true;
}

bool EnumAddTools::OnEnumerateChild(QWidget* child)
{
    m_toolTip.AddWindowTool(child, LPSTR_TEXTCALLBACK);
    return true;
}

int ToolHitTest(QWidget* window, const QPoint& point, NkToolInfo* ti)
{
    EnumHitTest hit(window->mapToGlobal(point));
    hit.EnumChildWindows(window, false);
    QWidget* control = hit.GetHitCtrlHWND();
    if (!control)
        return -1;
    if (ti) {
        ti->uFlags = TTF_IDISHWND;
        ti->hwnd = window;
        ti->uId = control;
        ti->id = unsigned(hit.GetHitCtrlID());
        ti->rect = control->geometry();
        ti->lpszText = LPSTR_TEXTCALLBACK;
    }
    return hit.GetHitCtrlID();
}

bool EnumHitTest::OnEnumerateChild(QWidget* child)
{
    const int id = controlId(child);
    if (child->isHidden() || short(id) == -1)
        return true;
    if (!QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).contains(m_point))
        return true;
    m_hitCtrlHWND = child;
    m_hitCtrlID = id;
    return false;
}

} // namespace vq4
