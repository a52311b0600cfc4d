// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream databox: the catalogue of the 91 stream properties an entry can show (their indices
/// are stored in files and used by the engine) and the entry itself with its archive form.
#pragma once

#include "basekit/NkObject.h"
#include "basekit/NkUIntArray.h"

#include <string>

namespace vq4 {

/// One property of the catalogue: its name (empty for an unused place) and the engineering-unit
/// kind of its values (0 for none).
struct SDB_PROPERTY_TABLE
{
    const char* name;
    unsigned euKind;
};

enum : unsigned
{
    SDBPropertyCount = 91,
};

/// The catalogue row of an index, or null for an index past the catalogue.
const SDB_PROPERTY_TABLE* GetSDBPropTableEntry(unsigned index);

/// The standard-vapour-volume properties: 17, 34, 54, 77 and 88.
bool PropertyIsStdVapVol(unsigned index);

/// One row of a databox: a stream property, a component list, or a section title.
class SDBObject : public NkObject
{
    TAV_DECLARE_SERIAL(SDBObject)
public:
    enum EntryType : int
    {
        StreamProperty = 0,
        ComponentList = 1,
        SectionTitle = 2,
    };

    SDBObject();
    SDBObject(const SDBObject& other);
    SDBObject& operator=(const SDBObject& other);
    ~SDBObject() override;
    void Init(const SDBObject& other);
    NkObject* Clone() const override;
    /// Type, property, text, components, unit kind and option as 16-bit values (the text in the
    /// archive's string form).
    void Serialize(CArchive& ar) override;

    int entryType = SectionTitle;
    int propIndex = 0;
    std::string text; ///< the values' display format, or a title's text
    NkUIntArray compIDs;
    unsigned euKind = 0;
    int euOption = -1; ///< -1: the job's current unit of the kind
};

} // namespace vq4
