/*
 * Makes a new directory under the system's temporary one, removes it with the object, and moves
 * whole files in binary, so that line ends stay as they are.
 */
#include "support/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/format.h"
#include "platform/process.h"

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    // create_directory returns false for a name already taken, and the next attempt number is
    // tried.
    for (int attempt = 0; path_.empty() || !fs::create_directory(path_); ++attempt) {
        const std::string name = Format("vantor-%u-%d", ProcessId(), attempt);
        path_ = (fs::temp_directory_path() / name).generic_string();
    }
}

ScratchDirectory::~ScratchDirectory() {
    // With an error code remove_all reports failure without throwing, as a destructor must.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(std::string_view name, std::string_view contents) const {
    std::string path = Path(name);
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::string ScratchDirectory::Read(std::string_view name) const {
    return ReadWholeFile(Path(name));
}

bool ScratchDirectory::Has(std::string_view name) const {
    return fs::exists(Path(name));
}

std::string DataFile(std::string_view name) {
    return Format("%s/%s", VANTOR_DATA, name);
}

std::string ReadWholeFile(const std::string& path) {
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return contents.str();
}
