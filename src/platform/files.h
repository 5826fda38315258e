// Files that close themselves. Every file is binary, so lines end in a line feed on all systems,
// and offsets have 64 bits in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class FileMode {
    Read,
    Update,         // read and write a file that exists
    Write,          // create the file, or empty it
    Append,         // create the file, or write at its end
    ReadAndAppend,  // as Append, and read from the start
    CreateNew,  // read and write a file that did not exist, even if another process races for it
};

// Null when the file cannot be opened or is a directory.
File OpenFile(const std::string& path, FileMode mode);

// Closes the file and tells whether everything that was written to it arrived.
[[nodiscard]] bool CloseFile(File& file);

bool SeekFile(std::FILE* file, std::uint64_t offset);

struct FileUnlocker {
    void operator()(std::FILE* file) const;
};
using FileLock = std::unique_ptr<std::FILE, FileUnlocker>;

// Waits until no other process holds a lock on the file, and holds one until it is destroyed. It
// keeps out only those that lock the file too: others still read and write it. What was written
// before is flushed first, and what is written under the lock is flushed before it is let go, so
// that each holder reads and writes what the file holds. Null when the system cannot lock it.
[[nodiscard]] FileLock LockFile(std::FILE* file);

// Leaves the file positioned at its end.
std::optional<std::uint64_t> FileSize(std::FILE* file);

// The next line without its line feed, but never more than the longest number of characters (at
// least 1): the rest of a longer line comes with the next calls, a piece at a time, so that no file
// costs more memory than that. A line of just the longest length comes whole. The end of the file
// ends the last line.
std::optional<std::string> ReadTextLine(std::FILE* file, std::size_t longest);

bool WriteText(std::FILE* file, std::string_view text);

bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);

// Do the two paths, however they are spelled, name one existing file?
bool SameFile(const std::string& first, const std::string& second);

// Gives a file a new name in one step, replacing the file of that name. Windows refuses this while
// either of them is open.
bool RenameOver(const std::string& from, const std::string& to);

// Joins with the system's separator. An empty directory is the current one.
std::string JoinPath(std::string_view directory, std::string_view name);

// False for a directory on a drive that is absent or holds no disk. Only Windows has drives.
bool DriveIsReady(std::string_view directory);
