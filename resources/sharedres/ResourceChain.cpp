// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Resource modules and the chain of resource libraries searched by identifier.
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <utility>

namespace tav::res {

const DialogControl* DialogTemplate::control(int controlId) const
{
    for (const DialogControl& c : controls)
        if (c.id == controlId)
            return &c;
    return nullptr;
}

void appendControl(std::vector<DialogControl>& controls,
                   int id,
                   Ctl kind,
                   int x,
                   int y,
                   int cx,
                   int cy,
                   unsigned style,
                   std::string text)
{
    DialogControl c;
    c.id = id;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.style = style;
    c.text = std::move(text);
    controls.push_back(std::move(c));
}

void appendControl(DialogTemplate& d,
                   int id,
                   Ctl kind,
                   int x,
                   int y,
                   int cx,
                   int cy,
                   unsigned style,
                   std::string text)
{
    appendControl(d.controls, id, kind, x, y, cx, cy, style, std::move(text));
}

unsigned AcceleratorTable::command(unsigned key, unsigned modifiers) const
{
    for (const Accelerator& a : entries)
        if (a.key == key && a.modifiers == modifiers)
            return a.command;
    return 0;
}

ResourceModule::ResourceModule(std::string name)
    : m_name(std::move(name))
{}

ResourceModule::ResourceModule(std::string name, std::function<void(ResourceModule&)> fill)
    : m_name(std::move(name))
    , m_fill(std::move(fill))
    , m_ready(!m_fill)
{}

ResourceModule::ResourceModule(const ResourceModule& other)
{
    *this = other;
}

ResourceModule& ResourceModule::operator=(const ResourceModule& other)
{
    if (this == &other)
        return *this;
    other.ready();
    m_name = other.m_name;
    m_strings = other.m_strings;
    m_dialogs = other.m_dialogs;
    m_menus = other.m_menus;
    m_accels = other.m_accels;
    m_toolBars = other.m_toolBars;
    m_bitmaps = other.m_bitmaps;
    m_namedBitmaps = other.m_namedBitmaps;
    m_icons = other.m_icons;
    m_cursors = other.m_cursors;
    m_fill = nullptr;
    m_ready = true;
    return *this;
}

void ResourceModule::ready() const
{
    if (m_ready.load(std::memory_order_acquire))
        return;
    const std::lock_guard<std::recursive_mutex> lock(m_filling);
    if (m_ready.load(std::memory_order_relaxed) || !m_fill)
        return;
    // Taken out first: a lookup made while filling finds the module as far as it is filled.
    const std::function<void(ResourceModule&)> fill =
        std::move(const_cast<ResourceModule*>(this)->m_fill);
    const_cast<ResourceModule*>(this)->m_fill = nullptr;
    fill(*const_cast<ResourceModule*>(this));
    m_ready.store(true, std::memory_order_release);
}

void ResourceModule::addString(unsigned id, std::string text)
{
    m_strings[id] = std::move(text);
}

void ResourceModule::addDialog(DialogTemplate dialog)
{
    const unsigned id = dialog.id;
    m_dialogs[id] = std::move(dialog);
}

void ResourceModule::addMenu(MenuResource menu)
{
    const unsigned id = menu.id;
    m_menus[id] = std::move(menu);
}

void ResourceModule::addAccelerators(AcceleratorTable table)
{
    const unsigned id = table.id;
    m_accels[id] = std::move(table);
}

void ResourceModule::addToolBar(ToolBarResource toolBar)
{
    const unsigned id = toolBar.id;
    m_toolBars[id] = std::move(toolBar);
}

void ResourceModule::addBitmap(ImageResource image)
{
    if (!image.name.empty())
        m_namedBitmaps[image.name] = std::move(image);
    else
        m_bitmaps[image.id] = std::move(image);
}

void ResourceModule::addIcon(ImageResource image)
{
    m_icons[image.id] = std::move(image);
}

void ResourceModule::addCursor(ImageResource image)
{
    m_cursors[image.id] = std::move(image);
}

namespace {

template <class Map>
const typename Map::mapped_type* lookup(const Map& map, const typename Map::key_type& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::vector<ResourceHandle>& chain()
{
    // Kept to the end of the process: the modules of libraries leave it as they are destroyed,
    // also after the program's own statics.
    static auto* modules = new std::vector<ResourceHandle>;
    return *modules;
}

ResourceHandle& current()
{
    static ResourceHandle module = nullptr;
    return module;
}

/// Asks the current module, then every module of the chain.
template <class T, class Fn>
const T* search(Fn ask)
{
    if (current())
        if (const T* found = ask(*current()))
            return found;
    for (ResourceHandle m : chain())
        if (m != current())
            if (const T* found = ask(*m))
                return found;
    return nullptr;
}

} // namespace

ResourceModule::~ResourceModule()
{
    std::vector<ResourceHandle>& modules = chain();
    modules.erase(std::remove(modules.begin(), modules.end(), this), modules.end());
    if (current() == this)
        current() = nullptr;
}

const std::string* ResourceModule::string(unsigned id) const
{
    ready();
    return lookup(m_strings, id);
}
const DialogTemplate* ResourceModule::dialog(unsigned id) const
{
    ready();
    return lookup(m_dialogs, id);
}
const MenuResource* ResourceModule::menu(unsigned id) const
{
    ready();
    return lookup(m_menus, id);
}
const AcceleratorTable* ResourceModule::accelerators(unsigned id) const
{
    ready();
    return lookup(m_accels, id);
}
const ToolBarResource* ResourceModule::toolBar(unsigned id) const
{
    ready();
    return lookup(m_toolBars, id);
}
const ImageResource* ResourceModule::bitmap(unsigned id) const
{
    ready();
    return lookup(m_bitmaps, id);
}
const ImageResource* ResourceModule::bitmap(const std::string& bitmapName) const
{
    ready();
    return lookup(m_namedBitmaps, bitmapName);
}
const ImageResource* ResourceModule::icon(unsigned id) const
{
    ready();
    return lookup(m_icons, id);
}
const ImageResource* ResourceModule::cursor(unsigned id) const
{
    ready();
    return lookup(m_cursors, id);
}

void joinResourceChain(ResourceHandle module)
{
    if (module && std::find(chain().begin(), chain().end(), module) == chain().end())
        chain().push_back(module);
}

const std::vector<ResourceHandle>& resourceChain()
{
    return chain();
}

ResourceHandle currentResourceHandle()
{
    return current();
}

void setCurrentResourceHandle(ResourceHandle module)
{
    current() = module;
}

ResourceScope::ResourceScope(ResourceHandle module)
    : m_previous(current())
{
    current() = module;
}

ResourceScope::~ResourceScope()
{
    current() = m_previous;
}

const std::string* findString(unsigned id)
{
    return search<std::string>([id](const ResourceModule& m) { return m.string(id); });
}
const DialogTemplate* findDialog(unsigned id)
{
    return search<DialogTemplate>([id](const ResourceModule& m) { return m.dialog(id); });
}
const MenuResource* findMenu(unsigned id)
{
    return search<MenuResource>([id](const ResourceModule& m) { return m.menu(id); });
}
const AcceleratorTable* findAccelerators(unsigned id)
{
    return search<AcceleratorTable>([id](const ResourceModule& m) { return m.accelerators(id); });
}
const ToolBarResource* findToolBar(unsigned id)
{
    return search<ToolBarResource>([id](const ResourceModule& m) { return m.toolBar(id); });
}
const ImageResource* findBitmap(unsigned id)
{
    return search<ImageResource>([id](const ResourceModule& m) { return m.bitmap(id); });
}
const ImageResource* findBitmap(const std::string& name)
{
    return search<ImageResource>([&name](const ResourceModule& m) { return m.bitmap(name); });
}
const ImageResource* findIcon(unsigned id)
{
    return search<ImageResource>([id](const ResourceModule& m) { return m.icon(id); });
}
const ImageResource* findCursor(unsigned id)
{
    return search<ImageResource>([id](const ResourceModule& m) { return m.cursor(id); });
}

std::string loadString(unsigned id)
{
    const std::string* s = findString(id);
    return s ? *s : std::string();
}

bool loadString(unsigned id, std::string& text)
{
    const std::string* s = findString(id);
    if (!s)
        return false;
    text = *s;
    return true;
}

} // namespace tav::res
