// The host's command line, the same for every program (see --help).
#pragma once
#include <string>
#include <vector>

namespace host {

inline constexpr const char* kVersion = "1.0";

struct Options {
    std::string program = "program";
    bool headless = false;
    bool fullscreen = false;
    int scale = 0;  // 0: fit the display
    bool integer = false;   // whole multiples only, letterboxed
    std::string shot_dir;   // where Ctrl+F5 shots go ("": the current folder)
    std::string record;     // --record FILE: what was typed, as a key script
    long speed = 0;         // display-memory writes per millisecond (0: as fast as it goes)
    bool help = false;
    bool version = false;
    bool have_script = false;
    std::string script;  // --keys and --keys-file, in the order given
    std::vector<std::string> shots;
    std::vector<std::string> operands;
};

// Parses argv; false and *error (one line, without the program name) on a
// fault. operand_name is what a program takes after the options (nullptr:
// nothing).
bool parse_options(int argc, char** argv, const char* operand_name, Options* out, std::string* error,
                   bool (*program_option)(const char*) = nullptr);
// --speed's value: a number of writes per millisecond or a named step.
bool parse_speed(const std::string& value, long* writes_per_ms);
std::string usage(const Options& o, const char* operand_name);

}  // namespace host
