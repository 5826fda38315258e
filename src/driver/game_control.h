// The decisions around the search that make up a game: resigning, offering and accepting draws,
// claiming what the rules allow, and the lines that tell how a game has ended.
#pragma once

#include <string_view>

#include "common/types.h"

inline int resign_threshold = 9;  // pawns behind; 0 never resigns
inline int resign_count = 5;      // searches in a row that must be that bad
inline int draw_count = 5;        // searches in a row that must find a draw before one is offered
inline bool offer_draws = true;
inline bool accept_draws = true;
inline char alarm_character = '\a';  // written at the console's events; 0 keeps it quiet
inline bool speech = false;          // the events are also said by the speech program

inline int resign_counter = 0;
inline int draw_counter = 0;
inline bool engine_draw_offer = false;    // stands until the engine's next decision
inline bool opponent_draw_offer = false;  // answered after the engine's next search

// Whether the side to move in the game can move.
enum class Mobility { CanMove, Stalemated, Checkmated };
Mobility MateOrStalemate(Colour side);

// After the engine's own search, with its value from the engine's view.
void ResignDrawDecision(Score value);

// Answers a draw offer of the opponent, if one stands, with the value of the engine's search.
void AnswerDrawOffer(Score value);

// Claims a draw that the position on the board allows, after the move of either side. A position
// in which the side to move cannot move needs no claim: mate or stalemate has decided it.
enum class Claimant { Opponent, Engine };
void ClaimDraws(Claimant after);

// Prints a result, "1-0" with a reason such as "White mates", and makes it the game's.
void AnnounceResult(std::string_view result, std::string_view reason);

// The board has decided the game.
void AnnounceMate(Colour winner);
void AnnounceStalemate();

// The console's signal and the speech program, where the user wants them.
void SoundAlarm();
void Say(std::string_view words);
