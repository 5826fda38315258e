#include "driver/startup.h"

#include <algorithm>
#include <cstdlib>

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
#include "search/eval/pawn_hash.h"
#include "search/hash_table.h"
#include "search/smp/numa.h"
#include "search/smp/threads.h"

namespace {

// The directories and the number of the first log file must be known before any file is opened;
// everything else needs an initialised engine. The first pass takes a line by its text: one that
// names a directory says "path", and an argument that numbers the log files says "log". So "tb /x"
// waits for the second pass, and there, as a shortened command word, sets nothing.
enum class Pass { BeforeInitialisation, AfterInitialisation };

// An argument "log" runs in both passes: a number chooses the first pair of files before they are
// opened, and "log off" removes them once they are. The rc file only names directories before.
enum class Origin { Arguments, RcFile };

// What may run before the engine is initialised. Any other line, whatever its text, would find no
// board to work on, and so runs once, after.
constexpr std::string_view EARLY_COMMANDS[] = {"bookpath", "logpath", "tbpath", "log"};

bool BelongsToPass(std::string_view line, Pass pass, Origin origin) {
    const bool names_path = Contains(line, "path");
    const bool early_text = names_path || (origin == Origin::Arguments && Contains(line, "log"));
    const bool may_run_early =
        std::ranges::find(EARLY_COMMANDS, CommandNameOf(line)) != std::end(EARLY_COMMANDS);
    if (pass == Pass::BeforeInitialisation) return early_text && may_run_early;
    return !names_path || !may_run_early;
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

void InitializeProgram() {
    InitMagicAttackTables();
    InitEvaluation();
    SetupInitialPosition(root_block);
    EPDInitKit();
    OpenBooks();
    search_hooks.choose_book_move = ChooseBookMove;
    InstallSearchHooks();
    if (!OpenNextGameFiles()) {
        Print("ERROR, unable to open game history file, exiting\n");
        ProgramExit(1);
    }
    AllocateHashTables();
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

void AllocateHashTables() {
    struct Table {
        std::string_view name;
        std::uint64_t entries;
        bool (*resize)(std::uint64_t entries);
        void (*free)();
    };
    const Table tables[] = {
        {"primary trans/ref table", hash_table_size, ResizeHashTable, FreeHashTable},
        {"pawn hash table", pawn_hash_table_size, ResizePawnHashTable, FreePawnHashTable},
    };
    for (const Table& table : tables) {
        if (table.resize(table.entries)) continue;
        PrintMasked(SHOW_GENERAL, "AlignedMalloc() failed, not enough memory (%s).\n", table.name);
        table.free();
    }
}

std::string CpuCountText() {
    const int cpus = std::max(smp_max_threads, 1);
    return Format("%d %s", cpus, cpus > 1 ? "cpus" : "cpu");
}

void ProgramExit(int code) {
    ExitEngine(code);
}
