// The window host: the program on a thread of its own (with the
// floating-point traps there), the picture, keyboard and speaker on the
// main thread through SDL2.
//
// Picture: each refresh (the display's rate, vsync) takes a frame from the
// machine's display when it says the picture changed, scales it on the CPU
// by nearest neighbour into the 4:3 area (integer across where the window
// allows, letterboxed) and presents it. With nothing changing the loop waits
// for events and checks every 16 ms, so an idle program costs next to
// nothing. The frame is read while the program may be writing display
// memory: a frame caught in the middle of a change is accepted, as the
// change has marked the display changed and the next frame shows it whole.
// Keyboard: key presses and text become BIOS codes in the key ring
// (key_ring.h); the program's polls move them into the BIOS buffer. A key
// script is typed first, visibly, then the keyboard is the person's; the key
// player is touched only on the program's thread.
// Speaker: audio.cpp. Closing the window ends the run as a signal does
// (run_request_end): on the program's thread at its next poll or key read.
// Host keys: Alt+Enter full screen, Ctrl+F5 a numbered PNG shot.
#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/run.h"
#include "host/sdl/audio.h"
#include "host/sdl/key_ring.h"
#include "host/sdl/keymap.h"
#include "host/sdl/layout.h"
#include "host/shot.h"
#include "pc/display.h"
#include "pc/fpu.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"

namespace host {

namespace {

// --- keys from the person --------------------------------------------------

KeyRing g_keys;
KeyPlayer* g_player = nullptr;
std::atomic<bool> g_script_done{false};
int g_key_delay_ms = 25;

// Moves the person's keys into the BIOS buffer while it has room.
void take_person_keys() {
    uint16_t code;
    while (pc::kbd.count < pc::kKeyBufferSize && g_keys.pop(&code)) pc::keyboard_push(code);
}

void window_poll() {
    run_check_end();
    if (!g_script_done.load(std::memory_order_relaxed)) {
        pc::FpuTrapsOff guard;
        if (g_player->on_poll()) return;
        g_script_done = true;
    }
    if (!g_keys.empty()) take_person_keys();
}

void window_wait() {
    pc::FpuTrapsOff guard;
    run_check_end();
    if (!g_script_done) {
        if (g_key_delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_key_delay_ms));
        if (g_player->on_wait()) return;
        g_script_done = true;
    }
    while (pc::kbd.count == 0) {
        run_check_end();
        take_person_keys();
        if (pc::kbd.count == 0) g_keys.wait_for_key(100);
    }
}

// --- the picture -------------------------------------------------------------

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int tex_w = 0, tex_h = 0;
    std::vector<uint32_t> pixels;
    pc::Frame frame;
    std::vector<int> xmap, ymap;
};

void scale_into(Screen* s, int out_w, int out_h) {
    const pc::Frame& f = s->frame;
    const Rect r = picture_rect(out_w, out_h, f.width);
    s->pixels.assign(static_cast<size_t>(out_w) * out_h, 0xFF000000u);
    if (r.w <= 0 || r.h <= 0) return;
    s->xmap.resize(static_cast<size_t>(r.w));
    s->ymap.resize(static_cast<size_t>(r.h));
    for (int x = 0; x < r.w; ++x) s->xmap[x] = static_cast<int>(static_cast<long long>(x) * f.width / r.w);
    for (int y = 0; y < r.h; ++y) s->ymap[y] = static_cast<int>(static_cast<long long>(y) * f.height / r.h);
    uint32_t colours[256];
    for (int i = 0; i < f.colours; ++i)
        colours[i] = 0xFF000000u | (uint32_t(f.palette[i * 3]) << 16) | (uint32_t(f.palette[i * 3 + 1]) << 8) | f.palette[i * 3 + 2];
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* src = &f.index[static_cast<size_t>(s->ymap[y]) * f.width];
        uint32_t* dst = &s->pixels[static_cast<size_t>(r.y + y) * out_w + r.x];
        for (int x = 0; x < r.w; ++x) dst[x] = colours[src[s->xmap[x]]];
    }
}

void present(Screen* s, bool cursor_on) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(s->renderer, &out_w, &out_h);
    if (out_w <= 0 || out_h <= 0) return;
    if (out_w != s->tex_w || out_h != s->tex_h) {
        if (s->texture) SDL_DestroyTexture(s->texture);
        s->texture = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, out_w, out_h);
        s->tex_w = out_w;
        s->tex_h = out_h;
    }
    pc::display_frame(&s->frame, cursor_on);
    scale_into(s, out_w, out_h);
    SDL_UpdateTexture(s->texture, nullptr, s->pixels.data(), out_w * 4);
    SDL_RenderClear(s->renderer);
    SDL_RenderCopy(s->renderer, s->texture, nullptr, nullptr);
    SDL_RenderPresent(s->renderer);
}

void host_shot() {
    char name[32];
    for (int n = 0; n < 10000; ++n) {
        std::snprintf(name, sizeof name, "shot%04d.png", n);
        if (access(name, F_OK) != 0) break;
    }
    std::string error;
    pc::Frame f;
    pc::display_frame(&f);
    if (!write_png(name, f, &error)) std::fprintf(stderr, "%s\n", error.c_str());
}

// --- the keyboard ------------------------------------------------------------

bool g_skip_text = false;
// SUITE_LATENCY=1: the time from each key press to the first frame that
// shows a change after it, on stderr (for the benchmarks).
bool g_latency = false;
std::chrono::steady_clock::time_point g_key_time;
bool g_key_pending = false;

void on_key(SDL_Window* window, const SDL_KeyboardEvent& k) {
    const uint16_t mod = static_cast<uint16_t>(k.keysym.mod);
    const SDL_Keycode sym = k.keysym.sym;
    if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
        if (!k.repeat) {
            const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return;
    }
    if (sym == SDLK_F5 && (mod & KMOD_CTRL)) {
        if (!k.repeat) host_shot();
        return;
    }
    const uint16_t code = bios_code_for_key(sym, mod);
    // The key press already gave the code: drop the text that follows it
    // (keypad digits with NumLock, keypad operators, Ctrl/Alt+letters).
    g_skip_text = code && (is_keypad_key(sym) || (mod & (KMOD_CTRL | KMOD_ALT)));
    if (code) g_keys.push(code);
    if (g_latency && !g_key_pending) {
        g_key_time = std::chrono::steady_clock::now();
        g_key_pending = true;
    }
}

void on_text(const char* utf8) {
    if (g_skip_text) {
        g_skip_text = false;
        return;
    }
    for (const uint16_t code : bios_codes_for_utf8(utf8)) g_keys.push(code);
}

// --- the program's thread ------------------------------------------------------

void* program_thread(void*) {
    pc::fpu_traps_on();
    const int status = run_program_main();
    run_finish(status);
}

}  // namespace

int run_window(const Options& options, KeyPlayer* player) {
    const char* prog = options.program.c_str();
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s: no display to open a window on; run with --headless\n", prog);
        return 1;
    }
    if (const char* d = std::getenv("SUITE_KEY_DELAY_MS")) g_key_delay_ms = std::atoi(d);
    g_latency = std::getenv("SUITE_LATENCY") != nullptr;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With an X display only, X it is: SDL would otherwise try Wayland and
    // other drivers first (and a console driver can take over silently).
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot open a window (%s); run with --headless\n", prog, SDL_GetError());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        std::fprintf(stderr, "%s: no display to open a window on; run with --headless\n", prog);
        SDL_Quit();
        return 1;
    }
    SDL_DisplayMode dm;
    int disp_w = 1280, disp_h = 1024;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0) {
        disp_w = dm.w;
        disp_h = dm.h;
    }
    int w = 0, h = 0;
    window_size(options.scale, disp_w, disp_h, &w, &h);
    Screen screen;
    screen.window = SDL_CreateWindow(prog, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (screen.window) screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (screen.window && !screen.renderer) screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
    if (!screen.window || !screen.renderer) {
        std::fprintf(stderr, "%s: cannot open a window (%s); run with --headless\n", prog, SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_StartTextInput();

    open_speaker();

    run_setup(options, player);
    g_player = player;
    pc::hooks.wait = window_wait;
    pc::hooks.poll = window_poll;
    present(&screen, false);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 64u * 1024 * 1024);
    pthread_t thread;
    if (pthread_create(&thread, &attr, program_thread, nullptr) != 0) {
        std::fprintf(stderr, "%s: cannot start the program\n", prog);
        return 1;
    }

    bool need = true;
    bool cursor_on = true;
    auto blink = std::chrono::steady_clock::now();
    auto last_frame = blink;
    bool changed = false;  // the model changed since the last frame
    const auto frame_time = std::chrono::microseconds(16000);
    for (;;) {
        SDL_Event ev;
        // Wait for an event or the next frame (at most 60 a second, also
        // where presenting does not wait for the display).
        const auto since = std::chrono::steady_clock::now() - last_frame;
        const int wait_ms = since >= frame_time ? 1 : static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(frame_time - since).count()) + 1;
        if (SDL_WaitEventTimeout(&ev, wait_ms)) {
            do {
                switch (ev.type) {
                    case SDL_QUIT: run_request_end(0);
                    case SDL_KEYDOWN: on_key(screen.window, ev.key); break;
                    case SDL_TEXTINPUT: on_text(ev.text.text); break;
                    case SDL_WINDOWEVENT: need = true; break;
                    default: break;
                }
            } while (SDL_PollEvent(&ev));
        }
        const auto now = std::chrono::steady_clock::now();
        if (pc::display_text_cursor() && now - blink > std::chrono::milliseconds(266)) {
            cursor_on = !cursor_on;
            blink = now;
            need = true;
        }
        if (pc::display_changed()) {
            need = true;
            changed = true;
        }
        if (need && std::chrono::steady_clock::now() - last_frame >= frame_time) {
            need = false;
            last_frame = std::chrono::steady_clock::now();
            present(&screen, cursor_on && pc::display_text_cursor());
            if (g_key_pending && changed) {
                g_key_pending = false;
                const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - g_key_time);
                std::fprintf(stderr, "latency: key to picture %lld us\n", static_cast<long long>(us.count()));
            }
            changed = false;
        }
    }
}

}  // namespace host
