// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The object root and the registry of runtime classes by name.
#include "platform/Object.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace {

std::map<std::string, const CRuntimeClass*, std::less<>>& classesByName()
{
    static std::map<std::string, const CRuntimeClass*, std::less<>> classes;
    return classes;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
        if (cls == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view className)
{
    const auto& classes = classesByName();
    const auto it = classes.find(className);
    return it == classes.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(std::string_view className)
{
    const CRuntimeClass* cls = FromName(className);
    return cls ? cls->CreateObject() : nullptr;
}

std::vector<std::string> CRuntimeClass::registeredNames()
{
    std::vector<std::string> names;
    for (const auto& entry : classesByName())
        names.push_back(entry.first);
    return names;
}

namespace tav {

ClassRegistrar::ClassRegistrar(const CRuntimeClass* record)
    : m_record(record)
{
    classesByName().emplace(record->m_lpszClassName, record);
}

ClassRegistrar::~ClassRegistrar()
{
    auto& classes = classesByName();
    const auto it = classes.find(m_record->m_lpszClassName);
    if (it != classes.end() && it->second == m_record)
        classes.erase(it);
}

} // namespace tav

constinit const CRuntimeClass CObject::classCObject {"CObject", static_cast<int>(sizeof(CObject)),
                                                     TavNoSchema, nullptr, nullptr};

static const tav::ClassRegistrar s_tavRegistrarCObject(&CObject::classCObject);

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &CObject::classCObject;
}

void CObject::Serialize(CArchive&)
{}

void CObject::AssertValid() const
{}

void CObject::Dump(std::ostream& out) const
{
    out << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this)
        << '\n';
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

bool CObject::IsSerializable() const
{
    const CRuntimeClass* cls = GetRuntimeClass();
    return cls->m_wSchema != TavNoSchema && cls->m_pfnCreateObject;
}
