// Solves small endings and writes their compressed tablebase files, for matches and trials that
// want tables without fetching any.
//
// write_tables <directory> <table>...   for example: write_tables tables kqk krk kpk kqkr

#include <cstdlib>
#include <vector>

#include "common/output.h"
#include "support/tablebase_solver.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        Print("usage:  write_tables <directory> <table>...\n");
        return EXIT_FAILURE;
    }
    const std::vector<std::string_view> names(argv + 2, argv + argc);
    if (endings::WriteTables(argv[1], names, endings::Packing::Compressed)) return EXIT_SUCCESS;
    Print("Can't write the tables into %s\n", argv[1]);
    return EXIT_FAILURE;
}
