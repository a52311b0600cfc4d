// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The object root of the suite's serialisable classes: a runtime-class record per class with its
/// name, schema, base and factory, looked up by class name for dynamic creation from archives.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CObject;

/// The runtime-class record of one class: what the archive writes to identify an object's class
/// and what it needs to create one when reading. Records are constant data, registered by name when
/// their library is loaded (see TAV_IMPLEMENT_SERIAL).
struct CRuntimeClass
{
    const char* m_lpszClassName;       ///< class name, the key of dynamic creation
    int m_nObjectSize;                 ///< sizeof the class
    unsigned m_wSchema;                ///< schema number; 0xFFFF for a class that is not archived
    CObject* (*m_pfnCreateObject)();   ///< factory, null for a class without dynamic creation
    const CRuntimeClass* m_pBaseClass; ///< the base class's record, null for the root

    /// A new object of the class, owned by the caller; null when the class has no factory.
    CObject* CreateObject() const;

    /// True when this class is base or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    /// The registered record of a class name (exact comparison), or null when none is known.
    static const CRuntimeClass* FromName(std::string_view className);

    /// A new object of the class registered under the name; null when the name is unknown or the
    /// class has no factory.
    static CObject* CreateObject(std::string_view className);

    /// Names of all registered classes, sorted (for diagnostics).
    static std::vector<std::string> registeredNames();
};

/// Schema number of classes that are never archived.
inline constexpr unsigned TavNoSchema = 0xFFFF;

namespace tav {

/// Registers a runtime-class record by its name for the lifetime of the registrar: one static
/// registrar per class, so a class is known as soon as its library is loaded and forgotten when a
/// plug-in is unloaded. A second record under a name already taken is ignored.
class ClassRegistrar
{
public:
    explicit ClassRegistrar(const CRuntimeClass* record);
    ~ClassRegistrar();
    ClassRegistrar(const ClassRegistrar&) = delete;
    ClassRegistrar& operator=(const ClassRegistrar&) = delete;

private:
    const CRuntimeClass* m_record;
};

} // namespace tav

/// Root of the classes that know their runtime class and can be archived.
class CObject
{
public:
    virtual ~CObject();

    /// The runtime-class record of the object's most derived registered class.
    virtual const CRuntimeClass* GetRuntimeClass() const;

    /// Writes the object to, or reads it from, an archive; the root writes and reads nothing.
    virtual void Serialize(CArchive& ar);

    /// Consistency check of the object; the root has nothing to check.
    virtual void AssertValid() const;

    /// Writes a diagnostic description of the object; the root writes its class name.
    virtual void Dump(std::ostream& out) const;

    /// True when the object's class is the given class or derives from it.
    bool IsKindOf(const CRuntimeClass* cls) const;

    /// True when the object's class can be archived (has a factory and a schema).
    bool IsSerializable() const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

/// The runtime-class record of a class.
#define TAV_RUNTIME_CLASS(cls) (&cls::class##cls)

/// Declares the runtime class of a class (inside its body).
#define TAV_DECLARE_DYNAMIC(cls)                                                                   \
public:                                                                                            \
    static const CRuntimeClass class##cls;                                                         \
    const CRuntimeClass* GetRuntimeClass() const override;

/// Declares the runtime class and the factory of a class that is created by name.
#define TAV_DECLARE_DYNCREATE(cls)                                                                 \
    TAV_DECLARE_DYNAMIC(cls)                                                                       \
    static CObject* CreateObject();

/// Declares the runtime class and the factory of a class that is archived.
#define TAV_DECLARE_SERIAL(cls) TAV_DECLARE_DYNCREATE(cls)

#define TAV_IMPLEMENT_RUNTIMECLASS_(cls, base, schema, factory)                                    \
    constinit const CRuntimeClass cls::class##cls                                                  \
    {                                                                                              \
#cls, static_cast < int>(sizeof(cls)), schema, factory, TAV_RUNTIME_CLASS(base)            \
    };                                                                                             \
    const CRuntimeClass* cls::GetRuntimeClass() const                                              \
    {                                                                                              \
        return &cls::class##cls;                                                                   \
    }                                                                                              \
    static const tav::ClassRegistrar s_tavRegistrar##cls(&cls::class##cls);

/// Defines the runtime class of a class without a factory (in its source file).
#define TAV_IMPLEMENT_DYNAMIC(cls, base)                                                           \
    TAV_IMPLEMENT_RUNTIMECLASS_(cls, base, TavNoSchema, nullptr)

/// Defines the runtime class and the factory of a class created by name but never archived.
#define TAV_IMPLEMENT_DYNCREATE(cls, base)                                                         \
    CObject* cls::CreateObject()                                                                   \
    {                                                                                              \
        return new cls;                                                                            \
    }                                                                                              \
    TAV_IMPLEMENT_RUNTIMECLASS_(cls, base, TavNoSchema, &cls::CreateObject)

/// Defines the runtime class, schema and factory of an archived class (in its source file).
#define TAV_IMPLEMENT_SERIAL(cls, base, schema)                                                    \
    CObject* cls::CreateObject()                                                                   \
    {                                                                                              \
        return new cls;                                                                            \
    }                                                                                              \
    TAV_IMPLEMENT_RUNTIMECLASS_(cls, base, schema, &cls::CreateObject)
