// The kit's own picture of a chess position: a plain board of 64 men that is copied, never taken
// back. It shares nothing with the engine's, so that each can be checked against the other.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class EPDColor : std::uint8_t { White, Black, None };
enum class EPDKind : std::uint8_t { Pawn, Knight, Bishop, Rook, Queen, King, None };

constexpr EPDColor EPDOtherColor(EPDColor color) {
    return color == EPDColor::White ? EPDColor::Black : EPDColor::White;
}

struct EPDMan {
    EPDColor color = EPDColor::None;
    EPDKind kind = EPDKind::None;

    bool operator==(const EPDMan&) const = default;
};
constexpr EPDMan EPD_VACANT;

constexpr std::string_view EPD_PIECE_LETTERS = "PNBRQK";  // by kind

constexpr char EPDPieceLetter(EPDKind kind) {
    return EPD_PIECE_LETTERS[static_cast<int>(kind)];
}

// Squares run from a1 = 0 over h1 = 7 to h8 = 63. Files and ranks count from 0.
using EPDSquare = int;
constexpr EPDSquare EPD_NO_SQUARE = -1;
constexpr int EPD_WIDTH = 8;
constexpr int EPD_SQUARES = EPD_WIDTH * EPD_WIDTH;

// EPD_NO_SQUARE beyond the edge of the board.
constexpr EPDSquare EPDSquareAt(int file, int rank) {
    const bool on_board = file >= 0 && file < EPD_WIDTH && rank >= 0 && rank < EPD_WIDTH;
    return on_board ? rank * EPD_WIDTH + file : EPD_NO_SQUARE;
}

// The square of a lower-case name such as "e4", or EPD_NO_SQUARE.
constexpr EPDSquare EPDSquareNamed(std::string_view name) {
    return name.size() == 2 ? EPDSquareAt(name[0] - 'a', name[1] - '1') : EPD_NO_SQUARE;
}

constexpr int EPDFileOf(EPDSquare square) {
    return square % EPD_WIDTH;
}

constexpr int EPDRankOf(EPDSquare square) {
    return square / EPD_WIDTH;
}

inline std::string EPDSquareName(EPDSquare square) {
    return {static_cast<char>('a' + EPDFileOf(square)), static_cast<char>('1' + EPDRankOf(square))};
}

// The rank as a player of that colour calls it: 1 is his own back rank, 8 where his pawns promote.
constexpr int EPDRankSeenBy(EPDColor color, EPDSquare square) {
    return color == EPDColor::White ? EPDRankOf(square) + 1 : EPD_WIDTH - EPDRankOf(square);
}

// What a step of a pawn of that colour adds to its square.
constexpr int EPDPawnStep(EPDColor color) {
    return color == EPDColor::White ? EPD_WIDTH : -EPD_WIDTH;
}

enum EPDCastlingRight {
    EPD_WHITE_KING_SIDE = 1,
    EPD_WHITE_QUEEN_SIDE = 2,
    EPD_BLACK_KING_SIDE = 4,
    EPD_BLACK_QUEEN_SIDE = 8,
};

struct EPDCastling {
    EPDCastlingRight right;
    char letter;
    EPDColor color;
    EPDSquare king_from, king_to, rook_from;

    constexpr EPDSquare rook_to() const { return (king_from + king_to) / 2; }
};

// In the order in which the rights are written and the moves are generated.
constexpr EPDCastling EPD_CASTLINGS[] = {
    {EPD_WHITE_KING_SIDE, 'K', EPDColor::White, EPDSquareNamed("e1"), EPDSquareNamed("g1"),
     EPDSquareNamed("h1")},
    {EPD_WHITE_QUEEN_SIDE, 'Q', EPDColor::White, EPDSquareNamed("e1"), EPDSquareNamed("c1"),
     EPDSquareNamed("a1")},
    {EPD_BLACK_KING_SIDE, 'k', EPDColor::Black, EPDSquareNamed("e8"), EPDSquareNamed("g8"),
     EPDSquareNamed("h8")},
    {EPD_BLACK_QUEEN_SIDE, 'q', EPDColor::Black, EPDSquareNamed("e8"), EPDSquareNamed("c8"),
     EPDSquareNamed("a8")},
};

struct EPDPosition {
    std::array<EPDMan, EPD_SQUARES> board{};
    EPDColor active_color = EPDColor::White;
    int castling = 0;                     // a set of EPDCastlingRight
    EPDSquare ep_square = EPD_NO_SQUARE;  // behind every double step, capture or not
    int halfmove_clock = 0;               // plies since the last capture or pawn move
    int fullmove_number = 1;

    bool operator==(const EPDPosition&) const = default;
};

EPDPosition EPDInitialPosition();
