/*
 * Handles the words of the xboard protocol and related settings for pondering, flags and
 * opponents. Handlers mostly set global state and print a reply; those that return a CommandResult
 * also tell the interpreter how to go on. Replies that a GUI depends on, such as pongs and
 * features, are printed as SHOW_ALWAYS, whereas confirmations use SHOW_GENERAL. Pings pass through
 * a queue, which Ping fills and AnswerPings empties.
 */
#include "driver/commands/protocol.h"

#include <deque>

#include "board/notation.h"
#include "book/open_books.h"
#include "book/settings.h"
#include "common/clocks.h"
#include "common/game.h"
#include "common/output.h"
#include "driver/game_control.h"
#include "driver/interpreter.h"
#include "driver/pondering.h"
#include "driver/startup.h"
#include "platform/process.h"
#include "search/kibitz.h"
#include "search/time.h"

namespace {

// Holds the numbers of unanswered pings, oldest first; each must come back unchanged in its pong.
std::deque<int> pending_pings;

// xboard mode keeps only the classes 64, 1024 and 2048: a GUI wants protocol lines, not chatter.
constexpr unsigned XBOARD_CLASSES = 0xF40;

void SetPondering(bool on) {
    ponder = on;
    PrintMasked(SHOW_GENERAL, "pondering %s.\n", on ? "enabled" : "disabled");
}

void ReportFlag() {
    if (time_forfeit_ends_game) {
        PrintMasked(SHOW_GENERAL, "end game on time forfeits\n");
    } else {
        PrintMasked(SHOW_GENERAL, "ignore time forfeits\n");
    }
}

}  // namespace

void AnswerPings() {
    for (; !pending_pings.empty(); pending_pings.pop_front()) {
        PrintMasked(SHOW_ALWAYS, "pong %d\n", pending_pings.front());
    }
}

void EnterXboardMode() {
    // A repeated "xboard" stops here, so the greeting goes out only once.
    if (xboard_mode) return;
    IgnoreInterruptSignal();
    xboard_mode = true;
    // The mask can only take classes away: one that was already switched off stays off.
    display_options &= XBOARD_CLASSES;
    Print("\n");
    GreetChessServer();
}

void GreetChessServer() {
    Print("tellicsnoalias kibitz Hello from Vantor v%s! (%s)\n", version, CpuCountText());
}

void AnnounceFeatures(const CommandLine& command) {
    const int protocol = command.Number(1);
    if (protocol <= 0 || protocol > 3) {
        return PrintMasked(SHOW_ALWAYS, "ERROR, bogus xboard protocol version received.\n");
    }
    // Version 1 of the protocol has no feature command, so nothing is sent and
    // xboard_features_sent stays as it is.
    if (protocol == 1) return;
    PrintMasked(SHOW_ALWAYS, "feature ping=1 setboard=1 san=1 time=1 draw=1\n");
    PrintMasked(SHOW_ALWAYS, "feature sigint=0 sigterm=0 reuse=1 analyze=1\n");
    PrintMasked(SHOW_ALWAYS, "feature myname=\"Vantor-%s\" name=1\n", version);
    PrintMasked(SHOW_ALWAYS, "feature playother=1 colors=0\n");
    PrintMasked(SHOW_ALWAYS, "feature variants=\"normal,nocastle\"\n");
    // This tells the GUI that the list is complete, so it has to follow all the other features.
    PrintMasked(SHOW_ALWAYS, "feature done=1\n");
    xboard_features_sent = true;
}

void ReportRejectedFeature(const CommandLine& command) {
    PrintMasked(SHOW_ALWAYS, "ERROR.  feature %s rejected by xboard\n", command[1]);
}

// A ping that comes while the engine searches for its move is answered after the move; at any
// other time the engine is ready, and answers at once.
void Ping(const CommandLine& command) {
    pending_pings.push_back(command.Number(1));
    // The number is queued even when the answer is immediate, so that both cases share one path
    // and pongs keep the order of the pings.
    if (!thinking) AnswerPings();
}

void PostThinking() {
    post = true;
}

void StopPosting() {
    post = false;
}

CommandResult PrintIdleStatus() {
    // Outside xboard mode the input is handed back as not being a command, and nothing is printed.
    if (!xboard_mode) return NOT_A_COMMAND;
    Print("stat01: 0 0 0 0 0\n");
    return COMMAND_DONE;
}

void GiveHint() {
    if (!hint_text.empty()) Print("Hint: %s\n", hint_text);
}

CommandResult ShowBookMove() {
    Print("\t%s\n\n", book_move_text);
    return xboard_mode ? COMMAND_DONE : NOT_A_COMMAND;
}

void DisablePondering() {
    SetPondering(false);
}

void EnablePondering() {
    SetPondering(true);
}

void SetPonder(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  ponder off|on|<move>\n");
    if (command[1] == "on") return SetPondering(true);
    if (command[1] == "off") return SetPondering(false);
    const std::string move = command.SplitAt(MOVE_DELIMITERS)[1];
    // The move is read for the side to move, the one whose reply is being predicted. Text that is
    // no legal move leaves ponder_move null.
    ponder_move = SanToMove(root_block, move, GAME_PLY, wtm, OnError::Report);
    // The stored line was not worked out from the move given here, so it is dropped with the old
    // prediction.
    last_pv.clear();
}

void PlayOther() {
    // The engine gets the side that is not on move, so it waits for the other side to play first.
    SetEngineSide(Opponent(wtm));
    force_mode = false;
}

void PlayComputer() {
    PrintMasked(SHOW_GENERAL, "playing a computer!\n");
    // These settings change together and no command here puts the former values back.
    resign_threshold = 10;
    resign_count = 4;
    computer_opponent = true;
    accept_draws = true;
    book_width = 1;
    time_usage_percent = 0;
    // Without an open bookc_file, the selection falls back to books_file.
    book_select_file = bookc_file ? bookc_file : books_file;
}

void SetFlag(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  flag on|off\n");
    if (command[1] == "on") time_forfeit_ends_game = true;
    if (command[1] == "off") time_forfeit_ends_game = false;
    // Another word changes nothing, but the current setting is still reported.
    ReportFlag();
}

CommandResult SetVariant(const CommandLine& command) {
    Print("command=[%s]\n", command.text);
    return COMMAND_SEARCH;
}

void SetWild(const CommandLine& command) {
    if (command.size() < 2) return Print("usage:  wild <value>\n");
    if (command.Number(1) != 7) return Print("sorry, only wild7 implemented at present\n");
    // Going through "setboard" restarts the game record as well as placing the men.
    ExecuteCommand("setboard 4k/5ppp/////PPP/3K/ w");
}
