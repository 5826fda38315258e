// Positions as text: the first four fields of Forsyth-Edwards notation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/position.h"

// What separates the fields.
constexpr std::string_view FEN_DELIMITERS = " \t;=";

constexpr std::string_view STANDARD_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

struct FenPosition {
    BySquare<Man> board;
    PlyStatus status;
    Colour side;
};

// Reports what is wrong with a malformed or impossible position. Castling rights and e.p. square
// may be left out, and the move counters are ignored.
std::optional<FenPosition> ParseFen(std::string_view fen);

std::string FormatFen(const FenPosition& position);

// "K" for White's king, "p" for Black's pawn; NO_MAN for any other character.
char ManLetter(Man man);
Man ManNamed(char letter);
