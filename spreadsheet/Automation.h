// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation objects that workbook macros call: a plain C++ name dispatcher (methods only,
/// found by name in any case, each method's dispatch id its 1-based position in its class's
/// table), the argument rules every object shares, the entry object `CTavrinoEntry` and the
/// factories that hand out new objects. The office bridge (and later the session bus) reach the
/// objects only through `AutomationObject::invoke`.
#pragma once

#include "spreadsheet/AutoVariant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tav::xls {

/// The arguments of one call, in the member's order. A method that writes an argument (an out
/// parameter, or elements of an array) marks it, and the caller copies it back.
class Args
{
public:
    Args() = default;
    explicit Args(std::vector<Variant> values);

    std::size_t size() const { return m_values.size(); }
    bool has(std::size_t i) const { return i < m_values.size(); }
    Variant& operator[](std::size_t i) { return m_values[i]; }
    const Variant& operator[](std::size_t i) const { return m_values[i]; }
    /// Stores an out value into argument i (no effect when it was not passed).
    void set(std::size_t i, Variant value);
    void markWritten(std::size_t i);
    bool written(std::size_t i) const { return i < m_written.size() && m_written[i]; }

    // Typed reads; a missing or non-numeric argument reads as 0 (an empty text).
    short shortAt(std::size_t i) const;
    long longAt(std::size_t i) const;
    double doubleAt(std::size_t i) const;
    std::string textAt(std::size_t i) const;
    /// The array of argument i when it has that element type and a lower bound of at most 1
    /// (the arrays every object takes); null otherwise.
    VariantArray* arrayAt(std::size_t i, VarType element);

private:
    std::vector<Variant> m_values;
    std::vector<bool> m_written;
};

/// An automation object: a table of methods called by name or dispatch id.
class AutomationObject : public std::enable_shared_from_this<AutomationObject>
{
public:
    virtual ~AutomationObject() = default;
    virtual const char* className() const = 0;
    virtual int methodCount() const = 0;
    /// Name of method `id` (1-based), null outside the table.
    virtual const char* methodName(int id) const = 0;
    /// Dispatch id of a method name in any case; 0 when the object has no such method.
    int dispatchId(std::string_view name) const;
    /// Calls method `id`; false (result empty) for an unknown id.
    bool invoke(int id, Args& args, Variant& result);
    bool invoke(std::string_view name, Args& args, Variant& result);

protected:
    virtual Variant call(int id, Args& args) = 0;
};

/// The kind of job object an argument of a method names by its id.
enum class JobIdKind : unsigned char
{
    None,   ///< the method takes no id of the job
    Unit,   ///< a unit operation of the open job
    Stream, ///< a stream of the open job
};

/// True, after telling the caller by the method's name, when argument `at` of a call names no
/// object of that kind in the open job: the one check of the ids every method takes, made by the
/// dispatcher before the method runs.
bool jobIdRefused(const char* method, JobIdKind kind, const Args& args, std::size_t at);

/// The table of a class: name and function of each method, in dispatch order. A method that
/// takes the id of one of the job's units or streams names the argument and its answer to an
/// id the job does not have; the dispatcher refuses such a call by name and gives that answer.
template <class T>
struct AutomationMethod
{
    const char* name;
    Variant (*fn)(T&, Args&);
    JobIdKind idKind = JobIdKind::None;
    std::size_t idAt = 0;
    Variant refusal = {};
};

template <class T>
class AutomationClass : public AutomationObject
{
public:
    int methodCount() const override { return int(T::methods().size()); }
    const char* methodName(int id) const override
    {
        return id >= 1 && id <= methodCount() ? T::methods()[std::size_t(id - 1)].name : nullptr;
    }

protected:
    Variant call(int id, Args& args) override
    {
        const AutomationMethod<T>& method = T::methods()[std::size_t(id - 1)];
        if (method.idKind != JobIdKind::None &&
            jobIdRefused(method.name, method.idKind, args, method.idAt))
            return method.refusal;
        return method.fn(static_cast<T&>(*this), args);
    }
};

/// Creates a new object of an automation class by its name (`CFlash`, `CStreamInfo` ...); null
/// for a class this build does not have. Classes register their creators when the library loads.
std::shared_ptr<AutomationObject> createAutomationObject(const std::string& className);
void registerAutomationClass(const std::string& className,
                             std::function<std::shared_ptr<AutomationObject>()> create);
/// The names of the classes that createAutomationObject creates, the entry object first.
std::vector<std::string> automationClassNames();
/// A variant holding a new object of the class (empty when there is none).
Variant newAutomationObject(const char* className);

/// The entry object that a macro run by the simulator receives: it hands out the other objects,
/// the job's folders and the save-workbook flag.
class CTavrinoEntry : public AutomationClass<CTavrinoEntry>
{
public:
    CTavrinoEntry();
    const char* className() const override { return "CTavrinoEntry"; }
    static const std::vector<AutomationMethod<CTavrinoEntry>>& methods();

    int m_bSaveWorkBook = 1;
};

} // namespace tav::xls

// The factories through which the main program's automation object hands out new objects.
tav::xls::Variant VBGetFlowsheet();
tav::xls::Variant VBGetUnitOpInfo();
tav::xls::Variant VBGetUnitOpSpecUnitConversion();
tav::xls::Variant VBGetStreamInfo();
tav::xls::Variant VBGetStreamUnitConversion();
tav::xls::Variant VBGetStreamProperty();
tav::xls::Variant VBGetKValues();
tav::xls::Variant VBGetEnthalpy();
tav::xls::Variant VBGetFlash();
tav::xls::Variant VBGetCompPPData();
tav::xls::Variant VBGetEngUnitConversion();
tav::xls::Variant VBGetNull();
