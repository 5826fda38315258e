// The tunable parameters by number, so that a personality can list, set, save and load them. Each
// row points at variables that the search and the evaluation read directly.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "search/eval/parameters.h"

enum class TermType { Heading, Scalar, MgEg, PieceSquares, Squares, Ranks, Vector, ColourPair };

constexpr int EVAL_TERM_ROWS = 256;

struct EvalTerm {
    int row;
    std::string_view description;
    TermType type;
    int size;  // the number of values, except that a scalar has 0
    // The value at an index of the stored order: for phases, middlegame before endgame; for
    // colours, Black before White; squares from a1 to h8. The phase is the outermost index.
    int& (*at)(int index);
    // Beyond these a value would overflow a sum or run past the end of a table.
    int least;
    int most;

    int values() const { return type == TermType::Scalar ? 1 : size; }
};

// In the order of their row numbers.
std::span<const EvalTerm> EvalTerms();

// Null for a number that names no row with a value: a heading, an empty row, or none at all.
const EvalTerm* FindSettableTerm(int row);

std::vector<int> TermValues(const EvalTerm& term);

// False, with nothing changed, when a value lies outside the row's range.
bool SetTermValues(const EvalTerm& term, std::span<const int> values);
