#include "app/ExportFile.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// ".<name>.<pid>-<n>.part" beside the final name: hidden, and never mistaken
// for an export.
std::string temporaryName(const std::string& path, unsigned attempt) {
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + base + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
}

int writeAll(const FileWriteOps& ops, int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing would loop for ever.
        if (n == 0) return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Gives the finished temporary file its final name without replacing anything.
int publish(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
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

int storeNewFile(const std::string& path, const std::vector<unsigned char>& bytes, const FileWriteOps& ops) {
    std::string temporary;
    int fd = -1;
    // A stale temporary of an earlier, killed run may hold a name: take the next.
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(path, attempt);
        fd = ops.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    int error = writeAll(ops, fd, bytes);
    if (error == 0 && ops.fsync(fd) != 0) error = errno;
    // close can report a write the file system only now found it cannot keep.
    if (ops.close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = publish(temporary, path);
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

std::vector<unsigned char> encodePngBottomUp(int width, int height, const unsigned char* rgb, int stride) {
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png_to_func(append, &png, width, height, 3, rgb, stride);
    if (!ok) png.clear();
    return png;
}

bool writePngFile(const std::string& fileName, int width, int height, const unsigned char* rgb, int stride,
                  const FileWriteOps& ops) {
    const std::vector<unsigned char> png = encodePngBottomUp(width, height, rgb, stride);
    if (!png.empty() && storeNewFile(fileName, png, ops) == 0) return true;
    std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
    return false;
}
