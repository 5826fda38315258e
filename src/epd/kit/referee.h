// The line protocol of the referee Pelmor. Both sides write EPD records to a pair of pipe files:
// the referee with a command in "refcom", the engine with a request in "refreq".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "epd/kit/game.h"
#include "epd/kit/record.h"

enum class EPDRefcom {
    Conclude,    // the game is over: save it
    Disconnect,  // leave slave mode
    Execute,     // play the opponent's move, in "sm"
    Fault,       // leave slave mode with failure
    Inform,      // take the game's tags from "ptp"
    Respond,     // play the move in "sm", if there is one, and answer with a move
    Reset,       // start a new game
};

// Null when the record has no "refcom", or one whose keyword is unknown. Keywords are compared
// exactly.
std::optional<EPDRefcom> EPDRefcomOf(const EPDRecord& record);

// Carries out one command and tells whether that worked. Only "respond" fills in the reply.
using EPDRefereeHandler = std::function<bool(EPDRefcom command, const EPDRecord& record,
                                             std::optional<EPDRecord>& reply)>;

// Signs on at <base_name>.pc0 and obeys the lines of <base_name>.pc1. True when they end with
// "disconnect"; the end of the file, a line without a command or a failed command end it early.
bool EPDComm(const std::string& base_name, const EPDRefereeHandler& handler);

// The answer to "respond" in this position. It has no move when there is none to make.
EPDRecord EPDReplyRecord(const EPDPosition& position, const std::optional<EPDMove>& move);

// Takes the tags that it knows from the name and value pairs, and the result from the Result tag.
void EPDGameTagsFromPTP(EPDGame& game, const EPDOperation& ptp);
