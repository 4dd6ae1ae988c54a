// Replays a fuzz target's seeds and the inputs that once made it fail
// (tests/fuzz/seeds/NAME, tests/fuzz/regressions/NAME).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

// Throwing ends the current input at the failed check. The replay loop catches it, names the file
// and goes on with the next one.
void fuzz_fail(const char* what) { throw std::runtime_error(what); }

namespace {
std::vector<std::filesystem::path> inputs() {
    std::vector<std::filesystem::path> out;
    for (const char* kind : {"seeds", "regressions"}) {
        const std::filesystem::path dir = std::filesystem::path(SUITE_SOURCE_DIR) / "tests/fuzz" / kind / FUZZ_NAME;
        // A target may lack either directory, and directory_iterator would throw on a missing
        // path.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.is_regular_file() && e.path().filename() != ".keep") out.push_back(e.path());
    }
    return out;
}
}  // namespace

TEST(FuzzReplay, SeedsAndRegressions) {
    const auto files = inputs();
    // With no inputs the loop would do nothing and the test would pass, so an empty list counts as
    // a failure.
    EXPECT_FALSE(files.empty());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string data = ss.str();
        try {
            // The bytes go in unchanged, with embedded zeros, because the size is passed
            // separately.
            FUZZ_FN(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << f << ": " << e.what();
        }
    }
}
