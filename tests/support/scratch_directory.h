// A directory that lives as long as one test, and whole files in and out of it.
#pragma once

#include <string>
#include <string_view>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Creates the file, with the directories that lead to it, and returns its path.
    std::string Write(std::string_view name, std::string_view contents) const;
    std::string Read(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::string path_;
};

// The path of a file that ships with the engine.
std::string DataFile(std::string_view name);

// Empty when there is no such file.
std::string ReadWholeFile(const std::string& path);
