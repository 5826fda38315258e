#include "driver/startup.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "board/attacks.h"
#include "board/setup.h"
#include "book/choice.h"
#include "book/open_books.h"
#include "common/game.h"
#include "common/game_files.h"
#include "common/input.h"
#include "common/output.h"
#include "common/paths.h"
#include "driver/commands/epd.h"
#include "driver/commands/personality.h"
#include "driver/interpreter.h"
#include "driver/new_game.h"
#include "driver/search_input.h"
#include "platform/files.h"
#include "platform/process.h"
#include "search/eval/evaluate.h"
#include "search/hash_table.h"
#include "search/smp/numa.h"
#include "search/smp/threads.h"

namespace {

// The directories and the number of the first log file must be known before any file is opened;
// everything else needs an initialised engine.
enum class Pass { BeforeInitialisation, AfterInitialisation };

constexpr std::string_view PATH_COMMANDS[] = {"bookpath", "logpath", "tbpath"};

// An argument "log" runs in both passes: a number chooses the first pair of files before they are
// opened, and "log off" removes them once they are. The rc file only names directories before.
enum class Origin { Arguments, RcFile };

bool BelongsToPass(std::string_view line, Pass pass, Origin origin) {
    const std::string_view name = CommandNameOf(line);
    const bool sets_path = std::ranges::find(PATH_COMMANDS, name) != std::end(PATH_COMMANDS);
    if (name == "log" && origin == Origin::Arguments) return true;
    return sets_path == (pass == Pass::BeforeInitialisation);
}

void RunOption(const std::string& line, Pass pass, Origin origin) {
    if (BelongsToPass(line, pass, origin) && ExecuteCommand(line) == NOT_A_COMMAND) {
        Print("ERROR \"%s\" is unknown %s option\n", line,
              origin == Origin::Arguments ? "command-line" : "rc-file");
    }
}

void RunArguments(const Words& arguments, Pass pass) {
    for (const std::string& argument : arguments) {
        if (argument != "c") RunOption(argument, pass, Origin::Arguments);
    }
}

void RunRcFile(Pass pass) {
    if (OpenCommandFile(rc_path + "/vantor.rc") != CommandFileStatus::Opened) return;
    const std::size_t depth = CommandFileDepth();
    while (const auto line = ReadCommandFileLine(depth)) RunOption(*line, pass, Origin::RcFile);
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

// The search cannot do without its tables.
void ExitUnlessAllocated(bool allocated, std::string_view table) {
    if (allocated) return;
    PrintMasked(SHOW_ALWAYS, "AlignedMalloc() failed, not enough memory (%s).\n", table);
    ProgramExit(1);
}

bool EvaluationIsReady() {
    try {
        InitEvaluation();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void InitializeProgram() {
    InitMagicAttackTables();
    ExitUnlessAllocated(EvaluationIsReady(), "pawn hash table");
    SetupInitialPosition(root_block);
    EPDInitKit();
    OpenBooks();
    search_hooks.choose_book_move = ChooseBookMove;
    InstallSearchHooks();
    if (!OpenNextGameFiles()) {
        Print("ERROR, unable to open game history file, exiting\n");
        ProgramExit(1);
    }
    ExitUnlessAllocated(ResizeHashTable(hash_table_size), "primary trans/ref table");
    ProbeNumaTopology();
}

void PrintBanner() {
    PrintMasked(SHOW_GENERAL, "\nVantor v%s (%s)\n\n", version, CpuCountText());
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
    moves_made = false;
    epd_glue_enabled = true;
    RunRcFile(Pass::AfterInitialisation);
    PrintBanner();
    TakeGameDefaults();
    LoadDefaultPersonality();
}

std::string CpuCountText() {
    const int cpus = std::max(smp_max_threads, 1);
    return Format("%d %s", cpus, cpus > 1 ? "cpus" : "cpu");
}

void ProgramExit(int code) {
    ExitEngine(code);
}
