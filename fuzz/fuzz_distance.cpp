// The distance data file reader.
#include "distance_renderer/distance_file.h"
#include "fuzz/fuzz_check.h"

// Feeds arbitrary bytes to the reader and, when it accepts them, checks the size, header bytes and
// last height.
int fuzz_distance(const uint8_t* data, size_t size)
{
    static uint8_t heights[320][200];
    const int16_t ok = read_distance_data(data, size, heights);
    FUZZ_CHECK(ok == 0 || ok == 1);
    if (ok) {
        FUZZ_CHECK(size == 128006);
        FUZZ_CHECK(data[0] == 0x3F && data[1] == 0x01 && data[2] == 0xC7 && data[4] == 0xFF);
        // The last pixel's low byte sits at 6 + 2 * 63999 = 128004.
        FUZZ_CHECK(heights[319][199] == data[128004]);
    }
    return 0;
}
