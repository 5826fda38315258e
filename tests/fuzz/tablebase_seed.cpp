// Writes a well-formed compressed file of the tablebase target's table, for it to start from.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/tablebase_encoder.h"
#include "tablebase_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tablebase_seed <file>\n");
        return 2;
    }
    std::string plain(FUZZED_TABLE.entries[0] * FUZZED_TABLE.entry_bytes(), '\0');
    for (std::size_t index = 0; index < plain.size(); ++index)
        plain[index] = static_cast<char>(index % 37);
    const std::string file = CompressTable(plain);
    std::ofstream(argv[1], std::ios::binary)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    return 0;
}
