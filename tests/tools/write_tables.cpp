// Solves small endings and writes their compressed tablebase files, for matches and trials that
// want tables without fetching any.
//
// write_tables <directory> <table>...   for example: write_tables tables kqk krk kpk kqkr

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/output.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/tablebase_solver.h"

namespace {

// The solver holds at most four men.
constexpr int MOST_MEN = 4;

// The table's name as its files spell it: KQK, as a user may well type it, is kqk.
std::optional<std::string> TableName(std::string_view word) {
    std::string name(word);
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto solvable = [&](const TbDescriptor& table) {
        return table.id != 0 && table.men() <= MOST_MEN && table.name == name;
    };
    if (std::ranges::none_of(tb_descriptors, solvable)) return std::nullopt;
    return name;
}

// A line for each kind of table: three men, a man on each side, two men against the bare king.
void PrintUsage() {
    const auto kind = [](const TbDescriptor& table) {
        return table.men() * 2 + (table.name[3] == 'k');
    };
    std::string lines;
    const TbDescriptor* previous = nullptr;
    for (const TbDescriptor& table : tb_descriptors) {
        if (table.id == 0 || table.men() > MOST_MEN) continue;
        lines += !previous || kind(table) != kind(*previous) ? "\n  " : " ";
        lines += table.name;
        previous = &table;
    }
    Print("usage:  write_tables <directory> <table>...\n");
    Print("tables, in either case:%s\n", lines);
}

// Before any solving, which takes a while: a file can be made in the directory, and removed again.
bool CanWriteInto(const std::string& directory) {
    const std::string trial = JoinPath(directory, "write_tables.trial");
    if (!OpenFile(trial, FileMode::CreateNew)) return false;
    RemoveFile(trial);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    PrepareProcess();  // lines that end in a line feed alone, on Windows too
    if (argc < 3) {
        PrintUsage();
        return EXIT_FAILURE;
    }
    const std::string directory = argv[1];
    std::vector<std::string> names;
    for (int word = 2; word < argc; ++word) {
        const std::optional<std::string> name = TableName(argv[word]);
        if (!name) {
            Print("write_tables: no table of three or four men is named %s\n", argv[word]);
            PrintUsage();
            return EXIT_FAILURE;
        }
        names.push_back(*name);
    }
    if (!FileExists(directory)) {
        Print("write_tables: there is no directory %s\n", directory);
        return EXIT_FAILURE;
    }
    if (!CanWriteInto(directory)) {
        Print("write_tables: can't write into %s\n", directory);
        return EXIT_FAILURE;
    }
    const std::vector<std::string_view> views(names.begin(), names.end());
    if (endings::WriteTables(directory, views, endings::Packing::Compressed)) return EXIT_SUCCESS;
    Print("write_tables: can't write the tables into %s\n", directory);
    return EXIT_FAILURE;
}
