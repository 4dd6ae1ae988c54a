/* Reading a distance data file back. */
#include "distance_renderer/distance_file.h"

#include <vector>

#include "distance_renderer/tarsel.h"
#include "pc/dos_names.h"

// Checks a data file's length, header words and high bytes in full before storing the first
// height, so a refused file changes nothing. The file variant loads the bytes and relies on the
// same checks.
static int16_t word(const uint8_t* p)
{
    return (int16_t)(uint16_t)(p[0] | (p[1] << 8));
}

int16_t read_distance_data(const uint8_t* data, size_t size, uint8_t heights[320][200])
{
    size_t i;
    if (size != 6 + 2u * 320 * 200)
        return 0;
    if (word(data) != maxcol || word(data + 2) != maxrow || word(data + 4) != scale_factor)
        return 0;
    for (i = 0; i < 64000; i++)
        if (data[6 + 2 * i + 1] != 0)          /* a value above 255 */
            return 0;
    // Columns of 200 values follow each other: i = 201 takes data[408] into heights[1][1].
    for (i = 0; i < 64000; i++)
        heights[i / 200][i % 200] = data[6 + 2 * i];
    return 1;
}

int16_t read_distance_file(const char* name, uint8_t heights[320][200])
{
    // One spare byte makes an overlong file read as 128007 bytes, which fails the size test.
    std::vector<uint8_t> data(6 + 2u * 320 * 200 + 1);
    FILE* in = fopen(name, "rb");
    size_t n;
    if (in == NULL)
        return 0;
    n = fread(data.data(), 1, data.size(), in);
    fclose(in);
    return read_distance_data(data.data(), n, heights);
}
