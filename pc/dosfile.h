// The run time's file calls, as the programs use them.
//
// dos_fopen .. dos_fseek wrap the C library's; dos_getw/dos_putw move
// 16-bit words, low byte first (DOS ints). dos_rename replaces the target
// (as POSIX rename does).
//
// dos_replace_open/dos_replace_close replace a file's contents safely: the
// new bytes go to a temporary created beside the file that is really
// replaced (the end of a chain of symbolic links), under a name that no
// stale file can block, with the old file's permission bits; closing flushes
// it to the disk and renames it over the old file, or removes it. Tests inject failures through file_faults: the
// n-th byte written, a close, a rename or an open for writing can be made
// to fail, so that the writers' handling of such failures can be shown.
#pragma once
#include <cstdint>
#include <cstdio>

#include "pc/machine.h"

namespace pc {

void file_faults_reset();

}  // namespace pc

// Opening for reading takes regular files only (NULL, errno EISDIR or
// ENXIO, for a folder, a FIFO or a device), and never waits.
FILE* dos_fopen(const char* name, const char* mode);
// 1 when name exists and is not a regular file (links followed).
int dos_not_regular(const char* name);
int dos_fclose(FILE* f);
int dos_fgetc(FILE* f);
int dos_fputc(int c, FILE* f);
size_t dos_fread(void* p, size_t size, size_t n, FILE* f);
size_t dos_fwrite(const void* p, size_t size, size_t n, FILE* f);
int dos_fseek(FILE* f, long offset, int whence);
int dos_getw(FILE* f);
int dos_putw(int w, FILE* f);
int dos_ferror(FILE* f);
int dos_rename(const char* from, const char* to);
int dos_remove(const char* name);
// Opens the temporary that will replace name; NULL (errno set) when it
// cannot be created.
FILE* dos_replace_open(const char* name);
// Ends a replacement: when ok, flushes, syncs, closes and renames the
// temporary over its target and returns 1; otherwise, or when any of those
// steps fails, removes the temporary and returns 0 with errno set. The old
// file is then untouched.
int dos_replace_close(FILE* f, int ok);
