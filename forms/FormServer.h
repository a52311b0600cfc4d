// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The variable server that form controls bind to: variables of three kinds installed under
/// numeric ids, each stamped with the server's time when set, and actions installed under ids.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class FormServer;
class FormControl;

/// One form variable: a double, a long or a text, with the time it was last set.
class FormVar
{
public:
    enum class Kind
    {
        Double,
        Long,
        String
    };
    virtual ~FormVar() = default;
    virtual Kind kind() const = 0;

    /// The value as each kind reads it (numbers from a text by the C locale, 0 when not a number).
    virtual double getDouble() const = 0;
    virtual long getLong() const = 0;
    virtual std::string getText() const = 0;
    /// Sets the value from a text as the user typed it (the kind converts; a bad number gives 0).
    virtual void setText(const std::string& text) = 0;

    int id() const { return m_id; }
    int group() const { return m_group; }
    int maxAge() const { return m_maxAge; }
    /// -1 while the variable has never been set.
    long stamp() const { return m_stamp; }
    /// Whether the form's controls may use the variable (its GUI-use callback; 0 without one).
    bool canUseGui() const;

protected:
    void touched();

private:
    friend class FormServer;
    FormServer* m_server = nullptr;
    int m_id = 0;
    int m_group = 0;
    int m_maxAge = -1;
    long m_stamp = -1;
    int (FormServer::*m_canUse)() = nullptr;
};

class CVarDouble : public FormVar
{
public:
    Kind kind() const override { return Kind::Double; }
    double getDouble() const override { return m_value; }
    long getLong() const override { return static_cast<long>(m_value); }
    std::string getText() const override;
    void setText(const std::string& text) override;
    void Set(double value)
    {
        m_value = value;
        touched();
    }
    double Get(int = 0) const { return m_value; }

private:
    double m_value = 0.0;
};

class CVarLong : public FormVar
{
public:
    Kind kind() const override { return Kind::Long; }
    double getDouble() const override { return static_cast<double>(m_value); }
    long getLong() const override { return m_value; }
    std::string getText() const override { return std::to_string(m_value); }
    void setText(const std::string& text) override;
    void Set(long value)
    {
        m_value = static_cast<int>(value);
        touched();
    }
    long Get(int = 0) const { return m_value; }

private:
    int m_value = 0;
};

class CVarString : public FormVar
{
public:
    Kind kind() const override { return Kind::String; }
    double getDouble() const override;
    long getLong() const override;
    std::string getText() const override { return m_value; }
    void setText(const std::string& text) override { Set(text); }
    void Set(const std::string& value)
    {
        m_value = value;
        touched();
    }
    const std::string& Get(int = 0) const { return m_value; }

private:
    std::string m_value;
};

/// The variable and action tables of a form server.
class FormServer
{
public:
    using Action = int (FormServer::*)(FormControl* control);
    using GuiUse = int (FormServer::*)();

    virtual ~FormServer();

    /// Binds a variable object (not owned) under an id with its group, maximum age (-1 no limit)
    /// and GUI-use callback (may be null).
    void InstallVar(FormVar* var, int id, int group, int maxAge, GuiUse canUse);
    /// Binds an action handler under an id.
    void InstallAction(int id, Action handler);
    /// The variable installed under an id, or null.
    FormVar* GetVar(int id, int = 0) const;
    /// Runs the action installed under an id; 0 when the id is 0 or has no handler.
    int ExecAction(int id, FormControl* control);
    /// True when an action is installed under the id.
    bool hasAction(int id) const;

    /// The server's clock, with which variables are stamped when set.
    virtual long GetTime() { return 0; }
    /// Name of a variable group.
    virtual std::string GetGroupName(unsigned group) { return std::to_string(group); }

    int CanUseGUIAlways() { return 1; }

private:
    /// The variables indexed by id (null where none is installed): the program's start installs
    /// over a thousand, each in one step.
    std::vector<FormVar*> m_vars;
    std::map<int, Action> m_actions;
};

/// What the server knows of the control that fired an action (the form view implements it).
class FormControl
{
public:
    virtual ~FormControl() = default;
    /// The control's code name in the form document.
    virtual std::string codeName() const = 0;
    /// Puts a text into the control (and its bound variable).
    virtual void setText(const std::string& text) = 0;
    /// Shows the bound variable's current value again.
    virtual void refresh() = 0;
};

} // namespace tav
