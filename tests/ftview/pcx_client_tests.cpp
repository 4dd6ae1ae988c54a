// Independent PCX decoders read what save_screen writes (with the two
// differences a standard reader needs: no trailer, last row inclusive).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/pcx_fixture.h"
#include "tests/support/run_program.h"

using namespace testing_support;

namespace {

// Pixels are kept row by row as red, green, blue bytes, so pixel i begins at rgb[i * 3].
struct Ppm {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Returns false for a wrong magic, a depth other than 8 bits or too few pixel bytes. *out may
// already be partly filled by then.
bool read_ppm(const std::filesystem::path& p, Ppm* out) {
    const std::string data = read_file(p);
    std::istringstream in(data);
    std::string magic;
    int maxval = 0;
    in >> magic >> out->width >> out->height >> maxval;
    if (magic != "P6" || maxval != 255) return false;
    // Exactly one whitespace byte separates maxval from the pixels. Skipping more could swallow
    // pixel bytes whose values look like blanks.
    in.get();
    const size_t n = static_cast<size_t>(out->width) * out->height * 3;
    out->rgb.resize(n);
    in.read(reinterpret_cast<char*>(out->rgb.data()), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

}  // namespace

TEST(PcxClients, IndependentDecodersAgreeWithTheScreen) {
    ScratchDir dir("pcxclient");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::vector<uint8_t> screen = save_test_screen("client00.pcx");
    uint8_t palette[16][3];
    for (int i = 0; i < 16; ++i) ega_to_rgb(PALETTE[i], palette[i]);
    std::filesystem::current_path(old);

    // The standard reader's copy: trailer stripped, last row y2 - 1.
    std::string file = read_file(dir / "client00.pcx");
    ASSERT_GT(file.size(), 279u);
    // 279 is the 128-byte header plus the 151-byte trailer, so the check above proves there is
    // image data and keeps this subtraction from wrapping.
    file.resize(file.size() - 151);
    // Bytes 10 and 11 hold y2, low byte first: 349 is 15Dh, stored as 5Dh 01h.
    file[10] = static_cast<char>(349 & 0xFF);
    file[11] = static_cast<char>(349 >> 8);
    // The temporary stream is closed at the end of this statement, so the copy is complete before
    // a decoder opens it.
    std::ofstream(dir / "copy.pcx", std::ios::binary) << file;

    struct Client {
        const char* name;
        std::string command;
    } clients[] = {
        {"netpbm pcxtoppm", "pcxtoppm copy.pcx > netpbm.ppm 2>/dev/null"},
        {"ImageMagick", "/usr/bin/convert copy.pcx -depth 8 magick.ppm"},
        {"Pillow", "/usr/bin/python3 -c \"from PIL import Image; Image.open('copy.pcx').convert('RGB').save('pil.ppm')\""},
    };
    const char* outputs[] = {"netpbm.ppm", "magick.ppm", "pil.ppm"};
    for (int k = 0; k < 3; ++k) {
        // The working directory was put back above, so the shell has to change into the scratch
        // directory itself.
        const std::string cmd = "cd " + shell_quote(dir.path().string()) + " && " + clients[k].command;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << clients[k].name;
        Ppm ppm;
        ASSERT_TRUE(read_ppm(dir / outputs[k], &ppm)) << clients[k].name;
        ASSERT_EQ(ppm.width, 640) << clients[k].name;
        ASSERT_EQ(ppm.height, 350) << clients[k].name;
        int wrong = 0;
        // screen has one colour number per pixel, which the palette turns into the RGB the decoder
        // should give.
        for (int i = 0; i < 640 * 350; ++i)
            for (int c = 0; c < 3; ++c) wrong += ppm.rgb[i * 3 + c] != palette[screen[i]][c];
        EXPECT_EQ(wrong, 0) << clients[k].name;
    }
}
