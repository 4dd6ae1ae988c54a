/*
 * Turns a command line into an Options record and builds the matching help text. parse_options()
 * walks the arguments once, left to right, sorting each into an operand, a flag or an option that
 * also takes the next argument. The first fault ends the walk with a message in *error; what was
 * stored before it stays in the record, so the result must be tested before the record is used.
 * --keys and --keys-file append to one script string, in the order given.
 */
#include "host/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/keyscript.h"
#include "host/shot.h"

namespace host {

namespace {

// Appends a key script file to *script: a regular file only (a FIFO would
// wait for a writer for ever), and no more than a script may hold.
bool read_script_file(const std::string& name, std::string* script, std::string* error) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that the type test below can turn it
    // away. fstat() asks the open descriptor, so type and size belong to the file that is read,
    // even if the name changes hands meanwhile.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        *error = "cannot read key script file '" + name + "' (" + std::strerror(errno) + ")";
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = "cannot read key script file '" + name + "' (" + (S_ISDIR(st.st_mode) ? "a folder" : "not a regular file") + ")";
        ::close(fd);
        return false;
    }
    // The limit includes what earlier options put into *script, so two files that fit singly can
    // be refused together.
    if (static_cast<unsigned long long>(st.st_size) + script->size() > kMaxScriptBytes) {
        *error = "key script file '" + name + "' is too large (" + std::to_string(st.st_size) + " bytes; a script holds at most " +
                 std::to_string(kMaxScriptBytes) + ")";
        ::close(fd);
        return false;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = "cannot read key script file '" + name + "' (" + std::strerror(errno) + ")";
            ::close(fd);
            return false;
        }
        // Tested again for each block, because a file can grow after fstat() or hold more than the
        // size it reported. Blocks appended before a failure stay in *script.
        if (script->size() + static_cast<size_t>(n) > kMaxScriptBytes) {
            *error = "key script file '" + name + "' is too large (a script holds at most " + std::to_string(kMaxScriptBytes) + " bytes)";
            ::close(fd);
            return false;
        }
        script->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

// Names are tried before numbers, so "386" gives 400 writes while "385" gives 385. On false *speed
// keeps its old value.
bool parse_speed(const std::string& v, long* speed) {
    // Named steps: roughly what display-memory writes a program of this
    // kind got through per millisecond on those machines.
    static const struct {
        const char* name;
        long writes;
    } kNamed[] = {{"xt", 20}, {"at", 80}, {"386", 400}, {"486", 1500}};
    for (const auto& n : kNamed)
        if (v == n.name) {
            *speed = n.writes;
            return true;
        }
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    // "20x" leaves *end at the x and is refused; an empty string leaves *end at its terminator and
    // so needs its own test. A number too big for long comes back as LONG_MAX or LONG_MIN, which
    // the range turns away.
    if (v.empty() || *end || n < 1 || n > 1000000) return false;
    *speed = n;
    return true;
}

bool parse_options(int argc, char** argv, const char* operand_name, Options* o, std::string* error,
                   bool (*program_option)(const char*)) {
    // "/usr/bin/edit" gives "edit". Without an argv[0] the default name in Options stays.
    if (argc > 0 && argv[0]) {
        std::string p = argv[0];
        const size_t slash = p.rfind('/');
        o->program = slash == std::string::npos ? p : p.substr(slash + 1);
    }
    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option: "--keys --headless" makes "--headless" the script text.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) {
                *error = "option '" + a + "' needs a value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        // program_option is asked before the host's own names are compared, so an option the
        // program claims becomes an operand even if the host knows the same spelling. An empty
        // argument and a lone "-" are operands too.
        if (options_done || a.empty() || a[0] != '-' || a == "-" || (program_option && program_option(a.c_str()))) {
            if (!operand_name) {
                *error = "takes no arguments ('" + a + "'); see --help";
                return false;
            }
            o->operands.push_back(a);
            continue;
        }
        std::string v;
        // Later arguments are then all operands, a second "--" included. --help and --version only
        // set flags, so a fault further along still fails the parse.
        if (a == "--") options_done = true;
        else if (a == "--headless") o->headless = true;
        else if (a == "--fullscreen") o->fullscreen = true;
        else if (a == "--help" || a == "-h") o->help = true;
        else if (a == "--version") o->version = true;
        else if (a == "--keys") {
            if (!value(&v)) return false;
            o->script += v;
            // Kept apart from the text, so that an empty script differs from none.
            o->have_script = true;
        } else if (a == "--keys-file") {
            if (!value(&v)) return false;
            if (!read_script_file(v, &o->script, error)) return false;
            o->have_script = true;
        } else if (a == "--shot") {
            if (!value(&v)) return false;
            // Checked now because the shot is written only when the run ends.
            if (!shot_type_known(v)) {
                *error = "--shot " + v + ": unknown file type (use .png, .idx or .txt)";
                return false;
            }
            o->shots.push_back(v);
        } else if (a == "--scale") {
            if (!value(&v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 1 || n > 16) {
                *error = "--scale wants a whole number from 1 to 16, not '" + v + "'";
                return false;
            }
            o->scale = static_cast<int>(n);
        } else if (a == "--integer") {
            o->integer = true;
        } else if (a == "--shot-dir") {
            if (!value(&v)) return false;
            struct stat st;
            if (v.empty() || ::stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                *error = "--shot-dir " + v + ": not a folder";
                return false;
            }
            o->shot_dir = v;
        } else if (a == "--record") {
            if (!value(&v)) return false;
            // An empty record means no recording, so it cannot name a file.
            if (v.empty()) {
                *error = "--record needs a file name";
                return false;
            }
            o->record = v;
        } else if (a == "--speed") {
            if (!value(&v)) return false;
            if (!parse_speed(v, &o->speed)) {
                *error = "--speed wants writes per millisecond (1-1000000) or xt, at, 386, 486; not '" + v + "'";
                return false;
            }
        } else {
            *error = "unknown option '" + a + "'; see --help";
            return false;
        }
    }
    return true;
}

// The ranges and step names in this text are typed by hand: a limit changed in parse_options() or
// parse_speed() must be changed here too.
std::string usage(const Options& o, const char* operand_name) {
    std::string s = "usage: " + o.program + " [options]";
    if (operand_name) s += std::string(" ") + operand_name;
    s += "\n\n"
         "  --headless          no window, no sound; keys come only from the key script\n"
         "  --keys SCRIPT       a key script typed into the program, e.g. 'y{Enter}'\n"
         "  --keys-file FILE    the same, read from FILE\n"
         "  --shot FILE         when the program ends, write the screen to FILE\n"
         "                      (.png picture, .idx raw indices, .txt characters);\n"
         "                      may be given more than once\n"
         "  --scale N           window size: N times 640x480 (1-16; held to the display)\n"
         "  --integer           whole multiples of the screen only, with borders\n"
         "                      (default: the whole 4:3 area, sharp pixels)\n"
         "  --fullscreen        start in full screen\n"
         "  --shot-dir DIR      where Ctrl+F5 writes its shots (default: the current\n"
         "                      folder), as shot0000.png, shot0001.png, ...\n"
         "  --record FILE       write what is typed as a key script; replay it with\n"
         "                      --headless --keys-file FILE\n"
         "  --speed N           slow the machine to N display-memory writes a\n"
         "                      millisecond (or xt, at, 386, 486) to watch it paint\n"
         "  --help, --version\n\n"
         "Key script items: characters type themselves; {Enter} {Esc} {Backspace} {Tab}\n"
         "{Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F12}\n"
         "{KP0}..{KP9} {0xHHHH} {lbrace} {rbrace} {poll N} {shot FILE}\n\n"
         "Host keys in the window: Alt+Enter full screen; Ctrl+F5 writes a PNG shot\n"
         "(the title bar and standard error name it). PNG shots hold the program,\n"
         "its version and the keys typed so far as text, and the pixel aspect.\n"
         "Exit status: the program's own; 3 floating-point error; 2 key script used up\n"
         "(headless); 1 host error.\n";
    return s;
}

}  // namespace host
