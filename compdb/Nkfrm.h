// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Formula and synonym items of the component database, the sortable component entry of the
/// pickers, and the builders of the sorted formula and synonym search indexes.
#pragma once

#include "basekit/NkData.h"

#include <string>

class NkDataFile;

/// A component's chemical formula; the data id is the component id. Ordered by element key.
class Nkfrm : public NkData
{
    TAV_DECLARE_SERIAL(Nkfrm)

public:
    explicit Nkfrm(unsigned id = 0);
    Nkfrm(unsigned id, const std::string& text);
    Nkfrm(const Nkfrm& other);
    Nkfrm& operator=(const Nkfrm& other);
    ~Nkfrm() override;

    NkObject* Clone() const override;
    /// Orders by the element keys (bytewise over the shorter), then by component id.
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;
    void GetString(std::string& out, const std::string& format) const override;
    void Init(const Nkfrm& other);

    /// The element key: per element symbol its upper-case letter, its lower-case letter or a
    /// blank, and its count as a 16-bit number high byte first; then a zero byte.
    void BuildSortString(std::string& key) const;

    std::string m_text;
};

/// A component's synonym; the data id is the component id. Ordered by text without regard to
/// letter case, then by component id.
class Nksyn : public NkData
{
    TAV_DECLARE_SERIAL(Nksyn)

public:
    explicit Nksyn(unsigned id = 0);
    Nksyn(unsigned id, const std::string& text);
    Nksyn(const Nksyn& other);
    Nksyn& operator=(const Nksyn& other);
    ~Nksyn() override;

    NkObject* Clone() const override;
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;
    void GetString(std::string& out, const std::string& format) const override;
    void Init(const Nksyn& other);

    std::string m_text;
};

/// A component picker's entry: id, formula (the inherited text) and name, sorted by the
/// class-wide mode: 0 id, 1 formula, 2 name without regard to case, other modes all equal.
class CompDataObj : public Nkfrm
{
    TAV_DECLARE_DYNAMIC(CompDataObj)

public:
    CompDataObj(unsigned id, const std::string& formula, const std::string& name);
    CompDataObj(const CompDataObj& other);
    CompDataObj& operator=(const CompDataObj& other);
    ~CompDataObj() override;

    NkObject* Clone() const override;
    int Compare(const NkObject* other) const override;
    void Init(const CompDataObj& other);

    /// Sets the class-wide sort mode.
    static void SortBy(int mode);

    std::string m_name;
    static int m_sortBy;
};

/// Rebuilds the sorted formula index file from the formula record file; 1.
int BuildFormulaIndex(NkDataFile& records, const std::string& indexPath, int expectedCount);

/// Rebuilds the sorted synonym index file from the synonym record file; 1.
int BuildSynonymIndex(NkDataFile& records, const std::string& indexPath, int expectedCount);
