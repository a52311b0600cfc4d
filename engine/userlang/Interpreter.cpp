// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interpreter of the user expression language. The program is read by a recursive-descent
/// parser that executes every statement as soon as it has read it, and evaluates every expression
/// whatever the execution state: only a statement's effect depends on whether its if branch is
/// taken, whether a goto skips it (both kept by the conditional state, told every parse position
/// of an if construct and every relation) and whether a loop body is being recorded. A counted loop
/// reads its body once without effect (recording it, and writing it to a body file for inspection)
/// and then runs the recorded body once per iteration.
#include "engine/userlang/Interpreter.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/userlang/CondState.h"
#include "engine/userlang/EchoWriter.h"
#include "engine/userlang/EngineCalls.h"
#include "engine/userlang/ExprRuntime.h"
#include "engine/userlang/Scanner.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace tav::userlang {

namespace {

// Ten doubles shared by every parse in the process. A name bound by parseStreamData has its
// elements 0 to 9 read and written here instead of in the symbol table. parseStateReset leaves the
// values alone, so they carry over from one parse to the next.
double g_streamData[10] = {};

// Syntax-error boxes shown since the job was opened.
std::set<std::string> g_boxesShown;
// The comma expression yields true, so the initializer of a constant registers the callback while
// static objects are being set up, without an explicit start-up call.
[[maybe_unused]] const bool boxesReset = (registerJobReset([] { g_boxesShown.clear(); }), true);

// Depth of nesting (parentheses, unary minus, nested statements) at which a parse ends
// silently, as when the parse stack is full: user text must never exhaust the program's stack.
constexpr int MaxDepth = 200;

// Truncates toward zero and saturates: 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
// Casting a double outside the int range is undefined behaviour, so the limits have to be tested
// before the cast.
int truncInt(double v)
{
    // NaN is the one value unequal to itself. Both range tests below are false for it, so without
    // this line it would reach the cast.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    // The value now lies strictly between the limits, so the cast is defined.
    return static_cast<int>(v);
}

bool isRelation(int code)
{
    return code == '>' || code == '<' || code == TokEq || code == TokNe || code == TokLe ||
           code == TokGe;
}

// The format text of a string constant: quotes removed, the escapes of control characters
// translated; every other escape stays as written.
std::string literal_to_text(const std::string& literal)
{
    // Order matters: the optional L prefix goes first, so that the quotes are the first and last
    // characters when they are cut off. The source text "a\n" becomes the letter a followed by the
    // character with code 10.
    std::string s = literal;
    if (!s.empty() && s.front() == 'L')
        s.erase(0, 1);
    // A text too short to hold two quotes gives an empty string; substr with size minus 2 would
    // otherwise wrap around to a huge length.
    s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
    static constexpr std::pair<char, char> Escapes[] = {{'a', 7},  {'b', 8}, {'f', 12}, {'n', 10},
                                                        {'r', 13}, {'t', 9}, {'v', 11}};
    for (const auto& [letter, code] : Escapes) {
        const std::string seq {'\\', letter};
        // The search restarts at the beginning after each replacement. It ends because two
        // characters become one and the new one is not a backslash, so every round removes one
        // match.
        for (auto at = s.find(seq); at != std::string::npos; at = s.find(seq))
            s.replace(at, 2, 1, code);
    }
    return s;
}

} // namespace

// Gives code outside this file the live buffer, not a copy: ten doubles, valid for the whole
// program run. What is stored through the pointer is what bound arrays read next.
double* streamDataBuffer()
{
    return g_streamData;
}

namespace {

// Thrown where the text does not fit the grammar. In the first pass it ends the parse with a
// report; during a loop replay it ends just the current iteration.
struct SyntaxError
{
};
// Thrown by Depth when nesting exceeds MaxDepth; caught without any message.
struct StackFull
{
};
// Thrown when the overflow token becomes the current one, so the statements before it have already
// been executed. A loop replay passes it on to yyparse1.
struct ScanOverflow
{
};

// Executes one token list in a single walk: m_pos is the look-ahead, each grammar rule is a method
// that consumes its own tokens, and loops run by setting m_pos back to the start of their body. As
// the host of the engine calls it also lends them its element access, so arrays bound to the
// stream buffer behave the same there as in assignments and expressions.
class Interpreter : public EngineCallHost
{
public:
    // The tokens are held by reference and must outlive this object. The list must have at least
    // one token, because peek indexes it without a check.
    Interpreter(const std::vector<Token>& tokens, std::FILE* result)
        : m_t(tokens)
        , m_result(result)
    {}

    ParseResult yyparse1();

    // EngineCallHost
    double readElement(const std::string& name, int i) override;
    void writeElement(const std::string& name, int i, double v) override;
    std::FILE* resultFile() override { return m_result; }

private:
    // Counts one level of nesting for as long as it is in scope, so early returns and exceptions
    // give the level back too.
    struct Depth
    {
        explicit Depth(Interpreter& p)
            : m_p(p)
        {
            // When this throws, the object was never constructed and its destructor does not run,
            // so m_depth stays one too high. That has no effect, because the parse ends or
            // run_loop_pass2 puts the saved depth back.
            if (++m_p.m_depth > MaxDepth)
                throw StackFull {};
        }
        ~Depth() { --m_p.m_depth; }
        // A copy would lower the depth a second time when destroyed.
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        Interpreter& m_p;
    };

    // Looking at a token reads it: in the first pass the line counter then stands at its line
    // (messages of the statement that is being completed cite the line of its look-ahead).
    void seen(std::size_t k) const
    {
        // The maximum keeps the counter from moving back. Replays do not count, so a message from
        // a loop body cites the line the first pass had reached, just behind the loop.
        if (m_pass == 1 && k < m_t.size())
            expr_line_no = std::max(expr_line_no, m_t[k].line);
    }
    const Token& peek() const
    {
        // The reference points into the token list, which does not change during a parse, so it
        // stays valid after advance.
        const Token& t = m_t[m_pos];
        seen(m_pos);
        if (t.code == TokOverflow)
            throw ScanOverflow {};
        return t;
    }
    int peekCode() const { return peek().code; }
    // Code of the token after the look-ahead, which tells "NAME :" from an assignment and "NAME ["
    // from a scalar. It gives 0 past the end and -1 for an overflow token, which is not thrown
    // until that token becomes current.
    int peekCode2() const
    {
        if (m_pos + 1 >= m_t.size())
            return 0;
        seen(m_pos + 1);
        return m_t[m_pos + 1].code == TokOverflow ? -1 : m_t[m_pos + 1].code;
    }
    const Token& advance()
    {
        const Token& t = peek();
        // The position stops at the last token, so the end token can be read repeatedly and m_pos
        // stays a valid index.
        if (m_pos + 1 < m_t.size())
            ++m_pos;
        // The conditional state receives this code with each position, so reached must be called
        // before further tokens are consumed.
        m_lastToken = t.code;
        return t;
    }
    const Token& expect(int code)
    {
        if (peekCode() != code)
            throw SyntaxError {};
        return advance();
    }
    // Ends the whole run with ParseResult::Failed. It is for well-formed text that cannot be
    // carried out, such as an undefined name, whereas a syntax error ends as Accepted.
    [[noreturn]] static void fail() { throw ActionFailed {}; }

    // The conditional state is told every parse position of an if construct and of a condition.
    void reached(int position) const { cond_state_update(position, m_lastToken); }
    // The execution test of a statement: the conditional state is asked first and every time
    // (it keeps the chain of an else-if), then whether a loop body is being recorded.
    bool active() const
    {
        const bool taken = cond_state_active() != 0;
        return taken && !loop_copy_active;
    }

    void link_block();
    void statement_list();
    void parseStatement();
    void label_statement();
    void goto_statement();
    void builtin_statement(int code);
    void parseDeclaration();
    void parseAssignment(bool loopStart);
    void print_statement();
    void if_form();
    void parseCondition();
    bool parseRelation();
    void for_form();
    void run_loop_pass2(const std::string& var, int bound, bool inclusive, std::size_t body);
    void inter1_writer(std::size_t body, std::size_t bodyEnd) const;
    void parseStreamData();
    EXPR_VALUE parseExpression();
    EXPR_VALUE parseTerm();
    EXPR_VALUE parseUnary();
    EXPR_VALUE parsePrimary();
    EXPR_VALUE math_call();
    EXPR_VALUE parseElement();
    std::vector<EngineArg> parseArgs(const char* signature);
    int indexValue(const Token& index);

    const std::vector<Token>& m_t;
    std::FILE* m_result;
    std::size_t m_pos = 0;
    // 1 while the text is read for the first time, 2 in the replay of an outer loop, 3 in the
    // replay of a loop inside it.
    int m_pass = 1;
    int m_depth = 0;
    int m_loopsOpen = 0;  // loop bodies around the text being read
    int m_lastToken = -1; // code of the last token read, -1 before the first
    // True while a loop body is read without effect. for_form saves and restores it, so that the
    // end of an inner body does not end the recording of the outer one.
    bool loop_copy_active = false;
    std::string m_gotoLabel;

    // The label a pending jump looks for.
    void goto_label_set(const std::string& label) { m_gotoLabel = label; }
    const std::string& goto_label_get() const { return m_gotoLabel; }
    void goto_label_clear() { m_gotoLabel.clear(); }
    // Names bound to the stream buffer. The set belongs to this object, so a binding ends with the
    // parse.
    std::set<std::string> m_streamBound;
};

ParseResult Interpreter::yyparse1()
{
    // seen can only raise the counter, so it has to start from 0 here.
    expr_line_no = 0;
    try {
        while (peekCode() != TokEnd)
            link_block();
        return ParseResult::Accepted;
    } catch (const SyntaxError&) {
        const int line = expr_line_no + 1;
        expr_report("Syntax Error, near line %d\n", line);
        char box[120];
        if (while_run_sim()) {
            Esc_Calc = 1;
            uspec[0] = 3563.0f;
            std::snprintf(box, sizeof box, "CALC %d, Syntax Error, near line %d\n",
                          static_cast<short>(uspec[1]), line);
        } else {
            std::snprintf(box, sizeof box, "Syntax Error, near line %d\n", line);
        }
        // A text with an error is run again and again by the calculation that asked for it
        // (a flash evaluates its K values many times): the box is shown once per text until the
        // job is closed; the result file and the message window get every report.
        if (g_boxesShown.insert(box).second)
            (void)host().messageBox(box, "Syntax Error", MbOk);
        // A syntax error still returns Accepted, so a caller cannot learn of it from the result.
        // Statements executed before the error keep their effect.
        return ParseResult::Accepted;
    } catch (const StackFull&) {
        return ParseResult::Accepted;
    } catch (const ScanOverflow&) {
        expr_report("L0029: PCLEX input buffer overflowed\n");
        return ParseResult::Accepted;
    } catch (const ActionFailed&) {
        return ParseResult::Failed;
    }
}

// A program is a series of such blocks. The name must be there but is not used.
void Interpreter::link_block()
{
    expect(TokLink);
    expect(TokName);
    expect('{');
    statement_list();
    expect('}');
}

void Interpreter::statement_list()
{
    // The test comes after the first statement, so a block needs at least one: for "{}" the
    // closing brace is handed to parseStatement as if it began a statement.
    do
        parseStatement();
    while (peekCode() != '}');
}

void Interpreter::parseStatement()
{
    Depth depth(*this);
    const int code = peekCode();
    switch (code) {
    case TokFloat:
    case TokInt:
    case TokDouble:
    case TokChar:
        parseDeclaration();
        return;
    case TokName:
        // A label and an assignment both begin with a name, so the second token decides.
        if (peekCode2() == ':') {
            label_statement();
            return;
        }
        parseAssignment(false);
        return;
    case TokPrintf:
        print_statement();
        return;
    case TokIf:
        if_form();
        // Told here and not in if_form, because if_form has several exits and calls itself for an
        // else-if. The whole chain is thus completed once.
        reached(CondIfComplete);
        return;
    case TokFor:
        for_form();
        return;
    case TokGoto:
        goto_statement();
        return;
    case TokGetStreamData:
    case TokPutStreamData:
        parseStreamData();
        return;
    default:
        builtin_statement(code);
        return;
    }
}

// NAME ":": reaching the label of a pending jump ends the jump.
void Interpreter::label_statement()
{
    const std::string name = advance().text;
    advance();
    // Jumps go forward: the reading position is not moved, the text up to the label is read with
    // its effects held back. Any other label leaves the jump pending.
    if (cond_state_jump() == 1 && name == goto_label_get()) {
        cond_state_set_jump(0);
        goto_label_clear();
    }
}

// "goto" NAME ";": an executed jump skips every statement up to the label.
void Interpreter::goto_statement()
{
    advance();
    const std::string label = expect(TokName).text;
    expect(';');
    // No jump starts while a body is recorded; otherwise the rest of the recording would count as
    // skipped. The replay reaches the same goto and sets it then.
    if (!loop_copy_active && cond_state_active() != 0) {
        cond_state_set_jump(1);
        goto_label_set(label);
    }
}

// An engine call statement: its keyword, the arguments its signature asks for and ";".
void Interpreter::builtin_statement(int code)
{
    // Looked up before the keyword is consumed, so a token that starts no statement is a syntax
    // error at its own position.
    const char* signature = statementSignature(code);
    if (!signature)
        throw SyntaxError {};
    advance();
    std::vector<EngineArg> args = parseArgs(signature);
    expect(';');
    // Passing this object lets the call read and write array elements through readElement and
    // writeElement.
    runEngineStatement(*this, code, args);
}

void Interpreter::parseDeclaration()
{
    // Declarations are carried out as they are read, also in a branch that is not taken or a body
    // being recorded. Expressions there are evaluated too, and parsePrimary fails on a name that
    // is not defined.
    const int type = advance().code;
    // Each name in the list has its own dimensions, as in "int a, b[5], c[2][3];", while the type
    // holds for all of them.
    for (;;) {
        const std::string name = expect(TokName).text;
        int ok = 0;
        if (type == TokChar) {
            expect('[');
            // A text variable must have a size, given as an integer constant. truncInt limits a
            // constant too large for int.
            const int n = truncInt(expect(INT_CONST).value);
            expect(']');
            ok = sym_define_string(name.c_str(), n);
        } else if (peekCode() == '[') {
            advance();
            const int rows = truncInt(expect(INT_CONST).value);
            expect(']');
            if (peekCode() == '[') {
                advance();
                const int cols = truncInt(expect(INT_CONST).value);
                expect(']');
                ok = type == TokFloat ? sym_define_real_matrix(name.c_str(), rows, cols)
                     : type == TokInt ? sym_define_integer_matrix(name.c_str(), rows, cols)
                                      : sym_define_k10_matrix(name.c_str(), rows, cols);
            } else {
                ok = type == TokFloat ? sym_define_real_array(name.c_str(), rows)
                     : type == TokInt ? sym_define_integer_array(name.c_str(), rows)
                                      : sym_define_k7_array(name.c_str(), rows);
            }
        } else {
            ok = type == TokFloat ? sym_define_real(name.c_str())
                 : type == TokInt ? sym_define_integer(name.c_str())
                                  : sym_define_k4(name.c_str());
        }
        if (!ok)
            fail();
        if (peekCode() != ',')
            break;
        advance();
    }
    expect(';');
}

// Turns an index or a loop bound into an int. A variable is truncated, so 2.7 selects element 2.
// It is called even where the statement has no effect, so the variable must be defined there as
// well.
int Interpreter::indexValue(const Token& index)
{
    if (index.code == INT_CONST)
        return truncInt(index.value);
    int found = 0;
    const double v = sym_get_value(index.text.c_str(), &found);
    if (!found)
        fail();
    return truncInt(v);
}

void Interpreter::parseAssignment(bool loopStart)
{
    const std::string name = expect(TokName).text;
    std::vector<Token> index;
    if (peekCode() == '[') {
        advance();
        if (peekCode() != INT_CONST && peekCode() != TokName)
            throw SyntaxError {};
        index.push_back(advance());
        expect(']');
        if (peekCode() == '[') {
            advance();
            // Both indices must be of the same sort: m[1][2] and m[i][j] are accepted, m[i][2] is
            // a syntax error. parseElement applies the same rule.
            if (peekCode() != index[0].code)
                throw SyntaxError {};
            index.push_back(advance());
            expect(']');
        }
    }
    expect('=');
    const EXPR_VALUE v = parseExpression();
    expect(';');
    std::vector<int> at;
    // Index variables are looked up after the right side has been evaluated, and before it is
    // known whether the assignment takes effect.
    for (const Token& t : index)
        at.push_back(indexValue(t));
    // The start assignment of a loop also takes effect while an enclosing body is recorded.
    const bool taken = cond_state_active() != 0;
    // While a body is recorded, "x = 1;" gives false here but the start "j = 0;" of an inner loop
    // gives true. A start assignment to an array element has no such exception.
    const bool effect = taken && (!loop_copy_active || (loopStart && index.empty()));
    if (!effect)
        return;
    if (at.empty()) {
        if (!sym_set_value(name.c_str(), v.value))
            fail();
    } else if (at.size() == 1) {
        writeElement(name, at[0], v.value);
    } else if (!sym_set_matrix_element(name.c_str(), at[0], at[1], v.value)) {
        fail();
    }
}

void Interpreter::print_statement()
{
    advance();
    expect('(');
    const std::string literal = expect(STRING_CONST).text;
    std::vector<EXPR_VALUE> values;
    while (peekCode() == ',') {
        // At most five values: a comma after the fifth is a syntax error.
        if (values.size() == 5)
            throw SyntaxError {};
        advance();
        values.push_back(parseExpression());
    }
    expect(')');
    expect(';');
    const std::string text = literal_to_text(literal);
    // The result is dropped, so a value that user_printf refuses prints nothing and the program
    // goes on.
    if (active())
        (void)user_printf(m_result, text.c_str(), values.data(), static_cast<int>(values.size()));
}

void Interpreter::if_form()
{
    advance();
    // Each position is reported right after its token has been consumed, so that the conditional
    // state gets that token as the last one read.
    reached(CondIfKeyword);
    expect('(');
    parseCondition();
    expect(')');
    reached(CondThenBegins);
    if (peekCode() == '{') {
        advance();
        reached(CondThenBeginsBrace);
        statement_list();
        expect('}');
        reached(CondThenEndsBrace);
        if (peekCode() != TokElse)
            return;
        advance();
        if (peekCode() == '{') {
            advance();
            reached(CondElseBeginsBrace);
            statement_list();
            expect('}');
            reached(CondElseEndsBrace);
        } else if (peekCode() == TokIf) {
            // This recursion bypasses parseStatement, so a long else-if chain must count its depth
            // here.
            Depth depth(*this);
            if_form(); // an else-if continues the chain of this construct
        } else {
            // After a braced branch, else must be followed by a brace or another if; a single
            // plain statement is accepted just after an unbraced branch.
            throw SyntaxError {};
        }
        return;
    }
    parseStatement();
    reached(CondThenEnds);
    // An inner unbraced if reads its own else before control returns here, so an else belongs to
    // the nearest if.
    if (peekCode() == TokElse) {
        advance();
        reached(CondElseBegins);
        // An if after this else is a new construct nested in the branch and reports its own
        // completion, unlike the else-if of the braced form.
        parseStatement();
        reached(CondElseEnds);
    }
}

// Every relation is evaluated (no short cut) and combined from left to right with the result so
// far by the conditional state.
void Interpreter::parseCondition()
{
    // With left-to-right combination "a > 0 || b > 0 && c > 0" means (a > 0 || b > 0) && c > 0: &&
    // does not bind tighter. The relation's result is handed over before its position is reported.
    cond_state_relation(parseRelation());
    reached(CondRelationDone);
    while (peekCode() == TokOrOr || peekCode() == TokAndAnd) {
        const bool orOp = advance().code == TokOrOr;
        reached(orOp ? CondOrSeen : CondAndSeen);
        cond_state_relation(parseRelation());
        reached(orOp ? CondRelationAfterOr : CondRelationAfterAnd);
    }
}

bool Interpreter::parseRelation()
{
    // A parenthesis here opens an arithmetic expression, so "(a > b)" as an operand is a syntax
    // error: the closing parenthesis is expected where the relation sign stands.
    const EXPR_VALUE a = parseExpression();
    // A bare value such as "if (x)" is not a condition; exactly one relation is needed.
    if (!isRelation(peekCode()))
        throw SyntaxError {};
    const int op = advance().code;
    const EXPR_VALUE b = parseExpression();
    // Values are compared as doubles whatever their kinds, and equality is exact. With a NaN
    // operand, != is true and the other relations are false.
    switch (op) {
    case '>':
        return a.value > b.value;
    case '<':
        return a.value < b.value;
    case TokEq:
        return a.value == b.value;
    case TokNe:
        return a.value != b.value;
    case TokLe:
        return a.value <= b.value;
    default:
        return a.value >= b.value;
    }
}

// Accepts "for (i = 0; i < n; i++) { ... }". With outer bounds giving 2 iterations and inner
// bounds giving 3, the inner body is read 1 + 2 * (1 + 3) = 9 times: once in the outer recording,
// then once recorded and three times executed in each outer iteration.
void Interpreter::for_form()
{
    advance();
    // A replay counts its own loop as open, so a loop in the body meets the same limit there as it
    // did while being recorded.
    if (m_loopsOpen >= 2) {
        expr_report("Loops nest at most two deep, near line %d\n", expr_line_no + 1);
        fail();
    }
    expect('(');
    parseAssignment(true);
    // The name in the test is the variable that run_loop_pass2 steps.
    const std::string var = expect(TokName).text;
    if (peekCode() != TokLe && peekCode() != '<')
        throw SyntaxError {};
    const bool inclusive = advance().code == TokLe;
    // The bound is a single constant or variable; an expression such as n + 1 fails at the
    // semicolon expected below.
    if (peekCode() != INT_CONST && peekCode() != TokName)
        throw SyntaxError {};
    const Token bound = advance();
    expect(';');
    expect(TokName);
    expect(TokPlusPlus);
    expect(')');
    // Position of the opening brace, since the replay expects to read it again.
    const std::size_t body = m_pos;
    expect('{');
    const bool nested = loop_copy_active;
    loop_copy_active = true;
    ++m_loopsOpen;
    statement_list();
    // Position of the closing brace, which inter1_writer therefore does not reach.
    const std::size_t bodyEnd = m_pos;
    expect('}');
    --m_loopsOpen;
    loop_copy_active = nested;
    // Fixed here, before the first iteration: a body that changes the bound variable does not
    // change the number of iterations.
    const int limit = indexValue(bound);
    if (nested)
        return; // the replay of the enclosing body runs this loop
    inter1_writer(body, bodyEnd);
    run_loop_pass2(var, limit, inclusive, body);
}

void Interpreter::inter1_writer(std::size_t body, std::size_t bodyEnd) const
{
    // Pass 2 writes the second file anew in each iteration of the outer loop. A loop in pass 3 is
    // refused by for_form, so two names are enough.
    const char* name = m_pass == 1 ? "inter1.txt" : "inter2.txt";
    std::FILE* f = tav::openFileToWrite(name, "w");
    if (!f)
        return; // the file only shows the recorded body; the run does not read it back
    std::fprintf(f, "Tavrino_Link %s\n", m_pass == 1 ? "inter1" : "inter2");
    EchoWriter w;
    w.start(f, 0);
    for (std::size_t k = body; k < bodyEnd; ++k) {
        w.echo_line_append(m_t[k].text + " ");
        // A line ends after each semicolon and brace. An empty token text also ends one, because
        // strchr finds the terminating zero.
        if (std::strchr(";{}", m_t[k].text[0]))
            w.echo_line_flush();
    }
    // The loop stopped before the closing brace, so it is added by hand.
    w.echo_line_append("}");
    w.echo_line_flush();
    tav::closeWrittenFile(f);
}

void Interpreter::run_loop_pass2(const std::string& var,
                                 int bound,
                                 bool inclusive,
                                 std::size_t body)
{
    int found = 0;
    // The count is kept in this local and written back after each iteration, so an assignment to
    // the loop variable in the body lasts until the end of that iteration. From 0 with "< 3" the
    // body runs for 0, 1 and 2 and the variable ends at 3; with "<= 3" it ends at 4.
    float counter = static_cast<float>(sym_get_value(var.c_str(), &found));
    if (!found)
        fail();
    const auto limit = static_cast<float>(bound);
    while (inclusive ? counter <= limit : counter < limit) {
        {
            // Replay the body as the next pass: its own parse depth, no line counting, syntax
            // errors end the replay silently.
            const std::size_t pos = m_pos;
            const int depth = m_depth, pass = m_pass, loops = m_loopsOpen;
            m_pos = body;
            // Each replay gets the full nesting allowance. The program's stack stays bounded
            // because loops nest at most two deep.
            m_depth = 0;
            ++m_pass;
            m_loopsOpen = loops + 1;
            try {
                expect('{');
                statement_list();
                expect('}');
            } catch (const SyntaxError&) {
            } catch (const StackFull&) {
            } catch (...) {
                // Other exceptions end the run, but the four members are put back before they
                // travel on.
                m_pos = pos, m_depth = depth, m_pass = pass, m_loopsOpen = loops;
                throw;
            }
            m_pos = pos, m_depth = depth, m_pass = pass, m_loopsOpen = loops;
        }
        const float next = counter + 1.0f;
        // A float holds whole numbers exactly up to 16777216; there, adding 1 gives the same value
        // again. Without this test a larger bound would make the loop run forever.
        if (next == counter) {
            expr_report("Loop variable (%s) can no longer be stepped, near line %d\n", var.c_str(),
                        expr_line_no + 1);
            fail();
        }
        counter = next;
        if (!sym_set_value(var.c_str(), counter))
            fail();
    }
}

void Interpreter::parseStreamData()
{
    const bool get = advance().code == TokGetStreamData;
    expect('(');
    const std::string name = expect(TokName).text;
    expect(')');
    expect(';');
    SYM_ENTRY* e = sym_find(name.c_str());
    if (!e) {
        expr_report("Array name (%s) used but not defined, near line %d\n", name.c_str(),
                    expr_line_no + 1);
        fail();
    }
    if (get) {
        // Binds the name and copies nothing: later reads of elements 0 to 9 see what the buffer
        // holds at that moment. The array's own block keeps its values.
        m_streamBound.insert(name);
        return;
    }
    // An array of 4 copies 4 values, one of 25 copies 10, one without a block none. Buffer entries
    // past n keep their values.
    const int n = e->data ? std::min(e->dim1 > 0 ? e->dim1 : 0, 10) : 0;
    for (int i = 0; i < n; ++i)
        g_streamData[i] = readElement(name, i);
}

double Interpreter::readElement(const std::string& name, int i)
{
    // Elements from 10 on of a bound array still come from the symbol table, as do those of
    // unbound arrays.
    if (m_streamBound.count(name) && i >= 0 && i < 10 && sym_find(name.c_str()))
        return g_streamData[i];
    int found = 0;
    const double v = sym_get_element(name.c_str(), i, &found);
    if (!found)
        fail();
    return v;
}

void Interpreter::writeElement(const std::string& name, int i, double v)
{
    // The same test as in readElement; the two must agree, or a value written to a bound array
    // could not be read back.
    if (m_streamBound.count(name) && i >= 0 && i < 10 && sym_find(name.c_str())) {
        g_streamData[i] = v;
        return;
    }
    if (!sym_set_element(name.c_str(), i, v))
        fail();
}

EXPR_VALUE Interpreter::parseExpression()
{
    EXPR_VALUE v = parseTerm();
    // The loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. Just the value is updated, so
    // the kind is that of the first operand: 1 + 2.5 is 3.5 with kind 3.
    while (peekCode() == '+' || peekCode() == '-') {
        const bool plus = advance().code == '+';
        const EXPR_VALUE r = parseTerm();
        v.value = plus ? v.value + r.value : v.value - r.value;
    }
    return v;
}

EXPR_VALUE Interpreter::parseTerm()
{
    EXPR_VALUE v = parseUnary();
    while (peekCode() == '*' || peekCode() == '/') {
        const bool times = advance().code == '*';
        const EXPR_VALUE r = parseUnary();
        // Division is done in doubles even for integers: 7 / 2 is 3.5, and becomes 3 where it is
        // used as an index or printed by an integer conversion. A zero divisor is not tested and
        // gives an infinity or NaN.
        v.value = times ? v.value * r.value : v.value / r.value;
    }
    return v;
}

EXPR_VALUE Interpreter::parseUnary()
{
    if (peekCode() != '-')
        return parsePrimary();
    // A row of minus signs recurses once per sign, so each one counts as a level.
    Depth depth(*this);
    advance();
    EXPR_VALUE v = parseUnary();
    v.value = -v.value;
    return v;
}

EXPR_VALUE Interpreter::parsePrimary()
{
    const Token& t = peek();
    switch (t.code) {
    case '(': {
        Depth depth(*this);
        advance();
        const EXPR_VALUE v = parseExpression();
        expect(')');
        return v;
    }
    case INT_CONST:
        advance();
        return EXPR_VALUE {3, t.value};
    case REAL_CONST:
        advance();
        return EXPR_VALUE {2, t.value};
    case DOUBLE_CONST:
        advance();
        return EXPR_VALUE {4, t.value};
    case TokName: {
        if (peekCode2() == '[')
            return parseElement();
        const std::string name = advance().text;
        // An undefined name ends the run even in text that has no effect, because expressions are
        // evaluated there too.
        const SYM_ENTRY* e = sym_find(name.c_str());
        if (!e) {
            expr_report("Variable (%s) used but not defined, near line %d\n", name.c_str(),
                        expr_line_no + 1);
            fail();
        }
        return EXPR_VALUE {e->kind, e->value};
    }
    default:
        break;
    }
    // These codes are the functions that math_call computes itself; other value calls are found by
    // their signature.
    if ((t.code >= 307 && t.code <= 319) || t.code == TokGetSquare || t.code == TokAddTwoNumbers)
        return math_call();
    const char* signature = valueSignature(t.code);
    if (!signature)
        throw SyntaxError {};
    Depth depth(*this);
    const int code = advance().code;
    std::vector<EngineArg> args = parseArgs(signature);
    return runValueCall(*this, code, args);
}

EXPR_VALUE Interpreter::math_call()
{
    Depth depth(*this);
    const int code = advance().code;
    expect('(');
    const EXPR_VALUE a = parseExpression();
    EXPR_VALUE b {0, 0.0};
    // The two functions with a second argument. For the others b is not read.
    const bool two = code == 314 || code == TokAddTwoNumbers;
    if (two) {
        expect(',');
        b = parseExpression();
    }
    expect(')');
    const double x = a.value;
    switch (code) {
    case 307:
        // The result keeps the argument's kind but is not rounded: the square root of the integer
        // 2 is 1.414... with kind 3. Arguments outside a function's domain are not tested, so NaN
        // or an infinity can come out and pass on through the expression.
        return {a.kind, std::sin(x)};
    case 308:
        return {a.kind, std::asin(x)};
    case 309:
        return {a.kind, std::cos(x)};
    case 310:
        return {a.kind, std::acos(x)};
    case 311:
        return {a.kind, std::tan(x)};
    case 312:
        return {a.kind, std::atan(x)};
    case 313:
        return {a.kind, std::sqrt(x)};
    case 314:
        return {a.kind, std::pow(x, b.value)};
    case 315:
        return {a.kind, std::log(x)};
    case 316:
        return {a.kind, std::log10(x)};
    case TokGetSquare:
        return {a.kind, x * x};
    case TokAddTwoNumbers:
        return {a.kind, x + b.value};
    case 317:
        return {1, std::abs(static_cast<double>(truncInt(x)))};
    case 318:
        return {3, std::fabs(x)};
    default:
        // Reached with code 319, the one code of the accepted range without a case above.
        return {3, std::exp(x)};
    }
}

EXPR_VALUE Interpreter::parseElement()
{
    const std::string name = advance().text;
    std::vector<Token> index;
    expect('[');
    if (peekCode() != INT_CONST && peekCode() != TokName)
        throw SyntaxError {};
    index.push_back(advance());
    expect(']');
    if (peekCode() == '[') {
        advance();
        if (peekCode() != index[0].code)
            throw SyntaxError {};
        index.push_back(advance());
        expect(']');
    }
    std::vector<int> at;
    for (const Token& t : index)
        at.push_back(indexValue(t));
    double v = 0.0;
    if (at.size() == 1) {
        v = readElement(name, at[0]);
    } else {
        int found = 0;
        v = sym_get_matrix_element(name.c_str(), at[0], at[1], &found);
        if (!found)
            fail();
    }
    const int kind = sym_lookup_kind(name.c_str());
    // Maps the kind of the array or matrix to that of its element: 5 and 8 give 2, 6 and 9 give 3,
    // the rest 4. Expression values need the scalar kinds, since user_printf refuses the others.
    return EXPR_VALUE {kind == 5 || kind == 8 ? 2 : kind == 6 || kind == 9 ? 3 : 4, v};
}

std::vector<EngineArg> Interpreter::parseArgs(const char* signature)
{
    std::vector<EngineArg> args;
    expect('(');
    // One letter per argument: "ee" reads "(1 + 2, x)" as two expressions. An empty signature
    // still requires "()".
    for (const char* s = signature; *s; ++s) {
        if (s != signature)
            expect(',');
        EngineArg a;
        a.letter = *s;
        if (*s == 'e')
            a.value = parseExpression();
        else
            a.name = expect(TokName).text;
        // For letters other than e the name itself is passed, not its value, so that the call can
        // look up the variable.
        args.push_back(std::move(a));
    }
    expect(')');
    return args;
}

// Resets everything a parse leaves behind.
void parseStateReset()
{
    sym_reset_count();
    expr_line_no = 0;
    expr_stack_reset();
    cond_state_reset();
}

std::string readAll(const std::string& path, bool* ok)
{
    // Binary mode hands the line ends to the scanner as they are in the file. An empty file is a
    // success with an empty text.
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    return *ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

ParseResult parseProgram(const std::string& program,
                         const std::string& output,
                         const std::string& results,
                         const std::string& debug)
{
    // The symbol table, the stacks and the result file pointer are global, so one parse must end
    // before another begins.
    sym_table_init();
    expr_stack_reset();
    cond_state_reset();
    std::FILE* out = tav::openFileToWrite(output.c_str(), "w");
    std::FILE* res = tav::openFileToWrite(results.c_str(), "w");
    std::FILE* dbg = tav::openFileToWrite(debug.c_str(), "w");
    // Set before scanning, so that diagnostics reported from here on reach the result file.
    expr_result_file = res;
    ParseResult result = ParseResult::Accepted;
    {
        // The tokens are declared before the interpreter that refers to them, so they are
        // destroyed after it.
        const std::vector<Token> tokens = scan(program);
        Interpreter parse(tokens, res);
        result = parse.yyparse1();
    }
    sym_table_free();
    // Cleared before the file is closed, so that a later report cannot write to a closed file.
    expr_result_file = nullptr;
    for (std::FILE* f : {out, res, dbg})
        if (f)
            tav::closeWrittenFile(f);
    parseStateReset();
    return result;
}

} // namespace

// The first argument is the program text itself; the other three are paths of files to write.
ParseResult runParseText(const std::string& program,
                         const std::string& output,
                         const std::string& results,
                         const std::string& debug)
{
    return parseProgram(program, output, results, debug);
}

ParseResult runParse(const std::string& input,
                     const std::string& output,
                     const std::string& results,
                     const std::string& debug)
{
    bool ok = false;
    const std::string program = readAll(input, &ok);
    if (!ok) {
        DLL_dspmsg("Cannot read the user expression file %s\n", input.c_str());
        // Returns before any output file is opened, so the files of an earlier run stay as they
        // were.
        return ParseResult::NoInput;
    }
    return parseProgram(program, output, results, debug);
}

} // namespace tav::userlang
