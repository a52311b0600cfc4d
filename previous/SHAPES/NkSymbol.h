// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Symbols: shapes that draw another drawing through their own transform. `NkAssemblySymbol`
/// refers to an assembly of the job symbol table by name and sequence number and looks it up at
/// each use; `NkPrivateSymbol` carries its own drawing.
#pragma once

#include "previous/SHAPES/NkShape.h"
#include "previous/SHAPES/NkTransform.h"

#include <string>

namespace vq4 {

class NkAssembly;
class NkShapeList;

class NkSymbol : public NkShape
{
    TAV_DECLARE_SERIAL(NkSymbol)
public:
    NkSymbol();
    explicit NkSymbol(const NkPaintBox& box);
    NkSymbol(const NkPaintBox& box, const NkTransform& t);
    NkSymbol(const NkSymbol& other);
    NkSymbol& operator=(const NkSymbol& other);
    ~NkSymbol() override;
    NkObject* Clone() const override;
    /// The shape's fields, then the transform in place.
    void Serialize(CArchive& ar) override;

    /// The stored extent; recomputed first when it is empty.
    void GetExtent(CRect& r) override;
    /// Resizes by the scale, keeping the drawing's proportions; the larger factor wins.
    void ChangeExtent(const CRect& r) override;
    /// The natural extent: the drawing's, in its own coordinates (none for the base).
    virtual void GetSymbolExtent(CRect& r);
    /// Draws the drawing through a transform rectangle (nothing for the base).
    virtual void DrawSymbol(CDC* dc, const CRect& transformRect);

    NkTransform& GetTransform() { return transform; }
    const NkTransform& GetTransform() const { return transform; }
    CPoint& GetLocation() { return transform.location; }
    /// Moves the extent with the location; scale and flips stay.
    void SetLocation(CPoint p);
    void FlipX();
    void FlipY();

protected:
    /// The symbol's transform composed with the one it is drawn under, then DrawSymbol.
    void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    /// The natural extent through the transform, normalised, stored.
    void UpdateExtent();

    NkTransform transform;
};

class NkAssemblySymbol : public NkSymbol
{
    TAV_DECLARE_SERIAL(NkAssemblySymbol)
public:
    NkAssemblySymbol();
    NkAssemblySymbol(const NkPaintBox& box, const NkAssembly* assembly);
    NkAssemblySymbol(const NkPaintBox& box, const NkAssembly* assembly, const NkTransform& t);
    NkAssemblySymbol(const NkPaintBox& box,
                     const std::string& name,
                     unsigned seqNo,
                     const NkTransform& t);
    NkAssemblySymbol(const NkAssemblySymbol& other);
    NkAssemblySymbol& operator=(const NkAssemblySymbol& other);
    ~NkAssemblySymbol() override;
    NkObject* Clone() const override;
    /// The symbol's record, the assembly name and the sequence number (16 bits).
    void Serialize(CArchive& ar) override;
    /// The shape's items, then duplicate and the two flips.
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void GetSymbolExtent(CRect& r) override;
    /// Draws the assembly; a missing one is reported (43098) and nothing is drawn.
    void DrawSymbol(CDC* dc, const CRect& transformRect) override;
    /// The assembly of the job symbol table, or null.
    virtual NkAssembly* GetAssembly() const;

    const std::string& GetAssemblyName() const { return assemblyName; }
    unsigned GetSeqNo() const { return seqNo; }
    /// The assembly's title, or empty when it is missing.
    void GetTitle(std::string& title) const;

protected:
    std::string assemblyName;
    unsigned seqNo = 0;
};

class NkPrivateSymbol : public NkSymbol
{
    TAV_DECLARE_SERIAL(NkPrivateSymbol)
public:
    NkPrivateSymbol();
    /// Takes ownership of the list.
    NkPrivateSymbol(const NkPaintBox& box, const std::string& name, NkShapeList* shapes);
    NkPrivateSymbol(const NkPrivateSymbol& other);
    NkPrivateSymbol& operator=(const NkPrivateSymbol& other);
    ~NkPrivateSymbol() override;
    NkObject* Clone() const override;
    /// The symbol's record, the name and the shape list as an object reference.
    void Serialize(CArchive& ar) override;
    void GetSymbolExtent(CRect& r) override;
    void DrawSymbol(CDC* dc, const CRect& transformRect) override;

    const std::string& GetName() const { return name; }
    NkShapeList* GetShapeList() const { return shapes; }

protected:
    std::string name;
    NkShapeList* shapes = nullptr;
};

} // namespace vq4
