// What the search tells the console and the log while it works.
#pragma once

#include "common/search_block.h"
#include "platform/clock.h"
#include "search/kibitz.h"
#include "search/root_moves.h"

inline NodeCount noise_level = 200'000;  // a search says little before it has this many nodes
inline int line_length = 80;
inline int trace_level = 0;

void StartReporting();

// Has the search grown beyond the noise level?
bool NoisePassed();

// Prints a new best line (KIBITZ_RESEARCH) or that of a finished iteration (KIBITZ_ITERATION), and
// keeps its text for the server. A line that ends in the hash table is lengthened from there. The
// block must be at the root.
enum class Noise { Respect, Ignore };
void PrintPrincipalVariation(SearchBlock& block, KibitzType kind, Score value,
                             PrincipalVariation& line, Noise noise = Noise::Respect);

// The window is widened for the first root move, for the first, second or third time.
void PrintFailHigh(int level, Score value);
void PrintFailLow(int level);

// The line that the next one overwrites: which root move is being searched, and how fast.
void PrintProgressLine(SearchBlock& block, const RootMove& root);
void RepeatProgressLine(Centiseconds elapsed);

void PrintRootNodeCounts();
void PrintStatistics();

// How many moves are left at each ply down to the given one. No helper thread may be running.
void DisplaySearchTree(int last_ply);
