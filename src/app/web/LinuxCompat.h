// Linux calls that the page's C library (emscripten's musl) lacks, given to
// every file of the browser build. renameat2 with RENAME_NOREPLACE: the page
// runs on one thread, so nothing can take the name between the check and the
// rename.
#pragma once

#if defined(__EMSCRIPTEN__) && !defined(RENAME_NOREPLACE)
#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#define RENAME_NOREPLACE (1 << 0)

static inline int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags) {
    if ((flags & RENAME_NOREPLACE) != 0 && faccessat(newDir, newPath, F_OK, 0) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(oldDir, oldPath, newDir, newPath);
}
#endif
