#include "driver/commands/paths.h"

#include "common/output.h"
#include "common/paths.h"

namespace {

enum class Opened { AtStartUp, WhenNeeded };

// "tbpath=(C:\TB;D:\TB)" names several directories; the parentheses keep them one word. Only the
// whole command word sets the directory: a shortened one, such as "tb" or "logp", is checked the
// same way and sets nothing.
void SetPath(const CommandLine& command, std::string_view name, std::string& path, Opened opened) {
    if (opened == Opened::AtStartUp && log_file) {
        PrintMasked(SHOW_ALWAYS, "ERROR -- this must be used on command line only\n");
    }
    const std::string word = command.FileName(1);
    if (word.empty()) return Print("usage:  bookpath|logpath|tbpath <path>|(<path>;<path>...)\n");
    std::string directories = word;
    if (const auto open = word.find('('); open != word.npos) {
        const auto close = word.find(')', open);
        if (close == word.npos) {
            return PrintMasked(SHOW_ALWAYS, "ERROR multiple paths must be enclosed in ( and )\n");
        }
        directories = word.substr(open + 1, close - open - 1);
    }
    if (command[0] == name) path = directories;
}

}  // namespace

void SetBookPath(const CommandLine& command) {
    SetPath(command, "bookpath", book_path, Opened::AtStartUp);
}

void SetLogPath(const CommandLine& command) {
    SetPath(command, "logpath", log_path, Opened::AtStartUp);
}

void SetTablebasePath(const CommandLine& command) {
    SetPath(command, "tbpath", tb_path, Opened::WhenNeeded);
}
