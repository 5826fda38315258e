#include "driver/startup.h"

#include <cstdlib>

#include "board/attacks.h"
#include "board/setup.h"
#include "common/game.h"
#include "common/input.h"
#include "common/output.h"
#include "common/paths.h"
#include "driver/commands/personality.h"
#include "driver/interpreter.h"
#include "platform/process.h"
#include "search/eval/evaluate.h"
#include "search/hash_table.h"
#include "search/smp/numa.h"
#include "search/smp/threads.h"

namespace {

// The directories and the number of the first log file must be known before any file is opened;
// everything else needs an initialised engine.
enum class Pass { BeforeInitialisation, AfterInitialisation };

bool BelongsToPass(std::string_view line, Pass pass) {
    const std::string word = CommandLine(line, COMMAND_DELIMITERS)[0];
    const bool sets_path = word == "bookpath" || word == "logpath" || word == "tbpath";
    return word == "log" || sets_path == (pass == Pass::BeforeInitialisation);
}

void RunOption(const std::string& line, Pass pass, std::string_view origin) {
    if (BelongsToPass(line, pass) && ExecuteCommand(line) == NOT_A_COMMAND) {
        Print("ERROR \"%s\" is unknown %s option\n", line, origin);
    }
}

void RunArguments(const Words& arguments, Pass pass) {
    for (const std::string& argument : arguments) {
        if (argument != "c") RunOption(argument, pass, "command-line");
    }
}

void RunRcFile(Pass pass) {
    if (OpenCommandFile(rc_path + "/vantor.rc") != CommandFileStatus::Opened) return;
    const std::size_t depth = CommandFileDepth();
    while (const auto line = ReadCommandFileLine(depth)) RunOption(*line, pass, "rc-file");
}

void ReadEnvironment() {
    const auto read = [](const char* name, std::string& path) {
        if (const char* value = std::getenv(name)) path = value;
    };
    read("VANTOR_BOOK_PATH", book_path);
    read("VANTOR_LOG_PATH", log_path);
    read("VANTOR_TB_PATH", tb_path);
    read("VANTOR_RC_PATH", rc_path);
}

void InitializeProgram() {
    InitMagicAttackTables();
    InitEvaluation();
    SetupInitialPosition(root_block);
    if (!ResizeHashTable(hash_table_size)) {
        PrintMasked(SHOW_ALWAYS,
                    "AlignedMalloc() failed, not enough memory (primary trans/ref table).\n");
        ProgramExit(1);
    }
    ProbeNumaTopology();
}

}  // namespace

void StartUp(const Words& arguments) {
    PrepareProcess();
    ReadEnvironment();
    // Asks the GUI to wait, however long the start takes.
    if (std::getenv("VANTOR_XBOARD") || (!arguments.empty() && arguments[0] == "xboard")) {
        PrintMasked(SHOW_ALWAYS, "feature done=0\n");
    }
    RunArguments(arguments, Pass::BeforeInitialisation);
    RunRcFile(Pass::BeforeInitialisation);
    InitializeProgram();
    RunArguments(arguments, Pass::AfterInitialisation);
    RunRcFile(Pass::AfterInitialisation);
    PrintMasked(SHOW_GENERAL, "\nVantor v%s (%d cpu)\n\n", version, 1);
    LoadDefaultPersonality();
}

void ProgramExit(int code) {
    EndHelperThreads();
    std::exit(code);
}
