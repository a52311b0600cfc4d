// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram view's "Page Size Scale Factor" dialog, which enlarges the drawing page by a whole
/// factor and shows the effect while the scale moves, and the "Palette settings" dialog of the
/// symbol palettes' layout, and the symbol-choice dialog of the main palette.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

#include <QDialog>

#include <string>
#include <vector>

class DI_View;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

class DI_PageSizeDlg : public tav::res::ResourceDialog
{
public:
    /// The dialog for a view (null: no preview).
    explicit DI_PageSizeDlg(DI_View* view = nullptr, QWidget* parent = nullptr);

    int m_factor = 3;  ///< the factor chosen (set before, read after OK)
    int m_minimum = 1; ///< the smallest factor offered
    int m_applied = 3; ///< the factor last applied during the preview

    QSlider* slider() const { return m_slider; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    /// The scale moved: the value is shown and, when it changed, applied at once.
    void OnHScroll();

    DI_View* m_view;
    QSlider* m_slider = nullptr;
};

class DI_PaletteSettingsDlg : public tav::res::ResourceDialog
{
public:
    explicit DI_PaletteSettingsDlg(QWidget* parent = nullptr);

    int m_mainColumns = 0;   ///< 1 to 100
    int m_tileSize = -1;     ///< 0 small, 1 medium, 2 large
    int m_mainPosition = -1; ///< 0 top left, 1 top right, 2 bottom left, 3 bottom right
    int m_subColumns = 0;    ///< 1 to 100
    int m_subPosition = -1;  ///< 0 right, 1 bottom, 2 top, 3 left

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// Applies a page-size factor to the view's document: the page of the printer's paper times the
/// factor, the diagram size in display pixels, the page laid out again, the document marked
/// modified and the overview window shown anew.
void DI_ApplyPageSizeFactor(DI_View& view, int factor);

/// The smallest factor at which the drawing fits the page (1 to 19).
int DI_MinimumPageSizeFactor(DI_View& view);

/// The page-size command: the dialog from the larger of the current and the smallest factor;
/// OK keeps the factor chosen, Cancel puts the previous one back. True on OK.
bool DI_OnPageSizeFactor(DI_View& view, QWidget* parent = nullptr);

/// "Select UnitOp Symbols": the unit operations of the main palette by name; after OK the one
/// chosen and the button used (1 "Add main symbol", 2 "Show subpalettes", 3 "Draw streams").
/// "Return to palette" rejects the dialog.
class DI_SymbolDlg : public QDialog
{
public:
    /// One unit operation of the table: its name and the name of its sub-palette.
    struct Entry
    {
        std::string unitName;
        std::string subPalette;
    };
    DI_SymbolDlg(std::vector<Entry> table, QWidget* parent = nullptr);

    const std::vector<Entry>& table() const { return m_table; }
    QListWidget* list() const { return m_list; }
    /// The button of an answer (1 to 3), or "Return to palette" (0).
    QPushButton* button(int which) const;

    std::string m_chosen; ///< the unit operation chosen
    int m_button = 0;     ///< the button that confirmed the dialog

private:
    void answer(int which);

    std::vector<Entry> m_table;
    QListWidget* m_list;
    QLabel* m_mainSymbol;
    QPushButton* m_buttons[4] = {};
};
