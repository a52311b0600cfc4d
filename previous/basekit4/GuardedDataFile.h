// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An indexed record file of objects that keeps what it cannot read: a damaged index is set aside
/// as ".BAD" and rebuilt from the record file, a damaged record is named and never written over.
#pragma once

#include "basekit/NkDataFile.h"

#include <set>
#include <string>

namespace vq4 {

class GuardedDataFile : public NkDataFile
{
public:
    /// what names the records in messages ("Stream", "UnitOp").
    GuardedDataFile(const std::string& indexName,
                    const std::string& dataName,
                    unsigned openMode,
                    const char* what);
    ~GuardedDataFile() override;

    /// The object of the record (owned by the caller) when it is of class required (or derived);
    /// null when the record is missing, and also, after a message naming the file and record, when
    /// its contents cannot be read or are of another class; such a record is then kept as it is.
    CObject* LoadGuardedObj(unsigned recID, const CRuntimeClass* required);
    /// 1 when the record could not be read by this store: it must not be written over or deleted.
    int IsDamaged(unsigned recID) const { return m_damaged.count(recID) ? 1 : 0; }

private:
    std::set<unsigned> m_damaged;
    std::string m_what;
};

} // namespace vq4
