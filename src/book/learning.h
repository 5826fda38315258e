// Book learning. A game gets one value, from its result or from the first searches out of book, and
// at its end that value is spread over the book moves that the engine chose.
#pragma once

#include <optional>

#include "common/types.h"

inline bool book_learning = true;

// From the engine's view; 0 until something is known.
inline Score learn_result = 0;
constexpr Score LEARN_WIN = 300;
constexpr Score LEARN_DRAW = 1;
constexpr Score LEARN_LOSS = -LEARN_WIN;

inline int engine_rating = 2500;
inline int opponent_rating = 2500;

struct BookChoice {
    HashKey key;
    int choices;  // the number of book moves in its position
};

// Set if the last search played a book move, unless it was a search for the opponent.
inline std::optional<BookChoice> last_book_choice;

// To be called after each move of the engine, in the book or out of it, once moves_out_of_book
// counts it, with the score and the depth of its search. It keeps the book move that was chosen,
// and judges the opening by the first searches out of book.
void LearnBook(Score score, int depth);

// A deep search counts for more, and so does a score that the ratings did not predict.
Score ComputeLearnValue(Score score, int depth, std::int64_t rating_difference);

// Writes learn_result into the book, and switches learning off for the rest of the game.
void UpdateBookLearning();

// For another book or another position: the book moves played so far learn nothing.
void ForgetBookMoves();

// For a new game: forgets the scores and the result too.
void ResetBookLearning();

// Sets every learned value in the book to zero.
void ClearLearnedValues();
