// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property page, sheet and tab bases.
#include "previous/dialogkit4/gui/Sheets4.h"

#include "basekit/SysSettings.h"
#include "basekit/gui/DI_PainterDC.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace vq4 {

namespace {

/// Gives a button of the sheet its control id, read as the resource dialogs' controls' ids are.
void setButtonId(QPushButton* button, int id)
{
    // The id lives in a dynamic property, so the name must match the one the id is read back by;
    // the tips look a button up by that id.
    button->setProperty("tavControlId", id);
}

COLORREF colourRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

/// Hands the drawing of the tabs' labels to the tab base.
class TabLabelStyle : public QProxyStyle
{
public:
    // The base style is built from the style's name, not from the object, because QProxyStyle
    // takes ownership of an object it is given and would delete one that other widgets share.
    TabLabelStyle(BaseTabCtrl* owner, QTabBar* bar)
        : QProxyStyle(bar->style()->name())
        , m_owner(owner)
        , m_bar(bar)
    {}

    void drawControl(ControlElement element,
                     const QStyleOption* option,
                     QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element != CE_TabBarTabLabel || widget != m_bar) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The tab is found from the centre of the label's rectangle; where no tab lies there,
        // tabAt gives -1 and the base style draws.
        const int index = m_bar->tabAt(option->rect.center());
        if (index < 0) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        DI_PainterDC dc(painter, false);
        const QRect r = option->rect;
        // QRect's right() and bottom() lie inside the rectangle, CRect's edges just past it: a
        // label at left 10 and 50 wide has right() 59 and becomes a CRect from 10 to 60.
        m_owner->DrawItem(&dc, index, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    }

private:
    BaseTabCtrl* m_owner;
    QTabBar* m_bar;
};

} // namespace

// ---- BasePage ----

BasePage::BasePage(unsigned templateId, unsigned accessMode)
    : BaseDlg(templateId, accessMode, nullptr)
{
    m_page = true;
}

BasePage::BasePage(unsigned templateId, unsigned accessMode, tav::res::ResourceHandle templates)
    : BaseDlg(templateId, accessMode, nullptr, templates)
{
    m_page = true;
}

void BasePage::SetAccessMode(unsigned mode)
{
    setAccessModeValue(mode);
}

// The keys' commands are posted, not called, so this handler has returned before the sheet may
// close. Return needs the consent of both: the page's AllowEnter here, then the sheet's own when
// the posted command arrives. Without a BaseSheet as its window the page moves to the next control
// on Return and ignores Ctrl+Return and Esc.
void BasePage::OnCommand(int id)
{
    auto* sheet = dynamic_cast<BaseSheet*>(window());
    switch (id) {
    case CmdReturn:
        if (AllowEnter() && sheet)
            sheet->PostCommand(CmdReturn);
        else
            GotoNextCtrl();
        return;
    case CmdControlReturn:
        if (sheet)
            sheet->PostCommand(CmdControlReturn);
        return;
    case CmdEscape:
        if (AllowEsc() && sheet)
            sheet->PostCommand(CmdEscape);
        return;
    default:
        BaseDlg::OnCommand(id);
    }
}

int BasePage::OnToolHitTest(const QPoint& point, NkToolInfo* ti) const
{
    const int id = BaseDlg::OnToolHitTest(point, ti);
    if (id != -1 && ti)
        ti->uFlags |= TTF_ALWAYSTIP;
    return id;
}

// ---- BaseTabCtrl ----

BaseTabCtrl::BaseTabCtrl() = default;
BaseTabCtrl::~BaseTabCtrl() = default;

// Call it once the pages have been added: m_enabled takes its size from the tabs present now, and
// an index beyond it counts as disabled. The label style is parented to the bar because setStyle
// takes no ownership.
bool BaseTabCtrl::SubclassDlgItem(QTabWidget* tabs)
{
    if (!tabs)
        return false;
    m_tabs = tabs;
    m_enabled.assign(size_t(tabs->count()), true);
    QTabBar* bar = tabs->tabBar();
    auto* style = new TabLabelStyle(this, bar);
    style->setParent(bar);
    bar->setStyle(style);
    m_current = tabs->currentIndex();
    // However a tab is chosen (a wheel or a key the tab bar handles itself), a disabled one is
    // not kept.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) {
        // Going back emits currentChanged again, this time for an enabled tab, which ends the
        // exchange. With tab 0 current and tab 1 disabled, a wheel step to 1 sets 0 again and
        // m_current stays 0. If m_current is itself disabled the new index is kept, since
        // otherwise the two would bounce for ever.
        if (index >= 0 && !IsTabEnabled(index) && IsTabEnabled(m_current)) {
            m_tabs->setCurrentIndex(m_current);
            return;
        }
        m_current = index;
    });
    return true;
}

void BaseTabCtrl::DrawItem(CDC* dc, int index, const CRect& itemRect)
{
    const std::string text = m_tabs->tabText(index).toStdString();
    COLORREF face = colourRef(m_tabs->tabBar()->palette().color(QPalette::Button));
    // A black button colour is taken as unset and replaced by light grey.
    if (face == 0)
        face = 0xC0C0C0;
    dc->FillSolidRect(itemRect, face);
    CRect r = itemRect;
    r.OffsetRect(1, 4);
    OnDrawText(dc, r, text, !IsTabEnabled(index));
}

// The highlight is drawn first so that the grey text covers all but its lower right edge. In a
// rectangle 80 wide, a text 50 wide starts 15 in for the highlight and 14 in for the grey. The
// rectangle is a copy, so shifting it leaves the caller's alone; the background mode is put back
// at the end.
void BaseTabCtrl::OnDrawText(CDC* dc, CRect rect, const std::string& text, bool disabled)
{
    const QPalette& palette = m_tabs->tabBar()->palette();
    const int mode = dc->SetBkMode(TRANSPARENT);
    auto centred = [&](const CRect& r) {
        const CSize size = dc->GetTextExtent(text);
        dc->TextOut(r.left + (r.Width() - size.cx) / 2, r.top + (r.Height() - size.cy) / 2, text);
    };
    if (!disabled) {
        dc->SetTextColor(colourRef(palette.color(QPalette::ButtonText)));
        centred(rect);
    } else {
        COLORREF highlight = colourRef(palette.color(QPalette::Light));
        if (highlight == 0)
            highlight = 0xFFFFFF;
        dc->SetTextColor(highlight);
        centred(rect);
        rect.OffsetRect(-1, -1);
        dc->SetTextColor(colourRef(palette.color(QPalette::Disabled, QPalette::WindowText)));
        centred(rect);
    }
    dc->SetBkMode(mode);
}

// A click beside the tabs gives index -1 and is not refused, so the tab bar still receives it.
bool BaseTabCtrl::OnSelChanging(const QPoint& point)
{
    if (!m_tabs)
        return false;
    const int index = m_tabs->tabBar()->tabAt(point);
    return index >= 0 && !IsTabEnabled(index);
}

// An index out of range, including the -1 of "no tab", counts as disabled; SetActiveTab and the
// currentChanged handler rely on this.
bool BaseTabCtrl::IsTabEnabled(int index) const
{
    return index >= 0 && index < int(m_enabled.size()) && m_enabled[size_t(index)];
}

// A bad index returns false, just as a disabled tab does. Before SubclassDlgItem the vector is
// empty, so m_tabs is not touched while null. Disabling the current tab does not move the
// selection away from it.
bool BaseTabCtrl::EnableTab(int index, bool enable)
{
    if (index < 0 || index >= int(m_enabled.size()))
        return false;
    const bool old = m_enabled[size_t(index)];
    m_enabled[size_t(index)] = enable;
    if (old != enable)
        m_tabs->tabBar()->update(m_tabs->tabBar()->tabRect(index));
    return old;
}

bool BaseTabCtrl::SetActiveTab(int index)
{
    if (!m_tabs || !IsTabEnabled(index))
        return false;
    m_tabs->setCurrentIndex(index);
    return true;
}

// The search does not return from itself. With four tabs, 0 and 2 enabled, and from 2: tab 3 is
// skipped, then 4 wraps to 0, which is returned; without wrapping the result is -1. If no other
// tab is enabled, the walk comes back to from and gives -1.
int BaseTabCtrl::NextEnabledTab(int from, bool wrap) const
{
    const int n = int(m_enabled.size());
    if (n == 0)
        return -1;
    for (int step = 1; step <= n; ++step) {
        int i = from + step;
        if (i >= n) {
            if (!wrap)
                return -1;
            i -= n;
        }
        if (i == from)
            return -1;
        if (m_enabled[size_t(i)])
            return i;
    }
    return -1;
}

// Mirrors NextEnabledTab downwards: with tabs 0 and 2 of four enabled and from 0, -1 wraps to 3,
// which is disabled, and -2 wraps to 2.
int BaseTabCtrl::PrevEnabledTab(int from, bool wrap) const
{
    const int n = int(m_enabled.size());
    if (n == 0)
        return -1;
    for (int step = 1; step <= n; ++step) {
        int i = from - step;
        if (i < 0) {
            if (!wrap)
                return -1;
            i += n;
        }
        if (i == from)
            return -1;
        if (m_enabled[size_t(i)])
            return i;
    }
    return -1;
}

// The four keys count as handled even when no other tab is enabled, so they do not reach the
// focused control. Qt reports Shift+Tab as Key_Backtab, hence the separate case beside the test
// for Shift.
bool BaseTabCtrl::TranslatePropSheetMsg(const QKeyEvent* key)
{
    if (!m_tabs || key->type() != QEvent::KeyPress || !(key->modifiers() & Qt::ControlModifier))
        return false;
    const int current = m_tabs->currentIndex();
    int target = -1;
    switch (key->key()) {
    case Qt::Key_PageUp:
        target = PrevEnabledTab(current, true);
        break;
    case Qt::Key_PageDown:
        target = NextEnabledTab(current, true);
        break;
    case Qt::Key_Tab:
        target = key->modifiers() & Qt::ShiftModifier ? PrevEnabledTab(current, true)
                                                      : NextEnabledTab(current, true);
        break;
    case Qt::Key_Backtab:
        target = PrevEnabledTab(current, true);
        break;
    default:
        return false;
    }
    if (target >= 0)
        SetActiveTab(target);
    return true;
}

bool BaseTabCtrl::PreTranslateMessage(const QKeyEvent* key)
{
    if (!m_tabs || key->type() != QEvent::KeyPress)
        return false;
    const int current = m_tabs->currentIndex();
    int target = -1;
    if (key->key() == Qt::Key_Left)
        target = PrevEnabledTab(current, false);
    else if (key->key() == Qt::Key_Right)
        target = NextEnabledTab(current, false);
    else
        return false;
    if (target >= 0)
        SetActiveTab(target);
    return true;
}

// ---- BaseSheet ----

BaseSheet::BaseSheet(const std::string& caption, unsigned accessMode)
    : ResourceSheet(caption, QApplication::activeWindow())
    , m_accessMode(accessMode)
{
    m_accel = GetVQ4ResourceHandle()->accelerators(210);
}

BaseSheet::~BaseSheet() = default;

// Both Create and DoModal come here, and the flag keeps a second call from adding another row of
// buttons. The order matters: the tabs are attached before their state is asked, and the buttons
// exist before the event filters and tips are set on the children.
void BaseSheet::OnInitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_tabCtrl.SubclassDlgItem(tabs());
    // The sheet's own buttons take the place of the native ones.
    if (auto* native = findChild<QDialogButtonBox*>())
        native->hide();
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto text = [](unsigned id) { return QString::fromStdString(tav::res::loadString(id)); };
    if (m_accessMode != 0) {
        m_okButton = new QPushButton(text(57320), this);
        setButtonId(m_okButton, IdOK4);
        row->addWidget(m_okButton);
        connect(m_okButton, &QPushButton::clicked, this, [this] { OnCommand(IdOK4); });
    }
    m_cancelButton = new QPushButton(text(m_accessMode == 0 ? 57322 : 57321), this);
    setButtonId(m_cancelButton, IdCancel4);
    row->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { OnCommand(IdCancel4); });
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addLayout(row);
    // Keys anywhere in the sheet go through its tabs and its accelerator table first.
    installEventFilter(this);
    // An event filter sees the events of the object it is installed on, so the descendants need it
    // too. Widgets added after this point are not covered.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    if (!m_tabCtrl.IsTabEnabled(tabs()->currentIndex()))
        m_tabCtrl.SetActiveTab(m_tabCtrl.NextEnabledTab(0, true));
    m_toolTip.Create(this, TTS_ALWAYSTIP);
    EnumAddTools(m_toolTip).EnumChildWindows(this, false);
}

int BaseSheet::OnToolHitTest(const QPoint& point, NkToolInfo* ti) const
{
    const int id = ToolHitTest(const_cast<BaseSheet*>(this), point, ti);
    if (id != -1 && ti)
        ti->uFlags |= TTF_ALWAYSTIP;
    return id;
}

// The id is cut to 16 bits, the width of a Windows control id. The 79 characters leave room for a
// terminating null in the buffer of 80.
bool BaseSheet::OnToolTipText(const NkToolInfo& tool, std::string& text)
{
    unsigned id = tool.id;
    if (tool.uFlags & TTF_IDISHWND)
        id = unsigned(tav::res::ResourceDialog::controlId(static_cast<const QWidget*>(tool.uId))) &
             0xFFFFu;
    text.clear();
    if (id != 0) {
        text = ToolTipString(id, this);
        if (text.size() > 79) // the request's buffer holds 80 characters
            text.resize(79);
    }
    return true;
}

// Unlike OnToolTipText, this reads uId as a widget without testing the flags, leaves the text
// untouched for id 0 and does not shorten it.
bool BaseSheet::OnToolTipNotify(const NkToolInfo& tool, std::string& text)
{
    const unsigned id =
        unsigned(tav::res::ResourceDialog::controlId(static_cast<const QWidget*>(tool.uId))) &
        0xFFFFu;
    if (id == 0)
        return true;
    text = ToolTipString(id, this);
    return true;
}

void BaseSheet::Create()
{
    OnInitDialog();
    show();
}

int BaseSheet::DoModal()
{
    OnInitDialog();
    const int result = exec();
    // exec() gives 1 after accept() and 0 after reject(); a 0 is answered from m_modalResult,
    // which IdCancel4 sets before rejecting.
    return result == 0 ? m_modalResult : (result == QDialog::Accepted ? 1 : 2);
}

BaseDlg* BaseSheet::activePage() const
{
    return dynamic_cast<BaseDlg*>(tabs()->currentWidget());
}

void BaseSheet::PostCommand(int id)
{
    // The sheet is the timer's context object, so a command still waiting is dropped if the sheet
    // is destroyed first.
    QTimer::singleShot(0, this, [this, id] { OnCommand(id); });
}

int BaseSheet::GotoNextCtrl()
{
    BaseDlg* page = activePage();
    return page ? page->GotoNextCtrl() : 0;
}

// The key commands post a second command that does the closing: Return becomes IdOK4, Esc becomes
// IdCancel4. With access mode 0, Return leads to an IdOK4 that does nothing, whereas Ctrl+Return
// turns into IdCancel4 and closes the sheet. Ctrl+Return does not ask AllowEnter.
void BaseSheet::OnCommand(int id)
{
    switch (id) {
    case CmdReturn:
        if (AllowEnter())
            PostCommand(IdOK4);
        else
            GotoNextCtrl();
        return;
    case CmdControlReturn:
        PostCommand(m_accessMode == 0 ? IdCancel4 : IdOK4);
        return;
    case CmdEscape:
        if (AllowEsc())
            PostCommand(IdCancel4);
        return;
    case CmdPrevField:
    case CmdNextField:
        if (BaseDlg* page = activePage())
            page->OnCommand(id);
        return;
    case IdOK4:
        if (m_accessMode == 0)
            return; // a read-only sheet has no OK
        m_modalResult = 1;
        accept();
        return;
    case IdCancel4:
        m_modalResult = 2;
        reject();
        return;
    case IdApplyNow:
        OnApplyNow();
        return;
    default:
        return;
    }
}

void BaseSheet::OnApplyNow()
{
    if (auto* page = dynamic_cast<BasePage*>(tabs()->currentWidget()))
        page->SetPageModified(false);
}

// Returning true swallows the event. Ctrl with a tab key is tried first wherever the focus is;
// Left and Right are taken on the tab bar alone, because in an edit they move the caret.
bool BaseSheet::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) &&
        watched == tabs()->tabBar() &&
        m_tabCtrl.OnSelChanging(static_cast<QMouseEvent*>(event)->position().toPoint()))
        return true; // a disabled tab is not chosen
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_tabCtrl.TranslatePropSheetMsg(key))
            return true;
        if (watched == tabs()->tabBar() && m_tabCtrl.PreTranslateMessage(key))
            return true;
        // Return, Ctrl+Return, Esc and the field keys: the sheet's own commands.
        unsigned vk = 0, mods = 0;
        const int k = key->key();
        if (key->modifiers() & Qt::ControlModifier)
            mods |= tav::res::AccCtrl;
        if (key->modifiers() & Qt::ShiftModifier)
            mods |= tav::res::AccShift;
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            vk = 0x0D;
        else if (k == Qt::Key_Escape)
            vk = 0x1B;
        // Just Return, Enter and Escape are given a Windows key code (0x0D or 0x1B); other keys
        // leave vk at 0, skip the table and go on to ResourceSheet. A command of 0 means the table
        // has no entry.
        const unsigned command = m_accel && vk ? m_accel->command(vk, mods) : 0;
        if (command) {
            OnCommand(int(command));
            return true;
        }
    }
    return ResourceSheet::eventFilter(watched, event);
}

} // namespace vq4
