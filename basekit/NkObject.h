// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Root of the foundation library's serialisable objects: copy, order, and load or store the whole
/// object as a file of its own.
#pragma once

#include "platform/Object.h"

#include <string>

class NkObject : public CObject
{
    TAV_DECLARE_SERIAL(NkObject)
public:
    NkObject();
    NkObject(const NkObject& other);
    NkObject& operator=(const NkObject& other);
    ~NkObject() override;

    void AssertValid() const override;
    void Dump(std::ostream& out) const override;

    /// A new heap copy owned by the caller; the root answers null (copyable classes override it).
    virtual NkObject* Clone() const;

    /// Negative, 0 or positive for this before, equal to or after other; the root orders objects
    /// by address.
    virtual int Compare(const NkObject* other) const;

    /// Reads the whole object from the file; 0 (object unchanged) when the file is missing or
    /// empty. Archive and file exceptions pass to the caller.
    virtual int Load(const std::string& fileName);

    /// Writes the whole object to the file; 1 when it was written and the file exists afterwards,
    /// 0 when the file could not be opened for writing (whatever is already at that name).
    virtual int Store(const std::string& fileName);

protected:
    void Serialize(CArchive& ar) override;
};

namespace tav {

/// Loads an object through its Serialize from a file (the common part of every Load): 0 when the
/// file is missing or empty, else 1 after reading.
int loadObjectFile(CObject& object, const std::string& fileName);

/// Stores an object through its Serialize to a file (the common part of every Store); 1 when the
/// object was written and the file exists afterwards, 0 when the file could not be opened for
/// writing.
int storeObjectFile(CObject& object, const std::string& fileName);

} // namespace tav
