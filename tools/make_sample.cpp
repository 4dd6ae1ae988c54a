// Makes a sample screen image file from a program's picture: the raw
// indices of a 640x350 headless shot (.idx) are plotted on the 16-colour
// screen, the parameters are filled in, and the tools module's save_screen
// writes the file.
//   make_sample SHOT.idx OUT.pcx DEPTH
// The parameters make the cursor read screen coordinates (X 0..639, Y
// 0..349); the trailer's colours are the screen's, max_iterations the depth
// the picture was drawn to.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "graphics_tools/ftools.h"
#include "graphics_tools/pcx.h"
#include "pc/machine.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_sample SHOT.idx OUT.pcx DEPTH\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> idx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (idx.size() != 640u * 350u) {
        std::fprintf(stderr, "make_sample: %s is not a 640x350 shot (%zu bytes)\n", argv[1], idx.size());
        return 1;
    }
    pc::machine_reset();
    setMode(16);
    for (int16_t y = 0; y < 350; ++y)
        for (int16_t x = 0; x < 640; ++x) plot(x, y, static_cast<int16_t>(idx[static_cast<size_t>(y) * 640 + x] & 15));
    XMin = 0;
    XMax = 639;
    YMin = 0;
    YMax = 349;
    Pval = Qval = 0;
    a = b = c = d = e = f = 0;
    for (int i = 0; i < 15; ++i) {
        uint8_t rgb[3];
        ega_to_rgb(PALETTE[i + 1], rgb);  // colours 1-15 as the screen shows them
        for (int k = 0; k < 3; ++k) colors[i][k] = rgb[k];
    }
    max_iterations = static_cast<int16_t>(std::atoi(argv[3]));
    color_option = 0;
    start_x = start_y = 0;
    // save_screen numbers its names: write "sample00.pcx" in a fresh folder,
    // then move it to the name asked for.
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    const std::filesystem::path dir = out.parent_path() / ".make_sample";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    char name[16] = "sample00.pcx";
    save_screen(0, 0, 639, 350, name);
    std::filesystem::current_path(old);
    if (pcx_message[0] != '\0') {
        std::fprintf(stderr, "make_sample: %s", pcx_message + 1);
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::filesystem::rename(dir / name, out);
    std::filesystem::remove_all(dir);
    return 0;
}
