// The state of the game that the board, the search, the book and the driver share, and what the
// engine is doing at the moment.
#pragma once

#include <string>
#include <string_view>

#include "common/search_block.h"

constexpr std::string_view version = "23.1 QZ";

inline Colour wtm = WHITE;  // the side to move
inline int move_number = 1;
constexpr int MAX_MOVE_NUMBER = 9999;  // beyond any game, and the history stays small
inline std::string initial_position;  // the FEN that the game began with; empty for the usual array
inline bool game_over = false;
inline int moves_out_of_book = 0;

// The number of plies played, a pass included.
inline int GamePly() {
    return 2 * (move_number - 1) + (wtm == BLACK);
}

inline void PassTurn() {
    wtm = Opponent(wtm);
    if (wtm == WHITE) ++move_number;
}

// What one search leaves for the next.
inline PrincipalVariation last_pv{};
inline Score last_value = 0;             // the centre of the next aspiration window
inline Score last_search_value = 0;      // of the engine's own last search, from its view
inline Score previous_search_value = 0;  // the last mate score, which the next one must beat
inline Move ponder_move = NO_MOVE;       // the reply that the engine expects
inline Move last_opponent_move = NO_MOVE;
inline int predicted_count = 0;  // how often the expected reply came

inline void ForgetPrediction() {
    ponder_move = NO_MOVE;
    last_pv.clear();
}

inline Colour root_wtm = WHITE;  // the side that the engine searches for

inline bool thinking = false;   // searching for its own move
inline bool pondering = false;  // searching without a time limit, which analysis does too
inline bool puzzling = false;   // searching briefly for a move to ponder on
inline bool booking = false;    // searching briefly among book moves
inline bool analyze_mode = false;
inline bool annotate_mode = false;

inline bool EngineIsBusy() {
    return thinking || pondering;
}

inline bool ponder = true;  // may the engine think on the opponent's time?
inline bool computer_opponent = false;
inline bool tournament_mode = false;

inline bool force_mode = false;  // the engine plays neither side and only records the moves
inline bool moves_made = false;  // since the last new game; a game without any keeps its files

// The tags of the game's PGN record.
inline std::string pgn_event = "?";
inline std::string pgn_site = "?";
inline std::string pgn_round = "?";
inline std::string pgn_white = "unknown";
inline std::string pgn_black = "Vantor " + std::string(version);
inline std::string pgn_white_elo;
inline std::string pgn_black_elo;
inline std::string pgn_result = "*";

// A tag keeps no more of a value than a record of the game needs.
inline std::string CutTag(std::string value) {
    constexpr std::size_t MAX_TAG_LENGTH = 127;
    if (value.size() > MAX_TAG_LENGTH) value.resize(MAX_TAG_LENGTH);
    return value;
}
