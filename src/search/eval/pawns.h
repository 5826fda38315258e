// What the pawns alone decide: their strengths and weaknesses, and the shelter they give a king.
#pragma once

#include "common/search_block.h"
#include "search/eval/phase_score.h"

// The side's pawn terms, from its view. Fills in its files and shelters in the entry.
template <Colour Side>
PhaseScore ScorePawnStructure(const Position& position, PawnHashEntry& entry);

// The whole entry for the position's pawns.
PawnHashEntry AnalysePawns(const Position& position);
