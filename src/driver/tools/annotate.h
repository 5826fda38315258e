// Annotation: the games of a PGN file are replayed, the chosen moves are searched with a fixed time
// each, and the games are written again with the engine's opinion of every move that scores clearly
// worse than the best one found: the best lines and the played line as variations. The result is
// PGN text, an HTML page with board pictures, or a LaTeX document for the chess12 package.
#pragma once

#include <string>
#include <string_view>

#include "common/search_block.h"
#include "driver/command_line.h"

enum class AnnotationForm { Pgn, Html, Latex };

// The fixed parts of the pages. A page's boards show the position with this side to move.
std::string HtmlHead(std::string_view title);
std::string HtmlBoard(const Position& position, Colour side);
std::string HtmlEnd();
std::string LatexPreamble();
std::string LatexBoard(const Position& position, Colour side);
std::string LatexEnd();

// Text from outside, made safe to stand in the form's output: in PGN as a tag's value.
std::string EscapeForOutput(AnnotationForm form, std::string_view text);

// The line in SAN, from the block's root ply, with move numbers when they are shown.
std::string FormatAnnotationPv(SearchBlock& block, Colour side, const PrincipalVariation& line);

// How good the position is for White, as the form writes it, for a score of the side to move.
std::string_view AnnotationScoreMark(Score score, Colour side, AnnotationForm form);

// "annotate <file> <color> <moves> <margin> <time> [nmoves]", and the same as "annotateh" and
// "annotatet".
CommandResult Annotate(const CommandLine& command);
