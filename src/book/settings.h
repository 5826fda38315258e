// What the user can set about the choice of book moves.
#pragma once

#include "book/format.h"

inline int book_width = 5;            // moves considered, or more if more are marked "!"
inline bool book_random = true;       // choose by weight, or else by a short search
inline int book_search_trigger = 20;  // in a tournament, a move played less often is searched

inline unsigned book_accept_mask = ~BAD_MARKS;
inline unsigned book_reject_mask = BAD_MARKS;

// The weights of how often a move was played, its static evaluation and its learned value.
inline double book_weight_freq = 1.0;
inline double book_weight_eval = 0.1;
inline double book_weight_learn = 1.0;

inline bool show_book = false;  // print the candidates' statistics
