// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ODBC record sets and user data sources over unixODBC.
#include "platform/RecordSet.h"

#include "platform/DynLib.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#include <sstream>

namespace tav::odbc {

namespace {

/// unixODBC's driver manager and installer, loaded by the first call that needs them rather than
/// linked: most runs open no data source, and every program of the suite would otherwise map and
/// relocate both libraries (and the libtool loader they bring) at its start. A machine without
/// unixODBC then still runs everything but the data sources, whose calls fail with the loader's
/// reason (`DriverManager::error`).
struct DriverManager
{
    // Neither library is closed again, as the pointers below lead into them for the rest of the
    // process.
    void* manager = nullptr;
    void* installer = nullptr;
    // Holds the first failure only and doubles as the state: while it is empty, both libraries are
    // open and every pointer below is set.
    std::string error;
    // The types come from the declarations in the ODBC headers. decltype does not evaluate its
    // operand, so naming the functions here makes no link-time reference to the libraries.
    decltype(&::SQLAllocHandle) allocHandle = nullptr;
    decltype(&::SQLBindParameter) bindParameter = nullptr;
    decltype(&::SQLDataSources) dataSources = nullptr;
    decltype(&::SQLDescribeCol) describeCol = nullptr;
    decltype(&::SQLDisconnect) disconnect = nullptr;
    decltype(&::SQLDriverConnect) driverConnect = nullptr;
    decltype(&::SQLEndTran) endTran = nullptr;
    decltype(&::SQLExecute) execute = nullptr;
    decltype(&::SQLFetch) fetch = nullptr;
    decltype(&::SQLFreeHandle) freeHandle = nullptr;
    decltype(&::SQLGetData) getData = nullptr;
    decltype(&::SQLGetDiagRec) getDiagRec = nullptr;
    decltype(&::SQLNumResultCols) numResultCols = nullptr;
    decltype(&::SQLPrepare) prepare = nullptr;
    decltype(&::SQLRowCount) rowCount = nullptr;
    decltype(&::SQLSetConnectAttr) setConnectAttr = nullptr;
    decltype(&::SQLSetEnvAttr) setEnvAttr = nullptr;
    // From here on the entry points belong to the installer library, not to the driver manager.
    decltype(&::SQLGetPrivateProfileString) getPrivateProfileString = nullptr;
    decltype(&::SQLSetConfigMode) setConfigMode = nullptr;
    decltype(&::SQLWriteDSNToIni) writeDSNToIni = nullptr;
    decltype(&::SQLWritePrivateProfileString) writePrivateProfileString = nullptr;

    /// Whether every entry point was found.
    bool loaded() const { return error.empty(); }
};

/// The entry point `name` of a library into `entry`; a missing one is named in `error`.
template <class Entry>
void bindEntry(void* library, const char* name, Entry& entry, std::string& error)
{
    // The cast is unchecked: name and entry must belong together, or calls go through a pointer of
    // the wrong type. The first missing name stays in error, and later ones do not replace it.
    entry = reinterpret_cast<Entry>(librarySymbol(library, name));
    if (!entry && error.empty())
        error = std::string("the ODBC library has no ") + name;
}

// Fills the table in one go and reports failure through error rather than by throwing. When a
// library cannot be opened it returns early with null entry points, which is harmless as long as
// callers ask loaded() before using one.
DriverManager loadDriverManager()
{
    DriverManager d;
    // The libraries' names as unixODBC has installed them since its version 2.3.
    std::string why;
    d.manager = openLibrary("libodbc.so.2", &why);
    if (!d.manager) {
        d.error = "the ODBC driver manager cannot be loaded (" + why + ")";
        return d;
    }
    d.installer = openLibrary("libodbcinst.so.2", &why);
    if (!d.installer) {
        d.error = "the ODBC installer cannot be loaded (" + why + ")";
        return d;
    }
    // Every entry point is looked up even after one was missing. A single missing one makes
    // loaded() false and so turns off all ODBC calls, not just its own.
    bindEntry(d.manager, "SQLAllocHandle", d.allocHandle, d.error);
    bindEntry(d.manager, "SQLBindParameter", d.bindParameter, d.error);
    bindEntry(d.manager, "SQLDataSources", d.dataSources, d.error);
    bindEntry(d.manager, "SQLDescribeCol", d.describeCol, d.error);
    bindEntry(d.manager, "SQLDisconnect", d.disconnect, d.error);
    bindEntry(d.manager, "SQLDriverConnect", d.driverConnect, d.error);
    bindEntry(d.manager, "SQLEndTran", d.endTran, d.error);
    bindEntry(d.manager, "SQLExecute", d.execute, d.error);
    bindEntry(d.manager, "SQLFetch", d.fetch, d.error);
    bindEntry(d.manager, "SQLFreeHandle", d.freeHandle, d.error);
    bindEntry(d.manager, "SQLGetData", d.getData, d.error);
    bindEntry(d.manager, "SQLGetDiagRec", d.getDiagRec, d.error);
    bindEntry(d.manager, "SQLNumResultCols", d.numResultCols, d.error);
    bindEntry(d.manager, "SQLPrepare", d.prepare, d.error);
    bindEntry(d.manager, "SQLRowCount", d.rowCount, d.error);
    bindEntry(d.manager, "SQLSetConnectAttr", d.setConnectAttr, d.error);
    bindEntry(d.manager, "SQLSetEnvAttr", d.setEnvAttr, d.error);
    bindEntry(d.installer, "SQLGetPrivateProfileString", d.getPrivateProfileString, d.error);
    bindEntry(d.installer, "SQLSetConfigMode", d.setConfigMode, d.error);
    bindEntry(d.installer, "SQLWriteDSNToIni", d.writeDSNToIni, d.error);
    bindEntry(d.installer, "SQLWritePrivateProfileString", d.writePrivateProfileString, d.error);
    return d;
}

/// The driver manager, loaded once per process (kept to its end, as a linked library would be).
const DriverManager& driverManager()
{
    // A local static is initialised once, even when several threads arrive together. A failed load
    // is kept as well: it is not tried again before the process ends.
    static const DriverManager manager = loadDriverManager();
    return manager;
}

// The ODBC calls of this file, through the loaded driver manager. Declared here, they stand for
// the global declarations of <sql.h> and <odbcinst.h> in the code below. Without the driver
// manager each fails as the driver manager fails a call it cannot make: SQL_ERROR, or 0 (false)
// for the installer's calls.

SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
    // The pattern of all the wrappers below: fetch the table, test loaded(), then forward the
    // arguments unchanged. A new ODBC call needs a field in DriverManager, a bindEntry line and a
    // wrapper like this one; called without the wrapper, it would refer to the global function and
    // need the library at link time.
    const DriverManager& d = driverManager();
    return d.loaded() ? d.allocHandle(type, input, output) : SQL_ERROR;
}

SQLRETURN SQLBindParameter(SQLHSTMT stmt,
                           SQLUSMALLINT number,
                           SQLSMALLINT ioType,
                           SQLSMALLINT valueType,
                           SQLSMALLINT parameterType,
                           SQLULEN columnSize,
                           SQLSMALLINT digits,
                           SQLPOINTER value,
                           SQLLEN bufferLength,
                           SQLLEN* indicator)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.bindParameter(stmt, number, ioType, valueType, parameterType, columnSize,
                                        digits, value, bufferLength, indicator)
                      : SQL_ERROR;
}

SQLRETURN SQLDataSources(SQLHENV env,
                         SQLUSMALLINT direction,
                         SQLCHAR* name,
                         SQLSMALLINT nameSize,
                         SQLSMALLINT* nameLength,
                         SQLCHAR* description,
                         SQLSMALLINT descriptionSize,
                         SQLSMALLINT* descriptionLength)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.dataSources(env, direction, name, nameSize, nameLength, description,
                                      descriptionSize, descriptionLength)
                      : SQL_ERROR;
}

SQLRETURN SQLDescribeCol(SQLHSTMT stmt,
                         SQLUSMALLINT column,
                         SQLCHAR* name,
                         SQLSMALLINT nameSize,
                         SQLSMALLINT* nameLength,
                         SQLSMALLINT* type,
                         SQLULEN* size,
                         SQLSMALLINT* digits,
                         SQLSMALLINT* nullable)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.describeCol(stmt, column, name, nameSize, nameLength, type, size, digits,
                                      nullable)
                      : SQL_ERROR;
}

SQLRETURN SQLDisconnect(SQLHDBC dbc)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.disconnect(dbc) : SQL_ERROR;
}

SQLRETURN SQLDriverConnect(SQLHDBC dbc,
                           SQLHWND window,
                           SQLCHAR* in,
                           SQLSMALLINT inLength,
                           SQLCHAR* out,
                           SQLSMALLINT outSize,
                           SQLSMALLINT* outLength,
                           SQLUSMALLINT completion)
{
    const DriverManager& d = driverManager();
    return d.loaded()
               ? d.driverConnect(dbc, window, in, inLength, out, outSize, outLength, completion)
               : SQL_ERROR;
}

SQLRETURN SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.endTran(type, handle, completion) : SQL_ERROR;
}

SQLRETURN SQLExecute(SQLHSTMT stmt)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.execute(stmt) : SQL_ERROR;
}

SQLRETURN SQLFetch(SQLHSTMT stmt)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.fetch(stmt) : SQL_ERROR;
}

SQLRETURN SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.freeHandle(type, handle) : SQL_ERROR;
}

SQLRETURN SQLGetData(SQLHSTMT stmt,
                     SQLUSMALLINT column,
                     SQLSMALLINT type,
                     SQLPOINTER value,
                     SQLLEN bufferLength,
                     SQLLEN* indicator)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.getData(stmt, column, type, value, bufferLength, indicator) : SQL_ERROR;
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT type,
                        SQLHANDLE handle,
                        SQLSMALLINT record,
                        SQLCHAR* state,
                        SQLINTEGER* native,
                        SQLCHAR* message,
                        SQLSMALLINT messageSize,
                        SQLSMALLINT* messageLength)
{
    // Without the driver manager this gives SQL_ERROR at the first record, so diagnostic ends its
    // loop at once and returns its text without additions.
    const DriverManager& d = driverManager();
    return d.loaded() ? d.getDiagRec(type, handle, record, state, native, message, messageSize,
                                     messageLength)
                      : SQL_ERROR;
}

SQLRETURN SQLNumResultCols(SQLHSTMT stmt, SQLSMALLINT* count)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.numResultCols(stmt, count) : SQL_ERROR;
}

SQLRETURN SQLPrepare(SQLHSTMT stmt, SQLCHAR* text, SQLINTEGER length)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.prepare(stmt, text, length) : SQL_ERROR;
}

SQLRETURN SQLRowCount(SQLHSTMT stmt, SQLLEN* count)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.rowCount(stmt, count) : SQL_ERROR;
}

SQLRETURN SQLSetConnectAttr(SQLHDBC dbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.setConnectAttr(dbc, attribute, value, length) : SQL_ERROR;
}

SQLRETURN SQLSetEnvAttr(SQLHENV env, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.setEnvAttr(env, attribute, value, length) : SQL_ERROR;
}

int SQLGetPrivateProfileString(
    LPCSTR section, LPCSTR entry, LPCSTR fallback, LPSTR value, int size, LPCSTR file)
{
    const DriverManager& d = driverManager();
    if (!d.loaded()) {
        // The caller reads value as a C string afterwards, so it is ended even when nothing was
        // looked up. The fallback text is not copied in this case.
        if (size > 0)
            value[0] = '\0';
        return 0;
    }
    return d.getPrivateProfileString(section, entry, fallback, value, size, file);
}

BOOL SQLSetConfigMode(UWORD mode)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.setConfigMode(mode) : 0;
}

BOOL SQLWriteDSNToIni(LPCSTR dsn, LPCSTR driver)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.writeDSNToIni(dsn, driver) : 0;
}

BOOL SQLWritePrivateProfileString(LPCSTR section, LPCSTR entry, LPCSTR value, LPCSTR file)
{
    const DriverManager& d = driverManager();
    return d.loaded() ? d.writePrivateProfileString(section, entry, value, file) : 0;
}

/// Points the driver manager at the user data-source file of the home root.
void useHomeDataSources()
{
    ::setenv("ODBCINI", userDataSourceFile().c_str(), 1);
}

// Builds an error text from what and the diagnostic records of a handle, which ODBC numbers from
// 1. With what "the query failed" and records "A" and "B" the result is "the query failed: A; B";
// without records it is what alone. ODBC keeps the records only until the next call on the same
// handle, and freeing the handle drops them.
std::string diagnostic(SQLSMALLINT type, SQLHANDLE handle, const std::string& what)
{
    std::string text = what;
    SQLCHAR state[6] = {}, message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message,
                                          &length) == SQL_SUCCESS;
         ++i)
        text += std::string(i == 1 ? ": " : "; ") + reinterpret_cast<const char*>(message);
    return text;
}

// Both ODBC success codes count. SQL_NO_DATA does not, so a caller for whom it is no failure has
// to test it separately, as runStatement does.
bool ok(SQLRETURN r)
{
    return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO;
}

std::string lower(std::string s)
{
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 0x7F have where char is signed.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

std::string userDataSourceFile()
{
    // useHomeDataSources puts this path into ODBCINI before each use of the data sources, so the
    // unixODBC calls here and the callers of this function speak of the same file.
    return homeRoot() + "/odbc.ini";
}

// Walks the list of user data sources and compares names exactly, case included. Without the
// driver manager the environment cannot be made and the answer is false, the same as for an
// unknown name.
bool hasUserDataSource(const std::string& name)
{
    useHomeDataSources();
    SQLHENV env = SQL_NULL_HENV;
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    // ODBC wants the version declared before the environment is used for anything else; without it
    // the listing below would be refused.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR dsn[256], description[300];
    SQLSMALLINT dsnLength = 0, descriptionLength = 0;
    // The first call starts the list and limits it to the user's sources; the later ones go on
    // from there with SQL_FETCH_NEXT. Asking for the first again would never get past it.
    SQLUSMALLINT direction = SQL_FETCH_FIRST_USER;
    for (;;) {
        const SQLRETURN r = SQLDataSources(env, direction, dsn, sizeof dsn, &dsnLength, description,
                                           sizeof description, &descriptionLength);
        direction = SQL_FETCH_NEXT;
        // The end of the list and the two failures leave the loop; a call that succeeds with a
        // remark goes on to the next source.
        if (r == SQL_NO_DATA || r == SQL_ERROR || r == SQL_INVALID_HANDLE)
            break;
        // Only a plain success is compared: SQL_SUCCESS_WITH_INFO can mean that the name was cut
        // to fit the buffer.
        if (r == SQL_SUCCESS && name == reinterpret_cast<const char*>(dsn)) {
            found = true;
            break;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

// Each attribute is a "key=value" text, and the one whose key is DSN, in any case, names the
// source instead of being stored. {"DSN=Parts", "Database=/tmp/p.db"} makes a source Parts with
// one entry, Database. Without a DSN, or with an empty one, nothing is written.
bool addUserDataSource(const std::string& driver, const std::vector<std::string>& attributes)
{
    useHomeDataSources();
    std::string dsn;
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& a : attributes) {
        // The first equals sign divides, so a value may hold more of them: "Options=a=1" gives the
        // key Options and the value a=1. A text without any is passed over.
        const auto eq = a.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = a.substr(0, eq), value = a.substr(eq + 1);
        if (lower(key) == "dsn")
            dsn = value;
        else
            values.emplace_back(key, value);
    }
    if (dsn.empty())
        return false;
    // Only the user's data sources are written: the user file of the home root. The installer
    // refuses a driver that is not installed.
    SQLSetConfigMode(ODBC_USER_DSN);
    // The source is registered first, since the attributes are written into its section. After the
    // first failure the && keeps the remaining writes from being tried; what was written by then
    // stays.
    bool done = SQLWriteDSNToIni(dsn.c_str(), driver.c_str()) != 0;
    for (const auto& [key, value] : values)
        done = done && SQLWritePrivateProfileString(dsn.c_str(), key.c_str(), value.c_str(),
                                                    "odbc.ini") != 0;
    // The mode belongs to the installer, not to this call, so it is set back to both user and
    // system sources whether or not the writes succeeded.
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return done;
}

// Gives "" for a missing source or key as well as for an empty value, so the result does not tell
// them apart. The buffer takes up to 1023 bytes of value and the closing zero.
std::string userDataSourceAttribute(const std::string& name, const std::string& key)
{
    useHomeDataSources();
    char value[1024] = {};
    SQLSetConfigMode(ODBC_USER_DSN);
    SQLGetPrivateProfileString(name.c_str(), key.c_str(), "", value, sizeof value, "odbc.ini");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    return value;
}

// The state behind a record set, in one of two forms. With a connection of its own, env, dbc and
// connected are set and owned is true. On a Database's connection only dbc is borrowed, env stays
// null, and both flags are false.
struct RecordSet::Handles
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    bool connected = false;
    // Decides whether close may disconnect and free env and dbc. It must be false before anything
    // can fail on a borrowed connection, or the Database would lose its own.
    bool owned = true;
    // Names in result order, filled by run; an empty list marks a statement without a result set.
    std::vector<std::string> columns;
    // Texts of the current row at the same indexes as columns; empty until next has fetched a row.
    std::vector<std::string> row;
    std::vector<bool> null;
};

RecordSet::RecordSet()
    : m(std::make_unique<Handles>())
{}

RecordSet::~RecordSet()
{
    close();
}

namespace {

/// Makes an environment and a connection and connects; throws DatabaseError.
void connectHandles(SQLHENV& env, SQLHDBC& dbc, const std::string& connect)
{
    // ODBC reads its data-source file by this setting, so it has to be in place before the
    // connection is made. The handles are stored straight into the caller's variables: when a
    // later step throws, the caller finds there what was made so far and must free it, with
    // connected false.
    useHomeDataSources();
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw DatabaseError(driverManager().loaded() ? "the ODBC driver manager cannot be started"
                                                     : driverManager().error);
    // Has to come before the connection handle is allocated; ODBC refuses that on an environment
    // with no version set.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
        throw DatabaseError("the ODBC driver manager cannot make a connection");
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    // The ODBC call takes a pointer to non-const characters, hence the copy. SQL_DRIVER_NOPROMPT
    // makes an incomplete connect string fail instead of opening a dialog.
    std::string in = connect;
    if (!ok(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                             SQLSMALLINT(in.size()), out, sizeof out, &outLength,
                             SQL_DRIVER_NOPROMPT)))
        throw DatabaseError(diagnostic(SQL_HANDLE_DBC, dbc, "the data source cannot be opened"));
}

// Releases in the order ODBC demands: disconnect, then the connection, then its environment.
// connected must be true only after a successful connect. The variables go back to null, so
// another call with connected false does nothing.
void freeHandles(SQLHENV& env, SQLHDBC& dbc, bool connected)
{
    if (connected)
        SQLDisconnect(dbc);
    if (dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    if (env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    dbc = SQL_NULL_HDBC;
    env = SQL_NULL_HENV;
}

/// Prepares and runs a statement with its text parameters; throws DatabaseError.
void runStatement(SQLHSTMT stmt, const std::string& sql, const std::vector<std::string>& parameters)
{
    std::string statement = sql;
    if (!ok(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(statement.data()), SQL_NTS)))
        throw DatabaseError(diagnostic(SQL_HANDLE_STMT, stmt, "the query is refused"));
    // The parameter texts live until the statement has run.
    std::vector<std::string> values = parameters;
    std::vector<SQLLEN> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        lengths[i] = SQLLEN(values[i].size());
        // Parameters are numbered from 1, in the order of the question marks in the statement. The
        // declared column size is at least 1, while lengths holds the true length: {"A-12", ""} is
        // bound with sizes 4 and 1 and lengths 4 and 0.
        SQLBindParameter(stmt, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                         std::max<SQLULEN>(values[i].size(), 1), 0, values[i].data(),
                         SQLLEN(values[i].size()), &lengths[i]);
    }
    const SQLRETURN r = SQLExecute(stmt);
    // SQL_NO_DATA is how ODBC 3 answers an update or delete that matched no row, which is not an
    // error here.
    if (!ok(r) && r != SQL_NO_DATA)
        throw DatabaseError(diagnostic(SQL_HANDLE_STMT, stmt, "the query failed"));
}

/// The DSN named by a connect string ("" when it names none).
std::string dataSourceName(const std::string& connect)
{
    // Takes the parts between semicolons one at a time and compares the key without regard to
    // case: "Driver=x;dsn=Parts;UID=me" gives Parts on the second round. At the last part semi is
    // npos, so substr takes all that remains and the search ends.
    std::string rest = connect;
    for (;;) {
        const auto semi = rest.find(';');
        std::string part = rest.substr(0, semi);
        const auto eq = part.find('=');
        if (eq != std::string::npos && lower(part.substr(0, eq)) == "dsn")
            return part.substr(eq + 1);
        if (semi == std::string::npos)
            return {};
        rest = rest.substr(semi + 1);
    }
}

} // namespace

// Runs an SQL script against the database at path, one statement after the other. A failure stops
// the script with an exception, and the statements before it have already run; nothing takes them
// back.
void createDatabaseFromScript(const std::string& driver,
                              const std::string& path,
                              const std::string& script)
{
    std::ifstream in(script);
    if (!in)
        throw DatabaseError(script + " cannot be read");
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> statements;
    std::string current, line;
    std::istringstream lines(all.str());
    while (std::getline(lines, line)) {
        // Only a line that begins with the two dashes is dropped; a comment further along a line,
        // or an indented one, goes to the driver with the statement.
        if (line.rfind("--", 0) == 0)
            continue;
        current += line + "\n";
        // A statement ends at a line whose last character is a semicolon, blanks and a carriage
        // return aside. "CREATE TABLE t (" followed by "a INT);" makes one statement, while a
        // semicolon in the middle of a line divides nothing.
        const auto end = line.find_last_not_of(" \t\r");
        if (end != std::string::npos && line[end] == ';') {
            statements.push_back(current);
            current.clear();
        }
    }
    const std::string connect = "Driver=" + driver + ";Database=" + path + ";";
    for (const std::string& s : statements) {
        try {
            // Each statement gets a connection of its own, opened and closed within the call, so
            // nothing bound to a connection, such as a temporary table, carries over to the next
            // statement.
            RecordSet::execute(connect, s);
        } catch (const DatabaseError& e) {
            // Puts the script's name before the message, since the driver's text does not tell
            // where the statement came from.
            throw DatabaseError(script + ": " + e.what());
        }
    }
}

// One connection with its environment, shared by the statements of execute and by record sets
// opened on this Database. connected is true exactly while dbc may be used for statements.
struct Database::Handles
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool connected = false;
    std::string name;
};

Database::Database()
    : m(std::make_unique<Handles>())
{}

Database::~Database()
{
    close();
}

void Database::open(const std::string& connect)
{
    // An open connection is given up first, so that its handles are not overwritten. If the new
    // one then fails, the Database is left closed rather than on the old source.
    close();
    try {
        connectHandles(m->env, m->dbc, connect);
    } catch (const DatabaseError&) {
        // The connect did not succeed, so there is nothing to disconnect, but the environment and
        // perhaps the connection handle exist and have to be freed.
        freeHandles(m->env, m->dbc, false);
        throw;
    }
    m->connected = true;
    m->name = dataSourceName(connect);
}

void Database::close()
{
    // Record sets opened on this Database hold the same dbc and must be closed before this. On a
    // closed Database it does nothing, so the destructor and open can call it freely.
    freeHandles(m->env, m->dbc, m->connected);
    m->connected = false;
}

bool Database::isOpen() const
{
    return m->connected;
}

const std::string& Database::name() const
{
    // The DSN of the last successful open, or "" when its connect string had none. close leaves it
    // as it is, so a name does not mean that the source is open.
    return m->name;
}

// Runs one statement in a handle of its own and returns the row count the driver reports.
// Parameters fill the question marks in order, as text. Between beginTrans and commitTrans or
// rollback the change belongs to that transaction; otherwise it is committed by itself.
long Database::execute(const std::string& sql, const std::vector<std::string>& parameters)
{
    if (!m->connected)
        throw DatabaseError("the data source is not open");
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, m->dbc, &stmt)))
        throw DatabaseError("the data source gives no statement");
    SQLLEN changed = 0;
    try {
        runStatement(stmt, sql, parameters);
        // Read before the statement is freed, since the count belongs to it.
        SQLRowCount(stmt, &changed);
    } catch (const DatabaseError&) {
        // runStatement has put the driver's message into the exception already, so the statement
        // can go before it is passed on.
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return long(changed);
}

void Database::beginTrans()
{
    // ODBC has no call that begins a transaction: with autocommit off, the next statement starts
    // one. Unlike commitTrans and rollback, which return quietly on a closed source, this throws,
    // so that later statements are not taken for part of a transaction.
    if (!m->connected ||
        !ok(SQLSetConnectAttr(m->dbc, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        throw DatabaseError("the data source cannot begin a transaction");
}

void Database::commitTrans()
{
    if (!m->connected)
        return;
    // The result is kept until autocommit is back on, so that a failed commit too leaves the
    // connection in its normal mode before the exception is thrown.
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_COMMIT);
    SQLSetConnectAttr(m->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
    if (!ok(r))
        throw DatabaseError(diagnostic(SQL_HANDLE_DBC, m->dbc, "the transaction is not committed"));
}

void Database::rollback()
{
    if (!m->connected)
        return;
    // Reports no failure and throws nothing, so it can be called while another error is being
    // handled. Autocommit goes back on only after the changes are undone, because switching it on
    // commits an open transaction.
    SQLEndTran(SQL_HANDLE_DBC, m->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                      0);
}

// Opens a connection just for this query and keeps it until close. For several queries in a row,
// or for ones that belong to a transaction, the other open works on a Database's connection
// instead.
void RecordSet::open(const std::string& connect,
                     const std::string& sql,
                     const std::vector<std::string>& parameters)
{
    close();
    try {
        connectHandles(m->env, m->dbc, connect);
    } catch (const DatabaseError&) {
        close();
        throw;
    }
    // Both flags are set before run, whose error path calls close: with connected still false, the
    // handles would be freed without a disconnect.
    m->connected = true;
    m->owned = true;
    run(sql, parameters);
}

void RecordSet::open(Database& database,
                     const std::string& sql,
                     const std::vector<std::string>& parameters)
{
    close();
    if (!database.isOpen())
        throw DatabaseError("the data source is not open");
    // Borrows the connection without counting its users: the Database must stay open as long as
    // this set is in use. Because owned is false before run starts, a refused query frees the
    // statement and leaves the Database connected.
    m->dbc = database.m->dbc;
    m->owned = false;
    run(sql, parameters);
}

void RecordSet::run(const std::string& sql, const std::vector<std::string>& parameters)
{
    // Expects dbc to be connected, by either open. Any exception leaves the set closed, so a
    // caller has nothing to clean up.
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, m->dbc, &m->stmt))) {
        close();
        throw DatabaseError("the data source gives no statement");
    }
    try {
        runStatement(m->stmt, sql, parameters);
    } catch (const DatabaseError&) {
        close();
        throw;
    }
    SQLSMALLINT count = 0;
    // A statement without a result set, such as an insert, gives 0 columns; the list then stays
    // empty and next returns false.
    SQLNumResultCols(m->stmt, &count);
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // Columns are numbered from 1 in ODBC, while the list starts at 0: column 1 becomes
        // columns[0]. next and text rely on this order.
        SQLDescribeCol(m->stmt, SQLUSMALLINT(c), name, sizeof name, &nameLength, &type, &size,
                       &digits, &nullable);
        m->columns.emplace_back(reinterpret_cast<const char*>(name));
    }
}

void RecordSet::execute(const std::string& connect,
                        const std::string& sql,
                        const std::vector<std::string>& parameters)
{
    // Rows are not read. The destructor of the local set closes the statement and the connection,
    // also when open throws.
    RecordSet set;
    set.open(connect, sql, parameters);
}

// Moves to the next row and copies all its values as text, so that text can be asked in any order
// and repeatedly. It has to be called before the first row too. When it returns false the texts of
// the last row are still in place.
bool RecordSet::next()
{
    // Fetching from a statement that has no result set is an error in ODBC, so it is not tried.
    if (m->stmt == SQL_NULL_HSTMT || m->columns.empty())
        return false;
    const SQLRETURN r = SQLFetch(m->stmt);
    // The end of the rows and a failed fetch both come out as false.
    if (!ok(r))
        return false;
    m->row.assign(m->columns.size(), std::string());
    m->null.assign(m->columns.size(), false);
    for (size_t c = 0; c < m->columns.size(); ++c) {
        std::string value;
        char buffer[512];
        SQLLEN indicator = 0;
        // SQLGetData hands out a long value in pieces of up to 511 characters and a closing zero,
        // answering SQL_SUCCESS_WITH_INFO while more is to come. A text of 1200 characters arrives
        // as 511, 511 and 178, the last with SQL_SUCCESS.
        for (;;) {
            const SQLRETURN g = SQLGetData(m->stmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, buffer,
                                           sizeof buffer, &indicator);
            // Tested before the append: for a NULL the driver reports it in the indicator and the
            // buffer holds no text to add.
            if (g == SQL_NO_DATA || !ok(g) || indicator == SQL_NULL_DATA)
                break;
            value += buffer;
            if (g == SQL_SUCCESS)
                break;
        }
        m->null[c] = indicator == SQL_NULL_DATA;
        m->row[c] = value;
    }
    return true;
}

const std::vector<std::string>& RecordSet::columns() const
{
    return m->columns;
}

// Finds the column without regard to case; of two with the same name the first wins. The result is
// "" before the first next and for a NULL. A name the query does not return throws, so a misspelt
// column is not taken for an empty value.
std::string RecordSet::text(const std::string& column) const
{
    const std::string wanted = lower(column);
    for (size_t c = 0; c < m->columns.size(); ++c)
        if (lower(m->columns[c]) == wanted)
            return c < m->row.size() ? m->row[c] : std::string();
    throw DatabaseError("the record set has no column " + column);
}

void RecordSet::close()
{
    // The statement goes before its connection, as ODBC requires. On a borrowed connection it is
    // the only handle freed here.
    if (m->stmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m->stmt);
    m->stmt = SQL_NULL_HSTMT;
    if (m->owned)
        freeHandles(m->env, m->dbc, m->connected);
    // Drops a borrowed connection, which freeHandles did not touch, and returns to the state of a
    // new set. A second close then finds only null handles and does nothing, which open, run and
    // the destructor rely on.
    m->dbc = SQL_NULL_HDBC;
    m->env = SQL_NULL_HENV;
    m->connected = false;
    m->owned = true;
    m->columns.clear();
    m->row.clear();
}

bool RecordSet::isOpen() const
{
    // Tells of the statement, not of rows: it stays true after next has returned false, and for a
    // statement without columns, until close.
    return m->stmt != SQL_NULL_HSTMT;
}

} // namespace tav::odbc
