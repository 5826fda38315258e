/*
 * Opens, measures, compares, renames and locks files through POSIX calls.
 */
#include "platform/files.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

static_assert(sizeof(off_t) == 8, "books and tablebases need 64-bit offsets");

File OpenFile(const std::string& path, FileMode mode) {
    // In the order of FileMode; "e" keeps the file from the programs that the engine starts.
    constexpr const char* modes[] = {"rbe", "r+be", "wbe", "abe", "a+be", "w+bxe"};
    File file(std::fopen(path.c_str(), modes[static_cast<int>(mode)]));
    struct stat status {};
    // fopen can open a directory for reading, so the type is checked afterwards; the stream closes
    // itself on this return.
    if (file && fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) return nullptr;
    return file;
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

FileLock LockFile(std::FILE* file) {
    std::fflush(file);
    // A signal can interrupt the wait, which then starts again; any other error gives up.
    while (flock(fileno(file), LOCK_EX) != 0) {
        if (errno != EINTR) return nullptr;
    }
    // The lock does not own the stream: its deleter flushes and unlocks but never closes, so it
    // must be destroyed before the file is closed.
    return FileLock(file);
}

void FileUnlocker::operator()(std::FILE* file) const {
    std::fflush(file);
    flock(fileno(file), LOCK_UN);
}

std::optional<std::uint64_t> FileSize(std::FILE* file) {
    // A failed seek gives -1 just as a failed ftello does, so one test covers both.
    const off_t size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    if (size < 0) return std::nullopt;
    return size;
}

bool FileExists(const std::string& path) {
    struct stat status {};
    // lstat does not follow links, so a symbolic link to nowhere exists too.
    return lstat(path.c_str(), &status) == 0;
}

bool SameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    // Device and inode number together identify a file, so links to it match as well. A path that
    // cannot be examined matches nothing.
    return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool RenameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool DriveIsReady(std::string_view /*directory*/) {
    return true;
}
