// What the toolkit's commands share: their table, their output, and the only meeting point of the
// kit's positions and moves with the engine's.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/move.h"
#include "common/types.h"
#include "epd/kit/game.h"

using EPDWords = std::vector<std::string>;  // the command word first

// Handlers report their own errors; the caller adds the line that names the command.
using EPDHandler = bool (*)(const EPDWords& words);

struct EPDGlueCommandRow {
    std::string_view name;
    std::string_view description;
    int parameters;      // after the command word; ANY_PARAMETERS when none are looked at
    EPDHandler handler;  // null for a command that does nothing
};
constexpr int ANY_PARAMETERS = -1;
constexpr std::size_t EPD_COMMAND_COUNT = 26;

// In the order of their names, which is the order of the help.
std::span<const EPDGlueCommandRow> EPDGlueCommands();
std::optional<std::size_t> EPDGlueLookup(std::string_view name);

// The toolkit prints straight to standard output, not to the log.
void EPDPrint(std::string_view text);
void EPDPrintLine(std::string_view text);

// The tags of the games that the PGN commands write.
inline EPDGame epd_current_game;

// The engine's game position as the kit sees it.
EPDPosition EPDGlueFromEngine();

// Makes the position the engine's game position, and forgets what the engine knew about the old
// one. Counters beyond the engine's range are cut to it.
void EPDGlueToEngine(const EPDPosition& position);

// The kit's move for an engine move in this position, without the flags that only the kit's
// generator works out.
EPDMove EPDGlueMoveFromEngine(const EPDPosition& position, Move move);

// A score as an EPD "ce": even for a mate given, odd for a mate suffered.
int EPDGlueScoreToCE(Score score);

// Searches the engine's game position for the side to move under the engine's settings; the line
// is left in last_pv.
Score EPDGlueSearch();

bool EPDGlueNormalize(const EPDWords& words);
bool EPDGlueRepair(const EPDWords& words);
bool EPDGluePurge(const EPDWords& words);
bool EPDGlueAnalyze(const EPDWords& words);
bool EPDGlueLocateCooks(const EPDWords& words);
bool EPDGlueScore(const EPDWords& words);
bool EPDGlueEnumerate(const EPDWords& words);
bool EPDGlueBookFix(const EPDWords& words);
bool EPDGlueLoadRecord(const EPDWords& words);

bool EPDGlueShow(const EPDWords& words);
bool EPDGlueShowMoves(const EPDWords& words);
bool EPDGlueShowTags(const EPDWords& words);
bool EPDGlueShowTag(const EPDWords& words);
bool EPDGlueSetTag(const EPDWords& words);
bool EPDGlueShowPGN(const EPDWords& words);
bool EPDGlueSavePGN(const EPDWords& words);
bool EPDGlueAppendPGN(const EPDWords& words);
bool EPDGlueNotImplemented(const EPDWords& words);
bool EPDGlueSlaveMode(const EPDWords& words);

bool EPDGlueHelp(const EPDWords& words);
bool EPDGlueMore(const EPDWords& words);
