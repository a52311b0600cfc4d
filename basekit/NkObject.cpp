// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The object root of the foundation library and the load and store of objects as files.
#include "basekit/NkObject.h"

#include "basekit/NkFile.h"
#include "platform/Archive.h"

#include <cstdint>
#include <ostream>

TAV_IMPLEMENT_SERIAL(NkObject, CObject, 1)

NkObject::NkObject() = default;
NkObject::NkObject(const NkObject&)
    : CObject()
{}

NkObject& NkObject::operator=(const NkObject&)
{
    return *this;
}

NkObject::~NkObject() = default;

void NkObject::AssertValid() const
{}

void NkObject::Dump(std::ostream&) const
{}

NkObject* NkObject::Clone() const
{
    return nullptr;
}

int NkObject::Compare(const NkObject* other) const
{
    const auto a = reinterpret_cast<std::intptr_t>(this);
    const auto b = reinterpret_cast<std::intptr_t>(other);
    const std::intptr_t diff = (a - b) >> 2;
    // The address difference in 4-byte steps, kept to its sign when it does not fit an int.
    if (diff > INT32_MAX)
        return INT32_MAX;
    if (diff < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(diff);
}

int NkObject::Load(const std::string& fileName)
{
    return tav::loadObjectFile(*this, fileName);
}

int NkObject::Store(const std::string& fileName)
{
    return tav::storeObjectFile(*this, fileName);
}

void NkObject::Serialize(CArchive&)
{}

namespace tav {

int loadObjectFile(CObject& object, const std::string& fileName)
{
    if (NkFile::IsEmpty(fileName))
        return 0;
    NkFile file(fileName);
    file.Open(CFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    object.Serialize(ar);
    ar.Close();
    file.Close();
    return 1;
}

int storeObjectFile(CObject& object, const std::string& fileName)
{
    NkFile file(fileName);
    // A file that cannot be created or written (a folder, a file in use or without write access,
    // a link to nowhere) has been reported by the file layer; nothing is written, and a name that
    // exists all the same must not pass for a stored object.
    if (!file.Open(CFile::modeCreate))
        return 0;
    {
        CArchive ar(&file, CArchive::store, 4096);
        object.Serialize(ar);
        ar.Close();
    }
    file.Close();
    return file.Exists();
}

} // namespace tav
