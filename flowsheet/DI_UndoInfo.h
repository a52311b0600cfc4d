// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The small records in which a component keeps an old value so that an action can restore it.
#pragma once

#include "flowsheet/DI_Graphic.h"

#include <cstdint>
#include <memory>

class DI_UndoInfo
{
public:
    DI_UndoInfo() = default;
    virtual ~DI_UndoInfo() = default;
    DI_UndoInfo(const DI_UndoInfo&) = delete;
    DI_UndoInfo& operator=(const DI_UndoInfo&) = delete;
    /// A new record of the same kind with the same values (graphics copied, not shared).
    virtual DI_UndoInfo* Clone() const { return nullptr; }
};

/// One old value: a pen, brush or font of a component, or one setting.
class DI_UndoValue : public DI_UndoInfo
{
public:
    explicit DI_UndoValue(std::intptr_t value)
        : m_value(value)
    {}
    DI_UndoInfo* Clone() const override { return new DI_UndoValue(m_value); }
    std::intptr_t m_value;
};

/// An old colour and which colour it was (0 fill foreground, 1 fill background, 2 pen).
class DI_UndoColor : public DI_UndoInfo
{
public:
    DI_UndoColor(DI_ColorEntry* colour, int which)
        : m_colour(colour)
        , m_which(which)
    {}
    DI_UndoInfo* Clone() const override { return new DI_UndoColor(m_colour, m_which); }
    DI_ColorEntry* m_colour;
    int m_which;
};

/// The old source and target arrow heads of an arrow component.
class DI_UndoArrows : public DI_UndoInfo
{
public:
    DI_UndoArrows(int source, int target)
        : m_source(source)
        , m_target(target)
    {}
    DI_UndoInfo* Clone() const override { return new DI_UndoArrows(m_source, m_target); }
    int m_source;
    int m_target;
};

/// The old x and y of a move, scale or similar two-number change.
class DI_UndoOffset : public DI_UndoInfo
{
public:
    DI_UndoOffset(float x, float y)
        : m_x(x)
        , m_y(y)
    {}
    DI_UndoInfo* Clone() const override { return new DI_UndoOffset(m_x, m_y); }
    float m_x;
    float m_y;
};

/// A copy of a whole old drawing state (owned).
class DI_UndoGraphic : public DI_UndoInfo
{
public:
    /// Keeps a copy of graphic's drawing state.
    explicit DI_UndoGraphic(DI_Graphic* graphic)
        : m_graphic(new DI_GraphicState(graphic))
    {}
    DI_UndoInfo* Clone() const override { return new DI_UndoGraphic(m_graphic.get()); }
    std::unique_ptr<DI_GraphicState> m_graphic;
};

/// The old drawing state of one part of a component.
class DI_UndoIndexedGraphic : public DI_UndoInfo
{
public:
    DI_UndoIndexedGraphic(int index, DI_Graphic* graphic)
        : m_index(index)
        , m_graphic(new DI_GraphicState(graphic))
    {}
    DI_UndoInfo* Clone() const override
    {
        return new DI_UndoIndexedGraphic(m_index, m_graphic.get());
    }
    int m_index;
    std::unique_ptr<DI_GraphicState> m_graphic;
};

class DI_Composite;

/// What ungrouping keeps of a released child: the group it came from and its drawing state
/// before the group's state was pushed into it.
class DI_UndoGroupMember : public DI_UndoInfo
{
public:
    DI_UndoGroupMember(DI_Composite* group, DI_Graphic* graphic)
        : m_group(group)
        , m_state(new DI_GraphicState(graphic))
    {}
    DI_UndoInfo* Clone() const override { return new DI_UndoGroupMember(m_group, m_state.get()); }
    DI_Composite* m_group;
    std::unique_ptr<DI_GraphicState> m_state;
};
