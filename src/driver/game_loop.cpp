#include "driver/game_loop.h"

#include "board/notation.h"
#include "board/setup.h"
#include "board/validate.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/interpreter.h"
#include "driver/startup.h"

namespace {

std::string PromptForLine() {
    const std::string prompt = Format("%s(%d): ", ColourName(wtm), move_number);
    if (!xboard_mode) PrintText(prompt);
    std::string line = ReadLine().value_or("end");
    Log("%s%s\n", prompt, line);
    return line;
}

}  // namespace

void RunGameLoop() {
    while (true) {
        const std::string line = PromptForLine();
        if (ExecuteCommand(line) != NOT_A_COMMAND) continue;
        const std::string word = CommandLine(line, MOVE_DELIMITERS)[0];
        if (const Move move = SanToMove(root_block, word, GAME_PLY, wtm, OnError::Report)) {
            PlayGameMove(move);
            if (!CheckPositionConsistency(root_block, GAME_PLY, move, "Main(1)")) ProgramExit(1);
        }
    }
}
