// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The atomic table of the system data folder and the parsing of chemical formulas into element
/// symbols, molecular weights and element lists.
#pragma once

#include "basekit/NkData.h"

#include <memory>
#include <string>

class NkDataArray;
class Nkv;

/// One element: atomic number (the data id), symbol, atomic weight and a count of atoms.
class NkAtom : public NkData
{
public:
    NkAtom(unsigned number = 0, const std::string& symbol = "", double weight = 0.0);
    NkAtom(const NkAtom& other);
    NkAtom& operator=(const NkAtom& other);
    ~NkAtom() override;

    NkObject* Clone() const override;
    void Init(const NkAtom& other);

    std::string m_symbol;
    double m_weight = 0.0;
    float m_count = 0.0f;
};

/// The elements of the atomic table file "NKATOMS.SF", in atomic-number order.
class NkAtomicTable : public NkObject
{
public:
    /// Builds the table from the file of the system data folder.
    NkAtomicTable();
    /// Builds the table from the given file (one "%u %s %lf" line per element).
    explicit NkAtomicTable(const std::string& path);
    NkAtomicTable(const NkAtomicTable& other);
    NkAtomicTable& operator=(const NkAtomicTable& other);
    ~NkAtomicTable() override;

    /// The element whose symbol equals the text without regard to letter case, or null.
    const NkAtom* FindAtomA(const std::string& symbol) const;

    /// Normalises the letter case of the formula's symbols into @p out; 1 when every symbol was
    /// found. Unknown symbols are reported and dropped; with @p lenient a one-letter unknown symbol
    /// at the very end is kept without a message.
    int ParseFormula(std::string& out, const std::string& formula, int lenient) const;

    /// Molecular weight of the formula from the symbols that match exactly; 0 when empty.
    double CalculateMW(const std::string& formula) const;

    /// A new element list item (data id 64) of the formula, owned by the caller, or null when
    /// no element of the table occurs in it.
    Nkv* BuildElist(const std::string& formula) const;

    /// Number of elements in the table.
    int GetSize() const;

    /// One entry per element occurrence of the formula in formula order, with symbol and count.
    std::unique_ptr<NkDataArray> BuildFormulaArray(const std::string& formula) const;

private:
    void BuildTable(const std::string& path);

    std::unique_ptr<NkDataArray> m_elements;
};
