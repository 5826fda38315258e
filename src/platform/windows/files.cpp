#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cctype>
#include <tuple>

static_assert(sizeof(ftello64(nullptr)) == 8, "books and tablebases need 64-bit offsets");

namespace {

// The system's fopen has no exclusive mode.
File CreateExclusively(const std::string& path) {
    const int descriptor =
        _open(path.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
    return File(descriptor < 0 ? nullptr : _fdopen(descriptor, "w+b"));
}

std::optional<std::tuple<DWORD, DWORD, DWORD>> FileIdentity(const std::string& path) {
    constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = CreateFileA(path.c_str(), 0, share_all, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return std::tuple{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// A lock of Windows keeps others from reading and writing what it covers. This one covers a byte
// far beyond the end of any file, so that it only keeps out those that lock the file too.
OVERLAPPED LockedPlace() {
    OVERLAPPED place{};
    place.OffsetHigh = 0x7FFFFFFF;
    return place;
}

HANDLE HandleOf(std::FILE* file) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

}  // namespace

File OpenFile(const std::string& path, FileMode mode) {
    if (mode == FileMode::CreateNew) return CreateExclusively(path);
    constexpr const char* modes[] = {"rb", "r+b", "wb", "ab", "a+b"};  // in the order of FileMode
    return File(std::fopen(path.c_str(), modes[static_cast<int>(mode)]));
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
    return fseeko64(file, static_cast<std::int64_t>(offset), SEEK_SET) == 0;
}

FileLock LockFile(std::FILE* file) {
    std::fflush(file);
    OVERLAPPED place = LockedPlace();
    if (!LockFileEx(HandleOf(file), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &place)) return nullptr;
    return FileLock(file);
}

void FileUnlocker::operator()(std::FILE* file) const {
    std::fflush(file);
    OVERLAPPED place = LockedPlace();
    UnlockFileEx(HandleOf(file), 0, 1, 0, &place);
}

std::optional<std::uint64_t> FileSize(std::FILE* file) {
    const std::int64_t size = fseeko64(file, 0, SEEK_END) == 0 ? ftello64(file) : -1;
    if (size < 0) return std::nullopt;
    return size;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SameFile(const std::string& first, const std::string& second) {
    const auto identity = FileIdentity(first);
    return identity && identity == FileIdentity(second);
}

bool RenameOver(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool DriveIsReady(std::string_view directory) {
    if (directory.size() < 2 || directory[1] != ':') return true;
    const int drive = std::toupper(static_cast<unsigned char>(directory[0])) - 'A';
    if (drive < 0 || drive >= 26) return true;
    // No mask at all means that the system could not tell, and then the drive is looked at.
    const DWORD drives = GetLogicalDrives();
    if (drives != 0 && (drives >> drive & 1) == 0) return false;

    WIN32_FIND_DATAA found;
    const char root[] = {directory[0], ':', '\\', '*', '\0'};
    const HANDLE search = FindFirstFileA(root, &found);
    if (search == INVALID_HANDLE_VALUE) return GetLastError() != ERROR_NOT_READY;
    FindClose(search);
    return true;
}
