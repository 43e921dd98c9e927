// Writing a file so that it appears whole or not at all, for every output of
// both programs: the bytes go to a hidden temporary file beside the target
// (".NAME.XXXXXX", so the rename stays on one file system; NAME cut short
// where the whole would exceed NAME_MAX), every write, the
// flush to disk and the close are checked, and only then does the file get
// its final name. A failed or abandoned write removes the temporary file.
// Whether an existing file of that name may be replaced is the caller's
// policy: the window never overwrites an export, maze-cli replaces its output
// (keeping the old file's permission bits).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The system calls the writer goes through, each with the POSIX contract of
// the call of the same name. Tests swap one for a failing stand-in (a full
// disk after N bytes, a flush or close that fails).
struct FileWriteOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;

    static FileWriteOps system();
};

enum class ExistingFile {
    Keep,     // fail with EEXIST when the name is taken
    Replace,  // replace it, keeping its permission bits
};

class SafeFile {
public:
    // Creates the temporary file; check error() before writing.
    SafeFile(std::string path, ExistingFile policy, FileWriteOps ops = FileWriteOps::system());
    // Removes the temporary file unless commit() succeeded.
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // False once anything failed; the bytes are buffered, so a failure may
    // only show at a later write or at commit().
    bool write(const void* data, std::size_t size);
    // Writes out the buffer, syncs, closes and gives the file its name.
    // Returns 0 or the errno of the step that failed; on failure the
    // temporary file is gone and the target untouched.
    int commit();

    // 0 while all is well, else the errno of the first failure.
    int error() const { return failure; }
    const std::string& path() const { return target; }
    // Empty when it could not be created.
    const std::string& temporaryPath() const { return temporary; }

private:
    bool flushBuffer();
    void discard();

    std::string target;
    ExistingFile policy;
    FileWriteOps ops;
    std::string temporary;
    int fd = -1;
    int failure = 0;
    bool committed = false;
    std::vector<unsigned char> buffer;
};

// Writes `bytes` to `path` in one go. Returns 0 or the errno of the step
// that failed (EEXIST when the name is taken and `policy` keeps it).
int storeFile(const std::string& path, const std::vector<unsigned char>& bytes, ExistingFile policy,
              const FileWriteOps& ops = FileWriteOps::system());
