// A command as its handler sees it, and what the handler tells its caller.
#pragma once

#include <string>
#include <string_view>

#include "common/text.h"

enum CommandResult {
    NOT_A_COMMAND,    // the caller may try the line as a move
    COMMAND_DONE,     // also after a usage message
    COMMAND_BUSY,     // it needs an idle engine and was not carried out
    COMMAND_RESTART,  // a running search must end, and the game loop start over
    COMMAND_SEARCH,   // the engine is to move now
};

// Ways to split a line.
constexpr std::string_view COMMAND_DELIMITERS =
    " \t;=/";                                       // "hash=64M" and "time 40/5" have 2 and 3 words
constexpr std::string_view KEEP_SLASHES = " \t;=";  // for FENs
constexpr std::string_view KEEP_PATH_LISTS = " \t=";  // for file names and lists of directories
constexpr std::string_view MOVE_DELIMITERS = " \t;";  // "e8=Q" is one word

struct CommandLine {
    CommandLine(std::string_view line, std::string_view delimiters)
        : text(line), args(TokenizeLine(line, delimiters)) {}

    std::string text;
    Words args;  // the command word first

    int size() const { return static_cast<int>(args.size()); }

    // A word that is not there is empty, and reads as the number 0.
    std::string operator[](int index) const { return index < size() ? args[index] : ""; }
    int Number(int index) const { return ParseInt((*this)[index]); }

    CommandLine SplitAt(std::string_view delimiters) const { return {text, delimiters}; }

    // "savegame games/a.pgn" names one file, though the line was split at the "/".
    std::string FileName(int index) const { return SplitAt(KEEP_PATH_LISTS)[index]; }

    // The words from this one on, with a blank between them.
    std::string From(int index) const {
        std::string rest = (*this)[index];
        while (++index < size()) rest += " " + args[index];
        return rest;
    }
};
