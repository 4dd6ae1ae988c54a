#include "pc/dosfile.h"

#include <cerrno>
#include <cstring>
#include <set>

namespace pc {

FileFaults file_faults;

namespace {
std::set<FILE*> g_writing;  // files opened for writing, for fail_close

bool write_fails(size_t bytes) {
    if (file_faults.fail_write_at_byte < 0) {
        file_faults.bytes_written += static_cast<long>(bytes);
        return false;
    }
    if (file_faults.bytes_written + static_cast<long>(bytes) >= file_faults.fail_write_at_byte + 1) return true;
    file_faults.bytes_written += static_cast<long>(bytes);
    return false;
}
}  // namespace

void file_faults_reset() { file_faults = FileFaults{}; }

}  // namespace pc

using pc::file_faults;

FILE* dos_fopen(const char* name, const char* mode) {
    const bool writing = std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+');
    if (writing && file_faults.fail_open_write) {
        errno = EACCES;
        return nullptr;
    }
    FILE* f = std::fopen(name, mode);
    if (f && writing) pc::g_writing.insert(f);
    return f;
}

int dos_fclose(FILE* f) {
    const bool writing = pc::g_writing.erase(f) != 0;
    const int r = std::fclose(f);
    return (writing && file_faults.fail_close) ? EOF : r;
}

int dos_fgetc(FILE* f) { return std::fgetc(f); }

int dos_fputc(int c, FILE* f) {
    if (pc::write_fails(1)) return EOF;
    return std::fputc(c, f);
}

size_t dos_fread(void* p, size_t size, size_t n, FILE* f) { return std::fread(p, size, n, f); }

size_t dos_fwrite(const void* p, size_t size, size_t n, FILE* f) {
    if (pc::write_fails(size * n)) return 0;
    return std::fwrite(p, size, n, f);
}

int dos_fseek(FILE* f, long offset, int whence) { return std::fseek(f, offset, whence); }

int dos_getw(FILE* f) {
    const int lo = std::fgetc(f);
    if (lo == EOF) return EOF;
    const int hi = std::fgetc(f);
    if (hi == EOF) return EOF;
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

int dos_putw(int w, FILE* f) {
    const unsigned char b[2] = {static_cast<unsigned char>(w & 0xFF), static_cast<unsigned char>((w >> 8) & 0xFF)};
    if (pc::write_fails(2)) return EOF;
    return std::fwrite(b, 1, 2, f) == 2 ? w : EOF;
}

int dos_ferror(FILE* f) { return std::ferror(f); }

int dos_rename(const char* from, const char* to) {
    if (file_faults.fail_rename) {
        errno = EACCES;
        return -1;
    }
    return std::rename(from, to);
}

int dos_remove(const char* name) { return std::remove(name); }
