/*
 * Does the file work that needs only the standard library: checked closing, reading and writing
 * text, removing files and joining paths.
 */
#include "platform/files.h"

#include <filesystem>

bool CloseFile(File& file) {
    // Read before fclose, which ends the stream's life. The release below keeps the deleter from
    // closing it again.
    const bool failed = std::ferror(file.get()) != 0;
    return std::fclose(file.release()) == 0 && !failed;
}

std::optional<std::string> ReadTextLine(std::FILE* file, std::size_t longest) {
    int next = std::getc(file);
    // Only the end of the file gives nothing; an empty line gives an empty string.
    if (next == EOF) return std::nullopt;
    std::string line;
    for (; next != EOF && next != '\n'; next = std::getc(file)) {
        // With a longest of 3, "abcd" comes as "abc" and then "d".
        if (line.size() == longest) {
            std::ungetc(next, file);  // the first character of the next piece
            break;
        }
        line += static_cast<char>(next);
    }
    return line;
}

bool WriteText(std::FILE* file, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

bool RemoveFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    constexpr char separator = std::filesystem::path::preferred_separator;
    std::string path(directory);
    if (!path.empty() && path.back() != separator && path.back() != '/') path += separator;
    return path.append(name);
}
