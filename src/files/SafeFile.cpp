#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

// Flushed to the file in pieces of this size: cairo's SVG and PDF writers
// hand over a few bytes at a time.
constexpr std::size_t kBufferSize = 64 * 1024;

// Six letters or digits, different for every call in this process and
// unlikely to repeat across processes (as mkstemp makes them).
std::string randomSuffix() {
    static std::atomic<uint64_t> counter{0};
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (static_cast<uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < 6; ++i) {
        // splitmix64 step: every bit of x reaches every letter.
        x += 0x9E3779B97F4A7C15ull;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        s += kChars[z % (sizeof(kChars) - 1)];
    }
    return s;
}

// Linux's rename that fails with EEXIST rather than replace a name. The
// page's C library (emscripten's musl) has no renameat2; the page runs on one
// thread, so there nothing can take the name between the check and the rename.
int renameNoReplace(const char* from, const char* to) {
#if defined(__EMSCRIPTEN__)
    if (::access(to, F_OK) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
#else
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#endif
}

// Gives the finished temporary file its final name without replacing anything.
int publishNew(const std::string& temporary, const std::string& path) {
    if (renameNoReplace(temporary.c_str(), path.c_str()) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the no-replace rename: a hard link does not replace
    // an existing name either.
    if (::link(temporary.c_str(), path.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

}  // namespace

FileWriteOps FileWriteOps::system() {
    FileWriteOps ops;
    ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    ops.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    return ops;
}

SafeFile::SafeFile(std::string path, ExistingFile existing, FileWriteOps writeOps)
    : target(std::move(path)), policy(existing), ops(std::move(writeOps)) {
    const std::size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) {
        failure = target.empty() ? ENOENT : EISDIR;
        return;
    }
    // A directory of that name would only refuse the rename at the end,
    // after all the work; a symbolic link is replaced itself, not followed.
    struct stat taken {};
    if (policy == ExistingFile::Replace && ::lstat(target.c_str(), &taken) == 0 && S_ISDIR(taken.st_mode)) {
        failure = EISDIR;
        return;
    }
    // The temporary name adds 8 characters; a name near the longest one a
    // directory takes lends it only as many as fit.
    constexpr std::size_t kNameMax = 255;  // NAME_MAX of Linux's file systems
    const std::size_t room = kNameMax - 8;
    const std::string stem = base.size() > room ? base.substr(0, room) : base;
    // A stale temporary of an earlier, killed run may hold a name: take another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = dir + "." + stem + "." + randomSuffix();
        // 0666 less the umask: the mode a plain create would give.
        fd = ops.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = name;
            buffer.reserve(kBufferSize);
            return;
        }
        if (errno != EEXIST) break;
    }
    failure = errno != 0 ? errno : EEXIST;
}

SafeFile::~SafeFile() {
    if (!committed) discard();
}

void SafeFile::discard() {
    if (fd >= 0) ops.close(fd);
    fd = -1;
    if (!temporary.empty()) ::unlink(temporary.c_str());
    temporary.clear();
}

bool SafeFile::flushBuffer() {
    std::size_t done = 0;
    while (failure == 0 && done < buffer.size()) {
        const ssize_t n = ops.write(fd, buffer.data() + done, buffer.size() - done);
        if (n < 0) {
            if (errno != EINTR) failure = errno != 0 ? errno : EIO;
        } else if (n == 0) {
            // A write that takes nothing would loop for ever.
            failure = EIO;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    buffer.clear();
    return failure == 0;
}

bool SafeFile::write(const void* data, std::size_t size) {
    if (failure != 0 || fd < 0) return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const std::size_t room = kBufferSize - buffer.size();
        const std::size_t n = size < room ? size : room;
        buffer.insert(buffer.end(), bytes, bytes + n);
        bytes += n;
        size -= n;
        if (buffer.size() == kBufferSize && !flushBuffer()) return false;
    }
    return true;
}

int SafeFile::commit() {
    if (committed) return 0;
    if (failure == 0 && fd >= 0) flushBuffer();
    if (failure == 0 && policy == ExistingFile::Replace) {
        // The replacement keeps what the user set on the file it replaces.
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
            failure = errno;
    }
    if (failure == 0 && ops.fsync(fd) != 0) failure = errno;
    if (failure == 0) {
        // close can report a write the file system only now found it cannot keep.
        const int closed = ops.close(fd);
        fd = -1;
        if (closed != 0) failure = errno;
    }
    if (failure == 0) {
        if (policy == ExistingFile::Keep)
            failure = publishNew(temporary, target);
        else if (std::rename(temporary.c_str(), target.c_str()) != 0)
            failure = errno;
    }
    if (failure != 0) {
        discard();
        return failure;
    }
    committed = true;
    temporary.clear();
    return 0;
}

int storeFile(const std::string& path, const std::vector<unsigned char>& bytes, ExistingFile policy,
              const FileWriteOps& ops) {
    SafeFile file(path, policy, ops);
    file.write(bytes.data(), bytes.size());
    return file.commit();
}
