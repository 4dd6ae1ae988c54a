// Runs one of the built programs in a directory of its own and collects
// its exit status, standard output and standard error.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::string shell_quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// A scratch directory, removed at the end of the test.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag) {
        static int n = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // directories with the same tag in one process.
        path_ = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& f) const { return path_ / f; }

private:
    std::filesystem::path path_;
};

// A scratch directory made the current one for the test's lifetime.
class InScratchDir {
public:
    explicit InScratchDir(const std::string& tag) : dir_(tag), old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.path());
    }
    // Goes back first; dir_ is destroyed after this body, so the directory is no longer the
    // current one when it is removed.
    ~InScratchDir() { std::filesystem::current_path(old_); }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    ScratchDir dir_;
    std::filesystem::path old_;
};

inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& dir) {
    // The program starts only if cd succeeds. Pass an absolute dir, since the output paths below
    // are resolved after the cd.
    std::string cmd = "cd " + shell_quote(dir.string()) + " && " + shell_quote(std::string(SUITE_BIN_DIR) + "/" + program);
    for (const auto& a : args) cmd += " " + shell_quote(a);
    // Input from /dev/null gives a program that reads it end of file instead of a wait.
    cmd += " >" + shell_quote((dir / ".stdout").string()) + " 2>" + shell_quote((dir / ".stderr").string()) + " </dev/null";
    RunResult r;
    const int raw = std::system(cmd.c_str());
    // -1 means the shell did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(dir / ".stdout");
    r.err = read_file(dir / ".stderr");
    // Leaves the directory with just the files the program made.
    std::filesystem::remove(dir / ".stdout");
    std::filesystem::remove(dir / ".stderr");
    return r;
}

}  // namespace testing_support
