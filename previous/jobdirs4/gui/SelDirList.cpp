// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job and case selection dialogs, and the dialogs of the job commands installed for them.
#include "previous/jobdirs4/gui/SelDirList.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/NkProgress.h"
#include "basekit/gui/NkSplashWnd.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/NkDirObj.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace vq4 {

namespace {

// The cast is unchecked, so the list must hold nothing but NkDirObj entries, and i must lie within
// 0 to GetSize() - 1.
const NkDirObj* entry(const NkDataArray* list, int i)
{
    return static_cast<const NkDirObj*>(list->GetAt(i));
}

// Folds byte by byte, so the length stays the same. The cast to unsigned char is needed because
// toupper is undefined for negative values, which a plain char above 127 can be.
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Local time in a strftime format. When the result doesn't fit the buffer, strftime returns 0 and
// the text comes back empty, without the buffer being read.
std::string timeText(std::time_t t, const char* format)
{
    std::tm local {};
    localtime_r(&t, &local);
    char text[128];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

} // namespace

// The stops must be in ascending order, since paint takes the first one that fits.
DirObjTabStops::DirObjTabStops(std::vector<int> stops, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_stops(std::move(stops))
{}

// Works in two passes: the style draws the item without its text, then each tab-separated part is
// drawn at its own x. With stops 96 and 144, a part ending 60 pixels from the start puts the next
// at 96, and one ending at 100 puts it at 144. Past the last stop, the next part follows after the
// width of one space.
void DirObjTabStops::paint(QPainter* painter,
                           const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList parts = opt.text.split(QLatin1Char('\t'));
    // Emptied after the split, so that the style paints the background and selection but not the
    // raw line with its tabs underneath the parts.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The pen is changed below; save and restore keep that from reaching the items painted
    // afterwards.
    painter->save();
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                         : QPalette::Text));
    const int left = opt.rect.left() + 2;
    int x = left;
    for (int i = 0; i < parts.size(); ++i) {
        painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
        const int end = x + opt.fontMetrics.horizontalAdvance(parts[i]);
        // The next part starts at the first tab stop beyond this one's text.
        int next = end + opt.fontMetrics.horizontalAdvance(QLatin1Char(' '));
        for (const int stop : m_stops)
            if (left + stop > end) {
                next = left + stop;
                break;
            }
        x = next;
    }
    painter->restore();
}

SelDirListCtrl::SelDirListCtrl(NkDataArray* list, SelDirList* dialog)
    : m_list(list)
    , m_dialog(dialog)
{
    // The rows carry pointers to entries of m_list, and refill inserts the same entries again
    // after each sort, so the control must not delete them.
    SetAutoDelete(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });
}

SelDirListCtrl::~SelDirListCtrl()
{
    OnDestroy();
}

// Treating all rows as equal leaves the order to m_list->Sort(). Row i must stay entry i of
// m_list, because the search passes list indices to SelectOnly as row numbers.
int SelDirListCtrl::Compare(void*, void*, int)
{
    return 0;
}

// Item is the entry pointer given to InsertItem. The formats %x and %X give the date and the time
// in the form of the current locale.
QString SelDirListCtrl::GetRowText(void* item, int column)
{
    const auto* e = static_cast<const NkDirObj*>(item);
    switch (column) {
    case 0:
        return QString::fromStdString(e->GetName());
    case 1:
        return QString::fromStdString(timeText(e->GetTime(), "%x"));
    default:
        return QString::fromStdString(timeText(e->GetTime(), "%X"));
    }
}

// Stops at the first entry that can't be inserted: skipping it would shift the later rows against
// their indices in m_list.
void SelDirListCtrl::refill()
{
    setUpdatesEnabled(false);
    DeleteAllItems();
    for (int i = 0; i < m_list->GetSize(); ++i)
        if (InsertItem(m_list->GetAt(i)) < 0)
            break;
    setUpdatesEnabled(true);
}

// The column number doubles as the sort key. The key is static in NkDirObj and so shared by all
// lists, which is why it is set right before Sort. A click on the current column sorts nothing,
// but the dialog is still told and takes the focus back to the search field. The timer has the
// dialog as its context, so the call is dropped if the dialog is gone by then.
void SelDirListCtrl::SortByColumn(int column)
{
    if (column != m_column) {
        m_column = column;
        NkDirObj::SetSortKey(column);
        m_list->Sort();
        refill();
    }
    // The dialog hears of it once the click has been handled.
    QTimer::singleShot(0, m_dialog, [d = m_dialog, column] { d->OnSorted(column); });
}

void SelDirListCtrl::SelectOnly(int row)
{
    clearSelection();
    if (SelectItem(row))
        scrollTo(model()->index(row, 0));
}

SelDirListEdit::SelDirListEdit(SelDirList* dialog)
    : m_dialog(dialog)
{}

// Keys that MoveSelection takes never reach the edit field, so Home and End move the list's
// selection and not the text cursor. An auto-repeat event counts as one step, and the step is at
// least 1.
void SelDirListEdit::keyPressEvent(QKeyEvent* event)
{
    const int repeat = std::max(1, event->isAutoRepeat() ? 1 : event->count());
    if (!m_dialog->MoveSelection(event->key(), repeat))
        NkFileNameEdit::keyPressEvent(event);
}

// The list is borrowed and must outlive the dialog. The search field gets this pointer while the
// dialog is still being built, so its constructor may store it but not use it.
SelDirList::SelDirList(NkDataArray* list, unsigned titleId, unsigned emptyId)
    : BaseDlg(IDD, 2)
    , m_list(list)
    , m_titleId(titleId)
    , m_emptyId(emptyId)
    , m_searchEdit(this)
{}

SelDirList::~SelDirList() = default;

int SelDirList::DoModal()
{
    if (!m_list || m_list->GetSize() == 0) {
        JobDirInfo(JobDirString(m_emptyId));
        return 3;
    }
    const int result = BaseDlg::DoModal();
    // OK without a selected row leaves the name empty and becomes 2, so a caller that gets 1 can
    // rely on having a name.
    return result == 1 && m_chosenName.empty() ? 2 : result;
}

// The columns are set up before SortByColumn fills the rows. That first sort, by date, also queues
// OnSorted(1), which checks the matching radio button, selects the first row and sets the focus
// once the event loop runs.
bool SelDirList::OnInitDialog()
{
    m_listCtrl = new SelDirListCtrl(m_list, this);
    replaceItem(IdList, m_listCtrl);
    m_searchEdit.SubclassDlgItem(IdSearch, this);
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(JobDirString(m_titleId)));
    m_listCtrl->InsertColumn(0, QString::fromStdString(JobDirString(43524)), 80);
    m_listCtrl->InsertColumn(1, QString::fromStdString(JobDirString(43525)), 100);
    m_listCtrl->InsertColumn(2, QString::fromStdString(JobDirString(43526)), 100);
    m_listCtrl->SortByColumn(1);
    // textEdited is emitted for the user's typing but not for setText, so code that changes the
    // field itself has to call OnSearchChanged.
    QObject::connect(&m_searchEdit, &QLineEdit::textEdited, this, [this] { OnSearchChanged(); });
    QObject::connect(m_listCtrl, &QAbstractItemView::doubleClicked, this,
                     [this] { OnDblclkList(); });
    CWindowPlacement().Restore("SDirList", this);
    return false; // the dialog sets the focus itself
}

void SelDirList::DoDataExchange(tav::res::DataExchange& dx)
{
    // m_sortColumn is the index within the radio group that starts at IdByName: 1 stands for the
    // second button, IdByDate.
    tav::res::DDX_Radio(dx, IdByName, m_sortColumn);
    tav::res::DDX_Text(dx, IdSearch, m_searchText);
}

// A new order clears the search and, through OnSearchChanged with an empty text, selects row 0.
// With an unchanged order, the text and selection stay.
void SelDirList::OnSorted(int column)
{
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_searchText.clear();
        UpdateData(false);
        OnSearchChanged();
    }
    m_searchEdit.setFocus();
}

// Picks the longest common prefix, ignoring case; among equals the smaller distance between the
// first differing characters wins, then the earlier entry. For "CAR", the names "CAB" and "CAT"
// both share two characters, but T is 2 away from R and B is 16, so "CAT" is chosen. An exact
// match ends the search, and an empty text gives row 0.
void SelDirList::OnSearchChanged()
{
    const std::string text = upper(m_searchEdit.text().toStdString());
    int best = 0;
    if (!text.empty()) {
        std::size_t bestLength = 0;
        int bestDistance = 2000;
        for (int i = 0; i < m_list->GetSize(); ++i) {
            const std::string name = upper(entry(m_list, i)->GetName());
            if (name == text) {
                best = i;
                break;
            }
            const std::size_t n = std::min(name.size(), text.size());
            std::size_t j = 0;
            while (j < n && name[j] == text[j])
                ++j;
            // When one text is the beginning of the other there is no differing character to read,
            // and the distance is 0, the best possible.
            const int difference = j < n ? std::abs(int(static_cast<signed char>(name[j])) -
                                                    int(static_cast<signed char>(text[j])))
                                         : 0;
            if (j >= bestLength) {
                // A longer prefix replaces the best entry whatever its distance; the distance
                // decides between equal lengths.
                if (j > bestLength) {
                    bestLength = j;
                    bestDistance = difference;
                    best = i;
                }
                if (difference < bestDistance) {
                    bestDistance = difference;
                    best = i;
                }
            }
        }
    }
    if (best != m_listCtrl->Selected())
        m_listCtrl->SelectOnly(best);
}

// Returns true even when the selection is already at the end, so the key is consumed. Without a
// selection, movement starts from row 0, so Down goes to row 1.
bool SelDirList::MoveSelection(int key, int repeat)
{
    const int count = m_listCtrl->GetItemCount();
    // With no rows the key is left to the edit field; the clamp below also needs count - 1 to be
    // at least 0.
    if (count == 0)
        return false;
    const int from = std::max(0, m_listCtrl->Selected());
    // The size hint can be -1, so a minimum of 1 keeps the division valid.
    const int rowHeight = std::max(1, m_listCtrl->sizeHintForRow(0));
    const int page = std::max(1, m_listCtrl->viewport()->height() / rowHeight);
    int to = from;
    switch (key) {
    case Qt::Key_PageUp:
        // A page step keeps one row in common: with 10 visible rows, Page Down goes from row 3 to
        // row 12.
        to = from - (page - 1);
        break;
    case Qt::Key_PageDown:
        to = from + (page - 1);
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_Up:
        to = from - repeat;
        break;
    case Qt::Key_Down:
        to = from + repeat;
        break;
    default:
        return false;
    }
    to = std::clamp(to, 0, count - 1);
    if (to != m_listCtrl->Selected())
        m_listCtrl->SelectOnly(to);
    m_listCtrl->setFocus();
    return true;
}

// Empty when no row is selected, and also before OnInitDialog has created the list control.
std::string SelDirList::selectedName() const
{
    const int row = m_listCtrl ? m_listCtrl->Selected() : -1;
    return row < 0 ? std::string()
                   : static_cast<const NkDirObj*>(m_listCtrl->GetItemData(row))->GetName();
}

void SelDirList::OnDblclkList()
{
    m_chosenName = selectedName();
    if (!m_chosenName.empty())
        OnCommand(IdOK4);
}

// The three sort ids must stay consecutive and in column order, as the column is their offset:
// 2096 - 2095 = 1 for the date.
void SelDirList::OnCommand(int id)
{
    switch (id) {
    case IdByName:
    case IdByDate:
    case IdByDirOrder:
        m_listCtrl->SortByColumn(id - IdByName);
        return;
    case CmdReturn: {
        QWidget* focus = focusWidget();
        // Return accepts the selection when the focus is on the list, inside it (its viewport, for
        // instance) or on no particular control. From another control it does nothing here.
        if (!focus || focus == this || focus == m_listCtrl || m_listCtrl->isAncestorOf(focus)) {
            m_chosenName = selectedName();
            if (!m_chosenName.empty())
                BaseDlg::OnCommand(IdOK4);
        }
        return;
    }
    case IdOK4:
        if (m_chosenName.empty())
            m_chosenName = selectedName();
        BaseDlg::OnCommand(IdOK4);
        return;
    default:
        BaseDlg::OnCommand(id);
    }
}

void SelDirList::OnDestroy()
{
    // Uses the same key as the Restore in OnInitDialog; the two must match for the placement to be
    // found again.
    CWindowPlacement().Save("SDirList", this);
}

DirObjDlg::DirObjDlg(NkDataArray* list, unsigned titleId, unsigned emptyId)
    : BaseDlg(IDD, 2)
    , m_list(list)
    , m_titleId(titleId)
    , m_emptyId(emptyId)
{}

int DirObjDlg::DoModal()
{
    if (!m_list || m_list->GetSize() == 0) {
        JobDirInfo(JobDirString(m_emptyId));
        return 3;
    }
    const int result = BaseDlg::DoModal();
    // m_selection is an index into the list as this dialog last sorted it, so the caller must use
    // it before the list is reordered.
    return result != 2 && m_selection == -1 ? 2 : result;
}

bool DirObjDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(JobDirString(m_titleId)));
    if (auto* box = itemAs<QListWidget>(IdList)) {
        // The low 16 bits serve as the horizontal unit: a unit of 8 puts the stops at 96 and 144
        // pixels. The delegate is a child of the box and is deleted with it.
        const int unit = static_cast<int>(GetDialogkitUnits() & 0xFFFF);
        box->setItemDelegate(new DirObjTabStops({12 * unit, 18 * unit}, box));
    }
    LoadDirObjListBox(1);
    return result;
}

// m_sortKey starts at -1, so the first call does sort. The rows are added in list order, which
// keeps a row number equal to the index in m_list.
void DirObjDlg::LoadDirObjListBox(int key)
{
    if (key == m_sortKey)
        return;
    m_sortKey = key;
    NkDirObj::SetSortKey(key);
    m_list->Sort();
    auto* box = itemAs<QListWidget>(IdList);
    if (!box)
        return;
    box->setUpdatesEnabled(false);
    box->clear();
    for (int i = 0; i < m_list->GetSize(); ++i) {
        std::string text;
        m_list->GetAt(i)->GetString(text, std::string());
        box->addItem(QString::fromStdString(text));
    }
    // Clearing the box dropped the selection; the first row is chosen so that OK has an entry
    // after each sort.
    box->setCurrentRow(0);
    box->setUpdatesEnabled(true);
    box->repaint();
}

void DirObjDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_LBIndex(dx, IdList, m_selection);
}

void DirObjDlg::OnCommand(int id)
{
    switch (id) {
    case IdByName:
        OnSortByName();
        return;
    case IdByDate:
        OnSortByDate();
        return;
    case IdByDirLoc:
        OnSortByDirLoc();
        return;
    default:
        BaseDlg::OnCommand(id);
    }
}

void DirObjDlg::OnNotify(int id, tav::res::Notify code)
{
    if (id == IdList && code == tav::res::Notify::DoubleClicked) {
        OnDblclkListBox();
        return;
    }
    BaseDlg::OnNotify(id, code);
}

void DirObjDlg::OnDblclkListBox()
{
    OnCommand(IdOK4);
}

namespace {

// Adapts NkProgress to the JobProgress interface. The value 0 is what Step sends, so SetPosition
// drops a 0 and doesn't pass it on as a step.
class ProgressWindow : public JobProgress
{
public:
    ProgressWindow(const std::string& text, unsigned total)
        : m_window(text, total)
    {}
    void Step() override { m_window.UpdateProgress(0); }
    void SetPosition(unsigned done) override
    {
        if (done > 0)
            m_window.UpdateProgress(done);
    }

private:
    NkProgress m_window;
};

/// The splash window of a job-system start-up (bitmap 141), while the tables load.
NkSplashWnd* s_splash = nullptr;

void showSplash()
{
    // Without an application object (a host without windows) there is nothing to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Removes a splash window still open from an earlier call, so that at most one exists.
    delete s_splash;
    s_splash = new NkSplashWnd(141, false);
    // Paints at once, without waiting for the event loop, which may not run while the start-up is
    // at work.
    s_splash->repaint();
}

void destroySplash()
{
    delete s_splash;
    // The pointer must be cleared, as both functions delete it: deleting null does nothing,
    // deleting an old pointer twice would be undefined.
    s_splash = nullptr;
}

} // namespace

// The hooks capture nothing and build their dialog anew on each call, so they can be called
// repeatedly. The calls create widgets, so a QApplication must exist by then.
void InstallJobDirDialogs()
{
    JobDirDialogs& d = jobDirDialogs();
    // Text is both the proposed name and the result; it stays unchanged unless the dialog ends
    // with 1.
    d.askName = [](unsigned titleId, unsigned promptId, unsigned kind, std::string& text) {
        FileNameDlg dlg(titleId, promptId, kind);
        dlg.m_text = text;
        if (dlg.DoModal() != 1)
            return 0;
        text = dlg.m_text;
        return 1;
    };
    d.selectDir = [](NkDataArray& list, unsigned titleId, unsigned emptyId, std::string& chosen) {
        SelDirList dlg(&list, titleId, emptyId);
        const int result = dlg.DoModal();
        // Assigned whatever the result, so the caller should read chosen only after a 1.
        chosen = dlg.m_chosenName;
        return result;
    };
    d.askFolder = [](unsigned titleId, const std::string& start, bool browser, int mode,
                     std::string& folder) {
        // The browser variant doesn't use mode. In both variants 1 requires that the dialog was
        // accepted and that a folder could be read from it.
        if (browser) {
            CDirInfo info(start, titleId, nullptr);
            return info.SelectFolder() && info.GetSelectedDirectory(folder) ? 1 : 0;
        }
        NkDirDialog dlg(start, titleId, static_cast<unsigned>(mode));
        return dlg.exec() == QDialog::Accepted && dlg.GetSelectedDirectory(folder) ? 1 : 0;
    };
    // The caller owns the returned object, and the progress window lives as a member exactly as
    // long as that object.
    d.progress = [](const std::string& text, unsigned total) -> std::unique_ptr<JobProgress> {
        return std::make_unique<ProgressWindow>(text, total);
    };
    SetJobSystemStep(JobSystemStep::ShowSplash, showSplash);
    SetJobSystemStep(JobSystemStep::DestroySplash, destroySplash);
}

} // namespace vq4
