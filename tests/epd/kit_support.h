// Kit positions from their four fields, and games played from move texts.
#pragma once

#include <string>

#include "epd/kit/game.h"
#include "epd/kit/line.h"
#include "epd/kit/san.h"
#include "epd/kit/text.h"

inline const std::string INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// Captures, checks, promotions, castling and en passant are all on offer.
inline const std::string CROWDED = "rn2k3/1P2p1P1/8/3pP3/2n5/1P3Q2/4B3/R3K2R w KQq d6";

inline EPDPosition KitPosition(const std::string& line) {
    return EPDRealize(EPDDecode(line).value());
}

inline EPDGame KitGame(const std::string& start, std::string_view moves) {
    EPDGame game;
    game.position = KitPosition(start);
    for (const std::string& text : EPDTokenize(moves)) {
        EPDGameAddMove(game, EPDSANDecode(game.position, text).value());
    }
    return game;
}
