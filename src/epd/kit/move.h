// A move of the kit, and the position that follows from it.
#pragma once

#include "epd/kit/position.h"

enum class EPDSpecial : std::uint8_t { None, EnPassant, Castling };

// What notation has to know about a move. Only EPDGenerateLegal works these out.
struct EPDMoveFlags {
    bool check = false;
    bool mate = false;
    bool stalemate = false;
    bool san_file = false;  // SAN needs the file of origin to tell the move from another
    bool san_rank = false;

    bool operator==(const EPDMoveFlags&) const = default;
};

struct EPDMove {
    EPDSquare from_square = EPD_NO_SQUARE;
    EPDSquare to_square = EPD_NO_SQUARE;  // the king's when castling
    EPDMan moving{};
    EPDMan captured{};  // what stood on to_square, so nothing for en passant
    EPDSpecial special = EPDSpecial::None;
    EPDKind promotion = EPDKind::None;
    EPDMoveFlags flags{};

    bool is_capture() const { return captured != EPD_VACANT || special == EPDSpecial::EnPassant; }
    bool is_promotion() const { return promotion != EPDKind::None; }

    bool operator==(const EPDMove&) const = default;
};

[[nodiscard]] EPDPosition EPDExecute(EPDPosition position, const EPDMove& move);
