// Writes a file so that it appears whole or not at all: the bytes go to a
// temporary file in the same directory, which is renamed over the target
// only once everything was written and closed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class OutputFile {
public:
    // Creates the temporary file; throws CliError when it cannot.
    explicit OutputFile(std::string path);
    // Removes the temporary file unless commit() succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False once any write failed.
    bool write(const unsigned char* data, std::size_t size);
    // Flushes, closes and renames; throws CliError on failure (and the
    // temporary file is removed).
    void commit();

    const std::string& path() const { return target; }
    // Why the last write failed.
    std::string errorText() const;

private:
    std::string target;
    std::string temporary;
    std::FILE* file = nullptr;
    bool failed = false;
    int writeError = 0;
    bool committed = false;
};
