// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A sensitivity study: its variables (one independent, one parameter, ten dependent and the run
/// number), its five rows of steps, their archive records and the count of runs it makes.
#pragma once

#include "basekit/NkData.h"

#include <string>

namespace vq4 {

class DSASheet;

/// The page-side fields of one variable of the study sheet.
struct SAVarControls
{
    int& objType;       ///< radio index: 0 not used, 1 stream, 2 unit operation
    unsigned& recID;    ///< record ID of the stream or unit operation
    unsigned& valueID;  ///< stream value ID, or the unit's variable (its number less one)
    int& euSelection;   ///< engineering-unit selection (-1 none)
    std::string* scale; ///< scale-factor text; null for the independent and parameter variables
    std::string& label;
};

/// The five texts of one row of the steps page; the first row has no increment.
struct SASeqControls
{
    std::string& from;
    std::string& to;
    std::string& steps;
    std::string& value;
    std::string* increment;
};

/// One variable of a study.
class SAVarInfo : public NkObject
{
    TAV_DECLARE_SERIAL(SAVarInfo)

public:
    /// The role of a variable in the messages of Unload.
    enum Role : int
    {
        IndepRole = 0,
        ParamRole = 1,
        DepRole = 2,
    };

    SAVarInfo();
    SAVarInfo(const SAVarInfo& other);
    SAVarInfo& operator=(const SAVarInfo& other);
    ~SAVarInfo() override;

    NkObject* Clone() const override;
    /// objType int16, recID, valueID, reserved uint16, euType, euOpt int16, scale float64, label.
    void Serialize(CArchive& ar) override;

    /// Takes the page's fields; a reference to a missing stream or unit, or a unit variable 0,
    /// is reported and turns the variable off (object type 0).
    void Unload(const SAVarControls& controls, int role);
    /// Gives the page its fields.
    void Load(const SAVarControls& controls) const;

    /// Whether the variable is in use (object type not 0).
    bool IsUsed() const { return objType != 0; }

    int objType = 0;
    unsigned recID = 0;
    unsigned valueID = 0;
    unsigned reserved = 3;
    int euType = 0;
    int euOpt = -1;
    double scale = 1.0;
    std::string label;
};

/// One row of steps: the independent variable's range and steps, the parameter's value and
/// increment.
class SASeqInfo : public NkObject
{
    TAV_DECLARE_SERIAL(SASeqInfo)

public:
    SASeqInfo();
    SASeqInfo(const SASeqInfo& other);
    SASeqInfo& operator=(const SASeqInfo& other);
    ~SASeqInfo() override;

    NkObject* Clone() const override;
    /// from, to float64, steps int16, value, increment float64.
    void Serialize(CArchive& ar) override;

    /// Empty texts are 0; a row with a range but no steps gets 1 step.
    void Unload(const SASeqControls& controls);
    /// Writes the texts of the values given; the others keep what they held.
    void Load(const SASeqControls& controls) const;

    double from = 0.0;
    double to = 0.0;
    int steps = 0;
    double value = 0.0;
    double increment = 0.0;
};

/// A sensitivity study, found by its name. It is listed by name in the selection dialogs, which
/// list data items; its archive record carries no data ID.
class SAObject : public NkData
{
    TAV_DECLARE_SERIAL(SAObject)

public:
    enum : int
    {
        StepRows = 5,
        DepVars = 10,
    };

    SAObject();
    SAObject(const SAObject& other);
    SAObject& operator=(const SAObject& other);
    ~SAObject() override;

    /// Copies every field.
    void Init(const SAObject& other);

    NkObject* Clone() const override;
    /// name, resultsName, flags uint16, the run number, independent and parameter variables,
    /// the five rows, the ten dependent variables.
    void Serialize(CArchive& ar) override;
    /// The study's name; the format is not used.
    void GetString(std::string& out, const std::string& format) const override;

    /// The whole study from and to a file of its own.
    using NkData::Load;
    using NkData::Store;
    /// The study into the pages of the sheet, and the pages' contents back.
    void Load(DSASheet& sheet) const;
    void Unload(DSASheet& sheet);

    /// The number of runs the study makes: steps + 1 for every row in use, a row without steps
    /// running with the steps of the last row above that gave them.
    int GetRunCount() const;

    /// Whether any of the ten dependent variables is in use.
    bool HasDepVar() const;
    bool HasParamVar() const { return paramVar.objType != 0; }

    std::string name;
    std::string resultsName;
    unsigned flags = 1;
    SAVarInfo seqNoVar;
    SAVarInfo indepVar;
    SAVarInfo paramVar;
    SASeqInfo steps[StepRows];
    SAVarInfo depVar[DepVars];
};

} // namespace vq4
