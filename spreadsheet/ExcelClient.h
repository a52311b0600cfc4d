// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook client that every user of the spreadsheet program goes through: one process-wide
/// connection to the office application (LibreOffice Calc over C++ UNO, started headless when
/// none answers), and plain classes for a workbook, a worksheet and a cell. Workbooks are found
/// among the open ones by their full path, worksheets by name, cells by their A1-style names.
/// The office's own types stay inside the library; callers see only these classes.
#pragma once

#include "spreadsheet/AutoVariant.h"
#include "spreadsheet/Automation.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tav::xls {

/// One object of the office application (a document, a sheet, a cell range ...).
struct OfficeHandle;

/// A failing call into the office application (the counterpart of a failed automation call).
class AutomationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Where the process's office instance listens and which user profile it runs with. By default
/// the pipe is named for the user and the profile lies under the suite's home root; tests give
/// each test binary its own.
struct OfficeInstance
{
    std::string pipeName;
    std::string profileFolder;
};
/// The file, in an instance's profile folder, that holds the process id of the office a program
/// started there.
inline constexpr const char* OfficePidFile = "tavrino-office.pid";
void setOfficeInstance(const OfficeInstance& instance);
OfficeInstance officeInstance();

/// Ends the office instance that this process connected to (tests, at the end of a binary), and
/// the bridge to it.
void terminateOffice();
/// Ends this process's link to the office before the program ends: an office started here
/// without a window is ended, any other is let go of, and the bridge's threads have ended when
/// it returns.
void endOfficeLink();

} // namespace tav::xls

/// The common part of the wrappers: the office object held, with its own reference.
class NkDispatchDriver
{
public:
    NkDispatchDriver() = default;
    /// TRUE while an office object is held.
    int HasOLELink() const { return m_handle != nullptr; }
    /// Releases and detaches the object held.
    void ReleaseDispatch() { m_handle.reset(); }
    void AttachDispatch(std::shared_ptr<tav::xls::OfficeHandle> handle)
    {
        m_handle = std::move(handle);
    }
    const std::shared_ptr<tav::xls::OfficeHandle>& handle() const { return m_handle; }

protected:
    std::shared_ptr<tav::xls::OfficeHandle> m_handle;
};

/// Horizontal alignments of cells, with the spreadsheet program's constants.
enum NkAlignment
{
    NkAlignGeneral = 1,
    NkAlignLeft = -4131,
    NkAlignCentre = -4108,
    NkAlignRight = -4152
};

/// A cell range; the value is that of its first cell.
class NkRange : public NkDispatchDriver
{
public:
    tav::xls::Variant GetValue() const;
    void SetValue(const tav::xls::Variant& value);
    /// Puts a text into the first cell as a typed entry: numbers become numbers.
    void SetEntry(const std::string& text);
    /// Puts rows of texts into the range, row 0 into its first row, each as a typed entry; the
    /// rows and their fields must match the range's size.
    void SetEntries(const std::vector<std::vector<std::string>>& rows);
    /// The first cell's text as it is shown (formatted).
    std::string GetText() const;
    /// Clears contents and formats of the range.
    void Clear();
    /// The first cell's horizontal alignment (NkAlignment), or sets it for the whole range.
    int GetHorizontalAlignment() const;
    void SetHorizontalAlignment(int alignment);
    /// The first cell's number format code ("General" for the standard format), or sets it for
    /// the whole range.
    std::string GetNumberFormat() const;
    void SetNumberFormat(const std::string& code);
    /// Width of the range's entire columns, in characters of the standard font.
    double GetColumnWidth() const;
    void SetColumnWidth(double characters);
};

/// A value for the cell of the column and row of a worksheet (both counted from 0).
struct NkCellValue
{
    int column = 0;
    int row = 0;
    tav::xls::Variant value;
};

class NkWorkSheet : public NkDispatchDriver
{
public:
    std::string GetName() const;
    void SetName(const std::string& name);
    void Select();
    /// The range of a cell name such as C12 or a range name; null when there is none.
    std::shared_ptr<tav::xls::OfficeHandle> GetCell(const std::string& name) const;
    /// Sets the cell of the column and row (both counted from 0) as NkRange::SetValue does, in
    /// fewer calls into the office than through GetCell; 0 when the sheet has no such cell.
    int SetCellValue(int column, int row, const tav::xls::Variant& value);
    /// Sets each cell as SetCellValue does, with one call into the office for each block of
    /// adjacent cells set (the same columns in consecutive rows): cells between those set keep
    /// what they hold, the last value of a cell given twice is the one it gets, and cells past
    /// the sheet's last column or row are left out. The number of cells set.
    int SetCellValues(std::vector<NkCellValue> cells);
    /// Sets the width of every column, in characters of the standard font.
    void SetStandardWidth(double characters);
};

class NkWorkSheets : public NkDispatchDriver
{
public:
    long GetCount() const;
    std::shared_ptr<tav::xls::OfficeHandle> Add();
    /// Sheet `index`, counted from 1.
    std::shared_ptr<tav::xls::OfficeHandle> Item(int index) const;
};

class NkCharts;

class NkWorkBook : public NkDispatchDriver
{
public:
    /// The workbook's file path; the document title for a workbook not yet saved.
    std::string GetFullName() const;
    void Activate();
    /// Attaches the worksheets collection; FALSE when there is none.
    int GetWorkSheets(NkWorkSheets& sheets) const;
    std::shared_ptr<tav::xls::OfficeHandle> GetWorkSheet(int index) const;
    /// Attaches the charts collection; FALSE when there is none.
    int GetCharts(NkCharts& charts) const;
    std::shared_ptr<tav::xls::OfficeHandle> GetChart(int index) const;
    /// Closes the workbook without saving it.
    void Close();
    void Save();
    /// Marks the workbook as saved (TRUE) or changed, without writing it.
    void SetSaved(bool saved);
    /// Sets the zoom of the workbook's view in percent; FALSE when it has no view.
    int SetZoom(int percent);
    /// Saves under a path in the format of its extension (.ods, .xlsx, .xls).
    void SaveAs(const std::string& path);
    /// The Boolean custom document property `name`: 1 set, 0 missing.
    int HasCustomProperty(const std::string& name) const;
    void SetCustomProperty(const std::string& name, bool value);
    void DeleteCustomProperty(const std::string& name);
    /// Makes every window of the workbook visible.
    void ShowWindows();
    /// Runs a Basic macro of the workbook ("Macro", "Module.Macro" or "Library.Module.Macro")
    /// with the arguments; the values it writes back come into `args`. Throws AutomationError with
    /// the office's description when the macro is missing or fails.
    tav::xls::Variant RunMacro(const std::string& name, tav::xls::Args& args);
    /// Puts a Basic module into the workbook's Standard library, replacing one of that name.
    void SetBasicModule(const std::string& module, const std::string& code);
    /// The source of a module of the Standard library; empty when there is none.
    std::string GetBasicModule(const std::string& module) const;
    /// The names of the modules of the Standard library.
    std::vector<std::string> GetBasicModuleNames() const;
};

/// Chart types, with the spreadsheet program's constants.
enum NkChartType
{
    NkChartXYScatter = -4169, ///< x against y, the x values in the range's first column
    NkChartLine = 4,
    NkChartColumn = 51, ///< vertical bars
    NkChartBar = 57     ///< horizontal bars
};

/// A chart. Calc has no chart sheets: every chart is a chart object of a sheet (the sheet's
/// table charts), and the workbook's charts are those of all its sheets.
class NkChart : public NkDispatchDriver
{
public:
    std::string GetName() const;
    /// Renames the chart (its sheet may hold no other chart of that name).
    void SetName(const std::string& name);
    /// Makes the chart's sheet the active one and selects the chart on it.
    void Select();
    /// The chart's data: a range of the workbook, its first row the series' names when the
    /// range's first cell holds a text.
    void SetSourceData(const NkRange& range);
    /// The data ranges as "Sheet!A1:C10", several separated by commas; empty when none.
    std::string GetSourceData() const;
    /// One of NkChartType; 0 for a chart of another type.
    int GetChartType() const;
    void SetChartType(int type);
    /// The main title; an empty text removes it.
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
};

class NkCharts : public NkDispatchDriver
{
public:
    long GetCount() const;
    /// A new chart without data on the workbook's active sheet (its first without a view), named
    /// "Chart" followed by the next free number.
    std::shared_ptr<tav::xls::OfficeHandle> Add();
    /// Chart `index`, counted from 1, in sheet order.
    std::shared_ptr<tav::xls::OfficeHandle> Item(int index) const;
};

class NkWorkBooks : public NkDispatchDriver
{
public:
    long GetCount() const;
    std::shared_ptr<tav::xls::OfficeHandle> Add();
    std::shared_ptr<tav::xls::OfficeHandle> Open(const std::string& path);
    /// Workbook `index`, counted from 1.
    std::shared_ptr<tav::xls::OfficeHandle> Item(int index) const;
};

class NkApplication : public NkDispatchDriver
{
public:
    /// Attaches the open workbooks; FALSE when the office does not answer.
    int GetWorkBooks(NkWorkBooks& books) const;
    std::shared_ptr<tav::xls::OfficeHandle> GetWorkBook(int index) const;
    /// Recalculates every open workbook.
    void Calculate();
    /// Whether the user can work in the workbooks: FALSE disables the windows of every open
    /// workbook and of those opened or added later, TRUE enables them again.
    void SetInteractive(bool interactive);
    /// TRUE when every open workbook's window takes input.
    int GetInteractive() const;
};

/// One cell with its value: the column counts from 0 (column 0 is A) in the constructors that
/// take a column number; the label constructor stores the column counted from 1.
class NkCell
{
public:
    NkCell(int column, int row);
    NkCell(int column, int row, int value);
    NkCell(int column, int row, unsigned value);
    NkCell(int column, int row, double value);
    NkCell(int column, int row, const std::string& value);
    NkCell(const std::string& columnLabel, int row, double value);
    virtual ~NkCell() = default;

    const std::string& GetName() const { return m_name; }
    tav::xls::Variant& GetValue() { return m_value; }
    void SetValue(const tav::xls::Variant& value) { m_value = value; }
    int GetValue(int& value);
    int GetValue(unsigned& value);
    int GetValue(double& value);
    int GetValue(std::string& value);
    void GetCellAddress(int& column, int& row) const;
    void SetCellAddress(int column, int row);

    /// Columns counted from 1: 1 A, 26 Z, 27 AA, 702 ZZ; FALSE above 702 (label unchanged).
    static int GetColLabel(std::string& label, int column);
    /// The inverse: one or two capitals A-Z; FALSE with index 0 for anything else.
    static int GetColIndex(const std::string& label, int& index);

private:
    void buildName();
    int ChangeType(tav::xls::VarType type);

    int m_column = 0;
    int m_row = 0;
    std::string m_name;
    tav::xls::Variant m_value;
};

/// Columns counted from 0: 0 A, 25 Z, 26 AA, 701 ZZ; FALSE from 702 on (label unchanged).
int BuildExcelColLabel(std::string& label, int column);

class NkExcelWorkSheet;
class NkExcelWorkBook;

/// The range callback of a worksheet scan.
using NkRangeCallback = std::function<void(NkExcelWorkSheet&, NkRange&)>;
/// The worksheet callback of a workbook scan.
using NkSheetCallback =
    std::function<void(NkExcelWorkBook&, std::shared_ptr<tav::xls::OfficeHandle>)>;

class NkExcelWorkSheet
{
public:
    NkExcelWorkSheet() = default;
    explicit NkExcelWorkSheet(std::string name)
        : m_name(std::move(name))
    {}
    virtual ~NkExcelWorkSheet() = default;

    int SetFocus();
    /// Visits rows 1-50, columns A-CV; a cell whose range cannot be had shows message 2 and ends
    /// its row. Returns the number of cells visited.
    int EnumRanges(const NkRangeCallback& callback, const std::string& workbookPath);
    int BuildWorkSheet(const NkRangeCallback& callback, const std::string& workbookPath);
    static void ProcessRanges(NkExcelWorkSheet&, NkRange&) {}

    NkWorkSheet m_sheet;
    std::string m_name;
};

class NkExcelChart
{
public:
    NkExcelChart() = default;
    explicit NkExcelChart(std::string name)
        : m_name(std::move(name))
    {}
    virtual ~NkExcelChart() = default;

    /// Selects the chart; message 3 when it cannot be.
    int SetFocus();

    NkChart m_chart;
    std::string m_name;
};

/// The first cell, the last cell and a number format of a range (columns counted from 0).
class NkRangeFormat
{
public:
    NkRangeFormat(int firstColumn, int firstRow, int lastColumn, int lastRow, std::string format);
    virtual ~NkRangeFormat() = default;

    std::string m_first;
    std::string m_last;
    std::string m_format;
};

class NkExcelWorkBook
{
public:
    NkExcelWorkBook() = default;
    explicit NkExcelWorkBook(std::string path)
        : m_path(std::move(path))
    {}

    int SetFocus();
    int FindWorkSheet(NkExcelWorkSheet& sheet);
    int CreateWorkSheet(NkExcelWorkSheet& sheet);
    /// The first chart of the workbook whose name matches, ignoring case.
    int FindChart(NkExcelChart& chart);
    /// Adds a chart of the object's name; message 6 when it cannot be.
    int CreateChart(NkExcelChart& chart);
    /// Calls the callback for each worksheet; the number of worksheets.
    int EnumWorkSheets(const NkSheetCallback& callback);
    static void ProcessWorkSheet(NkExcelWorkBook& book,
                                 std::shared_ptr<tav::xls::OfficeHandle> sheet);
    /// Scans the workbook over a connection of its own; TRUE when a worksheet was visited.
    int BuildWorkBook(const NkSheetCallback& callback);

    NkWorkBook m_book;
    std::string m_path;
    int m_create = 0;
    std::vector<std::unique_ptr<NkExcelWorkSheet>> m_sheets;
};

/// The connection to the office application; one instance serves the whole process.
class NkExcel : public NkApplication
{
public:
    static NkExcel& GetExcel();
    /// (Re)connects: the program named by the setting ExcelRegID (default soffice) answers on the
    /// instance's pipe, or is started there. Result: HasOLELink.
    int InitOLELink();
    int FindWorkBook(NkExcelWorkBook& book);
    int LoadWorkBook(NkExcelWorkBook& book);
    int CreateWorkBook(NkExcelWorkBook& book);
    int CloseWorkBook(NkExcelWorkBook& book);
    /// True when the office connected to shows its workbooks' windows (false for one started
    /// without a window, where a workbook's sheets are seen only in a file saved of it).
    static bool ShowsWindows();

private:
    int InitWorkBooks(NkWorkBooks& books);
};

int AttachExcel();
int DetachExcel();
