// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The windows of the symbol palettes: the floating palette window that shows a palette's tiles
/// and feeds it the mouse, and the tip window that shows a short text next to the pointer (the
/// palette's tile names and the diagram view's tooltips).
#pragma once

#include "flowsheet/ZK_Palette.h"

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class DI_View;
class QRubberBand;

/// A borderless pop-up with a short text next to the pointer; never activated.
class DI_TipWnd : public QWidget
{
public:
    DI_TipWnd(QWidget* owner, COLORREF background);

    /// Shows the text for the item next to the pointer (screen coordinates); nothing when that
    /// item is shown already or the text is empty.
    void Show(int item, const std::string& text, QPoint pointer);
    /// Hides a shown tip.
    void Hide();
    /// Gives the window its own font; false when it cannot be made.
    bool SetTipFont(const LOGFONT& font);
    int GetShownItem() const { return m_shownItem; }

    COLORREF m_textColour = 0;
    int m_offset = 0;
    int m_margin = 3;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The font the tip draws with (the default font setting, the own font or a fixed one).
    QFont tipQFont();

    std::unique_ptr<LOGFONT> m_font;
    int m_shownItem = -1;
};

/// The floating window of a palette: paints it, feeds it the mouse and its timer, and carries
/// out what it asks of its window; commands go to the view.
class DI_PaletteWnd : public QWidget, public tav::ToolBarSite
{
public:
    /// A window for the palette (owned) on the parent frame; the palette is bound to it.
    DI_PaletteWnd(DI_Palette* palette, QWidget* parent = nullptr);
    ~DI_PaletteWnd() override;

    DI_Palette* palette() const { return m_palette.get(); }
    DI_TipWnd* tipWindow() const { return m_tip; }
    /// Tile commands go to the view's command routing.
    void setView(DI_View* view) { m_view = view; }

    /// What the view does when a flowsheet palette asks (each may be left empty).
    std::function<void(int)> onCurrentPalette;
    std::function<void(const std::string&)> onTogglePalette;
    std::function<void(unsigned, unsigned, long)> onPost;
    std::function<void(CToolCmdUI&)> onUpdateCommand;
    std::function<void(unsigned)> onCommand;

    // tav::ToolBarSite
    void sendCommand(unsigned id) override;
    void setMessageString(unsigned id, const std::string& text) override;
    void updateCommandUI(CToolCmdUI& ui) override;
    void activateOwner() override;
    void setCapture(bool on) override;
    bool hasCapture() const override { return m_captured; }
    void invalidate(const CRect* rect) override;
    void updateWindow() override;
    void resizeWindow(CSize size) override;
    /// Moves the palette; the palette stays on the screen.
    void moveWindow(CPoint topLeft) override;
    CPoint clientToScreen(CPoint p) const override;
    CPoint cursorPos() const override;
    void startTimer(unsigned id, int milliseconds) override;
    void killTimer(unsigned id) override;
    void dragFrame(const CRect& screen, bool on) override;
    bool createTipWindow(COLORREF background) override;
    void showTip(int tile, const std::string& text) override;
    void hideTip() override;
    void setCurrentPalette(int number) override;
    void togglePalette(const std::string& name) override;
    void postToView(unsigned message, unsigned wParam, long lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    /// A palette shown where no screen is (a position of another screen, or of a larger one)
    /// comes onto the screen.
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<DI_Palette> m_palette;
    QPointer<DI_TipWnd> m_tip;
    QRubberBand* m_dragBand = nullptr;
    QBasicTimer m_tipTimer;
    DI_View* m_view = nullptr;
    QPoint m_cursor;
    bool m_captured = false;
};

class DI_Document;

/// The document's palette in its window over the parent's frame (null: the active child frame
/// of the main window), at the parent's client top-left plus (1, 1), shown; null when the
/// document makes none.
DI_PaletteWnd* DI_CreatePaletteWindow(DI_Document& document, QWidget* parent = nullptr);

namespace tav {
/// Lets the palettes ask for a palette file with the window library's file dialog.
void installQtPaletteFileChooser();
} // namespace tav
