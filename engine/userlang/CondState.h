// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The conditional-execution state of the user expression language: which statements of if/else
/// constructs (at most two levels) take effect, and none while a jump to a label is pending. The
/// parser reports the parse positions it reaches (`cond_state_update`) and the result of every
/// relation of a condition (`cond_state_relation`); each statement asks `cond_state_active`
/// before it takes effect.
#pragma once

/// Parse positions the state reacts to, by the parser's state numbers. Where two numbers share a
/// meaning, the first is reached in a construct with plain statements, the second with braces.
enum CondPosition : int
{
    CondIfKeyword = 55,        ///< "if" shifted
    CondIfComplete = 24,       ///< an if construct that stands as a statement was reduced
    CondThenBegins = 273,      ///< after "if" "(" condition ")"
    CondThenBeginsBrace = 364, ///< after "if" "(" condition ")" "{"
    CondThenEnds = 363,        ///< after the plain then-statement
    CondThenEndsBrace = 509,   ///< after the "}" closing a braced then-block
    CondElseBegins = 445,      ///< after the "else" of a plain construct
    CondElseBeginsBrace = 616, ///< after "else" "{"
    CondElseEnds = 508,        ///< after the plain else-statement
    CondElseEndsBrace = 703,   ///< after the "}" closing a braced else-block
    CondOrSeen = 274,          ///< "||" shifted after a relation
    CondAndSeen = 275,         ///< "&&" shifted after a relation
    CondRelationDone = 190,    ///< the first relation of a condition reduced
    CondRelationAfterOr = 365, ///< a relation after "||" reduced
    CondRelationAfterAnd = 366 ///< a relation after "&&" reduced
};

/// The token code of "else": an if construct is not complete while it is the last token.
inline constexpr int CondElseToken = 329;

/// Updates the state at parse position `state`, `token` being the code of the last shifted token.
void cond_state_update(int state, int token);
/// 1 when the statement being completed takes effect, 0 when it is skipped; updates the chain
/// flags (ask once per statement).
int cond_state_active();
/// Records the result of a relation of the current condition: at the nested level while one is
/// open, else at the outer level, combined with the pending "||" or "&&" of that level.
void cond_state_relation(bool holds);
/// The jump flag: 1 from an executed goto until its label is reached.
void cond_state_set_jump(int pending);
int cond_state_jump();
/// Clears the whole state (every parse starts with no construct open and no jump pending).
void cond_state_reset();
