// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data of a previous-generation unit operation: its identity (UnitOpID) and its parameters
/// (UnitOpDataArray), stored per record id in the case's unit store (".EI"/".ER"); and the look-up
/// of the drawn unit operations, which the flowsheet library fills in when it loads.
#pragma once

#include "basekit/NkDataArray.h"
#include "previous/basekit4/GuardedDataFile.h"

#include <string>
#include <vector>

namespace vq4 {

class NkUnitOp;

/// Which unit operation the data belong to (data id 0).
class UnitOpID : public NkData
{
    TAV_DECLARE_SERIAL(UnitOpID)

public:
    UnitOpID();
    explicit UnitOpID(const NkUnitOp* unitOp);
    UnitOpID(unsigned recID, int userID, const std::string& label, const std::string& modelName);
    UnitOpID(const UnitOpID& other);
    UnitOpID& operator=(const UnitOpID& other);
    ~UnitOpID() override;

    NkObject* Clone() const override;
    /// Data ids, then user id, record id, model name and label.
    int Compare(const NkObject* other) const override;
    /// Record id (16-bit unsigned), user id (16-bit signed), label, model name.
    void Serialize(CArchive& ar) override;

    unsigned m_recID = 0;
    int m_userID = 0;
    std::string m_label;
    std::string m_modelName;
};

/// The key record of one parameter item of a plug-in's table: its data ID in the unit's
/// container, the number of its label string, its value type (0 flag, 1 integer, 3 real number,
/// 5 text, 6 record set, 7 vector), the unit kind of a real number (a row of the unit table, 0
/// none) and its printf-style print format (null for none).
struct UnitOpData
{
    unsigned m_DataID;
    unsigned m_LabelID;
    int m_ValueType;
    int m_UnitKind;
    const char* m_Format;
};

/// The host's description of one parameter item, built from its key record; the label is the
/// text the plug-in gives for the record's label string.
class UnitOpDataDescriptor : public NkData
{
public:
    explicit UnitOpDataDescriptor(const UnitOpData& record, std::string label = {});
    NkObject* Clone() const override;

    unsigned GetLabelID() const { return m_labelID; }
    int GetValueType() const { return m_valueType; }
    int GetUnitKind() const { return m_unitKind; }
    /// Empty when the record has no format.
    const std::string& GetFormat() const { return m_format; }
    const std::string& GetLabel() const { return m_label; }

private:
    unsigned m_labelID;
    int m_valueType;
    int m_unitKind;
    std::string m_format;
    std::string m_label;
};

/// A unit operation's identity and its parameters. Parameters are numbered as the engine numbers
/// them (1 to 250, parameter n at byte 32 + 4n of the unit record); parameter n is kept under
/// data id n - 1, the index by which the unit record access places an item at byte 36 + 4 x id.
/// Parameter 1 is the unit's id, which the record access writes itself, so it has no item here
/// (data id 0 is the identity). A parameter of value 0 has no item: an absent one reads as 0.
class UnitOpDataArray : public NkDataArray
{
    TAV_DECLARE_SERIAL(UnitOpDataArray)

public:
    UnitOpDataArray();
    explicit UnitOpDataArray(const NkUnitOp* unitOp);
    UnitOpDataArray(unsigned recID,
                    int userID,
                    const std::string& label,
                    const std::string& modelName);
    ~UnitOpDataArray() override;

    UnitOpID* GetUnitOpID();
    const UnitOpID* GetUnitOpID() const;
    /// Non-zero when nothing but the identity is held.
    int IsEmpty() const;
    /// Parameter n (2 to 250), 0 when absent or outside that range.
    double GetParameter(unsigned n) const;
    /// Stores parameter n (2 to 250); 0 removes it; other numbers are ignored.
    void SetParameter(unsigned n, const double& value);

    /// @name Items by key record
    /// A read of a missing item leaves the output untouched; the results are 1 when an item was
    /// read or written. A real read with flag 1 gives the value in the user's current unit of the
    /// key's unit kind (for printouts and plots); flag 0 passes the stored value. The text forms
    /// move the value as an edit field shows it, in user units, empty when unset.
    /// @{
    int UnloadBoolObj(int& out, const UnitOpData& key) const;
    int UnloadIntObj(int& out, const UnitOpData& key) const;
    int UnloadUIntObj(unsigned& out, const UnitOpData& key) const;
    int UnloadFloatObj(double& out, const UnitOpData& key, int flag) const;
    int LoadBoolObj(const UnitOpData& key, int value);
    int LoadIntObj(const UnitOpData& key, int value);
    int LoadUIntObj(const UnitOpData& key, unsigned value);
    int LoadFloatObj(const UnitOpData& key, const double& value, int flag);
    int UnloadBoolObj(std::string& out, const UnitOpData& key) const;
    int UnloadIntObj(std::string& out, const UnitOpData& key) const;
    int UnloadUIntObj(std::string& out, const UnitOpData& key) const;
    int UnloadFloatObj(std::string& out, const UnitOpData& key, int flag) const;
    int LoadBoolObj(const UnitOpData& key, const std::string& text);
    int LoadIntObj(const UnitOpData& key, const std::string& text);
    int LoadUIntObj(const UnitOpData& key, const std::string& text);
    int LoadFloatObj(const UnitOpData& key, const std::string& text, int flag);
    /// A double-precision real (kind 3 kept as a double item); a single-precision item is read
    /// too. Flag as for UnloadFloatObj.
    int UnloadDoubleObj(double& out, const UnitOpData& key, int flag) const;
    /// A text item (kind 5); an empty text removes the item.
    int UnloadStringObj(std::string& out, const UnitOpData& key) const;
    int LoadStringObj(const UnitOpData& key, const std::string& value);
    /// @}
};

/// The unit store of the current job and case: job path prefix + case code + ".EI" (index) and
/// ".ER" (records).
class UnitOpInput : public GuardedDataFile
{
public:
    /// 0 read only, 2 read and write.
    explicit UnitOpInput(unsigned openMode = 0);
    ~UnitOpInput() override;

    /// The stored data of the record, owned by the caller; null when nothing (readable) is stored
    /// and userID is 0, else a new array with only the identity. A record that cannot be read is
    /// named and kept: this store never writes over it.
    UnitOpDataArray*
    LoadData(unsigned recID, int userID, const std::string& label, const std::string& modelName);
    UnitOpDataArray* LoadData(const NkUnitOp* unitOp);
    /// Stores the array under its identity's record id; an empty array deletes the record (0).
    int StoreData(UnitOpDataArray* data);
    int DeleteUnitOpData(unsigned recID);
    /// Keeps a record id for a new unit: a record with only its identity is stored unless one
    /// exists (a damaged one is kept as it is); 1 when the id is held.
    int ReserveUnitOpRecID(unsigned recID);
};

/// The target unit's stored data become a copy of the source unit's (the target keeps its own
/// identity); 1 when something was stored, 0 when the source has no data or the store is
/// damaged there. Units of different models are refused with a message.
int CopyUnitOpData(const NkUnitOp* target, const NkUnitOp* source);

/// Stores a value given in the user's current unit of its quantity type (unitType, a code of the
/// unit table) as parameter variable (2 to 250) of the unit with that user id; nonzero when it
/// was stored. A unit that is not drawn, a parameter outside the range or a damaged record
/// store nothing.
int UpdateUnitOpWithUserVal(unsigned unitID,
                            unsigned variable,
                            const double& value,
                            int unitType,
                            const std::string& context);

/// What the unit-operation library needs of the drawn unit operations.
struct UnitOpObjectHooks
{
    unsigned (*recID)(const NkUnitOp*) = nullptr;
    int (*userID)(const NkUnitOp*) = nullptr;
    std::string (*label)(const NkUnitOp*) = nullptr;
    std::string (*modelName)(const NkUnitOp*) = nullptr;
    /// The record ids of the streams at the inlets (outlets), one per port, 0 for an open port.
    std::vector<unsigned> (*inletStreams)(const NkUnitOp*) = nullptr;
    std::vector<unsigned> (*outletStreams)(const NkUnitOp*) = nullptr;
    /// Whether the unit is a feed (no inlets) or a product (no outlets) of its icon.
    int (*isFeed)(const NkUnitOp*) = nullptr;
    int (*isProduct)(const NkUnitOp*) = nullptr;
    NkUnitOp* (*findByRecID)(unsigned) = nullptr;
    NkUnitOp* (*findByUserID)(unsigned) = nullptr;
};

void setUnitOpObjectHooks(const UnitOpObjectHooks& hooks);
const UnitOpObjectHooks& unitOpObjectHooks();

/// The drawn unit operation of the flowsheet being worked on with that id, or null.
NkUnitOp* FindUnitOpByRecID(unsigned recID);
NkUnitOp* FindUnitOpByUserID(unsigned userID);

} // namespace vq4
