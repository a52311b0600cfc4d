// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data id and stream value id combo boxes.
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"

#include "compdb/NkCompArray.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <string>

namespace vq4 {
namespace {

constexpr unsigned StreamIDComboHelp = 2025;

// Table rows come first and components after them. Both selection functions below compute
// positions from this layout, so the list must not be sorted or given extra entries.
void fillStreamIDCombo(NkComboBox& box, const StreamIDRow* rows, std::size_t count)
{
    box.clear();
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = tav::res::loadString(rows[i].labelId);
        // Kind 0 marks a quantity without a unit, which is shown by its label alone. Longer texts
        // are cut to 159 characters by the buffer.
        if (rows[i].unitKind != 0) {
            char entry[160];
            std::snprintf(entry, sizeof entry, "%s - %s", text.c_str(),
                          GetEUString(rows[i].unitKind, -1));
            text = entry;
        }
        box.addItem(QString::fromStdString(text));
    }
    if (const NkCompArray* comps = GetCompArray())
        for (int i = 0; i < comps->GetSize(); ++i)
            box.addItem(QString::fromStdString(comps->GetCompName(i)));
}

// Turns a list position into an id. With 5 table rows, position 3 gives the id of row 3, and
// position 6 gives k = 1, the id of the second component.
long streamIDGetCurSel(const NkComboBox& box, const StreamIDRow* rows, std::size_t count)
{
    const int p = box.currentIndex();
    if (p < 0)
        return p;
    if (std::size_t(p) < count)
        return long(rows[p].id);
    const NkCompArray* comps = GetCompArray();
    const int k = p - int(count);
    // The component list is read afresh, so it may be shorter than when the box was filled; a
    // position beyond it gives -1.
    return comps && k < comps->GetSize() ? long(comps->GetCompID(k)) : -1;
}

long streamIDSetCurSel(NkComboBox& box,
                       const StreamIDRow* rows,
                       std::size_t count,
                       unsigned long wParam)
{
    // Narrowing to 32 bits first restores the sign: 0xFFFFFFFF becomes -1, which clears the
    // selection below.
    const long id = long(int(unsigned(wParam)));
    long position = id;
    // Ids above 10000 are looked up in the table, those from 0 to 10000 among the components. A
    // table row with an id of 10000 or less could not be selected here.
    if (id > 10000) {
        position = -1;
        for (std::size_t i = 0; i < count; ++i)
            if (rows[i].id == unsigned(id))
                position = long(i);
    } else if (id >= 0) {
        const NkCompArray* comps = GetCompArray();
        const int at = comps ? comps->GetArrayPos(unsigned(id)) : -1;
        // A component at array position 2 behind 5 table rows is list entry 7. A negative answer
        // is passed on without the offset, so it cannot turn into a valid row.
        position = at >= 0 ? at + long(count) : at;
    }
    // The list's own answer: the position selected, or -1 when it holds no such entry.
    if (position < 0 || position >= box.count()) {
        box.setCurrentIndex(-1);
        return -1;
    }
    box.setCurrentIndex(int(position));
    return position;
}

} // namespace

StreamDataIDComboBox::StreamDataIDComboBox()
    : NkComboBox(StreamIDComboHelp)
{}

void StreamDataIDComboBox::InitContents()
{
    // The table call sets n to the row count. Filling, reading and selecting must all use the same
    // table, or the component offset would be wrong.
    std::size_t n = 0;
    const StreamIDRow* rows = streamDataIDRows(n);
    fillStreamIDCombo(*this, rows, n);
}

long StreamDataIDComboBox::OnGetCurSel(unsigned long, long)
{
    std::size_t n = 0;
    const StreamIDRow* rows = streamDataIDRows(n);
    return streamIDGetCurSel(*this, rows, n);
}

long StreamDataIDComboBox::OnSetCurSel(unsigned long wParam, long)
{
    std::size_t n = 0;
    const StreamIDRow* rows = streamDataIDRows(n);
    return streamIDSetCurSel(*this, rows, n, wParam);
}

long StreamDataIDComboBox::SendMessage(unsigned message, unsigned long wParam, long lParam)
{
    if (message == CB_GETCURSEL)
        return OnGetCurSel(wParam, lParam);
    if (message == CB_SETCURSEL)
        return OnSetCurSel(wParam, lParam);
    return 0;
}

StreamValueIDComboBox::StreamValueIDComboBox()
    : NkComboBox(StreamIDComboHelp)
{}

void StreamValueIDComboBox::InitContents()
{
    std::size_t n = 0;
    const StreamIDRow* rows = streamValueIDRows(n);
    fillStreamIDCombo(*this, rows, n);
}

long StreamValueIDComboBox::OnGetCurSel(unsigned long, long)
{
    // Works as in the other box but with the longer table, so the first component stands at
    // position 54 instead of 5.
    std::size_t n = 0;
    const StreamIDRow* rows = streamValueIDRows(n);
    return streamIDGetCurSel(*this, rows, n);
}

long StreamValueIDComboBox::OnSetCurSel(unsigned long wParam, long)
{
    std::size_t n = 0;
    const StreamIDRow* rows = streamValueIDRows(n);
    return streamIDSetCurSel(*this, rows, n, wParam);
}

long StreamValueIDComboBox::SendMessage(unsigned message, unsigned long wParam, long lParam)
{
    if (message == CB_GETCURSEL)
        return OnGetCurSel(wParam, lParam);
    if (message == CB_SETCURSEL)
        return OnSetCurSel(wParam, lParam);
    return 0;
}

} // namespace vq4
