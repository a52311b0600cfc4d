// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Access records of the component database: the entry by which a database lists one component,
/// UNIFAC main group or UNIFAC subgroup, and the subgroup data record itself.
#pragma once

#include "basekit/NkData.h"

#include <string>

/// A component's access record: id, name, class bits, molecular weight and specific gravity.
class NkPAccessRec : public NkData
{
    TAV_DECLARE_SERIAL(NkPAccessRec)

public:
    explicit NkPAccessRec(unsigned id = 0);
    NkPAccessRec(const NkPAccessRec& other);
    NkPAccessRec& operator=(const NkPAccessRec& other);
    ~NkPAccessRec() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void GetString(std::string& out, const std::string& format) const override;

    /// Copies the fields of another record, the data id excepted.
    void Init(const NkPAccessRec& other);

    /// 1 when class bit 8 (hydrocarbon) is set.
    int IsHydrocarbon() const;
    /// 1 when class bit 0 (miscellaneous) is set.
    int IsMisc() const;

    /// Sets or clears class bit i (0 to 31).
    void SetClassBit(int i, bool on);
    /// 1 when class bit i is set.
    int GetClassBit(int i) const;

    std::string m_name;
    unsigned char m_classBits[4] = {0, 0, 0, 0};
    float m_mw = 0.0f;
    float m_sg = 0.0f;
};

/// A UNIFAC main group's access record: id and name.
class NkBIPAccessRec : public NkData
{
    TAV_DECLARE_SERIAL(NkBIPAccessRec)

public:
    explicit NkBIPAccessRec(unsigned id = 0);
    NkBIPAccessRec(unsigned id, const std::string& name);
    NkBIPAccessRec(const NkBIPAccessRec& other);
    NkBIPAccessRec& operator=(const NkBIPAccessRec& other);
    ~NkBIPAccessRec() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void GetString(std::string& out, const std::string& format) const override;
    void Init(const NkBIPAccessRec& other);

    std::string m_name;
};

/// A UNIFAC subgroup's access record: id and name.
class NkSubAccessRec : public NkData
{
    TAV_DECLARE_SERIAL(NkSubAccessRec)

public:
    explicit NkSubAccessRec(unsigned id = 0);
    NkSubAccessRec(unsigned id, const std::string& name);
    NkSubAccessRec(const NkSubAccessRec& other);
    NkSubAccessRec& operator=(const NkSubAccessRec& other);
    ~NkSubAccessRec() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void GetString(std::string& out, const std::string& format) const override;
    void Init(const NkSubAccessRec& other);

    std::string m_name;
};

/// The data of one UNIFAC subgroup: its main group and three parameters (R, Q and a third value).
class NkufSub : public NkData
{
    TAV_DECLARE_SERIAL(NkufSub)

public:
    explicit NkufSub(unsigned id = 0);
    NkufSub(const NkufSub& other);
    NkufSub& operator=(const NkufSub& other);
    ~NkufSub() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void Init(const NkufSub& other);

    unsigned short m_mainGroup = 0;
    float m_params[3] = {0.0f, 0.0f, 0.0f};
};
