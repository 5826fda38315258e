// A small book built by the real executable, and the games at the console that learn from it.
#pragma once

#include <string>
#include <string_view>

#include "support/engine.h"

// A book whose only position for Black is the one after e4, where it has two equal replies. The
// engine that builds it leaves no log behind.
void BuildBook(const ScratchDirectory& directory);

// The engine plays Black, as in every new game at the console, and answers e4 from its book.
std::string ReplyToE4(Engine& engine);

// Ends the game with the result, from White's view, once the book has learned from it.
void EndGame(Engine& engine, std::string_view result);
