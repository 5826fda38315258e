/*
 * Carries out the book commands: it checks the words, changes the shared book settings and prints
 * what was done. BookCommand splits the line again and passes it to one helper per option, of
 * which the book builder alone needs an idle engine. Weights and learning have entry points of
 * their own and use the words as their caller split them.
 */
#include "driver/commands/book.h"

#include <cstdlib>

#include "book/builder.h"
#include "book/learning.h"
#include "book/open_books.h"
#include "book/settings.h"
#include "common/game.h"
#include "common/output.h"

namespace {

double ParseDecimal(const std::string& word) {
    return std::strtod(word.c_str(), nullptr);
}

CommandResult CreateBook(const CommandLine& words) {
    if (EngineIsBusy()) return COMMAND_BUSY;
    // The name, "create", the PGN file and the plies are required; the two filter words may be
    // left out.
    constexpr int LEAST_WORDS = 4;
    if (words.size() < LEAST_WORDS) {
        PrintMasked(SHOW_ALWAYS,
                    "usage:  <binfile> create <pgn-filename> "
                    "maxply [minplay] [win/lose %%]\n");
        return COMMAND_DONE;
    }
    // The line starts with the book's name, not with "book": "small create games/a.pgn 60" builds
    // "small.bin" from 60 plies at most.
    BookRecipe recipe{.name = words[0], .pgn_path = words[2], .max_plies = words.Number(3)};
    if (!Contains(recipe.name, ".bin")) recipe.name += ".bin";
    // Missing words read as 0. The percentage is stored as a ratio, so "50" becomes 0.5.
    recipe.filter = {.min_played = words.Number(4), .min_win_ratio = ParseDecimal(words[5]) / 100};
    BuildBook(recipe);
    return COMMAND_DONE;
}

// The named mask is replaced whole, while the other loses only the flags they would share: if the
// reject mask holds 6, accepting 2 leaves 2 accepted and 4 rejected.
void SetMask(const CommandLine& words) {
    const bool accepts = words[2] == "accept";
    if (words.size() < 4 || (!accepts && words[2] != "reject")) {
        return PrintMasked(SHOW_ALWAYS, "usage:  book mask accept|reject value\n");
    }
    // A mark is either accepted or rejected.
    const unsigned flags = AnnotationFlags(words[3]);
    (accepts ? book_accept_mask : book_reject_mask) = flags;
    (accepts ? book_reject_mask : book_accept_mask) &= ~flags;
}

void SetRandom(const CommandLine& words) {
    if (words.size() < 3) return PrintMasked(SHOW_ALWAYS, "usage:  book random <n>\n");
    const int choice = words.Number(2);
    book_random = choice != 0;
    if (choice == 0) {
        PrintMasked(SHOW_ALWAYS, "play best book line after search.\n");
    } else if (choice == 1) {
        PrintMasked(SHOW_ALWAYS, "choose from book moves randomly (using weights.)\n");
    } else {
        PrintMasked(SHOW_ALWAYS, "valid options are 0-1.\n");
    }
}

void SetTrigger(const CommandLine& words) {
    if (words.size() < 3) return PrintMasked(SHOW_ALWAYS, "usage:  book trigger <n>\n");
    book_search_trigger = words.Number(2);
    PrintMasked(SHOW_ALWAYS,
                "search book moves if the most popular was not played\n"
                "at least %d times.\n",
                book_search_trigger);
}

void SetWidth(const CommandLine& words) {
    if (words.size() < 3) return PrintMasked(SHOW_ALWAYS, "usage:  book width <n>\n");
    book_width = words.Number(2);
    PrintMasked(SHOW_ALWAYS, "choose from %d best moves.\n", book_width);
}

// What the game has chosen from the books so far cannot be learned from the next ones.
void SwitchBooks(bool on) {
    // With a book already open, "on" returns before the game's book moves are forgotten. "off" has
    // no such shortcut and runs every time.
    if (on && book_file) return;
    ForgetBookMoves();
    if (on) {
        ReopenBooks();
        PrintMasked(SHOW_ALWAYS, "book file enabled.\n");
    } else {
        CloseBooks();
        PrintMasked(SHOW_ALWAYS, "book file disabled.\n");
    }
}

}  // namespace

// The line is split afresh from its text, because a split at "/" would turn "games/a.pgn" into two
// words and shift the numbers behind it.
CommandResult BookCommand(const CommandLine& command) {
    // A file name keeps its slashes.
    const CommandLine words = command.SplitAt(MOVE_DELIMITERS);
    const std::string option = words[1];
    // Building can be refused as busy, so its result is passed on. The other options end in
    // COMMAND_DONE, even after a usage message.
    if (option == "create") return CreateBook(words);
    if (option == "off" || option == "on") {
        SwitchBooks(option == "on");
    } else if (option == "mask") {
        SetMask(words);
    } else if (option == "random") {
        SetRandom(words);
    } else if (option == "trigger") {
        SetTrigger(words);
    } else if (option == "width") {
        SetWidth(words);
    } else {
        PrintMasked(SHOW_ALWAYS, "usage:  book [option] [filename] [maxply] [minplay]\n");
    }
    return COMMAND_DONE;
}

void SetBookWeights(const CommandLine& command) {
    if (command.size() == 1) {
        PrintMasked(SHOW_GENERAL, "frequency (freq)..............%4.2f\n", book_weight_freq);
        PrintMasked(SHOW_GENERAL, "static evaluation (eval)......%4.2f\n", book_weight_eval);
        PrintMasked(SHOW_GENERAL, "learning (learn)..............%4.2f\n", book_weight_learn);
        return;
    }
    const std::string weight = command[1];
    double* const setting = weight == "freq"    ? &book_weight_freq
                            : weight == "eval"  ? &book_weight_eval
                            : weight == "learn" ? &book_weight_learn
                                                : nullptr;
    // An unknown name has left the pointer null, and then nothing changes and nothing is printed.
    if (setting) *setting = ParseDecimal(command[2]);
}

// A beginning of "clear", even "c", wipes what was learned. Otherwise a nonzero number turns
// learning on, and 0 or a word without a number turns it off.
void Learn(const CommandLine& command) {
    if (command.size() != 2) return;
    if (MatchesAbbreviation("clear", command[1])) return ClearLearnedValues();
    book_learning = command.Number(1) != 0;
    PrintMasked(SHOW_GENERAL, "book learning %s\n", book_learning ? "enabled" : "disabled");
}
