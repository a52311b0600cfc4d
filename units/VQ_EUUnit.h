// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit options: one unit in which a quantity can be shown, with its display text and its
/// conversion between the quantity's base unit (the engine's internal unit) and itself.
#pragma once

#include "platform/Object.h"

#include <string>

/// The plain unit (identity conversion) and the root of every unit option. Options are created by
/// the unit table builder and owned by their quantity's `VQ_EUTableEntry`; they have no runtime
/// class of their own and are never archived.
class VQ_EUUnit : public CObject
{
public:
    VQ_EUUnit();
    ~VQ_EUUnit() override;
    VQ_EUUnit(const VQ_EUUnit&) = delete;
    VQ_EUUnit& operator=(const VQ_EUUnit&) = delete;

    /// The text shown for the unit. Options that build their text return it in a buffer shared by
    /// all options, which the next call overwrites: callers copy it at once.
    virtual const char* GetDisplayString() const;

    /// A value in this unit converted to the base unit.
    virtual double ToBase(double value) const;

    /// A value in the base unit converted to this unit.
    virtual double ToUser(double value) const;

    /// Non-zero when a conversion in this unit depends on the molecular weight.
    virtual int NeedsMolWeight() const;

    /// The unit text as stored, for example "lb/ft3"; empty for the single option of "No Units".
    std::string name;
};

/// A scaled unit, optionally the reciprocal of its stored name.
class VQ_EUFactor : public VQ_EUUnit
{
public:
    /// @param factor   units of the stored name per base unit
    /// @param inverse  1 when the option is the reciprocal of its stored name
    VQ_EUFactor(const char* name, double factor, int inverse);

    const char* GetDisplayString() const override;
    double ToBase(double value) const override;
    double ToUser(double value) const override;

    double factor;
    int inverse;
};

/// A scaled and shifted unit (temperature scales, gauge pressures).
class VQ_EUOffset : public VQ_EUUnit
{
public:
    /// @param factor  units per base unit
    /// @param offset  subtracted after scaling
    VQ_EUOffset(const char* name, double factor, double offset);

    double ToBase(double value) const override;
    /// Results closer to zero than 0.00005 are shown as exactly 0 (491.67 R is 0 C).
    double ToUser(double value) const override;

    double factor;
    double offset;
};

/// A scaled unit that also multiplies (amounts in moles become masses) or divides (values per mole
/// become values per mass) by the library's molecular weight.
class VQ_EUMolWeight : public VQ_EUUnit
{
public:
    /// @param factor   units per base unit, before the molecular weight is applied
    /// @param perMass  0 multiplies by the molecular weight, 1 divides by it
    VQ_EUMolWeight(const char* name, double factor, int perMass);

    double ToBase(double value) const override;
    double ToUser(double value) const override;
    int NeedsMolWeight() const override;

    int perMass;
    double factor;
};

/// A compound unit: one option of a first quantity per (or times) the current unit of a second
/// quantity, for example heat per time or moles per time. The factors are looked up in the unit
/// table on every call, so the option follows the current time unit and the molecular weight.
class VQ_EU_2 : public VQ_EUUnit
{
public:
    /// @param first        `euID` of the first quantity, negative when it stands in the denominator
    /// @param second       `euID` of the second quantity, negative when it stands in the
    /// denominator
    /// @param firstOption  option index of the first quantity (-1 is kept for a negative value)
    VQ_EU_2(int first, int second, int firstOption);

    const char* GetDisplayString() const override;
    double ToBase(double value) const override;
    double ToUser(double value) const override;
    int NeedsMolWeight() const override;

    int firstOption;
    int firstID;
    int firstInverse;
    int secondID;
    int secondInverse;

private:
    /// Units of the first quantity's option and of the second quantity's current option in one
    /// base unit of each.
    void factors(double& f1, double& f2) const;
};

/// The molecular weight that every molecular-weight option converts with (1.0 when the library is
/// loaded).
double GetEUMolWeight();

/// Stores a new molecular weight and returns 1 when `mw` is above zero; otherwise returns 0 and
/// keeps the old value, so no conversion ever divides by a zero molecular weight.
int SetEUMolWeight(double mw);
