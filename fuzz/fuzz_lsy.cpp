// Morvane's parameter file loaded, then shown in the editor and read back
// (Enter at once), twice: the second pass must change nothing.
#include <cstring>

#include "curve_generator/morvane.h"
#include "fuzz/fuzz_check.h"
#include "pc/keyboard.h"

namespace {
// Holds the parameters for a bytewise comparison. The floats are kept as bit patterns, so an
// unchanged NaN equals itself and 0 differs from -0. Generators 8 to 10 are left out because
// derive_generators builds them from number 7.
struct Values {
    char g[8][128];
    int16_t sx, sy, sa;
    uint32_t f[5];
};
Values snapshot()
{
    Values v;
    // Clears the padding and the bytes behind each string's end, which memcmp compares too.
    std::memset(&v, 0, sizeof v);
    for (int i = 0; i < 8; i++) std::strcpy(v.g[i], generator[i]);
    v.sx = start_x;
    v.sy = start_y;
    v.sa = start_angle;
    const float* fs[5] = {&divisor, &div2, &div3, &angle, &first_line};
    for (int i = 0; i < 5; i++) std::memcpy(&v.f[i], fs[i], 4);
    return v;
}
void edit_once()
{
    setMode(3);
    // Queued first so that the editor finds Enter waiting; its low byte 0x0D is the 13 checked
    // below.
    pc::keyboard_push(0x1C0D);
    edit_parameters();
    FUZZ_CHECK(key == 13);
}
}  // namespace

int fuzz_lsy(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        pc::machine_reset();
        ready = true;
    }
    // The parameters are globals that survive from one input to the next, so each run starts from
    // cleared ones.
    for (auto& g : generator) g[0] = '\0';
    start_x = start_y = start_angle = 0;
    divisor = div2 = div3 = angle = first_line = 0;
    load_parameters_buffer(data, size);
    for (int i = 0; i < 8; i++) FUZZ_CHECK(std::strlen(generator[i]) <= 127);
    edit_once();
    const Values once = snapshot();
    for (int i = 0; i < 8; i++) FUZZ_CHECK(std::strlen(generator[i]) <= 127);
    edit_once();
    const Values twice = snapshot();
    FUZZ_CHECK(std::memcmp(&once, &twice, sizeof once) == 0);
    derive_generators();
    for (int i = 0; i <= 10; i++) FUZZ_CHECK(length[i] >= 0 && length[i] <= 127);
    return 0;
}
