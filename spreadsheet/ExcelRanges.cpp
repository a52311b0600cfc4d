// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Cell ranges beyond their values: typed entries, shown texts, clearing, alignment, number
/// formats and column widths; the sheet's standard width and the workbook's saved mark.
#include "platform/Strings.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/OfficeUno.h"

#include <cmath>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

using namespace tav::xls;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

namespace {

// Column widths are given in characters of the standard font: seven pixels each and five of
// margin, at 96 pixels to the inch; the office keeps them in hundredths of a millimetre.
constexpr double kPixel = 2540.0 / 96.0;

sal_Int32 widthOfCharacters(double characters)
{
    return sal_Int32(std::lround((characters * 7.0 + 5.0) * kPixel));
}

double charactersOfWidth(sal_Int32 width)
{
    return (double(width) / kPixel - 5.0) / 7.0;
}

Reference<css::table::XCell> firstCell(const NkDispatchDriver& range)
{
    if (!range.handle())
        throw AutomationError("no cell range");
    return cellRangeOf(*range.handle())->getCellByPosition(0, 0);
}

Reference<css::beans::XPropertySet> rangeProperties(const NkDispatchDriver& range)
{
    if (!range.handle())
        throw AutomationError("no cell range");
    return Reference<css::beans::XPropertySet>(range.handle()->object, UNO_QUERY_THROW);
}

Reference<css::util::XNumberFormats> numberFormats(const NkDispatchDriver& range)
{
    return Reference<css::util::XNumberFormatsSupplier>(range.handle()->owner, UNO_QUERY_THROW)
        ->getNumberFormats();
}

template <typename F>
auto officeCall(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const css::uno::Exception& e) {
        throw AutomationError(describe(e));
    }
}

} // namespace

void NkRange::SetEntry(const std::string& text)
{
    officeCall([&] { firstCell(*this)->setFormula(toOUString(text)); });
}

void NkRange::SetEntries(const std::vector<std::vector<std::string>>& rows)
{
    officeCall([&] {
        Sequence<Sequence<rtl::OUString>> array(sal_Int32(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Sequence<rtl::OUString> row(sal_Int32(rows[r].size()));
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                row.getArray()[c] = toOUString(rows[r][c]);
            array.getArray()[r] = row;
        }
        Reference<css::sheet::XCellRangeFormula>(m_handle->object, UNO_QUERY_THROW)
            ->setFormulaArray(array);
    });
}

std::string NkRange::GetText() const
{
    return officeCall([&] {
        return fromOUString(
            Reference<css::text::XText>(firstCell(*this), UNO_QUERY_THROW)->getString());
    });
}

void NkRange::Clear()
{
    officeCall([&] {
        using namespace css::sheet::CellFlags;
        Reference<css::sheet::XSheetOperation>(m_handle->object, UNO_QUERY_THROW)
            ->clearContents(VALUE | DATETIME | STRING | ANNOTATION | FORMULA | HARDATTR | STYLES |
                            OBJECTS | EDITATTR | FORMATTED);
    });
}

int NkRange::GetHorizontalAlignment() const
{
    return officeCall([&] {
        css::table::CellHoriJustify justify = css::table::CellHoriJustify_STANDARD;
        Reference<css::beans::XPropertySet>(firstCell(*this), UNO_QUERY_THROW)
            ->getPropertyValue("HoriJustify") >>= justify;
        switch (justify) {
        case css::table::CellHoriJustify_LEFT:
            return int(NkAlignLeft);
        case css::table::CellHoriJustify_CENTER:
            return int(NkAlignCentre);
        case css::table::CellHoriJustify_RIGHT:
            return int(NkAlignRight);
        default:
            return int(NkAlignGeneral);
        }
    });
}

void NkRange::SetHorizontalAlignment(int alignment)
{
    css::table::CellHoriJustify justify = css::table::CellHoriJustify_STANDARD;
    if (alignment == NkAlignLeft)
        justify = css::table::CellHoriJustify_LEFT;
    else if (alignment == NkAlignCentre)
        justify = css::table::CellHoriJustify_CENTER;
    else if (alignment == NkAlignRight)
        justify = css::table::CellHoriJustify_RIGHT;
    officeCall([&] { rangeProperties(*this)->setPropertyValue("HoriJustify", Any(justify)); });
}

std::string NkRange::GetNumberFormat() const
{
    return officeCall([&] {
        sal_Int32 key = 0;
        Reference<css::beans::XPropertySet>(firstCell(*this), UNO_QUERY_THROW)
            ->getPropertyValue("NumberFormat") >>= key;
        Reference<css::util::XNumberFormats> formats = numberFormats(*this);
        Reference<css::beans::XPropertySet> format = formats->getByKey(key);
        css::lang::Locale locale;
        format->getPropertyValue("Locale") >>= locale;
        Reference<css::util::XNumberFormatTypes> types(formats, UNO_QUERY_THROW);
        if (types->getStandardIndex(locale) == key)
            return std::string("General");
        rtl::OUString code;
        format->getPropertyValue("FormatString") >>= code;
        return fromOUString(code);
    });
}

void NkRange::SetNumberFormat(const std::string& code)
{
    officeCall([&] {
        Reference<css::util::XNumberFormats> formats = numberFormats(*this);
        const css::lang::Locale locale;
        sal_Int32 key = 0;
        if (tav::iequals(code, "General")) {
            key = Reference<css::util::XNumberFormatTypes>(formats, UNO_QUERY_THROW)
                      ->getStandardIndex(locale);
        } else {
            key = formats->queryKey(toOUString(code), locale, false);
            if (key < 0)
                key = formats->addNew(toOUString(code), locale);
        }
        rangeProperties(*this)->setPropertyValue("NumberFormat", Any(key));
    });
}

double NkRange::GetColumnWidth() const
{
    return officeCall([&] {
        Reference<css::table::XColumnRowRange> columns(m_handle->object, UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> first(columns->getColumns()->getByIndex(0),
                                                  UNO_QUERY_THROW);
        sal_Int32 width = 0;
        first->getPropertyValue("Width") >>= width;
        return charactersOfWidth(width);
    });
}

void NkRange::SetColumnWidth(double characters)
{
    officeCall([&] {
        Reference<css::table::XColumnRowRange> columns(m_handle->object, UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet>(columns->getColumns(), UNO_QUERY_THROW)
            ->setPropertyValue("Width", Any(widthOfCharacters(characters)));
    });
}

void NkWorkSheet::SetStandardWidth(double characters)
{
    officeCall([&] {
        Reference<css::table::XColumnRowRange> columns(m_handle->object, UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet>(columns->getColumns(), UNO_QUERY_THROW)
            ->setPropertyValue("Width", Any(widthOfCharacters(characters)));
    });
}

void NkWorkBook::SetSaved(bool saved)
{
    officeCall([&] {
        Reference<css::util::XModifiable>(m_handle->object, UNO_QUERY_THROW)->setModified(!saved);
    });
}

int NkWorkBook::SetZoom(int percent)
{
    return officeCall([&] {
        Reference<css::frame::XModel> model(m_handle->object, UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> view(model->getCurrentController(),
                                                 css::uno::UNO_QUERY);
        if (!view.is())
            return 0;
        view->setPropertyValue("ZoomValue", Any(sal_Int16(percent)));
        return 1;
    });
}
