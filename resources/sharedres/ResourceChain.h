// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Resources by numeric identifier: string tables, dialog templates, menus, tool bars, accelerator
/// tables and pictures held by resource modules, and the process-wide chain that lookups search.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tav::res {

/// Kinds of dialog controls a template can hold.
enum class Ctl
{
    Static,    ///< static text
    Frame,     ///< static frame (an etched rectangle that marks a place)
    Edit,      ///< single-line or multi-line edit field
    Button,    ///< push button
    DefButton, ///< default push button
    CheckBox,  ///< automatic check box
    Radio,     ///< automatic radio button
    GroupBox,  ///< group frame with a title
    ListBox,   ///< list box
    ComboBox,  ///< drop-down list
};

/// Style bits of a control in a template.
enum CtlStyle : unsigned
{
    CsNone = 0,
    CsReadOnly = 1u << 0,
    CsMultiLine = 1u << 1,
    CsSorted = 1u << 2,
    CsNoSelection = 1u << 3,
    CsBorder = 1u << 4,
    CsTabStop = 1u << 5,
    CsAutoHScroll = 1u << 6,
    CsVScroll = 1u << 7,
    CsNotify = 1u << 8,
    CsDisabled = 1u << 9,
    CsHidden = 1u << 10,
    CsRight = 1u << 11,
    CsCenter = 1u << 12,
    CsGroup = 1u << 13, ///< a radio button that starts a new group of radio buttons
};

/// Style bits of a dialog template.
enum DlgStyle : unsigned
{
    DsNone = 0,
    DsCaption = 1u << 0,
    DsSysMenu = 1u << 1,
    DsModalFrame = 1u << 2,
    DsContextHelp = 1u << 3,
    DsVisible = 1u << 4,
    DsChild = 1u << 5,
};

/// One control of a dialog template; position and size in dialog units.
struct DialogControl
{
    int id = 0;
    Ctl kind = Ctl::Static;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned style = CsNone;
    std::string text;
};

/// A dialog template: caption, frame, font and controls (dialog units).
struct DialogTemplate
{
    unsigned id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned style = DsCaption | DsSysMenu | DsModalFrame;
    std::string face = "MS Sans Serif";
    int pointSize = 8;
    std::vector<DialogControl> controls;

    /// The control with that identifier, or null (the first one for repeated identifiers).
    const DialogControl* control(int controlId) const;
};

/// Appends a control to a template's controls; out of line, so that the text is copied by the
/// string's own code.
void appendControl(std::vector<DialogControl>& controls,
                   int id,
                   Ctl kind,
                   int x,
                   int y,
                   int cx,
                   int cy,
                   unsigned style,
                   std::string text);

/// Appends a control to a template.
void appendControl(DialogTemplate& d,
                   int id,
                   Ctl kind,
                   int x,
                   int y,
                   int cx,
                   int cy,
                   unsigned style,
                   std::string text);

/// One item of a menu: a command (id != 0), a popup (items not empty) or a separator (neither).
struct MenuItem
{
    unsigned id = 0;
    std::string text;
    std::vector<MenuItem> items;

    bool isSeparator() const { return id == 0 && items.empty(); }
    bool isPopup() const { return !items.empty(); }
};

struct MenuResource
{
    unsigned id = 0;
    std::vector<MenuItem> items; ///< the menu bar or the popup's top level
};

/// Modifier bits of an accelerator.
enum AccMod : unsigned
{
    AccNone = 0,
    AccCtrl = 1,
    AccShift = 2,
    AccAlt = 4,
};

/// Virtual key codes used by the accelerator tables.
enum VKey : unsigned
{
    VkReturn = 0x0D,
    VkEscape = 0x1B,
    VkDelete = 0x2E,
    VkF1 = 0x70,
};

struct Accelerator
{
    unsigned key = 0;       ///< virtual key: an upper-case letter, a digit or a VKey
    unsigned modifiers = 0; ///< AccMod bits
    unsigned command = 0;
};

struct AcceleratorTable
{
    unsigned id = 0;
    std::vector<Accelerator> entries;

    /// The command of a key with its modifiers, or 0.
    unsigned command(unsigned key, unsigned modifiers) const;
};

/// A tool bar: its button commands in order (0 is a separator) and the bitmap cell size.
struct ToolBarResource
{
    unsigned id = 0;
    int buttonWidth = 16;
    int buttonHeight = 15;
    std::vector<unsigned> buttons;
};

/// A picture (bitmap, icon or cursor), described so that the window side can draw it: a filled
/// rectangle with a frame and a short glyph text.
struct ImageResource
{
    unsigned id = 0;  ///< numeric identifier (0 for a named bitmap)
    std::string name; ///< name of a named bitmap
    int width = 16;
    int height = 16;
    int hotX = 0; ///< cursor hot spot
    int hotY = 0;
    std::uint32_t background = 0xC0C0C0; ///< COLORREF (0x00BBGGRR)
    std::uint32_t foreground = 0x000000;
    std::string glyph; ///< text drawn in the middle
};

/// One resource library's resources.
class ResourceModule
{
public:
    explicit ResourceModule(std::string name);
    /// A module whose resources fill adds on the first lookup, not when its library is loaded:
    /// a program start builds only the tables it asks for.
    ResourceModule(std::string name, std::function<void(ResourceModule&)> fill);
    /// A copy holds the resources of other, made first when they were not yet.
    ResourceModule(const ResourceModule& other);
    ResourceModule& operator=(const ResourceModule& other);
    /// Leaves the chain (and stops being the current module): the module of a library that is
    /// unloaded is not searched afterwards.
    ~ResourceModule();

    const std::string& name() const { return m_name; }

    void addString(unsigned id, std::string text);
    void addDialog(DialogTemplate dialog);
    void addMenu(MenuResource menu);
    void addAccelerators(AcceleratorTable table);
    void addToolBar(ToolBarResource toolBar);
    void addBitmap(ImageResource image);
    void addIcon(ImageResource image);
    void addCursor(ImageResource image);

    const std::string* string(unsigned id) const;
    const DialogTemplate* dialog(unsigned id) const;
    const MenuResource* menu(unsigned id) const;
    const AcceleratorTable* accelerators(unsigned id) const;
    const ToolBarResource* toolBar(unsigned id) const;
    const ImageResource* bitmap(unsigned id) const;
    const ImageResource* bitmap(const std::string& name) const;
    const ImageResource* icon(unsigned id) const;
    const ImageResource* cursor(unsigned id) const;

    const std::map<unsigned, std::string>& strings() const
    {
        ready();
        return m_strings;
    }
    const std::map<unsigned, DialogTemplate>& dialogs() const
    {
        ready();
        return m_dialogs;
    }
    const std::map<unsigned, MenuResource>& menus() const
    {
        ready();
        return m_menus;
    }
    const std::map<unsigned, ToolBarResource>& toolBars() const
    {
        ready();
        return m_toolBars;
    }
    const std::map<unsigned, AcceleratorTable>& acceleratorTables() const
    {
        ready();
        return m_accels;
    }
    const std::map<unsigned, ImageResource>& icons() const
    {
        ready();
        return m_icons;
    }
    const std::map<unsigned, ImageResource>& cursors() const
    {
        ready();
        return m_cursors;
    }
    const std::map<unsigned, ImageResource>& bitmaps() const
    {
        ready();
        return m_bitmaps;
    }

private:
    /// Runs the fill, once; a lookup made by the fill itself sees what is added so far.
    void ready() const;

    std::string m_name;
    std::map<unsigned, std::string> m_strings;
    std::map<unsigned, DialogTemplate> m_dialogs;
    std::map<unsigned, MenuResource> m_menus;
    std::map<unsigned, AcceleratorTable> m_accels;
    std::map<unsigned, ToolBarResource> m_toolBars;
    std::map<unsigned, ImageResource> m_bitmaps;
    std::map<std::string, ImageResource> m_namedBitmaps;
    std::map<unsigned, ImageResource> m_icons;
    std::map<unsigned, ImageResource> m_cursors;
    std::function<void(ResourceModule&)> m_fill;
    mutable std::atomic<bool> m_ready {true};
    mutable std::recursive_mutex m_filling;
};

/// The handle of a resource library: its module.
using ResourceHandle = const ResourceModule*;

/// Adds a module to the end of the chain of resource libraries (once; a second call does nothing).
void joinResourceChain(ResourceHandle module);

/// The modules of the chain in the order they joined.
const std::vector<ResourceHandle>& resourceChain();

/// The module searched first by every lookup (null: only the chain is searched).
ResourceHandle currentResourceHandle();
void setCurrentResourceHandle(ResourceHandle module);

/// Makes a module current for the life of the object and then restores the previous one.
class ResourceScope
{
public:
    explicit ResourceScope(ResourceHandle module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    ResourceHandle m_previous;
};

// Lookups: the current module first, then the chain in order. Null when no module has it.
const std::string* findString(unsigned id);
const DialogTemplate* findDialog(unsigned id);
const MenuResource* findMenu(unsigned id);
const AcceleratorTable* findAccelerators(unsigned id);
const ToolBarResource* findToolBar(unsigned id);
const ImageResource* findBitmap(unsigned id);
const ImageResource* findBitmap(const std::string& name);
const ImageResource* findIcon(unsigned id);
const ImageResource* findCursor(unsigned id);

/// The text of a string resource; empty when there is none.
std::string loadString(unsigned id);

/// The text of a string resource; false (and text unchanged) when there is none.
bool loadString(unsigned id, std::string& text);

} // namespace tav::res
