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
SDL_AudioDeviceID g_dev = 0;
uint32_t g_update_starts = 0;
uint32_t g_silent_since = 0;  // SDL ticks; 0: not silent yet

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

// SDL's hushing of the audio libraries' own complaints on stderr.
struct QuietStderr {
    int saved = dup(2), null_fd = open("/dev/null", O_WRONLY);
    QuietStderr() {
        if (null_fd >= 0) dup2(null_fd, 2);
    }
    ~QuietStderr() {
        if (saved >= 0) {
            dup2(saved, 2);
            close(saved);
        }
        if (null_fd >= 0) close(null_fd);
    }
};

bool g_audio = false;  // the audio subsystem is up

// A device's thread wakes for every buffer, paused or not: the device is
// open only while there is something to hear.
bool open_device() {
    QuietStderr quiet;
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = audio_callback;
    g_dev = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!g_dev) return false;
    g_tone.rate = got.freq;
    SDL_PauseAudioDevice(g_dev, 0);
    return true;
}

}  // namespace

void open_speaker() {
    QuietStderr quiet;
    g_audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

int speaker_update() {
    if (!g_audio) return -1;
    const uint32_t starts = pc::speaker.tone_starts.load(std::memory_order_relaxed);
    if (pc::speaker.frequency_hz.load(std::memory_order_relaxed) != 0 || starts != g_update_starts) {
        g_update_starts = starts;
        g_silent_since = 0;
        if (!g_dev && !open_device()) g_audio = false;  // no device: silence from here on
        return 250;
    }
    if (!g_dev) return -1;
    const uint32_t now = SDL_GetTicks();
    if (g_silent_since == 0) g_silent_since = now ? now : 1;
    if (now - g_silent_since < 1000) return static_cast<int>(1000 - (now - g_silent_since));
    SDL_CloseAudioDevice(g_dev);
    g_dev = 0;
    return -1;
}

}  // namespace host
