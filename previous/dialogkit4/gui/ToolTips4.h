// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's tool tips and child-window visitors: a tool-tip control whose
/// tools are control windows or rectangles of a window, with the text asked of the owner when
/// a tip is shown, and the visitors of a dialog's children that fill the unit labels, make the
/// edits read-only, add the controls as tools and find the control under a point.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

class QWidget;

namespace vq4 {

/// The text of a tool that asks its owner for the text each time its tip is shown.
extern const char* const LPSTR_TEXTCALLBACK;

/// The tool is a control window (its id is the control, its window the control's parent).
constexpr unsigned TTF_IDISHWND = 0x01;
/// The tool-tip control watches the tool's window for the mouse itself.
constexpr unsigned TTF_SUBCLASS = 0x10;
/// Tips show even when the owner's window is not active.
constexpr unsigned TTS_ALWAYSTIP = 0x01;
/// A tool's flag of the same meaning, set by the pages' and sheets' tool hit test.
constexpr unsigned TTF_ALWAYSTIP = 0x40000000;

/// One tool of a tool-tip control.
struct NkToolInfo
{
    NkToolInfo();
    unsigned uFlags;
    /// The window that holds the tool.
    QWidget* hwnd;
    /// The control window of a window tool (TTF_IDISHWND), else the tool's own number.
    const void* uId;
    unsigned id;
    /// The tool's area in the window's coordinates (rectangle tools).
    QRect rect;
    const char* lpszText;
};

class NkToolTipCtrl;

/// The tip of the string id: in help authoring the id's symbol, also put on the clipboard of the
/// window; otherwise the string of the previous generation's resources (empty when there is none).
std::string ToolTipString(unsigned id, QWidget* window);

/// The owner of a tool-tip control: asked for the text of a tool that has none of its own.
class NkToolTipOwner
{
public:
    /// Sets the text of the tool's tip (empty: no tip); true when answered.
    virtual bool OnToolTipNotify(const NkToolInfo& tool, std::string& text) = 0;

protected:
    ~NkToolTipOwner() = default;
};

class NkToolTipCtrl : public QObject
{
public:
    NkToolTipCtrl();
    ~NkToolTipCtrl() override;

    /// The tips of the parent's tools; a tip stays 30 seconds. The parent, when it is an
    /// NkToolTipOwner, answers the text requests.
    bool Create(QWidget* parent, unsigned style);
    /// Adds a control as a tool; a control without an id (0 or -1) gets none.
    bool AddWindowTool(QWidget* control, const char* text);
    /// Adds a rectangle of a window as the tool with that number.
    bool AddRectTool(QWidget* window, const char* text, const QRect* rect, unsigned id);

    /// The tool's tip text as it would show now (empty: no tip).
    std::string TipText(const NkToolInfo& tool) const;
    /// The window tool of a control, or null.
    const NkToolInfo* FindWindowTool(const QWidget* control) const;
    size_t GetToolCount() const { return m_tools.size(); }
    /// How long a tip stays, in milliseconds.
    int GetAutoPopDelay() const { return m_autoPop; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_parent = nullptr;
    NkToolTipOwner* m_owner = nullptr;
    int m_autoPop = -1;
    std::vector<NkToolInfo> m_tools;
};

/// The tool under a point of a window (client coordinates): the visible direct child with an id
/// there, described in ti (a window tool whose text is asked when shown) when given; its id, or
/// -1 when no control is there.
int ToolHitTest(QWidget* window, const QPoint& point, NkToolInfo* ti);

/// Visits the children of a window; the visitor's reply false stops the visit.
class NkEnumChildWindows
{
public:
    virtual ~NkEnumChildWindows();
    /// Visits the direct children of the parent, or all its descendants.
    bool EnumChildWindows(QWidget* parent, bool allDescendants);

protected:
    /// One child; false stops the visit.
    virtual bool OnEnumerateChild(QWidget* child) = 0;

    bool m_allDescendants = false;
    QWidget* m_hwndParent = nullptr;
};

/// Fills the engineering-unit labels (42002 up) with the user's current unit names.
class EnumEngLabels : public NkEnumChildWindows
{
protected:
    bool OnEnumerateChild(QWidget* child) override;
};

/// Makes the edits read-only and gives the Cancel button the text "&Close".
class EnumReadOnly : public NkEnumChildWindows
{
protected:
    bool OnEnumerateChild(QWidget* child) override;
};

/// Adds every child as a tool whose text is asked when shown.
class EnumAddTools : public NkEnumChildWindows
{
public:
    explicit EnumAddTools(NkToolTipCtrl& toolTip)
        : m_toolTip(toolTip)
    {}

protected:
    bool OnEnumerateChild(QWidget* child) override;

private:
    NkToolTipCtrl& m_toolTip;
};

/// Finds the visible child with an id under a screen point.
class EnumHitTest : public NkEnumChildWindows
{
public:
    explicit EnumHitTest(const QPoint& point)
        : m_point(point)
    {}
    QWidget* GetHitCtrlHWND() const { return m_hitCtrlHWND; }
    int GetHitCtrlID() const { return m_hitCtrlID; }

protected:
    bool OnEnumerateChild(QWidget* child) override;

private:
    QPoint m_point;
    QWidget* m_hitCtrlHWND = nullptr;
    int m_hitCtrlID = -1;
};

} // namespace vq4
