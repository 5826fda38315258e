#include "driver/commands/script.h"

#include "book/learning.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "driver/startup.h"
#include "search/limits.h"

void ReadCommandsFromFile(const CommandLine& command) {
    const std::string path = command.FileName(1);
    if (path.empty()) return Print("usage:  input <filename>\n");
    switch (OpenCommandFile(path)) {
        case CommandFileStatus::Opened: break;
        case CommandFileStatus::Missing: Print("file does not exist.\n"); break;
        case CommandFileStatus::AlreadyOpen:
            Print("ERROR.  %s is being read already.\n", path);
            break;
    }
}

// In a file "exit" ends the file; at the console it drops the lines typed ahead.
CommandResult Exit() {
    if (analyze_mode) return NOT_A_COMMAND;  // it is the analysis that ends
    if (CommandFileDepth() > 0) {
        LeaveCommandFile();
    } else {
        ClearPendingInput();
    }
    PrintMasked(SHOW_GENERAL, "\n");
    return COMMAND_DONE;
}

void ExitLoadedFile() {
    if (analyze_mode) return;
    LeaveCommandFile();
    PrintMasked(SHOW_GENERAL, "\n");
}

// A search that runs ends first, and the program with it.
CommandResult Quit() {
    abort_search = true;
    exit_after_search = true;
    learn_result = last_search_value;
    if (moves_out_of_book != 0) UpdateBookLearning();
    if (EngineIsBusy()) return COMMAND_DONE;
    ProgramExit(InputFailed() ? 1 : 0);
}
