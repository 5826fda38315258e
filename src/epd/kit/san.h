// Standard Algebraic Notation, and the many ways in which people depart from it. There is one
// encoder for all styles, and a text is read by finding the move and the style that would write it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "epd/kit/generate.h"

// The choices that make up a style. Value 0 of each is standard SAN.
enum EPDSANChoice {
    EPD_CAPTURE_MARK,         // exd5, ed5, e:d5, e*d5, e-d5
    EPD_LOWER_CASE,           // Nf3, nf3
    EPD_CHECK_MARK,           // Bb5+, Bb5, Bb5ch
    EPD_CASTLING_FORM,        // O-O, 0-0, OO, 00, Kg1
    EPD_PROMOTION_FORM,       // e8=Q, e8Q, e8/Q, e8(Q)
    EPD_PAWN_CAPTURE_TARGET,  // exd5, exd
    EPD_MATE_MARK,            // Qh4#, Qh4, Qh4+, Qh4++
    EPD_EP_SUFFIX,            // exd6, exd6ep
    EPD_STALEMATE_MARK,       // Qb6, Qb6=
    EPD_QUIET_SEPARATOR,      // Nf3, N-f3
    EPD_FROM_FILE,            // when needed, always, also when the rank is needed
    EPD_FROM_RANK,            // when needed, always, also when the file is needed
    EPD_SAN_CHOICES
};
using EPDSANStyle = std::array<int, EPD_SAN_CHOICES>;

// How many values of each choice are worth trying for the move: 1 where the choice cannot show.
EPDSANStyle EPDSANRadices(const EPDMove& move);

// Counts like an odometer whose fastest wheel is the first choice. True when it is back at zero.
bool EPDSANStyleNext(EPDSANStyle& style, const EPDSANStyle& radices);

// The move must come from EPDGenerateLegal, for its flags.
std::string EPDSANEncodeStyled(const EPDMove& move, const EPDSANStyle& style);
std::string EPDSANEncode(const EPDMove& move);

// The legal move that the text names in any style. Of several readings the one whose style the
// odometer reaches first wins, and then the move that is generated first.
std::optional<EPDMove> EPDSANDecode(const EPDPosition& position, std::string_view text);

// The same among the legal moves of a position, as EPDGenerateLegal gives them.
std::optional<EPDMove> EPDSANDecode(const EPDMoveList& legal_moves, std::string_view text);
