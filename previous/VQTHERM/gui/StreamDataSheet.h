// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data sheet of the previous exchanger module: the shell-side and tube-side terminal
/// conditions, flows and properties of user-typed stream data on four pages, every value in the
/// user's units, stored back into the stream data record in the module's units on OK.
#pragma once

#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4::hx {

/// The stream data record's size in bytes; the sheet reads and writes only its own fields.
inline constexpr std::size_t StreamDataRecordBytes = 832;
/// The record: raw bytes, the owner's layout.
struct StreamDataRecord
{
    unsigned char bytes[StreamDataRecordBytes] = {};
};

/// One page: a name (or none) and numeric values, each with its control, unit code and kind of
/// edit.
class StreamValuesPage : public BasePage
{
public:
    enum class EditKind
    {
        Float,
        PosFloat,
        Temperature,
        Pressure
    };
    struct Value
    {
        int id;
        EditKind kind;
        int unit;
    };
    StreamValuesPage(unsigned templateId, int nameId, std::vector<Value> values);
    ~StreamValuesPage() override;

    std::string m_name;
    std::vector<std::string> m_values;
    const std::vector<Value>& values() const { return m_valueControls; }
    int nameId() const { return m_nameId; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    int m_nameId;
    std::vector<Value> m_valueControls;
    std::vector<std::unique_ptr<NkEdit>> m_edits;
};

class ShellStreamPage1 : public StreamValuesPage
{
public:
    enum : int
    {
        IDD = 1179
    };
    ShellStreamPage1();
};
class ShellStreamPage2 : public StreamValuesPage
{
public:
    enum : int
    {
        IDD = 1181
    };
    ShellStreamPage2();
};
class TubeStreamPage1 : public StreamValuesPage
{
public:
    enum : int
    {
        IDD = 1184
    };
    TubeStreamPage1();
};
class TubeStreamPage2 : public StreamValuesPage
{
public:
    enum : int
    {
        IDD = 1186
    };
    TubeStreamPage2();
};

class StreamDataSheet : public UnitOpSheet
{
public:
    StreamDataSheet(const std::string& title,
                    unsigned startPage,
                    const std::string& subtitle,
                    unsigned accessMode);
    ~StreamDataSheet() override;
    /// Adds the four pages in page order.
    void AddPages();

    ShellStreamPage1 m_shell1;
    ShellStreamPage2 m_shell2;
    TubeStreamPage1 m_tube1;
    TubeStreamPage2 m_tube2;
};

/// Runs the sheet on the record: 1 on OK (the fields written back), else 0 (the record as it
/// was).
int EditStreamData(StreamDataRecord* record, unsigned startPage, unsigned accessMode);

struct FPPData;
/// The stream data screens on the user's fluid data: the same sheet over the record's fields;
/// 1 on OK (the data written back), else 0.
int EditUserStreamData(FPPData& data, unsigned startPage, unsigned accessMode);

} // namespace vq4::hx
