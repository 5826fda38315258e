#include "driver/commands/paths.h"

#include "common/output.h"
#include "common/paths.h"

namespace {

enum class Opened { AtStartUp, WhenNeeded };

// "tbpath=(C:\TB;D:\TB)" names several directories; the parentheses keep them one word.
void SetPath(const CommandLine& command, std::string& path, Opened opened) {
    if (opened == Opened::AtStartUp && log_file) {
        PrintMasked(SHOW_ALWAYS, "ERROR -- this must be used on command line only\n");
    }
    const std::string word = command.FileName(1);
    if (word.empty()) return Print("usage:  bookpath|logpath|tbpath <path>|(<path>;<path>...)\n");
    const auto open = word.find('(');
    if (open == word.npos) {
        path = word;
        return;
    }
    const auto close = word.find(')', open);
    if (close == word.npos) {
        return PrintMasked(SHOW_ALWAYS, "ERROR multiple paths must be enclosed in ( and )\n");
    }
    path = word.substr(open + 1, close - open - 1);
}

}  // namespace

void SetBookPath(const CommandLine& command) {
    SetPath(command, book_path, Opened::AtStartUp);
}

void SetLogPath(const CommandLine& command) {
    SetPath(command, log_path, Opened::AtStartUp);
}

void SetTablebasePath(const CommandLine& command) {
    SetPath(command, tb_path, Opened::WhenNeeded);
}
