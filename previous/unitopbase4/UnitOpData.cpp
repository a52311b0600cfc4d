// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation identity, parameters and store.
#include "previous/unitopbase4/UnitOpData.h"

#include "basekit/MsgBoxes.h"
#include "basekit/Nkd.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "platform/Archive.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vq4 {

namespace {

// The one hook table all lookups here go through. As a function-local static it is built at the
// first call, so code that runs during static initialisation can already use it.
UnitOpObjectHooks& hooks()
{
    static UnitOpObjectHooks h;
    return h;
}

// Highest parameter number that the getter, the setter and the user-value update accept; the
// lowest is 2.
constexpr unsigned MaxParameter = 250;

} // namespace

// Replaces the whole table, so a hook left null in the argument is null afterwards even if an
// earlier call had set it.
void setUnitOpObjectHooks(const UnitOpObjectHooks& h)
{
    hooks() = h;
}

// Hands out the live table by reference: a later installation shows through a reference taken
// before it.
const UnitOpObjectHooks& unitOpObjectHooks()
{
    return hooks();
}

// Null means either that no unit was found or that no lookup hook is installed.
NkUnitOp* FindUnitOpByRecID(unsigned recID)
{
    return hooks().findByRecID ? hooks().findByRecID(recID) : nullptr;
}

NkUnitOp* FindUnitOpByUserID(unsigned userID)
{
    return hooks().findByUserID ? hooks().findByUserID(userID) : nullptr;
}

// ---- UnitOpID ----

TAV_IMPLEMENT_SERIAL(UnitOpID, NkData, 1)

UnitOpID::UnitOpID()
    : NkData(0)
{}

// The recID hook stands for its group: once it is set, userID, label and modelName are called
// without a test of their own, so the four have to be installed together.
UnitOpID::UnitOpID(const NkUnitOp* unitOp)
    : NkData(0)
{
    const UnitOpObjectHooks& h = hooks();
    if (unitOp && h.recID) {
        m_recID = h.recID(unitOp);
        m_userID = h.userID(unitOp);
        m_label = h.label(unitOp);
        m_modelName = h.modelName(unitOp);
    }
}

UnitOpID::UnitOpID(unsigned recID,
                   int userID,
                   const std::string& label,
                   const std::string& modelName)
    : NkData(0)
    , m_recID(recID)
    , m_userID(userID)
    , m_label(label)
    , m_modelName(modelName)
{}

UnitOpID::UnitOpID(const UnitOpID& other) = default;
UnitOpID& UnitOpID::operator=(const UnitOpID& other) = default;
UnitOpID::~UnitOpID() = default;

NkObject* UnitOpID::Clone() const
{
    return new UnitOpID(*this);
}

// The first difference decides, in the order data id, user id, record id, model name, label. User
// ids 3 and 5 give -2 whatever the labels are.
int UnitOpID::Compare(const NkObject* other) const
{
    if (const int d = CompareDataIDs(other))
        return d;
    const auto* o = static_cast<const UnitOpID*>(other);
    if (m_userID != o->m_userID)
        return m_userID - o->m_userID;
    if (m_recID != o->m_recID)
        return int(m_recID) - int(o->m_recID);
    if (const int d = std::strcmp(m_modelName.c_str(), o->m_modelName.c_str()))
        return d;
    return std::strcmp(m_label.c_str(), o->m_label.c_str());
}

// Both ids travel as 16-bit values, the record id unsigned and the user id signed, so only record
// ids up to 65535 and user ids from -32768 to 32767 survive a store and load. The two branches
// must keep the same field order.
void UnitOpID::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_recID) << static_cast<std::int16_t>(m_userID) << m_label
           << m_modelName;
    } else {
        // Locals of the stored width, because the archive reads as many bytes as the type has;
        // reading straight into wider members would shift everything after them.
        std::uint16_t rec = 0;
        std::int16_t user = 0;
        ar >> rec >> user >> m_label >> m_modelName;
        m_recID = rec;
        m_userID = user;
    }
}

// ---- UnitOpDataArray ----

TAV_IMPLEMENT_SERIAL(UnitOpDataArray, NkDataArray, 1)

UnitOpDataArray::UnitOpDataArray() = default;

// A new container holds its identity alone, which IsEmpty still reports as empty.
UnitOpDataArray::UnitOpDataArray(const NkUnitOp* unitOp)
{
    AddData(new UnitOpID(unitOp));
}

UnitOpDataArray::UnitOpDataArray(unsigned recID,
                                 int userID,
                                 const std::string& label,
                                 const std::string& modelName)
{
    AddData(new UnitOpID(recID, userID, label, modelName));
}

UnitOpDataArray::~UnitOpDataArray() = default;

// The identity sits under data id 0, the id its constructors pass to NkData. The result is null
// when nothing is stored there or the item is of another class.
UnitOpID* UnitOpDataArray::GetUnitOpID()
{
    return dynamic_cast<UnitOpID*>(GetData(0u, 1));
}

const UnitOpID* UnitOpDataArray::GetUnitOpID() const
{
    return dynamic_cast<const UnitOpID*>(GetData(0u, 1));
}

// The identity counts as one item, so data begin with the second. StoreData relies on this to
// decide between writing and deleting a record.
int UnitOpDataArray::IsEmpty() const
{
    return GetSize() < 2 ? 1 : 0;
}

// Parameter n is kept under data id n - 1, as id 0 belongs to the identity: parameter 2 is id 1
// and parameter 250 is id 249. An unset or out-of-range parameter reads as 0.0, so the result does
// not tell it from a stored zero.
double UnitOpDataArray::GetParameter(unsigned n) const
{
    double v = 0.0;
    if (n >= 2 && n <= MaxParameter && UnloadFloatData(v, n - 1))
        return v;
    return 0.0;
}

// Numbers outside 2 to 250 are ignored without notice. Letting 1 through would address id 0, the
// identity's place.
void UnitOpDataArray::SetParameter(unsigned n, const double& value)
{
    if (n >= 2 && n <= MaxParameter)
        LoadFloatData(n - 1, value);
}

// ---- UnitOpInput ----

UnitOpInput::UnitOpInput(unsigned openMode)
    : GuardedDataFile(GetJobPathPrefix() + GetCaseCode() + ".EI",
                      GetJobPathPrefix() + GetCaseCode() + ".ER",
                      openMode,
                      "UnitOp")
{}

UnitOpInput::~UnitOpInput() = default;

// Returns a container the caller must delete. What it creates or refreshes stays in memory until
// StoreData is called.
UnitOpDataArray* UnitOpInput::LoadData(unsigned recID,
                                       int userID,
                                       const std::string& label,
                                       const std::string& modelName)
{
    auto* data =
        static_cast<UnitOpDataArray*>(LoadGuardedObj(recID, TAV_RUNTIME_CLASS(UnitOpDataArray)));
    // User id 0 asks for the record just as stored, null if there is none. A damaged record also
    // gives null instead of a fresh container, so the caller does not mistake it for a unit
    // without data.
    if (userID == 0 || (!data && IsDamaged(recID)))
        return data;
    if (!data)
        return new UnitOpDataArray(recID, userID, label, modelName);
    UnitOpID* id = data->GetUnitOpID();
    if (!id) {
        id = new UnitOpID(recID, userID, label, modelName);
        data->AddData(id);
    }
    // The caller's identity wins over the stored one, since a unit may have been renumbered or
    // relabelled since the last store. An empty label or model name leaves the stored text in
    // place.
    id->m_userID = userID;
    if (!label.empty())
        id->m_label = label;
    if (!modelName.empty())
        id->m_modelName = modelName;
    return data;
}

UnitOpDataArray* UnitOpInput::LoadData(const NkUnitOp* unitOp)
{
    const UnitOpID id(unitOp);
    return LoadData(id.m_recID, id.m_userID, id.m_label, id.m_modelName);
}

// A result of 0 covers a refusal (no identity, record id 0, damaged record) as well as the
// deletion of an emptied record.
int UnitOpInput::StoreData(UnitOpDataArray* data)
{
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    if (!id || id->m_recID == 0 || IsDamaged(id->m_recID))
        return 0;
    if (data->IsEmpty()) {
        DeleteRec(static_cast<int>(id->m_recID));
        return 0;
    }
    return StoreObj(data, static_cast<int>(id->m_recID));
}

// Returns 1 when the record id is taken afterwards, whether its record was there already or is
// written now.
int UnitOpInput::ReserveUnitOpRecID(unsigned recID)
{
    if (recID == 0 || IsDamaged(recID))
        return 0;
    std::unique_ptr<CObject> stored(LoadGuardedObj(recID, TAV_RUNTIME_CLASS(UnitOpDataArray)));
    if (stored)
        return 1;
    // A null load does not tell a missing record from a damaged one, and only a missing one may be
    // written, hence the second question.
    if (IsDamaged(recID))
        return 0;
    // Written with StoreObj directly: StoreData would see a container with nothing but its
    // identity and delete the record.
    const UnitOpDataArray empty(recID, 0, std::string(), std::string());
    return StoreObj(&empty, static_cast<int>(recID)) ? 1 : 0;
}

int UnitOpInput::DeleteUnitOpData(unsigned recID)
{
    return IsDamaged(recID) ? 0 : DeleteRec(static_cast<int>(recID));
}

int UpdateUnitOpWithUserVal(
    unsigned unitID, unsigned variable, const double& value, int unitType, const std::string&)
{
    NkUnitOp* unit = FindUnitOpByUserID(unitID);
    if (!unit || variable < 2 || variable > MaxParameter)
        return 0;
    // The value as the user typed it, read back in the current unit of its type.
    char text[64];
    // Seventeen significant digits bring a double back unchanged when the text is parsed.
    std::snprintf(text, sizeof text, "%.17g", value);
    const double base = GetBaseValue(std::string(text), unitType);
    UnitOpInput store(2);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(unit));
    if (!data)
        return 0;
    // Variable 5, for example, lands under data id 4. For a unit without a record LoadData has
    // made a new container, so this first value also creates the record.
    data->SetParameter(variable, base);
    return store.StoreData(data.get());
}

int CopyUnitOpData(const NkUnitOp* target, const NkUnitOp* source)
{
    if (!target || !source || target == source)
        return 0;
    const UnitOpID to(target), from(source);
    if (to.m_modelName != from.m_modelName) {
        // The parameters of one model mean nothing to another.
        BeepMsgBox("The data of unitOp " + std::to_string(from.m_userID) + " (" + from.m_modelName +
                       ") cannot be copied to unitOp " + std::to_string(to.m_userID) + " (" +
                       to.m_modelName + "): their models differ",
                   0, 48, 0);
        return 0;
    }
    // An empty or unreadable source ends the copy here, before anything of the target is changed.
    UnitOpInput store(2);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(source));
    if (!data || data->IsEmpty())
        return 0;
    // The container still carries the source's identity, and StoreData picks the record by it.
    // Without this replacement the source's own record would be rewritten and the target left as
    // it was.
    const UnitOpID own(target);
    if (UnitOpID* id = data->GetUnitOpID())
        *id = own;
    return store.StoreData(data.get());
}

} // namespace vq4

// ---- Items by key record ----

namespace vq4 {

// A null format in the key record becomes an empty string.
UnitOpDataDescriptor::UnitOpDataDescriptor(const UnitOpData& record, std::string label)
    : NkData(record.m_DataID)
    , m_labelID(record.m_LabelID)
    , m_valueType(record.m_ValueType)
    , m_unitKind(record.m_UnitKind)
    , m_format(record.m_Format ? record.m_Format : "")
    , m_label(std::move(label))
{}

NkObject* UnitOpDataDescriptor::Clone() const
{
    return new UnitOpDataDescriptor(*this);
}

namespace {

// An item of another class under the key's id gives null as well, so the integer and flag readers
// treat it as unset.
const Nkw* unitOpWordItem(const NkDataArray& data, const UnitOpData& key)
{
    return dynamic_cast<const Nkw*>(data.GetData(key.m_DataID, 1));
}

// Writes keep an explicit 0, so that a stored zero is told apart from an unset item.
int storeUnitOpWord(NkDataArray& data, const UnitOpData& key, int value)
{
    data.DeleteData(key.m_DataID);
    data.AddData(new Nkw(key.m_DataID, value));
    return 1;
}

// The old item is removed before the text is parsed, so empty or non-numeric text clears the value
// and returns 0. Parsing stops at the first character that does not fit: "12abc" stores 12.
int storeUnitOpWordText(NkDataArray& data, const UnitOpData& key, const std::string& text)
{
    data.DeleteData(key.m_DataID);
    if (text.empty())
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return 0;
    return storeUnitOpWord(data, key, int(value));
}

} // namespace

// With no item the result is 0 and the output keeps its value, so a caller can preset a default.
// The other readers of this group do the same.
int UnitOpDataArray::UnloadBoolObj(int& out, const UnitOpData& key) const
{
    const Nkw* item = unitOpWordItem(*this, key);
    if (item)
        out = item->GetValue() != 0 ? 1 : 0;
    return item ? 1 : 0;
}

int UnitOpDataArray::UnloadIntObj(int& out, const UnitOpData& key) const
{
    const Nkw* item = unitOpWordItem(*this, key);
    if (item)
        out = item->GetValue();
    return item ? 1 : 0;
}

// Only the low 16 bits count: a stored -1 reads as 65535.
int UnitOpDataArray::UnloadUIntObj(unsigned& out, const UnitOpData& key) const
{
    const Nkw* item = unitOpWordItem(*this, key);
    if (item)
        out = unsigned(item->GetValue()) & 0xFFFFu;
    return item ? 1 : 0;
}

// The stored value is in base units; it is converted to the user's unit only for flag 1 and a key
// that has a unit kind.
int UnitOpDataArray::UnloadFloatObj(double& out, const UnitOpData& key, int flag) const
{
    const auto* item = dynamic_cast<const Nkf*>(GetData(key.m_DataID, 1));
    if (!item)
        return 0;
    out = double(item->GetValue());
    if (flag == 1 && key.m_UnitKind != 0)
        out = GetUserValue(out, key.m_UnitKind, -1);
    return 1;
}

int UnitOpDataArray::LoadBoolObj(const UnitOpData& key, int value)
{
    // A flag is set by its presence: FALSE is the absent item.
    if (value == 0) {
        DeleteData(key.m_DataID);
        return 1;
    }
    return storeUnitOpWord(*this, key, 1);
}

int UnitOpDataArray::LoadIntObj(const UnitOpData& key, int value)
{
    return storeUnitOpWord(*this, key, value);
}

// Cut to 16 bits to match the reader: 65537 is stored as 1.
int UnitOpDataArray::LoadUIntObj(const UnitOpData& key, unsigned value)
{
    return storeUnitOpWord(*this, key, int(value & 0xFFFFu));
}

// NaN serves as "no value": the old item is already deleted when it is tested, so the key ends
// unset and 0 is returned.
int UnitOpDataArray::LoadFloatObj(const UnitOpData& key, const double& value, int flag)
{
    DeleteData(key.m_DataID);
    if (std::isnan(value))
        return 0;
    const double base =
        flag == 1 && key.m_UnitKind != 0 ? GetBaseValue(value, key.m_UnitKind, -1) : value;
    AddData(new Nkf(key.m_DataID, base));
    return 1;
}

int UnitOpDataArray::UnloadBoolObj(std::string& out, const UnitOpData& key) const
{
    int value = 0;
    if (!UnloadBoolObj(value, key))
        return 0;
    out = value ? "1" : "0";
    return 1;
}

int UnitOpDataArray::UnloadIntObj(std::string& out, const UnitOpData& key) const
{
    int value = 0;
    if (!UnloadIntObj(value, key))
        return 0;
    out = std::to_string(value);
    return 1;
}

int UnitOpDataArray::UnloadUIntObj(std::string& out, const UnitOpData& key) const
{
    unsigned value = 0;
    if (!UnloadUIntObj(value, key))
        return 0;
    out = std::to_string(value);
    return 1;
}

// The number is fetched with flag 0, in base units, because the unit kind is handed to
// BuildUserString below. The caller's flag plays no part.
int UnitOpDataArray::UnloadFloatObj(std::string& out, const UnitOpData& key, int) const
{
    double value = 0.0;
    if (!UnloadFloatObj(value, key, 0))
        return 0;
    if (key.m_UnitKind != 0)
        BuildUserString(out, value, key.m_UnitKind, key.m_Format);
    else
        BuildUserString(out, value, key.m_Format, 0);
    return 1;
}

// Text without a leading number removes the item and returns 0; "0" removes it too, but returns 1
// as a valid FALSE.
int UnitOpDataArray::LoadBoolObj(const UnitOpData& key, const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == text.c_str()) {
        DeleteData(key.m_DataID);
        return 0;
    }
    return LoadBoolObj(key, value != 0 ? 1 : 0);
}

int UnitOpDataArray::LoadIntObj(const UnitOpData& key, const std::string& text)
{
    return storeUnitOpWordText(*this, key, text);
}

int UnitOpDataArray::LoadUIntObj(const UnitOpData& key, const std::string& text)
{
    return storeUnitOpWordText(*this, key, text);
}

// The flag is unused: text is taken to be in the user's unit and goes through GetBaseValue. Empty
// text clears the item.
int UnitOpDataArray::LoadFloatObj(const UnitOpData& key, const std::string& text, int)
{
    DeleteData(key.m_DataID);
    if (text.empty())
        return 0;
    AddData(new Nkf(key.m_DataID, GetBaseValue(text, key.m_UnitKind)));
    return 1;
}

// Accepts an item of either floating class, whereas UnloadFloatObj finds only Nkf items.
int UnitOpDataArray::UnloadDoubleObj(double& out, const UnitOpData& key, int flag) const
{
    const NkData* item = GetData(key.m_DataID, 1);
    double value = 0.0;
    if (const auto* d = dynamic_cast<const Nkd*>(item))
        value = d->GetValue();
    else if (const auto* f = dynamic_cast<const Nkf*>(item))
        value = double(f->GetValue());
    else
        return 0;
    out = flag == 1 && key.m_UnitKind != 0 ? GetUserValue(value, key.m_UnitKind, -1) : value;
    return 1;
}

int UnitOpDataArray::UnloadStringObj(std::string& out, const UnitOpData& key) const
{
    const auto* item = dynamic_cast<const Nks*>(GetData(key.m_DataID, 1));
    if (!item)
        return 0;
    out = item->GetText();
    return 1;
}

// An empty string is not stored, so it later reads as unset: UnloadStringObj returns 0 and leaves
// its output alone.
int UnitOpDataArray::LoadStringObj(const UnitOpData& key, const std::string& value)
{
    DeleteData(key.m_DataID);
    if (value.empty())
        return 0;
    AddData(new Nks(key.m_DataID, value));
    return 1;
}

} // namespace vq4
