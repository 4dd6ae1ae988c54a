#include "host/sdl/audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

#include "pc/speaker.h"

namespace host {

namespace {

struct Tone {
    double phase = 0;
    uint32_t seen_starts = 0;
    int blip_samples = 0;
    uint32_t blip_hz = 0;
    int rate = 44100;
};

Tone g_tone;

void audio_callback(void*, Uint8* stream, int len) {
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const int n = len / 2;
    uint32_t hz = pc::speaker.frequency_hz.load(std::memory_order_relaxed);
    const uint32_t starts = pc::speaker.tone_starts.load(std::memory_order_relaxed);
    if (starts != g_tone.seen_starts) {
        // A tone began since the last buffer: sound it for at least 40 ms,
        // so that one shorter than a buffer is still heard.
        g_tone.seen_starts = starts;
        g_tone.blip_hz = pc::speaker.last_frequency_hz.load(std::memory_order_relaxed);
        g_tone.blip_samples = g_tone.rate / 25;
    }
    if (hz == 0 && g_tone.blip_samples > 0) hz = g_tone.blip_hz;
    for (int i = 0; i < n; ++i) {
        if (hz == 0) {
            out[i] = 0;
            continue;
        }
        out[i] = g_tone.phase < 0.5 ? 3000 : -3000;
        g_tone.phase += static_cast<double>(hz) / g_tone.rate;
        if (g_tone.phase >= 1.0) g_tone.phase -= std::floor(g_tone.phase);
    }
    g_tone.blip_samples = g_tone.blip_samples > n ? g_tone.blip_samples - n : 0;
}

}  // namespace

void open_speaker() {
    const int saved_err = dup(2);
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, 2);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, got{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = audio_callback;
        const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (dev) {
            g_tone.rate = got.freq;
            SDL_PauseAudioDevice(dev, 0);
        }
    }
    if (saved_err >= 0) {
        dup2(saved_err, 2);
        close(saved_err);
    }
    if (null_fd >= 0) close(null_fd);
}

}  // namespace host
