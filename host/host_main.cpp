// The executable's entry: the host's options, then the program's run.
#include <cstdio>

#include "host/run.h"
#include "pc/machine.h"

int main(int argc, char** argv) {
    // The symbol's address is tested before its value is used, so a program without an operand
    // name passes null on.
    const char* operand = &program_operand_name ? program_operand_name : nullptr;
    host::Options options;
    std::string error;
    bool (*program_option)(const char*) = &program_accepts_option ? program_accepts_option : nullptr;
    if (!host::parse_options(argc, argv, operand, &options, &error, program_option)) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), error.c_str());
        return 1;
    }
    if (options.help) {
        std::fputs(host::usage(options, operand).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", options.program.c_str(), host::kVersion);
        return 0;
    }
    // dos_args takes pointers into these strings, so the list must stay unchanged while the
    // program can read its arguments.
    host::program_operands = options.operands;
    static std::vector<char*> dos_args;
    dos_args.push_back(argv[0]);
    for (auto& op : host::program_operands) dos_args.push_back(op.data());
    dos_args.push_back(nullptr);
    // The closing null is not counted: two operands make four entries and a dos_argc of 3.
    pc::machine.dos_argc = static_cast<int>(dos_args.size()) - 1;
    pc::machine.dos_argv = dos_args.data();
    if (&program_preflight) {
        pc::machine_reset();
        // A status of zero or more ends the run here, before the key script is even parsed; a
        // negative one lets it go on.
        const int status = program_preflight(pc::machine.dos_argc, pc::machine.dos_argv);
        if (status >= 0) return host::output_status(status, options.program.c_str());
    }
    host::KeyScript script;
    host::ScriptError script_error;
    if (!host::parse_key_script(options.script, &script, &script_error)) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), script_error.describe().c_str());
        return 1;
    }
    options.script = std::string();  // the parsed script holds it now
    // The player takes over the parsed script and lives in main's frame, since both hosts receive
    // only a pointer to it.
    host::KeyPlayer player(std::move(script), host::take_shot);
    host::run_catch_signals();
    if (options.headless) return host::run_headless(options, &player);
    return host::run_window(options, &player);
}
