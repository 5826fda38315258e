#include "fuzz_support.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "board/attacks.h"
#include "common/output.h"
#include "driver/startup.h"
#include "search/eval/evaluate.h"
#include "search/eval/pawn_hash.h"

void PrepareBoard() {
    [[maybe_unused]] static const bool built = (InitMagicAttackTables(), InitEvaluation(),
                                                ResizePawnHashTable(pawn_hash_table_size), true);
}

const std::string& ScratchPath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::current_path(pattern);
        return pattern;
    }();
    return path;
}

std::string WriteScratchFile(std::string_view name, std::string_view contents) {
    const std::string path = ScratchPath() + "/" + std::string(name);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return path;
}

void StartEngine() {
    [[maybe_unused]] static const bool started = [] {
        for (const char* variable :
             {"VANTOR_BOOK_PATH", "VANTOR_LOG_PATH", "VANTOR_TB_PATH", "VANTOR_RC_PATH"}) {
            setenv(variable, ScratchPath().c_str(), 1);
        }
        unsetenv("VANTOR_XBOARD");
        StartUp({"hash=1M", "hashp=256K"});
        return true;
    }();
    // The log keeps what the last input wrote alone: over an hour's run it would grow by gigabytes,
    // and the command that lists its end, which reads it all, would slow every input down.
    if (std::FILE* log = log_file.get()) {
        std::fflush(log);
        if (ftruncate(fileno(log), 0) != 0) std::abort();
        std::rewind(log);
    }
}
