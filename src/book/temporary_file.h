// A file for work in progress. It takes a name that no other file has, and is gone when the work is
// over, however that ends.
#pragma once

#include <string>
#include <string_view>

#include "common/format.h"
#include "platform/files.h"

struct TemporaryFile {
    // Named "stem.1", or "stem.2" if that is taken, and so on. The file is null after a failure.
    explicit TemporaryFile(std::string_view stem) {
        for (int number = 1; !file; ++number) {
            const std::string name = Format("%s.%d", stem, number);
            file = OpenFile(name, FileMode::CreateNew);
            if (file) path = name;
            if (!FileExists(name)) break;
        }
    }
    ~TemporaryFile() {
        file.reset();
        if (!path.empty()) RemoveFile(path);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    std::string path;  // to be emptied when the file has been given another name
    File file;
};
