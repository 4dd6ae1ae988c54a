// The run time's file calls, as the programs use them.
//
// dos_fopen .. dos_fseek wrap the C library's; dos_getw/dos_putw move
// 16-bit words, low byte first (DOS ints). dos_rename replaces the target
// (as POSIX rename does). Tests inject failures through file_faults: the
// n-th byte written, a close, a rename or an open for writing can be made
// to fail, so that the writers' handling of such failures can be shown.
#pragma once
#include <cstdint>
#include <cstdio>

namespace pc {

struct FileFaults {
    long fail_write_at_byte = -1;  // the write that reaches this many bytes fails
    bool fail_close = false;       // closes of files opened for writing fail
    bool fail_rename = false;
    bool fail_open_write = false;
    long bytes_written = 0;
};

extern FileFaults file_faults;
void file_faults_reset();

}  // namespace pc

FILE* dos_fopen(const char* name, const char* mode);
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
