// The table of tunable parameters: a number, a label and a shape for each of them, by which a
// personality lists, saves and sets them all. The variables themselves stay where their readers
// are (search/eval/parameters.h and the raw piece values in board/material.h).
#pragma once

#include <span>
#include <string>

#include "common/types.h"

// The shape of a row's values.
enum TermType : int {
    TERM_HEADING = 0,       // a section heading, with no value
    TERM_SCALAR = 1,        // one value
    TERM_MG_EG = 2,         // {middlegame, endgame}
    TERM_PST = 3,           // [phase][colour][square]
    TERM_SQUARE_TABLE = 4,  // [colour][square]
    TERM_RANK_TABLE = 6,    // [phase][colour][rank]
    TERM_VECTOR = 8,        // by depth, distance, file or count
    TERM_COLOUR_PAIR = 9,   // {Black, White}
};

constexpr int EVAL_TERM_ROWS = 256;
constexpr int TERM_DESCRIPTION_WIDTH = 37;

struct EvalTerm {
    std::string description;  // padded with blanks to TERM_DESCRIPTION_WIDTH; empty if unused
    TermType type;
    int size;                 // the number of values of an array; 0 for a heading or a scalar
    std::span<Score> values;  // empty for a heading or an unused row
    Score lowest;             // no value of the row is ever set outside these bounds
    Score highest;
};

// Indexed by row number. Built when the program starts.
extern const std::array<EvalTerm, EVAL_TERM_ROWS> eval_terms;

// Has the row a value that can be set?
inline bool IsSettable(const EvalTerm& term) {
    return !term.values.empty();
}

// Stores the values in the row's order and mirrors nothing. False, with nothing changed, when their
// number is not the row's or one lies outside the row's bounds. The caller then calls
// ParametersChanged.
bool SetTermValues(const EvalTerm& term, std::span<const Score> values);

// The values of an array row as the listing shows them: a vector on one line, a rank table as its
// two halves for Black, a square table as Black's and White's boards, and a piece/square table as
// White's middlegame and endgame boards.
std::string FormatTermValues(const EvalTerm& term);
