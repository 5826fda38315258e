// The static evaluation of the game position, taken apart into its groups of terms.
#pragma once

void PrintScoreBreakdown();
