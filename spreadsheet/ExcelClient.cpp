// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook client over LibreOffice Calc: the process-wide connection (a pipe of the office's
/// remote protocol; the office is started headless when none answers), workbooks, worksheets,
/// cells and the column-label conversions.
#include "spreadsheet/ExcelClient.h"

#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Strings.h"
#include "spreadsheet/NamedItems.h"
#include "spreadsheet/OfficeUno.h"
#include "spreadsheet/XlsResources.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyAttribute.hpp>
#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/bridge/XBridgeFactory2.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <osl/file.hxx>
#include <thread>

namespace tav::xls {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using css::uno::XInterface;

namespace {

struct OfficeState
{
    OfficeInstance instance;
    bool instanceSet = false;
    Reference<css::uno::XComponentContext> local;
    Reference<css::uno::XComponentContext> remote;
    std::string remotePipe; ///< the pipe that `remote` was reached on
    long started = 0;
    bool visible = false;    ///< the office was started here with windows
    bool interactive = true; ///< the workbooks' windows take input
};

OfficeState& office()
{
    static OfficeState state;
    return state;
}

// An office call failed: the client classes pass it on as the library's own error.
[[noreturn]] void rethrow(const css::uno::Exception& error)
{
    throw AutomationError(describe(error));
}

// The office program: the setting ExcelRegID when given, else soffice along the search path or
// in the office's program folder; empty when it cannot be found.
std::string officeProgram()
{
    std::string name;
    GetSysString(name, GetExcelSectionKey(), GetExcelRegFileTypeIDKey());
    if (name.empty())
        name = "soffice";
    auto executable = [](const std::string& path) {
        return tav::fileAccess(path.c_str(), tav::AccessExecute) == 0;
    };
    if (name.find('/') != std::string::npos)
        return executable(name) ? name : std::string();
    if (const char* path = std::getenv("PATH")) {
        std::string list = path;
        std::size_t start = 0;
        while (start <= list.size()) {
            const std::size_t end = std::min(list.find(':', start), list.size());
            const std::string folder = list.substr(start, end - start);
            if (!folder.empty() && executable(folder + "/" + name))
                return folder + "/" + name;
            start = end + 1;
        }
    }
    const std::string bundled = std::string(TAV_OFFICE_PROGRAM_DIR) + "/" + name;
    return executable(bundled) ? bundled : std::string();
}

Reference<css::uno::XComponentContext> localContext()
{
    OfficeState& state = office();
    if (!state.local.is()) {
        // The bridge writes to the office's pipe from its own threads: an office that goes away
        // while a request is on its way must give that write an error, not end this program.
        tav::ignoreBrokenPipes();
        // The bridge's own type and service registries are those of the installed office.
        if (std::getenv("URE_BOOTSTRAP") == nullptr)
            ::setenv("URE_BOOTSTRAP",
                     "vnd.sun.star.pathname:" TAV_OFFICE_PROGRAM_DIR "/fundamentalrc", 1);
        state.local = cppu::defaultBootstrap_InitialComponentContext();
    }
    return state.local;
}

Reference<css::uno::XComponentContext> resolveOffice(const std::string& pipe)
{
    Reference<css::bridge::XUnoUrlResolver> resolver =
        css::bridge::UnoUrlResolver::create(localContext());
    const std::string url = "uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext";
    try {
        return Reference<css::uno::XComponentContext>(resolver->resolve(toOUString(url)),
                                                      UNO_QUERY);
    } catch (const css::uno::Exception&) {
        return {};
    }
}

// Ends the bridges to the office. A bridge reads and writes the office's pipe on threads of its
// own; left running, its reader sees the pipe close when the office ends and tears the bridge
// down on that thread, which at the program's end races the destruction of the program's static
// objects and the runtime's own and corrupts the heap. Each bridge's dispose returns only once
// its threads have ended.
void endOfficeBridges()
{
    OfficeState& state = office();
    state.remote.clear();
    if (!state.local.is())
        return;
    try {
        const Reference<css::bridge::XBridgeFactory2> factory =
            css::bridge::BridgeFactory::create(state.local);
        const css::uno::Sequence<Reference<css::bridge::XBridge>> bridges =
            factory->getExistingBridges();
        for (const Reference<css::bridge::XBridge>& bridge : bridges) {
            const Reference<css::lang::XComponent> component(bridge, UNO_QUERY);
            if (component.is())
                component->dispose();
        }
    } catch (const css::uno::Exception&) {
        // A bridge already gone needs no ending.
    }
}

// Starts the office in its own session, listening on the pipe; the pid, or -errno.
long startOffice(const std::string& program, const OfficeInstance& instance, bool visible)
{
    const std::string accept = "--accept=pipe,name=" + instance.pipeName + ";urp;";
    const std::string profile =
        "-env:UserInstallation=" + fromOUString(fileUrl(instance.profileFolder));
    std::vector<std::string> args = {program,       "--invisible",   "--nologo", "--norestore",
                                     "--nodefault", "--nolockcheck", accept,     profile};
    if (!visible)
        args.insert(args.begin() + 1, "--headless");
    return tav::startDetachedProgram(program, args);
}

Reference<css::frame::XDesktop2> desktopOf(const NkDispatchDriver& driver)
{
    if (!driver.handle())
        throw AutomationError("no office application");
    return Reference<css::frame::XDesktop2>(driver.handle()->object, UNO_QUERY_THROW);
}

// The open spreadsheet documents, in the office's order.
std::vector<Reference<XInterface>>
spreadsheetDocuments(const Reference<css::frame::XDesktop2>& desktop)
{
    std::vector<Reference<XInterface>> documents;
    Reference<css::container::XEnumeration> e = desktop->getComponents()->createEnumeration();
    while (e->hasMoreElements()) {
        Reference<css::sheet::XSpreadsheetDocument> document(e->nextElement(), UNO_QUERY);
        if (document.is())
            documents.emplace_back(document, UNO_QUERY);
    }
    return documents;
}

Sequence<css::beans::PropertyValue> loadArguments()
{
    Sequence<css::beans::PropertyValue> args(2);
    // Workbooks get windows only in an office that has a display.
    args.getArray()[0] = property("Hidden", Any(GetShowExcelFlag() == 0 || !office().visible));
    // Workbook macros run without asking: the simulator runs them on the user's behalf.
    args.getArray()[1] = property(
        "MacroExecutionMode", Any(sal_Int16(css::document::MacroExecMode::ALWAYS_EXECUTE_NO_WARN)));
    return args;
}

// The window that holds a document's views; null for a document without one.
Reference<css::awt::XWindow> documentWindow(const Reference<XInterface>& document)
{
    Reference<css::frame::XModel> model(document, UNO_QUERY);
    if (!model.is() || !model->getCurrentController().is() ||
        !model->getCurrentController()->getFrame().is())
        return nullptr;
    return model->getCurrentController()->getFrame()->getContainerWindow();
}

// A workbook opened or added takes input as the others do.
Reference<XInterface> withInteractive(Reference<XInterface> document)
{
    if (!office().interactive)
        if (Reference<css::awt::XWindow> window = documentWindow(document); window.is())
            window->setEnable(false);
    return document;
}

Reference<css::beans::XPropertyContainer> userProperties(const NkDispatchDriver& book)
{
    Reference<css::document::XDocumentPropertiesSupplier> supplier(book.handle()->object,
                                                                   UNO_QUERY_THROW);
    return supplier->getDocumentProperties()->getUserDefinedProperties();
}

} // namespace

std::shared_ptr<OfficeHandle> makeHandle(const Reference<XInterface>& object,
                                         const Reference<XInterface>& owner)
{
    if (!object.is())
        return nullptr;
    auto handle = std::make_shared<OfficeHandle>();
    handle->object = object;
    handle->owner = owner;
    return handle;
}

const Reference<css::table::XCellRange>& cellRangeOf(OfficeHandle& handle)
{
    if (!handle.cells.is())
        handle.cells.set(handle.object, UNO_QUERY_THROW);
    return handle.cells;
}

Reference<css::uno::XComponentContext> officeContext()
{
    return office().remote;
}

void setOfficeInstance(const OfficeInstance& instance)
{
    // An office this program started for the instance it leaves ends first: nothing else would
    // end it (the program's end ends the office of the instance it then holds).
    const OfficeInstance current = officeInstance();
    if (office().started > 0 &&
        (current.pipeName != instance.pipeName || current.profileFolder != instance.profileFolder))
        terminateOffice();
    office().instance = instance;
    office().instanceSet = true;
}

OfficeInstance officeInstance()
{
    if (office().instanceSet)
        return office().instance;
    // One office instance per home root of the suite: its profile lies there, and the pipe is
    // named after the profile, so that programs of different homes never share an office.
    OfficeInstance instance;
    instance.profileFolder = tav::homeRoot() + "/office";
    instance.pipeName =
        "tavrino-" + std::to_string(tav::userId()) + "-" +
        std::to_string(std::hash<std::string> {}(instance.profileFolder) % 1000000007u);
    return instance;
}

void terminateOffice()
{
    OfficeState& state = office();
    if (!state.remote.is() && state.local.is()) {
        try {
            state.remote = resolveOffice(officeInstance().pipeName);
        } catch (const css::uno::Exception&) {
        }
    }
    if (state.remote.is()) {
        try {
            css::frame::Desktop::create(state.remote)->terminate();
        } catch (const css::uno::Exception&) {
            // The bridge goes down with the office; an error here only says so.
        }
        state.remote.clear();
    }
    NkExcel::GetExcel().ReleaseDispatch();
    if (state.started > 0) {
        // Asked to end above: given 10 s, then ended with what it started.
        tav::endDetachedProgram(state.started, 10000);
        state.started = 0;
    }
    endOfficeBridges();
}

void endOfficeLink()
{
    if (office().started > 0 && GetShowExcelFlag() == 0) {
        terminateOffice();
        return;
    }
    NkExcel::GetExcel().ReleaseDispatch();
    endOfficeBridges();
}

rtl::OUString toOUString(const std::string& text)
{
    return rtl::OUString(text.data(), sal_Int32(text.size()), RTL_TEXTENCODING_UTF8);
}

std::string fromOUString(const rtl::OUString& text)
{
    const rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), std::size_t(bytes.getLength()));
}

std::string describe(const css::uno::Exception& error)
{
    return fromOUString(error.Message);
}

rtl::OUString fileUrl(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        const std::string cwd = tav::currentDirectory();
        if (!cwd.empty())
            absolute = cwd + "/" + path;
    }
    rtl::OUString url;
    osl::FileBase::getFileURLFromSystemPath(toOUString(absolute), url);
    return url;
}

std::string systemPath(const rtl::OUString& url)
{
    rtl::OUString path;
    if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None)
        return fromOUString(url);
    return fromOUString(path);
}

css::beans::PropertyValue property(const char* name, const Any& value)
{
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

} // namespace tav::xls

using namespace tav::xls;

// ---- Wrappers ----

Variant NkRange::GetValue() const
{
    try {
        Reference<css::table::XCell> cell = cellRangeOf(*m_handle)->getCellByPosition(0, 0);
        // The text interface is asked for only where the text is read.
        const auto text = [&cell] { return Reference<css::text::XText>(cell, UNO_QUERY_THROW); };
        switch (cell->getType()) {
        case css::table::CellContentType_EMPTY:
            return Variant();
        case css::table::CellContentType_VALUE:
            return Variant::ofDouble(cell->getValue());
        case css::table::CellContentType_TEXT:
            return Variant::ofText(fromOUString(text()->getString()));
        default: {
            Variant v;
            if (cell->getError() != 0) {
                v.type = VarType::Error;
                v.number = cell->getError();
                return v;
            }
            Reference<css::beans::XPropertySet> props(cell, UNO_QUERY_THROW);
            sal_Int32 kind = 0;
            props->getPropertyValue("FormulaResultType2") >>= kind;
            if (kind == css::sheet::FormulaResult::STRING)
                return Variant::ofText(fromOUString(text()->getString()));
            return Variant::ofDouble(cell->getValue());
        }
        }
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

namespace {

// A number, a text, or an empty cell for any other value.
void setCell(const Reference<css::table::XCell>& cell, const Variant& value)
{
    if (value.isNumber())
        cell->setValue(value.number);
    else if (value.type == VarType::Text)
        Reference<css::text::XText>(cell, UNO_QUERY_THROW)->setString(toOUString(value.text));
    else
        cell->setFormula(rtl::OUString());
}

} // namespace

void NkRange::SetValue(const Variant& value)
{
    try {
        setCell(cellRangeOf(*m_handle)->getCellByPosition(0, 0), value);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::string NkWorkSheet::GetName() const
{
    try {
        return fromOUString(
            Reference<css::container::XNamed>(m_handle->object, UNO_QUERY_THROW)->getName());
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkSheet::SetName(const std::string& name)
{
    try {
        Reference<css::container::XNamed>(m_handle->object, UNO_QUERY_THROW)
            ->setName(toOUString(name));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkSheet::Select()
{
    try {
        Reference<css::frame::XModel> model(m_handle->owner, UNO_QUERY_THROW);
        Reference<css::sheet::XSpreadsheetView> view(model->getCurrentController(),
                                                     UNO_QUERY_THROW);
        view->setActiveSheet(
            Reference<css::sheet::XSpreadsheet>(m_handle->object, UNO_QUERY_THROW));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::shared_ptr<OfficeHandle> NkWorkSheet::GetCell(const std::string& name) const
{
    try {
        Reference<css::table::XCellRange> range =
            cellRangeOf(*m_handle)->getCellRangeByName(toOUString(name));
        // The range keeps its document for the number formats, and its cell range interface.
        std::shared_ptr<OfficeHandle> handle = makeHandle(range, m_handle->owner);
        if (handle)
            handle->cells = range;
        return handle;
    } catch (const css::lang::DisposedException& e) {
        rethrow(e);
    } catch (const css::uno::Exception&) {
        return nullptr; // not a cell or range name
    }
}

int NkWorkSheet::SetCellValue(int column, int row, const Variant& value)
{
    if (column < 0 || row < 0)
        return 0;
    try {
        setCell(cellRangeOf(*m_handle)->getCellByPosition(column, row), value);
        return 1;
    } catch (const css::lang::DisposedException& e) {
        rethrow(e);
    } catch (const css::lang::IndexOutOfBoundsException&) {
        return 0; // past the sheet's last column or row
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

namespace {

// Cells set together: the columns from `firstColumn` to `lastColumn` of the rows from `firstRow`
// to `lastRow`, every one of them set, row by row.
struct CellBlock
{
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
    std::vector<const NkCellValue*> cells;
};

// A text with a line break becomes a text of several paragraphs when set alone, and a plain
// one in a block: it is set alone.
bool setInBlock(const Variant& value)
{
    return value.type != VarType::Text || value.text.find_first_of("\r\n") == std::string::npos;
}

// The value of a cell in a block as setCell puts it alone: a number, a text taken as it stands
// (never read as a number or a formula), or an empty text, which leaves the cell empty.
Any blockValue(const Variant& value)
{
    if (value.isNumber())
        return Any(value.number);
    return Any(value.type == VarType::Text ? toOUString(value.text) : rtl::OUString());
}

// The cells in blocks: each row's runs of adjacent cells, a run joined to the block of the row
// above when it spans the same columns. `alone` receives the cells set one by one.
std::vector<CellBlock> cellBlocks(const std::vector<NkCellValue>& cells,
                                  std::vector<const NkCellValue*>& alone)
{
    std::vector<CellBlock> blocks;
    // The block that each span of columns last grew, by its first and last column.
    std::map<std::pair<int, int>, std::size_t> open;
    for (std::size_t i = 0; i < cells.size();) {
        if (!setInBlock(cells[i].value)) {
            alone.push_back(&cells[i++]);
            continue;
        }
        std::size_t end = i + 1;
        while (end < cells.size() && cells[end].row == cells[i].row &&
               cells[end].column == cells[end - 1].column + 1 && setInBlock(cells[end].value))
            ++end;
        const int row = cells[i].row;
        const std::pair<int, int> span {cells[i].column, cells[end - 1].column};
        auto grown = open.find(span);
        if (grown == open.end() || blocks[grown->second].lastRow != row - 1) {
            blocks.push_back({span.first, span.second, row, row, {}});
            grown = open.insert_or_assign(span, blocks.size() - 1).first;
        }
        CellBlock& block = blocks[grown->second];
        block.lastRow = row;
        for (; i < end; ++i)
            block.cells.push_back(&cells[i]);
    }
    return blocks;
}

} // namespace

int NkWorkSheet::SetCellValues(std::vector<NkCellValue> cells)
{
    // Row by row from the left; of a cell given more than once, only its last value is kept.
    std::stable_sort(cells.begin(), cells.end(), [](const NkCellValue& a, const NkCellValue& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<NkCellValue> last;
    last.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool replaced = i + 1 < cells.size() && cells[i + 1].row == cells[i].row &&
                              cells[i + 1].column == cells[i].column;
        if (!replaced && cells[i].column >= 0 && cells[i].row >= 0)
            last.push_back(std::move(cells[i]));
    }
    std::vector<const NkCellValue*> alone;
    const std::vector<CellBlock> blocks = cellBlocks(last, alone);
    int set = 0;
    for (const CellBlock& block : blocks) {
        try {
            const int width = block.lastColumn - block.firstColumn + 1;
            Sequence<Sequence<Any>> rows(block.lastRow - block.firstRow + 1);
            for (sal_Int32 r = 0; r < rows.getLength(); ++r) {
                Sequence<Any> row(width);
                for (int c = 0; c < width; ++c)
                    row.getArray()[c] = blockValue(block.cells[std::size_t(r * width + c)]->value);
                rows.getArray()[r] = row;
            }
            Reference<css::sheet::XCellRangeData>(
                cellRangeOf(*m_handle)->getCellRangeByPosition(block.firstColumn, block.firstRow,
                                                               block.lastColumn, block.lastRow),
                UNO_QUERY_THROW)
                ->setDataArray(rows);
            set += int(block.cells.size());
        } catch (const css::lang::DisposedException& e) {
            rethrow(e);
        } catch (const css::uno::Exception&) {
            // A block reaching past the sheet's end (or one that the office refuses as a whole):
            // its cells one by one, each set or left out as alone.
            alone.insert(alone.end(), block.cells.begin(), block.cells.end());
        }
    }
    for (const NkCellValue* cell : alone)
        set += SetCellValue(cell->column, cell->row, cell->value);
    return set;
}

long NkWorkSheets::GetCount() const
{
    try {
        return Reference<css::container::XIndexAccess>(m_handle->object, UNO_QUERY_THROW)
            ->getCount();
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::shared_ptr<OfficeHandle> NkWorkSheets::Add()
{
    try {
        Reference<css::sheet::XSpreadsheets> sheets(m_handle->object, UNO_QUERY_THROW);
        Reference<css::container::XIndexAccess> index(sheets, UNO_QUERY_THROW);
        const sal_Int32 count = index->getCount();
        int n = count + 1;
        while (sheets->hasByName(toOUString("Sheet" + std::to_string(n))))
            ++n;
        const rtl::OUString name = toOUString("Sheet" + std::to_string(n));
        sheets->insertNewByName(name, sal_Int16(count));
        return makeHandle(Reference<XInterface>(sheets->getByName(name), UNO_QUERY),
                          m_handle->owner);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::shared_ptr<OfficeHandle> NkWorkSheets::Item(int index) const
{
    try {
        Reference<css::container::XIndexAccess> sheets(m_handle->object, UNO_QUERY_THROW);
        return makeHandle(Reference<XInterface>(sheets->getByIndex(index - 1), UNO_QUERY),
                          m_handle->owner);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::string NkWorkBook::GetFullName() const
{
    try {
        Reference<css::frame::XModel> model(m_handle->object, UNO_QUERY_THROW);
        const rtl::OUString url = model->getURL();
        if (!url.isEmpty())
            return systemPath(url);
        Reference<css::frame::XTitle> title(model, UNO_QUERY);
        return title.is() ? fromOUString(title->getTitle()) : std::string();
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkBook::Activate()
{
    try {
        Reference<css::frame::XModel> model(m_handle->object, UNO_QUERY_THROW);
        Reference<css::frame::XController> controller = model->getCurrentController();
        if (controller.is() && controller->getFrame().is())
            controller->getFrame()->activate();
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

int NkWorkBook::GetWorkSheets(NkWorkSheets& sheets) const
{
    try {
        Reference<css::sheet::XSpreadsheetDocument> document(m_handle->object, UNO_QUERY_THROW);
        sheets.AttachDispatch(
            makeHandle(Reference<XInterface>(document->getSheets(), UNO_QUERY), m_handle->object));
        return sheets.HasOLELink();
    } catch (const css::uno::Exception&) {
        return 0;
    }
}

std::shared_ptr<OfficeHandle> NkWorkBook::GetWorkSheet(int index) const
{
    NkWorkSheets sheets;
    if (!GetWorkSheets(sheets))
        throw AutomationError("the workbook has no worksheets");
    return sheets.Item(index);
}

void NkWorkBook::Close()
{
    try {
        Reference<css::util::XCloseable>(m_handle->object, UNO_QUERY_THROW)->close(true);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkBook::Save()
{
    try {
        Reference<css::frame::XStorable>(m_handle->object, UNO_QUERY_THROW)->store();
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkBook::SaveAs(const std::string& path)
{
    std::string extension;
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && path.find('/', dot) == std::string::npos)
        for (char c : path.substr(dot))
            extension += char(std::tolower(static_cast<unsigned char>(c)));
    const char* filter = "calc8";
    if (extension == ".xlsx")
        filter = "Calc MS Excel 2007 XML";
    else if (extension == ".xls")
        filter = "MS Excel 97";
    try {
        Sequence<css::beans::PropertyValue> args(1);
        args.getArray()[0] = property("FilterName", Any(rtl::OUString::createFromAscii(filter)));
        Reference<css::frame::XStorable>(m_handle->object, UNO_QUERY_THROW)
            ->storeAsURL(fileUrl(path), args);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

int NkWorkBook::HasCustomProperty(const std::string& name) const
{
    try {
        Reference<css::beans::XPropertySet> set(userProperties(*this), UNO_QUERY_THROW);
        return set->getPropertySetInfo()->hasPropertyByName(toOUString(name)) ? 1 : 0;
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkBook::SetCustomProperty(const std::string& name, bool value)
{
    try {
        Reference<css::beans::XPropertyContainer> container = userProperties(*this);
        Reference<css::beans::XPropertySet> set(container, UNO_QUERY_THROW);
        if (set->getPropertySetInfo()->hasPropertyByName(toOUString(name)))
            set->setPropertyValue(toOUString(name), Any(value));
        else
            container->addProperty(toOUString(name), css::beans::PropertyAttribute::REMOVABLE,
                                   Any(value));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkBook::DeleteCustomProperty(const std::string& name)
{
    try {
        userProperties(*this)->removeProperty(toOUString(name));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkWorkBook::ShowWindows()
{
    // An office without a display has no windows to show (asking it to would end it).
    if (!office().visible)
        return;
    try {
        Reference<css::frame::XModel> model(m_handle->object, UNO_QUERY_THROW);
        Reference<css::frame::XController> controller = model->getCurrentController();
        if (controller.is() && controller->getFrame().is())
            controller->getFrame()->getContainerWindow()->setVisible(true);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

long NkWorkBooks::GetCount() const
{
    try {
        return long(spreadsheetDocuments(desktopOf(*this)).size());
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::shared_ptr<OfficeHandle> NkWorkBooks::Add()
{
    try {
        Reference<css::frame::XComponentLoader> loader(desktopOf(*this), UNO_QUERY_THROW);
        return makeHandle(withInteractive(Reference<XInterface>(
            loader->loadComponentFromURL("private:factory/scalc", "_blank", 0, loadArguments()),
            UNO_QUERY)));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::shared_ptr<OfficeHandle> NkWorkBooks::Open(const std::string& path)
{
    try {
        Reference<css::frame::XComponentLoader> loader(desktopOf(*this), UNO_QUERY_THROW);
        Reference<XInterface> document(
            loader->loadComponentFromURL(fileUrl(path), "_blank", 0, loadArguments()), UNO_QUERY);
        if (!Reference<css::sheet::XSpreadsheetDocument>(document, UNO_QUERY).is()) {
            // Another kind of document (or none): not a workbook.
            if (Reference<css::util::XCloseable> closeable {document, UNO_QUERY}; closeable.is())
                closeable->close(true);
            throw AutomationError(path + " is not a workbook");
        }
        return makeHandle(withInteractive(document));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

std::shared_ptr<OfficeHandle> NkWorkBooks::Item(int index) const
{
    try {
        const auto documents = spreadsheetDocuments(desktopOf(*this));
        if (index < 1 || index > int(documents.size()))
            throw AutomationError("no workbook " + std::to_string(index));
        return makeHandle(documents[std::size_t(index - 1)]);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

int NkApplication::GetWorkBooks(NkWorkBooks& books) const
{
    if (!HasOLELink())
        return 0;
    try {
        // The call proves that the office still answers.
        Reference<css::frame::XDesktop2> desktop = desktopOf(*this);
        desktop->getComponents();
        books.AttachDispatch(m_handle);
        return 1;
    } catch (const css::uno::Exception&) {
        return 0;
    }
}

std::shared_ptr<OfficeHandle> NkApplication::GetWorkBook(int index) const
{
    NkWorkBooks books;
    if (!GetWorkBooks(books))
        throw AutomationError("the office application does not answer");
    return books.Item(index);
}

void NkApplication::Calculate()
{
    try {
        for (const auto& document : spreadsheetDocuments(desktopOf(*this)))
            Reference<css::sheet::XCalculatable>(document, UNO_QUERY_THROW)->calculateAll();
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

void NkApplication::SetInteractive(bool interactive)
{
    if (!HasOLELink())
        return;
    office().interactive = interactive;
    try {
        for (const auto& document : spreadsheetDocuments(desktopOf(*this)))
            if (Reference<css::awt::XWindow> window = documentWindow(document); window.is())
                window->setEnable(interactive);
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

int NkApplication::GetInteractive() const
{
    if (!HasOLELink())
        return office().interactive ? 1 : 0;
    try {
        for (const auto& document : spreadsheetDocuments(desktopOf(*this))) {
            Reference<css::awt::XWindow2> window(documentWindow(document), UNO_QUERY);
            if (window.is() && !window->isEnabled())
                return 0;
        }
        return 1;
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
}

// ---- Cells and column labels ----

NkCell::NkCell(int column, int row)
    : m_column(column)
    , m_row(row)
{
    buildName();
}

NkCell::NkCell(int column, int row, int value)
    : NkCell(column, row)
{
    m_value = Variant::ofShort(value);
}

NkCell::NkCell(int column, int row, unsigned value)
    : NkCell(column, row)
{
    m_value = Variant::ofShort(int(value & 0xFFFFu));
}

NkCell::NkCell(int column, int row, double value)
    : NkCell(column, row)
{
    m_value = Variant::ofDouble(value);
}

NkCell::NkCell(int column, int row, const std::string& value)
    : NkCell(column, row)
{
    m_value = Variant::ofText(value);
}

NkCell::NkCell(const std::string& columnLabel, int row, double value)
    : m_row(row)
{
    GetColIndex(columnLabel, m_column);
    char number[16];
    std::snprintf(number, sizeof number, "%u", unsigned(row));
    m_name = columnLabel + number;
    m_value = Variant::ofDouble(value);
}

void NkCell::buildName()
{
    std::string label;
    BuildExcelColLabel(label, m_column);
    char number[16];
    std::snprintf(number, sizeof number, "%u", unsigned(m_row));
    m_name = label + number;
}

void NkCell::GetCellAddress(int& column, int& row) const
{
    column = m_column;
    row = m_row;
}

void NkCell::SetCellAddress(int column, int row)
{
    m_column = column;
    m_row = row;
    buildName();
}

int NkCell::ChangeType(VarType type)
{
    if (m_value.type == type)
        return 1;
    if (m_value.type == VarType::Empty || m_value.type == VarType::Text)
        return 0; // a text cell never reads as a number
    return m_value.changeType(type) ? 1 : 0;
}

int NkCell::GetValue(int& value)
{
    value = 0;
    if (!ChangeType(VarType::Short))
        return 0;
    value = short(m_value.number);
    return 1;
}

int NkCell::GetValue(unsigned& value)
{
    value = 0;
    if (!ChangeType(VarType::Short))
        return 0;
    value = static_cast<unsigned short>(short(m_value.number));
    return 1;
}

int NkCell::GetValue(double& value)
{
    value = 0.0;
    if (!ChangeType(VarType::Double))
        return 0;
    value = m_value.number;
    return 1;
}

int NkCell::GetValue(std::string& value)
{
    value.clear();
    if (m_value.type == VarType::Text) {
        value = m_value.text;
        return 1;
    }
    if (m_value.type == VarType::Empty || !m_value.changeType(VarType::Text))
        return 0;
    value = m_value.text;
    return 1;
}

int NkCell::GetColLabel(std::string& label, int column)
{
    if (column < 1 || column > 702)
        return 0;
    if (column <= 26)
        label = std::string(1, char('A' + column - 1));
    else
        label = {char('A' + (column - 1) / 26 - 1), char('A' + (column - 1) % 26)};
    return 1;
}

int NkCell::GetColIndex(const std::string& label, int& index)
{
    index = 0;
    if (label.empty() || label.size() > 2)
        return 0;
    for (char c : label)
        if (c < 'A' || c > 'Z')
            return 0;
    if (label.size() == 1)
        index = label[0] - 'A' + 1;
    else
        index = (label[0] - 'A' + 1) * 26 + (label[1] - 'A' + 1);
    return 1;
}

int BuildExcelColLabel(std::string& label, int column)
{
    if (column < 0)
        return 0;
    const int q = column / 26, r = column % 26;
    if (q > 26)
        return 0;
    if (q == 0)
        label = std::string(1, char('A' + r));
    else
        label = {char('A' + q - 1), char('A' + r)};
    return 1;
}

// ---- Worksheets and workbooks ----

int NkExcelWorkSheet::SetFocus()
{
    try {
        m_sheet.Select();
        return 1;
    } catch (const AutomationError&) {
        return 0;
    }
}

int NkExcelWorkSheet::EnumRanges(const NkRangeCallback& callback, const std::string& workbookPath)
{
    int visited = 0;
    for (int row = 1; row <= 50; ++row) {
        for (int column = 0; column <= 99; ++column) {
            NkCell cell(column, row);
            NkRange range;
            range.AttachDispatch(m_sheet.GetCell(cell.GetName()));
            if (!range.HasOLELink()) {
                xlsMessage(2, cell.GetName().c_str(), m_name.c_str(), workbookPath.c_str());
                break;
            }
            cell.SetValue(range.GetValue());
            if (callback)
                callback(*this, range);
            ++visited;
        }
    }
    return visited;
}

int NkExcelWorkSheet::BuildWorkSheet(const NkRangeCallback& callback,
                                     const std::string& workbookPath)
{
    EnumRanges(callback, workbookPath);
    return 1;
}

int NkExcelWorkBook::SetFocus()
{
    try {
        m_book.Activate();
        return 1;
    } catch (const AutomationError&) {
        return 0;
    }
}

int NkExcelWorkBook::FindWorkSheet(NkExcelWorkSheet& sheet)
{
    NkWorkSheets sheets;
    if (!m_book.HasOLELink() || !m_book.GetWorkSheets(sheets))
        return 0;
    return findNamedItem(sheets, sheet.m_sheet, sheet.m_name);
}

int NkExcelWorkBook::CreateWorkSheet(NkExcelWorkSheet& sheet)
{
    NkWorkSheets sheets;
    if (m_book.HasOLELink() && m_book.GetWorkSheets(sheets) &&
        addNamedItem(sheets, sheet.m_sheet, sheet.m_name))
        return 1;
    xlsMessage(5, sheet.m_name.c_str(), m_path.c_str());
    return 0;
}

int NkExcelWorkBook::EnumWorkSheets(const NkSheetCallback& callback)
{
    NkWorkSheets sheets;
    if (!m_book.HasOLELink() || !m_book.GetWorkSheets(sheets))
        return 0;
    const long count = sheets.GetCount();
    for (int i = 1; i <= count; ++i)
        callback(*this, sheets.Item(i));
    return int(count);
}

void NkExcelWorkBook::ProcessWorkSheet(NkExcelWorkBook& book, std::shared_ptr<OfficeHandle> sheet)
{
    book.m_sheets.push_back(std::make_unique<NkExcelWorkSheet>());
    NkExcelWorkSheet& added = *book.m_sheets.back();
    added.m_sheet.AttachDispatch(std::move(sheet));
    added.m_name = added.m_sheet.GetName();
    added.BuildWorkSheet(&NkExcelWorkSheet::ProcessRanges, book.m_path);
    added.m_sheet.ReleaseDispatch();
}

int NkExcelWorkBook::BuildWorkBook(const NkSheetCallback& callback)
{
    NkExcel local;
    if (!local.InitOLELink())
        return 0;
    if (!local.FindWorkBook(*this) && !local.LoadWorkBook(*this))
        return 0;
    return EnumWorkSheets(callback) > 0 ? 1 : 0;
}

// ---- The connection ----

NkExcel& NkExcel::GetExcel()
{
    static NkExcel* excel = new NkExcel; // kept for the life of the process
    return *excel;
}

int NkExcel::InitOLELink()
{
    ReleaseDispatch();
    const std::string display = xlsString(7);
    const std::string program = officeProgram();
    if (program.empty())
        return 0; // no office program: nothing to connect to
    OfficeState& state = office();
    const OfficeInstance instance = officeInstance();
    if (state.remotePipe != instance.pipeName)
        state.remote.clear();
    state.remotePipe = instance.pipeName;
    try {
        if (state.remote.is())
            css::frame::Desktop::create(state.remote)->getComponents(); // still answering?
    } catch (const css::uno::Exception&) {
        state.remote.clear();
    }
    try {
        if (!state.remote.is())
            state.remote = resolveOffice(instance.pipeName);
    } catch (const css::uno::Exception&) {
        // The bridge itself cannot start: the office's runtime is not installed.
        xlsMessage(10, display.c_str(), static_cast<unsigned long>(ENOENT));
        return 0;
    }
    if (!state.remote.is()) {
        tav::fileMakeDirectory(instance.profileFolder, 0700);
        const long pid = startOffice(program, instance, GetShowExcelFlag() != 0);
        long status = pid < 0 ? long(-pid) : 0;
        if (pid > 0) {
            // The first start of a profile takes a few seconds; the pipe is tried every 50 ms (a
            // try costs a failed connection).
            // At most 40 s: a command that needs the office then answers within a minute.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
            while (!state.remote.is() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                try {
                    state.remote = resolveOffice(instance.pipeName);
                } catch (const css::uno::Exception&) {
                }
                int exitCode = 0;
                if (!state.remote.is() && tav::checkProgram(pid, exitCode) == 0 && exitCode > 0) {
                    status = exitCode;
                    break;
                }
            }
            if (state.remote.is()) {
                state.started = pid;
                state.visible = GetShowExcelFlag() != 0;
                // Its process, beside its profile, for whoever must end what the program left
                // running (a program killed before its end ends nothing).
                (void)tav::writeFileAtomic(instance.profileFolder + "/" + OfficePidFile,
                                           std::to_string(pid) + "\n");
            } else {
                // An office that never answered is ended here: nothing else knows of it.
                tav::endDetachedProgram(pid, 0);
                if (status == 0)
                    status = ETIMEDOUT;
            }
        }
        if (!state.remote.is()) {
            xlsMessage(10, display.c_str(), static_cast<unsigned long>(status));
            return 0;
        }
    }
    // An office started here without a window ends with the program, as a spreadsheet program
    // started for automation does when its last client lets go of it: the program's own end
    // calls endOfficeLink. A program that ends without it (an error's exit) still ends that
    // office, by its process alone: the office's runtime may already be partly destroyed then,
    // and no call may go through it.
    static const bool s_endsWithProgram = [] {
        std::atexit([] {
            if (office().started > 0 && GetShowExcelFlag() == 0) {
                tav::endDetachedProgram(office().started, 0);
                office().started = 0;
            }
        });
        return true;
    }();
    (void)s_endsWithProgram;
    try {
        AttachDispatch(makeHandle(
            Reference<XInterface>(css::frame::Desktop::create(state.remote), UNO_QUERY)));
    } catch (const css::uno::Exception&) {
        xlsMessage(9, display.c_str());
        state.remote.clear();
    }
    return HasOLELink();
}

bool NkExcel::ShowsWindows()
{
    return office().visible;
}

int NkExcel::InitWorkBooks(NkWorkBooks& books)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (GetWorkBooks(books))
            return 1;
        // The office may have been closed since the last call: connect again, once.
        if (attempt == 0 && !InitOLELink())
            break;
    }
    return 0;
}

int NkExcel::FindWorkBook(NkExcelWorkBook& book)
{
    NkWorkBooks books;
    if (!InitWorkBooks(books))
        return 0;
    // The open workbooks asked for once: each time is a round trip for every open document.
    std::vector<Reference<XInterface>> documents;
    try {
        documents = spreadsheetDocuments(desktopOf(books));
    } catch (const css::uno::Exception& e) {
        rethrow(e);
    }
    for (const Reference<XInterface>& document : documents) {
        book.m_book.AttachDispatch(makeHandle(document));
        if (tav::iequals(book.m_book.GetFullName(), book.m_path))
            break;
        book.m_book.ReleaseDispatch();
    }
    return book.m_book.HasOLELink();
}

int NkExcel::LoadWorkBook(NkExcelWorkBook& book)
{
    NkWorkBooks books;
    try {
        if (InitWorkBooks(books)) {
            book.m_book.AttachDispatch(books.Open(book.m_path));
            if (book.m_book.HasOLELink())
                return 1;
        }
    } catch (const AutomationError&) {
    }
    xlsMessage(12, book.m_path.c_str());
    return 0;
}

int NkExcel::CreateWorkBook(NkExcelWorkBook& book)
{
    NkWorkBooks books;
    try {
        if (InitWorkBooks(books)) {
            book.m_book.AttachDispatch(books.Add());
            if (book.m_book.HasOLELink())
                return 1;
        }
    } catch (const AutomationError&) {
    }
    xlsMessage(11, book.m_path.c_str());
    return 0;
}

int NkExcel::CloseWorkBook(NkExcelWorkBook& book)
{
    try {
        if (book.m_book.HasOLELink()) {
            book.m_book.Close();
            return 1;
        }
    } catch (const AutomationError&) {
    }
    xlsMessage(13, book.m_path.c_str());
    return 0;
}

int AttachExcel()
{
    return NkExcel::GetExcel().InitOLELink();
}

int DetachExcel()
{
    NkExcel::GetExcel().ReleaseDispatch();
    return !NkExcel::GetExcel().HasOLELink();
}
