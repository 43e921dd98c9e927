/*
 * Stages output in a temporary file and gives it the target name in commit(). The constructor
 * opens the stream, write() may then be called repeatedly, and commit() is called once, since it
 * closes the stream. The first write error is remembered in writeError, makes later writes return
 * false, and is what commit() reports.
 */
#include "cli/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cli/CliOptions.h"

namespace {

std::string reason(int error) { return std::strerror(error); }

}  // namespace

OutputFile::OutputFile(std::string path) : target(std::move(path)) {
    // "maps/a.txt" splits into "maps/" and "a.txt", so the pattern is "maps/.a.txt.XXXXXX";
    // "maps/" leaves no base and is refused.
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) throw CliError("cannot write " + target + ": no file name");
    // A hidden name next to the target, so the rename stays on one file system.
    std::string pattern = dir + "." + base + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) throw CliError("cannot write " + target + ": " + reason(errno));
    temporary = name.data();
    // mkstemp makes the file private; give it the mode a plain create would.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, static_cast<mode_t>(0666 & ~mask));
    file = fdopen(fd, "wb");
    if (!file) {
        // Saved first because close and unlink may change errno. The destructor does not run when
        // a constructor throws, so cleanup happens here.
        const int error = errno;
        close(fd);
        unlink(temporary.c_str());
        throw CliError("cannot write " + target + ": " + reason(error));
    }
}

OutputFile::~OutputFile() {
    if (file) std::fclose(file);
    if (!committed && !temporary.empty()) unlink(temporary.c_str());
}

bool OutputFile::write(const unsigned char* data, std::size_t size) {
    if (failed || !file) return false;
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        failed = true;
        writeError = errno != 0 ? errno : EIO;
    }
    return !failed;
}

void OutputFile::commit() {
    // The first error wins, but fclose runs regardless to release the stream; the rename needs
    // every earlier step to have succeeded.
    int error = 0;
    if (failed) error = writeError;
    if (std::fflush(file) != 0 && error == 0) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    file = nullptr;
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        throw CliError("cannot write " + target + ": " + reason(error));
    }
    committed = true;
}

std::string OutputFile::errorText() const { return reason(writeError != 0 ? writeError : EIO); }
