// Storing an exported image so that a file under its final name is always
// complete. The PNG is encoded in memory, written to a temporary file in the
// same directory with every write, the flush to disk and the close checked,
// and only then given its final name, which must not exist yet. A failed
// export leaves nothing behind; an existing file is never replaced.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The system calls the store goes through, each with the POSIX contract of the
// call of the same name. Tests swap one for a failing stand-in (a full disk
// after N bytes, a flush or close that fails).
struct FileWriteOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;

    static FileWriteOps system();
};

// Writes `bytes` to `path` unless something of that name already exists.
// Returns 0 on success, otherwise the errno of the step that failed (EEXIST
// when the name is taken); then neither `path` nor a temporary file is left.
int storeNewFile(const std::string& path, const std::vector<unsigned char>& bytes,
                 const FileWriteOps& ops = FileWriteOps::system());

// PNG bytes of an RGB image whose rows of `stride` bytes run bottom row first
// (as GL reads them); the file's rows run top row first. Empty when encoding
// fails.
std::vector<unsigned char> encodePngBottomUp(int width, int height, const unsigned char* rgb, int stride);

// Encodes and stores one export. On failure writes the one line
// "Could not write image file <name>" to standard error and returns false.
bool writePngFile(const std::string& fileName, int width, int height, const unsigned char* rgb, int stride,
                  const FileWriteOps& ops = FileWriteOps::system());
