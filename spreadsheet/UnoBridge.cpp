// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The office bridge of the automation objects: values converted between UNO and the library's
/// variants, the objects offered to macros as UNO invocation objects, and Basic macros and
/// modules of a workbook.
#include "spreadsheet/Automation.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/OfficeUno.h"

#include <cctype>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XIntrospectionAccess.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XEmbeddedScripts.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/reflection/InvocationTargetException.hpp>
#include <com/sun/star/script/XInvocation.hpp>
#include <com/sun/star/script/XLibraryContainer.hpp>
#include <com/sun/star/script/provider/ScriptErrorRaisedException.hpp>
#include <com/sun/star/script/provider/XScript.hpp>
#include <com/sun/star/script/provider/XScriptProviderSupplier.hpp>
#include <cppuhelper/implbase1.hxx>
#include <regex>

namespace tav::xls {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// An automation object as the office sees it: calls by name arrive on the thread that runs the
// macro (the simulator's, which waits in the macro call meanwhile).
class UnoInvocation : public cppu::WeakImplHelper1<css::script::XInvocation>
{
public:
    // Takes a share of the object, so the automation object lives at least as long as the office
    // keeps a reference to this wrapper.
    explicit UnoInvocation(std::shared_ptr<AutomationObject> object)
        : m_object(std::move(object))
    {}

    // No introspection is offered: a caller gets an empty reference and has to work by name
    // through hasMethod and invoke.
    Reference<css::beans::XIntrospectionAccess> SAL_CALL getIntrospection() override { return {}; }

    // Serves one call from a macro: the name becomes a dispatch id, the parameters become
    // variants, the object runs the method on them, and the result and the written arguments go
    // back through toAny. The out sequences are filled only after the object's invoke returns, so
    // a call that throws leaves them as they came.
    Any SAL_CALL invoke(const rtl::OUString& name,
                        const Sequence<Any>& params,
                        Sequence<sal_Int16>& outIndex,
                        Sequence<Any>& outParams) override
    {
        const int id = m_object->dispatchId(fromOUString(name));
        // Id 0 means that the object has no such method; hasMethod relies on the same convention.
        if (id == 0)
            throw css::lang::IllegalArgumentException(
                "no method " + name + " in " +
                    rtl::OUString::createFromAscii(m_object->className()),
                Reference<css::uno::XInterface>(), 0);
        std::vector<Variant> values;
        for (const Any& p : params)
            values.push_back(fromAny(p));
        Args args(std::move(values));
        Variant result;
        m_object->invoke(id, args, result);
        // Basic assigns the k-th out value to its k-th argument, whatever index comes with it:
        // every argument up to the last one written goes back, in order (the others unchanged).
        std::vector<sal_Int16> written;
        // One past the highest written argument, so 0 means that nothing goes back. With three
        // arguments of which only the middle one was written, last is 2: the indices 0 and 1 are
        // returned, the first with its present value, and the third is left out.
        std::size_t last = 0;
        for (std::size_t i = 0; i < args.size(); ++i)
            if (args.written(i))
                last = i + 1;
        for (std::size_t i = 0; i < last; ++i)
            written.push_back(sal_Int16(i));
        outIndex = Sequence<sal_Int16>(sal_Int32(written.size()));
        outParams = Sequence<Any>(sal_Int32(written.size()));
        for (std::size_t k = 0; k < written.size(); ++k) {
            outIndex.getArray()[k] = written[k];
            outParams.getArray()[k] = toAny(args[std::size_t(written[k])]);
        }
        return toAny(result);
    }
    // Properties are refused in both directions, in line with hasProperty, which answers false for
    // every name.
    void SAL_CALL setValue(const rtl::OUString& name, const Any&) override
    {
        throw css::beans::UnknownPropertyException(name);
    }
    Any SAL_CALL getValue(const rtl::OUString& name) override
    {
        throw css::beans::UnknownPropertyException(name);
    }
    sal_Bool SAL_CALL hasMethod(const rtl::OUString& name) override
    {
        return m_object->dispatchId(fromOUString(name)) != 0;
    }
    sal_Bool SAL_CALL hasProperty(const rtl::OUString&) override { return false; }

    // Lets fromAny recover the wrapped object itself when a macro hands this wrapper back.
    const std::shared_ptr<AutomationObject>& object() const { return m_object; }

private:
    std::shared_ptr<AutomationObject> m_object;
};

// Builds an array variant with lower bound 0 from a typed sequence. Text items are replaced as a
// whole, while for numeric ones only the number is set, so their type stays as ofArray made it.
template <typename E>
Variant arrayOf(const Sequence<E>& s, VarType element)
{
    Variant v = Variant::ofArray(element, 0, std::size_t(s.getLength()));
    for (sal_Int32 i = 0; i < s.getLength(); ++i) {
        Variant& item = v.array->items[std::size_t(i)];
        if constexpr (std::is_same_v<E, rtl::OUString>)
            item = Variant::ofText(fromOUString(s[i]));
        else
            item.number = double(s[i]);
    }
    return v;
}

// Turns an array variant into a sequence of E, the reverse of arrayOf except for the lower bound,
// which a sequence can't carry. Numeric elements are cast from double, so integer types lose the
// fraction: 2.7 becomes 2.
template <typename E>
Any sequenceOf(const VariantArray& array)
{
    // Element k of an array from 1 is element k of the sequence: the sequence starts at 0.
    const std::size_t offset = array.lower > 0 ? std::size_t(array.lower) : 0;
    Sequence<E> s(sal_Int32(array.items.size() + offset));
    for (std::size_t i = 0; i < array.items.size(); ++i) {
        const Variant& item = array.items[i];
        if constexpr (std::is_same_v<E, rtl::OUString>)
            s.getArray()[i + offset] =
                toOUString(item.type == VarType::Text ? item.text : std::string());
        else
            s.getArray()[i + offset] = E(item.number);
    }
    return Any(s);
}

} // namespace

// Chooses the variant type by the UNO type class of the value. A void value, or one of a kind not
// listed, becomes an empty Variant rather than an error, so callers can't tell the two apart.
Variant fromAny(const Any& value)
{
    switch (value.getValueTypeClass()) {
    case css::uno::TypeClass_BOOLEAN: {
        bool b = false;
        value >>= b;
        return Variant::ofBool(b);
    }
    case css::uno::TypeClass_BYTE:
    case css::uno::TypeClass_SHORT:
    case css::uno::TypeClass_UNSIGNED_SHORT: {
        // The narrower integers are read into a 32-bit one because UNO's extraction widens them;
        // one variable thus serves all three type classes.
        sal_Int32 n = 0;
        value >>= n;
        return Variant::ofShort(int(n));
    }
    case css::uno::TypeClass_LONG:
    case css::uno::TypeClass_UNSIGNED_LONG: {
        sal_Int32 n = 0;
        value >>= n;
        return Variant::ofLong(n);
    }
    case css::uno::TypeClass_HYPER:
    case css::uno::TypeClass_UNSIGNED_HYPER:
    case css::uno::TypeClass_DOUBLE: {
        double d = 0;
        value >>= d;
        return Variant::ofDouble(d);
    }
    case css::uno::TypeClass_FLOAT: {
        float f = 0;
        value >>= f;
        return Variant::ofFloat(f);
    }
    case css::uno::TypeClass_STRING: {
        rtl::OUString s;
        value >>= s;
        return Variant::ofText(fromOUString(s));
    }
    case css::uno::TypeClass_INTERFACE: {
        Reference<css::uno::XInterface> ref;
        value >>= ref;
        // Only the bridge's own wrappers are recognised, and they yield the very object that toAny
        // wrapped, not a copy. A null reference or any other office object fails the cast and ends
        // as an empty Variant.
        if (auto* own = dynamic_cast<UnoInvocation*>(ref.get()))
            return Variant::ofObject(own->object());
        return Variant();
    }
    case css::uno::TypeClass_SEQUENCE: {
        // The type name selects the element type, so a typed sequence keeps it as the element type
        // of the array. What matches none of the names is tried as a sequence of Any, and if that
        // fails too the result is an empty Variant.
        const std::string type = fromOUString(value.getValueTypeName());
        if (Sequence<sal_Int16> s; type == "[]short" && (value >>= s))
            return arrayOf(s, VarType::Short);
        if (Sequence<sal_Int32> s; type == "[]long" && (value >>= s))
            return arrayOf(s, VarType::Long);
        if (Sequence<float> s; type == "[]float" && (value >>= s))
            return arrayOf(s, VarType::Float);
        if (Sequence<double> s; type == "[]double" && (value >>= s))
            return arrayOf(s, VarType::Double);
        if (Sequence<rtl::OUString> s; type == "[]string" && (value >>= s))
            return arrayOf(s, VarType::Text);
        if (Sequence<Any> s; value >>= s) {
            // An array of variants: elements of any kind, which no method takes as typed.
            Variant v = Variant::ofArray(VarType::Empty, 0, std::size_t(s.getLength()));
            // Each element is converted by its own type, so sequences inside sequences become
            // nested arrays.
            for (sal_Int32 i = 0; i < s.getLength(); ++i)
                v.array->items[std::size_t(i)] = fromAny(s[i]);
            return v;
        }
        return Variant();
    }
    default:
        return Variant();
    }
}

// The counterpart of fromAny. All numeric types share the double in number, and the type decides
// which UNO type it is cast to; this matters because the receiving side sees the UNO type. Types
// without a case become a void Any.
Any toAny(const Variant& value)
{
    switch (value.type) {
    case VarType::Bool:
        return Any(value.number != 0.0);
    case VarType::Short:
        return Any(sal_Int16(value.number));
    case VarType::Long:
        return Any(sal_Int32(value.number));
    case VarType::Float:
        return Any(float(value.number));
    case VarType::Double:
        return Any(value.number);
    case VarType::Text:
        return Any(toOUString(value.text));
    case VarType::Object:
        // Every conversion makes a new wrapper, so the same object passed twice reaches the office
        // as two different references, both sharing the one automation object.
        if (value.object)
            return Any(Reference<css::script::XInvocation>(new UnoInvocation(value.object)));
        return Any();
    case VarType::Array:
        if (!value.array)
            return Any();
        switch (value.array->element) {
        case VarType::Short:
            return sequenceOf<sal_Int16>(*value.array);
        case VarType::Long:
            return sequenceOf<sal_Int32>(*value.array);
        case VarType::Float:
            return sequenceOf<float>(*value.array);
        case VarType::Double:
            return sequenceOf<double>(*value.array);
        case VarType::Text:
            return sequenceOf<rtl::OUString>(*value.array);
        default: {
            // Arrays without one of the element types above go out as a sequence of Any, each item
            // converted on its own, which also covers arrays of objects and nested arrays.
            Sequence<Any> s(sal_Int32(value.array->items.size()));
            for (std::size_t i = 0; i < value.array->items.size(); ++i)
                s.getArray()[i] = toAny(value.array->items[i]);
            return Any(s);
        }
        }
    default:
        return Any();
    }
}

} // namespace tav::xls

using namespace tav::xls;

namespace {

// Gives the Basic libraries stored in the workbook's document. Both queries throw a UNO exception
// if the interface is absent; the callers run this inside a try block that turns it into an
// AutomationError.
Reference<css::script::XLibraryContainer> basicLibraries(const NkDispatchDriver& book)
{
    Reference<css::document::XEmbeddedScripts> scripts(book.handle()->object, UNO_QUERY_THROW);
    return Reference<css::script::XLibraryContainer>(scripts->getBasicLibraries(), UNO_QUERY_THROW);
}

// "Library.Module.Macro" of a macro name: a full name as given, "Module.Macro" in the Standard
// library, a bare name in the first module (of any library) that defines it.
std::string qualifiedMacro(const NkDispatchDriver& book, const std::string& name)
{
    const std::size_t dots = std::size_t(std::count(name.begin(), name.end(), '.'));
    if (dots == 2)
        return name;
    // For example, "Module1.Main" becomes "Standard.Module1.Main" without a check that it exists.
    if (dots == 1)
        return "Standard." + name;
    Reference<css::script::XLibraryContainer> libraries = basicLibraries(book);
    Reference<css::container::XNameAccess> names(libraries, UNO_QUERY_THROW);
    // Matches the line that opens the definition. With multiline, ^ holds at each line start, and
    // only blanks and modifiers may come before the keyword, so a commented-out line or a call
    // isn't taken for a definition. Case is ignored, as Basic does, and the closing \b keeps "Run"
    // from matching "Sub RunAll".
    const std::regex definition("^[ \\t]*((public|private|static)[ \\t]+)*(sub|function)[ \\t]+" +
                                    name + "\\b",
                                std::regex::icase | std::regex::multiline);
    for (const rtl::OUString& library : names->getElementNames()) {
        // A library's modules can be read only once it is loaded, so this must come before its
        // modules are listed.
        libraries->loadLibrary(library);
        Reference<css::container::XNameAccess> modules(names->getByName(library), UNO_QUERY);
        if (!modules.is())
            continue;
        for (const rtl::OUString& module : modules->getElementNames()) {
            rtl::OUString source;
            modules->getByName(module) >>= source;
            if (std::regex_search(fromOUString(source), definition))
                return fromOUString(library) + "." + fromOUString(module) + "." + name;
        }
    }
    return "Standard.Module1." + name; // the office reports it missing
}

} // namespace

// Runs a macro of this workbook and waits for it to end. The arguments go in by position, those
// the macro hands back are stored in args, and the return value is the result. Office exceptions
// leave as AutomationError.
Variant NkWorkBook::RunMacro(const std::string& name, Args& args)
{
    try {
        const std::string macro = qualifiedMacro(*this, name);
        Reference<css::script::provider::XScriptProviderSupplier> supplier(m_handle->object,
                                                                           UNO_QUERY_THROW);
        // The location "document" makes the office look in the workbook's own libraries, the ones
        // qualifiedMacro searched.
        Reference<css::script::provider::XScript> script = supplier->getScriptProvider()->getScript(
            toOUString("vnd.sun.star.script:" + macro + "?language=Basic&location=document"));
        Sequence<Any> in(sal_Int32(args.size()));
        for (std::size_t i = 0; i < args.size(); ++i)
            in.getArray()[i] = toAny(args[i]);
        Sequence<sal_Int16> outIndex;
        Sequence<Any> outParams;
        const Any result = script->invoke(in, outIndex, outParams);
        // The two sequences run in parallel: outIndex[k] is the argument's position and
        // outParams[k] its new value. If outIndex is {1}, only args[1] is replaced, by
        // outParams[0].
        for (sal_Int32 k = 0; k < outIndex.getLength(); ++k)
            args.set(std::size_t(outIndex[k]), fromAny(outParams[k]));
        return fromAny(result);
    } catch (const css::reflection::InvocationTargetException& e) {
        // An error inside the macro arrives wrapped, so the inner exception is described when
        // there is one, as it tells what went wrong. This handler has to stand before the general
        // one, which would also catch the wrapper.
        css::uno::Exception cause;
        if (e.TargetException >>= cause)
            throw AutomationError(describe(cause));
        throw AutomationError(describe(e));
    } catch (const css::uno::Exception& e) {
        throw AutomationError(describe(e));
    }
}

// Stores the source of a module in the Standard library, creating the library if needed and
// overwriting a module of the same name.
void NkWorkBook::SetBasicModule(const std::string& module, const std::string& code)
{
    try {
        Reference<css::script::XLibraryContainer> libraries = basicLibraries(*this);
        if (!libraries->hasByName("Standard"))
            libraries->createLibrary("Standard");
        // Loaded before the change, so that the module is added to or replaced in the library's
        // real content.
        libraries->loadLibrary("Standard");
        Reference<css::container::XNameContainer> library(libraries->getByName("Standard"),
                                                          UNO_QUERY_THROW);
        const rtl::OUString name = toOUString(module);
        // The two calls aren't interchangeable: replaceByName throws for an unknown name and
        // insertByName for one already present.
        if (library->hasByName(name))
            library->replaceByName(name, Any(toOUString(code)));
        else
            library->insertByName(name, Any(toOUString(code)));
    } catch (const css::uno::Exception& e) {
        throw AutomationError(describe(e));
    }
}

// Returns the source of a module of the Standard library. A missing library or module gives an
// empty string, the same as a module without code; unlike SetBasicModule, it creates nothing.
std::string NkWorkBook::GetBasicModule(const std::string& module) const
{
    try {
        Reference<css::script::XLibraryContainer> libraries = basicLibraries(*this);
        if (!libraries->hasByName("Standard"))
            return {};
        libraries->loadLibrary("Standard");
        Reference<css::container::XNameAccess> library(libraries->getByName("Standard"),
                                                       UNO_QUERY_THROW);
        rtl::OUString source;
        if (library->hasByName(toOUString(module)))
            library->getByName(toOUString(module)) >>= source;
        return fromOUString(source);
    } catch (const css::uno::Exception& e) {
        throw AutomationError(describe(e));
    }
}

// Lists the modules of the Standard library only, though RunMacro can find a bare macro name in
// other libraries too. Without that library the list is empty.
std::vector<std::string> NkWorkBook::GetBasicModuleNames() const
{
    try {
        Reference<css::script::XLibraryContainer> libraries = basicLibraries(*this);
        std::vector<std::string> names;
        if (!libraries->hasByName("Standard"))
            return names;
        libraries->loadLibrary("Standard");
        Reference<css::container::XNameAccess> library(libraries->getByName("Standard"),
                                                       UNO_QUERY_THROW);
        for (const rtl::OUString& name : library->getElementNames())
            names.push_back(fromOUString(name));
        return names;
    } catch (const css::uno::Exception& e) {
        throw AutomationError(describe(e));
    }
}
