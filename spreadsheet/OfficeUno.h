// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Inside the spreadsheet link only: the office objects behind the client classes, the
/// connection's component contexts and the conversions between the office's strings and values
/// and the library's own.
#pragma once

#include "spreadsheet/AutoVariant.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/uno/XInterface.hpp>
#include <rtl/ustring.hxx>
#include <string>

namespace tav::xls {

namespace css = com::sun::star;

struct OfficeHandle
{
    css::uno::Reference<css::uno::XInterface> object;
    /// The document a sheet, a range or a chart belongs to (null for other objects).
    css::uno::Reference<css::uno::XInterface> owner;
    /// The sheet that holds a chart.
    css::uno::Reference<css::uno::XInterface> place;
    /// The cell range interface of a sheet or range, asked of the office on first use and kept:
    /// each request for an interface of an office object is a round trip, and a workbook report
    /// sets and reads its cells by the thousand.
    css::uno::Reference<css::table::XCellRange> cells;
};

/// The cell range interface of the object (a sheet or a range); throws when it has none.
const css::uno::Reference<css::table::XCellRange>& cellRangeOf(OfficeHandle& handle);

/// A handle on an object, null for a null reference.
std::shared_ptr<OfficeHandle>
makeHandle(const css::uno::Reference<css::uno::XInterface>& object,
           const css::uno::Reference<css::uno::XInterface>& owner = {});

/// The component context of the connected office instance; null while none is connected.
css::uno::Reference<css::uno::XComponentContext> officeContext();

rtl::OUString toOUString(const std::string& text);
std::string fromOUString(const rtl::OUString& text);
/// The message of an office exception as UTF-8.
std::string describe(const css::uno::Exception& error);

/// A system path as a file URL (relative paths against the current directory) and back.
rtl::OUString fileUrl(const std::string& path);
std::string systemPath(const rtl::OUString& url);

/// A property value for a media descriptor or load arguments.
css::beans::PropertyValue property(const char* name, const css::uno::Any& value);

/// Conversions between office values and the library's variants. Sequences become arrays with
/// the lower bound 0 (the lower bound of a macro's array does not cross); objects of the
/// library cross as invocation objects of the bridge.
Variant fromAny(const css::uno::Any& value);
css::uno::Any toAny(const Variant& value);

} // namespace tav::xls
