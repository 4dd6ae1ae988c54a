/*
 * Wraps the C file calls, adding failures on request and a way to replace a file through a
 * temporary one. The wrappers that open for writing, write, close or rename look at the shared
 * file_faults and report a planned failure by errno and the usual error result. dos_replace_open
 * writes beside the target, and dos_replace_close must follow to rename the new file into place or
 * delete it. machine.files keeps the streams open for writing, and the names each replacement
 * needs at its close.
 */
#include "pc/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>

namespace pc {


namespace {
// With fail_write_at_byte = 10 and 8 bytes counted, a write of 2 passes (10 is below 11) and a
// write of 3 fails. The count runs over all streams together, and a refused write is not added to
// it.
bool write_fails(size_t bytes) {
    if (file_faults.fail_write_at_byte < 0) {
        file_faults.bytes_written += static_cast<long>(bytes);
        return false;
    }
    if (file_faults.bytes_written + static_cast<long>(bytes) >= file_faults.fail_write_at_byte + 1) {
        errno = ENOSPC;
        return true;
    }
    file_faults.bytes_written += static_cast<long>(bytes);
    return false;
}
}  // namespace

void file_faults_reset() { file_faults = FileFaults{}; }

namespace {

// The file a name finally stands for: symbolic links followed (a relative
// link from the folder that holds it), dangling or not, at most 40 deep.
std::string link_target(const char* name) {
    std::string path = name;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        // Stops at the first name that is not a link, including one that does not exist, so a
        // dangling link still gives the name to create.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        char buf[4096];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
        if (n <= 0) break;
        std::string next(buf, static_cast<size_t>(n));
        if (next[0] != '/') {
            const size_t slash = path.rfind('/');
            if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        }
        path = next;
    }
    return path;
}

}  // namespace

}  // namespace pc

using pc::file_faults;

FILE* dos_fopen(const char* name, const char* mode) {
    const bool writing = std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+');
    if (writing && file_faults.fail_open_write) {
        errno = EACCES;
        return nullptr;
    }
    if (writing) {
        FILE* f = std::fopen(name, mode);
        if (f) {
            // One buffer for a whole data file (128 006 bytes go out in two writes).
            std::setvbuf(f, nullptr, _IOFBF, 64 * 1024);
            pc::machine.files.writing.insert(f);
        }
        return f;
    }
    // A read opens without waiting (a FIFO would wait for a writer) and
    // takes regular files only.
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        const int e = !stated ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        errno = e;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* f = ::fdopen(fd, mode);
    if (!f) {
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return f;
}

int dos_not_regular(const char* name) {
    struct stat st;
    return ::stat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

int dos_fclose(FILE* f) {
    // Taken out before fclose, after which f is no longer valid. A planned failure comes after the
    // real close, so the caller must not close f again.
    const bool writing = pc::machine.files.writing.erase(f) != 0;
    const int r = std::fclose(f);
    if (writing && file_faults.fail_close) {
        errno = EIO;
        return EOF;
    }
    return r;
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
    // Low byte first, with sign: 0xFE 0xFF gives -2. 0xFF 0xFF gives -1, which is EOF's value too,
    // so the result alone cannot tell them apart.
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// Straight into the stream's buffer: a file belongs to the program's
// thread alone, so the stream's lock is not taken for each word.
int dos_putw(int w, FILE* f) {
    if (pc::write_fails(2)) return EOF;
    if (putc_unlocked(w & 0xFF, f) == EOF || putc_unlocked((w >> 8) & 0xFF, f) == EOF) return EOF;
    return w;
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

FILE* dos_replace_open(const char* name) {
    if (file_faults.fail_open_write) {
        errno = EACCES;
        return nullptr;
    }
    // Replacing the file behind a link leaves the link in place; the temporary file goes in the
    // same folder because rename cannot cross file systems.
    const std::string target = pc::link_target(name);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    static std::minstd_rand names(static_cast<unsigned>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = target + "." + std::to_string(names() % 1000000) + "$$";
        // O_EXCL refuses a name that exists, so no other file is overwritten and the loop tries
        // the next number.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? (st.st_mode & 07777) : 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // open() applies the umask; an old file's mode is kept exactly.
        if (exists) (void)::fchmod(fd, st.st_mode & 07777);
        FILE* f = ::fdopen(fd, "wb");
        if (!f) {
            const int e = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = e;
            return nullptr;
        }
        pc::machine.files.writing.insert(f);
        pc::machine.files.replacing[f] = {temp, target};
        return f;
    }
    errno = EEXIST;
    return nullptr;
}

// Returns 1 only if the data is flushed, synced, closed and then renamed, in that order, so the
// old file stays until the new one is complete. With ok 0 the new file is deleted and the result
// is 0; an unknown stream also gives 0 and is not closed.
int dos_replace_close(FILE* f, int ok) {
    const auto it = pc::machine.files.replacing.find(f);
    if (it == pc::machine.files.replacing.end()) return 0;
    const std::string temp = it->second.first, target = it->second.second;
    pc::machine.files.replacing.erase(it);
    int err = 0;
    if (ok && (std::fflush(f) != 0 || std::ferror(f))) err = errno ? errno : EIO;
    if (ok && !err && ::fsync(::fileno(f)) != 0) err = errno;
    // Closes in every case, so the stream is released after an error too; the first error is the
    // one kept.
    if (dos_fclose(f) != 0 && !err) err = errno ? errno : EIO;
    if (ok && !err && dos_rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (!ok || err) {
        ::unlink(temp.c_str());
        errno = err ? err : errno;
        return 0;
    }
    return 1;
}
