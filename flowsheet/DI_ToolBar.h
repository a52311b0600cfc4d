// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The owner-drawn tool bar under the symbol palettes: one picture strip (the image well) for
/// all buttons, a command, style bits and picture index per button, pressing and releasing
/// buttons under the mouse, the command of a clicked button sent to the owner, the command's
/// prompt on the status line while a button is held, and the buttons' enabled and checked state
/// taken from the owner's command updates. The window it lives in is reached through
/// `tav::ToolBarSite`, which the window library implements; tests record it.
#pragma once

#include "basekit/DI_Gdi.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

// Button style bits.
constexpr unsigned TBBS_SEPARATOR = 0x0001;
constexpr unsigned TBBS_CHECKBOX = 0x0002;
constexpr unsigned TBBS_CHECKED = 0x10000;
constexpr unsigned TBBS_PRESSED = 0x20000;
constexpr unsigned TBBS_DISABLED = 0x40000;
constexpr unsigned TBBS_INDETERMINATE = 0x100000;

// Bar style bits: docked at the top or the bottom (a horizontal strip); hidden while in place.
constexpr unsigned CBRS_ALIGN_TOP = 0x2000;
constexpr unsigned CBRS_ALIGN_BOTTOM = 0x8000;
constexpr unsigned CBRS_HIDE_INPLACE = 0x0008;
constexpr unsigned AFX_IDW_TOOLBAR = 0xE800;

/// The status-line message and the idle prompt's string number.
constexpr unsigned WM_SETMESSAGESTRING = 0x0362;
constexpr unsigned AFX_IDS_IDLEMESSAGE = 0xE001;

/// The fixed system colours the bars draw with.
constexpr COLORREF DI_ColorBtnFace = RGB(192, 192, 192);
constexpr COLORREF DI_ColorBtnShadow = RGB(128, 128, 128);
constexpr COLORREF DI_ColorBtnHighlight = RGB(255, 255, 255);
constexpr COLORREF DI_ColorWindowFrame = RGB(0, 0, 0);
/// The title strip of an active window (palette captions).
constexpr COLORREF DI_ColorActiveCaption = RGB(0, 0, 128);

class COldToolBar;

/// The command update of one button: the owner enables or checks it.
class CToolCmdUI
{
public:
    CToolCmdUI(COldToolBar& bar, int index, unsigned id)
        : m_bar(bar)
        , m_nIndex(index)
        , m_nID(id)
    {}
    virtual ~CToolCmdUI() = default;
    /// Clears or sets the disabled bit.
    virtual void Enable(bool on = true);
    /// Makes the button a check box: 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int state = 1);
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const std::string&) {}

private:
    COldToolBar& m_bar;

public:
    int m_nIndex;
    unsigned m_nID;
};

namespace tav {

/// What a tool bar and the palettes built on it need of their window, its owner and the
/// screen. Every operation does nothing by default.
class ToolBarSite
{
public:
    virtual ~ToolBarSite() = default;

    // ---- the owner ----
    /// The owner receives a command (a clicked button or tile).
    virtual void sendCommand(unsigned /*id*/) {}
    /// The status line: with a command the prompt of that command (the idle prompt for
    /// AFX_IDS_IDLEMESSAGE), with command 0 the text.
    virtual void setMessageString(unsigned /*id*/, const std::string& /*text*/) {}
    /// The owner's command update of one button (nothing: the button stays as it is).
    virtual void updateCommandUI(CToolCmdUI& /*ui*/) {}
    /// Whether the window's parent has a menu (prompts go to the status line only then).
    virtual bool parentHasMenu() const { return true; }
    /// Gives the activation back to the owner's frame.
    virtual void activateOwner() {}

    // ---- the window ----
    virtual void setCapture(bool /*on*/) {}
    virtual bool hasCapture() const { return false; }
    /// Marks a client rectangle (null: all) for repainting.
    virtual void invalidate(const CRect* /*rect*/) {}
    /// Paints what is marked at once.
    virtual void updateWindow() {}
    virtual void resizeWindow(CSize /*size*/) {}
    /// Moves the window's top-left corner to a screen point and shows it.
    virtual void moveWindow(CPoint /*topLeft*/) {}
    virtual CPoint clientToScreen(CPoint p) const { return p; }
    virtual CPoint cursorPos() const { return {}; }
    virtual void startTimer(unsigned /*id*/, int /*milliseconds*/) {}
    virtual void killTimer(unsigned /*id*/) {}
    /// Shows (on) or removes the outline that follows a dragged window (screen rectangle).
    virtual void dragFrame(const CRect& /*screen*/, bool /*on*/) {}

    // ---- the tip window ----
    /// Makes the tip window with that background; false when it cannot be made.
    virtual bool createTipWindow(COLORREF /*background*/) { return false; }
    virtual void showTip(int /*tile*/, const std::string& /*text*/) {}
    virtual void hideTip() {}

    // ---- the flowsheet view a flowsheet palette serves ----
    /// Makes the palette of that number the view's current palette.
    virtual void setCurrentPalette(int /*number*/) {}
    /// Opens the sub-palette of that symbol, or closes it when it is open.
    virtual void togglePalette(const std::string& /*name*/) {}
    /// Posts a message to the view.
    virtual void postToView(unsigned /*message*/, unsigned /*wParam*/, long /*lParam*/) {}
};

} // namespace tav

class COldToolBar : public CObject
{
    TAV_DECLARE_DYNAMIC(COldToolBar)
public:
    COldToolBar();
    ~COldToolBar() override;
    COldToolBar(const COldToolBar&) = delete;
    COldToolBar& operator=(const COldToolBar&) = delete;

    /// Binds the bar to its window (not owned); null detaches it.
    void SetSite(tav::ToolBarSite* site) { m_site = site ? site : &m_noSite; }
    tav::ToolBarSite* GetSite() const { return m_site; }

    /// Keeps the bar style (hidden in place added for the standard tool-bar ID).
    BOOL Create(tav::ToolBarSite* site, unsigned style, unsigned id);
    unsigned GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(unsigned style) { m_barStyle = style; }

    void SetSizes(CSize button, CSize image);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    /// Splits the height left over by the buttons into the top and bottom borders.
    void SetHeight(int height);
    /// Loads the image well from a picture resource.
    BOOL LoadBitmap(unsigned resourceId);
    /// Makes count entries: a non-zero ID a button with the next picture, 0 a separator; with no
    /// IDs, count empty buttons.
    virtual BOOL SetButtons(const unsigned* ids, int count);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(unsigned id) const;
    unsigned GetItemID(int index) const;
    unsigned GetButtonStyle(int index) const;
    void SetButtonStyle(int index, unsigned style);
    void GetButtonInfo(int index, unsigned& id, unsigned& style, int& image) const;
    void SetButtonInfo(int index, unsigned id, unsigned style, int image);

    /// The button's rectangle (client coordinates).
    virtual void GetItemRect(int index, CRect* rect) const;
    /// The button under a client point, or -1 (never a separator).
    virtual int HitTest(CPoint point) const;
    /// Size of the bar laid out as a strip.
    virtual CSize CalcFixedLayout(bool stretch, bool horizontal) const;
    /// The owner's command update of every button.
    virtual void OnUpdateCmdUI();
    void UpdateButton(int index);
    void InvalidateButton(int index);

    /// Paints the bar (the buttons of the strip).
    virtual void DoPaint(CDC* dc);
    /// Draws one button raised, its picture centred; disabled and indeterminate ones embossed.
    /// False when there is no image well.
    bool PrepareDrawButton() const { return m_imageWell != nullptr; }
    void DrawButton(CDC* dc, int x, int y, int image, unsigned style) const;
    void EndDrawButton() const {}

    // ---- mouse ----
    virtual void OnLButtonDown(unsigned flags, CPoint point);
    virtual void OnMouseMove(unsigned flags, CPoint point);
    virtual void OnLButtonUp(unsigned flags, CPoint point);
    virtual void OnCancelMode();
    int GetCapturedButton() const { return m_iButtonCapture; }

    /// The image well (null when none); the bar owns it.
    const tav::Bitmap* GetImageWell() const { return m_imageWell.get(); }

    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 3;
    int m_cyBottomBorder = 3;
    int m_cxDefaultGap = 8;

protected:
    struct Button
    {
        unsigned id = 0;
        unsigned style = 0;
        int image = 0;
    };

    /// The inside of the bar: the empty rectangle shrunk by the borders.
    CRect CalcInsideRect() const;
    bool IsHorizontal() const { return (m_barStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    /// The entry's extent along the strip.
    int EntrySize(int index, bool horizontal) const;

    std::vector<Button> m_buttons;
    CSize m_sizeButton {23, 22};
    CSize m_sizeImage {16, 15};
    int m_cxSharedBorder = 0;
    int m_cySharedBorder = 0;
    std::unique_ptr<tav::Bitmap> m_imageWell;
    int m_iButtonCapture = -1;
    unsigned m_imageResource = 0;
    unsigned m_barStyle = 0;
    tav::ToolBarSite* m_site;

private:
    tav::ToolBarSite m_noSite;
};
