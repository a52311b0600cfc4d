// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A form view for the action tests: objects with a text, a selected line, a value and a combo
/// box's entries, found by code name; the view answers for one control.
#pragma once

#include "forms/ActionView.h"
#include "forms/CMyServer.h"
#include "forms/FormServer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

struct FakeObject : ActionObject
{
    std::string code;
    std::string value_text; ///< text(), or the list's whole text
    std::string selected;   ///< selected line of a list box
    int var = 0;            ///< bound string variable (0 none)
    bool combo = false;     ///< a run-time combo box
    std::string items;      ///< the item list of the form document
    std::vector<std::pair<std::string, long>> entries;
    long current = 0;       ///< combo value or check state
    int selectedEntry = -1; ///< entry selected in a combo box, -1 none
    int refreshes = 0;

    std::string codeName() const override { return code; }
    std::string text() const override { return value_text; }
    std::string selectedText() const override { return selected; }
    void setText(const std::string& t) override { value_text = t; }
    void refresh() override
    {
        ++refreshes;
        if (var)
            value_text = formText(var);
    }
    void selectString(const std::string& prefix) override { selected = prefix; }
    bool isComboBox() const override { return combo; }
    std::string textList() const override { return items; }
    void resetContent() override
    {
        entries.clear();
        selectedEntry = -1;
    }
    int addString(const std::string& t, long data) override
    {
        entries.emplace_back(t, data);
        return int(entries.size()) - 1;
    }
    void setValue(long v) override
    {
        current = v;
        selectedEntry = -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].second == v) {
                selectedEntry = int(i);
                break;
            }
    }
    long value() const override { return current; }
};

struct FakeControl : FormControl
{
    std::string code = "Button";
    std::string codeName() const override { return code; }
    void setText(const std::string&) override {}
    void refresh() override {}
};

class FakeView : public ActionView
{
public:
    FakeView()
    {
        s_view = this;
        addActionViewLocator(&locate);
    }
    ~FakeView() override
    {
        removeActionViewLocator(&locate);
        s_view = nullptr;
    }
    FakeObject& add(const std::string& code, int var = 0)
    {
        m_objects.push_back(std::make_unique<FakeObject>());
        m_objects.back()->code = code;
        m_objects.back()->var = var;
        return *m_objects.back();
    }
    ActionObject* objectByCode(const std::string& code) override
    {
        for (auto& ob : m_objects)
            if (ob->code == code)
                return ob.get();
        return nullptr;
    }
    std::vector<ActionObject*> objects() override
    {
        std::vector<ActionObject*> list;
        for (auto& ob : m_objects)
            list.push_back(ob.get());
        return list;
    }
    void refreshAll() override { ++refreshedAll; }

    FakeControl control;
    int refreshedAll = 0;

private:
    static ActionView* locate(FormControl* c)
    {
        return s_view && c == &s_view->control ? s_view : nullptr;
    }
    static inline FakeView* s_view = nullptr;
    std::vector<std::unique_ptr<FakeObject>> m_objects;
};

} // namespace tav::test
