// The window host: the program on a thread of its own (with the
// floating-point traps there), the picture, keyboard and speaker on the
// main thread through SDL2.
//
// Picture: the machine's display hands over a frame when it says the
// picture changed; SharpScaler (sharp.h) scales it into the 4:3 area on the
// CPU, redoing only the rows that changed, straight into the window's
// surface, and only those rows are sent to the display. The frame is read
// while the program may be writing display memory: a frame caught in the
// middle of a change is accepted, as the change has marked the display
// changed and the next frame shows it whole. (SUITE_RENDER=gpu uploads the
// native frame instead and scales on the GPU through SDL's renderer: a
// whole multiple by nearest neighbour into a texture, then smoothly down.
// Under a software GL both ways are measured by bench/window_bench.sh.)
//
// When it wakes: for events; while the program runs, once a refresh
// (60 Hz), to show what it drew; while it waits for a key, only for the
// cursor's blink and the title's timer. The program's thread wakes the
// window when it starts to wait, so its last drawing is shown.
//
// Keyboard: KeyInput (keymap.h) turns presses and text into BIOS codes for
// the key ring (key_ring.h); the program's hooks move them into the BIOS
// buffer one at a time, when it is empty, as a key script would: so that
// what was typed (host/record.h) plays back the same. A key script is typed
// first, visibly, then the keyboard is the person's; the key player is
// touched only on the program's thread.
// Speaker: audio.cpp. Closing the window ends the run as a signal does
// (run_request_end): on the program's thread at its next poll or key read.
// Host keys: Alt+Enter full screen (without a window manager, by moving the
// window over the display and back), Ctrl+F5 a numbered PNG shot.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/record.h"
#include "host/run.h"
#include "host/sdl/audio.h"
#include "host/sdl/key_ring.h"
#include "host/sdl/keymap.h"
#include "host/sdl/layout.h"
#include "host/sdl/sharp.h"
#include "host/shot.h"
#include "pc/display.h"
#include "pc/fpu.h"
#include "pc/keyboard.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// --- keys from the person --------------------------------------------------

KeyRing g_keys;
KeyPlayer* g_player = nullptr;
std::atomic<bool> g_script_done{false};
int g_key_delay_ms = 25;
// The program's thread waits for a key (and draws nothing meanwhile).
std::atomic<bool> g_waiting{false};
uint32_t g_wake_event = 0;

// One of the person's keys into the empty BIOS buffer.
void take_person_key() {
    uint16_t code;
    if (pc::kbd.count == 0 && g_keys.pop(&code)) pc::keyboard_push(code);
}

void wake_program() { g_keys.wake(); }

void window_poll() {
    run_check_end();
    recorder.empty_poll();
    if (!g_script_done.load(std::memory_order_relaxed)) {
        if (g_player->quiet_poll()) return;
        pc::FpuTrapsOff guard;
        if (!g_player->on_poll()) g_script_done = true;
    } else if (!g_keys.empty()) {
        take_person_key();
    }
    if (pc::kbd.count) recorder.delivered(pc::keyboard_front(), true);
}

void window_wait() {
    pc::FpuTrapsOff guard;
    run_check_end();
    if (!g_script_done) {
        if (g_key_delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_key_delay_ms));
        if (g_player->on_wait()) {
            recorder.delivered(pc::keyboard_front(), false);
            return;
        }
        g_script_done = true;
    }
    take_person_key();
    if (pc::kbd.count == 0) {
        g_waiting = true;
        SDL_Event ev{};
        ev.type = g_wake_event;
        SDL_PushEvent(&ev);  // the window shows the last drawing, then sleeps
        while (pc::kbd.count == 0) {
            run_check_end();
            g_keys.wait_for_key(60000);
            take_person_key();
        }
        g_waiting = false;
        SDL_PushEvent(&ev);  // and the window looks at the picture again
    }
    recorder.delivered(pc::keyboard_front(), false);
}

// --- the picture -------------------------------------------------------------

struct Screen {
    SDL_Window* window = nullptr;
    bool integer = false;
    pc::Frame frame;
    // CPU scaling into the window surface
    SharpScaler scaler;
    SDL_Surface* surface = nullptr;
    int surf_w = 0, surf_h = 0;
    std::vector<uint32_t> pixels;  // when the surface is not 32-bit RGB
    // GPU scaling
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* native = nullptr;
    SDL_Texture* big = nullptr;
    int native_w = 0, native_h = 0, big_w = 0, big_h = 0;
    std::vector<uint32_t> argb;
};

void present_cpu(Screen* s, bool full) {
    SDL_Surface* surf = SDL_GetWindowSurface(s->window);
    if (!surf || surf->w <= 0 || surf->h <= 0) return;
    if (surf != s->surface || surf->w != s->surf_w || surf->h != s->surf_h) full = true;
    s->surface = surf;
    s->surf_w = surf->w;
    s->surf_h = surf->h;
    const Rect area = picture_rect(surf->w, surf->h, s->frame.width, s->frame.height, s->integer);
    const bool direct = surf->format->BytesPerPixel == 4 && surf->format->Rmask == 0xFF0000u && surf->format->Gmask == 0xFF00u &&
                        surf->format->Bmask == 0xFFu;
    if (SDL_MUSTLOCK(surf)) SDL_LockSurface(surf);
    std::vector<std::pair<int, int>> bands;
    if (direct) {
        bands = s->scaler.scale(s->frame, area, static_cast<uint32_t*>(surf->pixels), surf->pitch / 4, surf->w, surf->h, full);
    } else {
        s->pixels.resize(static_cast<size_t>(surf->w) * surf->h);
        bands = s->scaler.scale(s->frame, area, s->pixels.data(), surf->w, surf->w, surf->h, full);
        for (const auto& [y, n] : bands)
            SDL_ConvertPixels(surf->w, n, SDL_PIXELFORMAT_ARGB8888, &s->pixels[static_cast<size_t>(y) * surf->w], surf->w * 4,
                              surf->format->format, static_cast<uint8_t*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch,
                              surf->pitch);
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
    if (bands.empty()) return;
    std::vector<SDL_Rect> rects;
    for (const auto& [y, n] : bands) rects.push_back(SDL_Rect{0, y, surf->w, n});
    SDL_UpdateWindowSurfaceRects(s->window, rects.data(), static_cast<int>(rects.size()));
}

void present_gpu(Screen* s) {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(s->renderer, &out_w, &out_h);
    const pc::Frame& f = s->frame;
    if (out_w <= 0 || out_h <= 0 || f.width <= 0) return;
    const Rect area = picture_rect(out_w, out_h, f.width, f.height, s->integer);
    const int nx = std::max(1, (area.w + f.width - 1) / f.width), ny = std::max(1, (area.h + f.height - 1) / f.height);
    if (f.width != s->native_w || f.height != s->native_h) {
        if (s->native) SDL_DestroyTexture(s->native);
        s->native = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, f.width, f.height);
        SDL_SetTextureScaleMode(s->native, SDL_ScaleModeNearest);
        s->native_w = f.width;
        s->native_h = f.height;
    }
    if (nx * f.width != s->big_w || ny * f.height != s->big_h) {
        if (s->big) SDL_DestroyTexture(s->big);
        s->big_w = nx * f.width;
        s->big_h = ny * f.height;
        s->big = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s->big_w, s->big_h);
        SDL_SetTextureScaleMode(s->big, SDL_ScaleModeLinear);
    }
    s->argb.resize(static_cast<size_t>(f.width) * f.height);
    uint32_t colours[256];
    frame_colours(f, colours);
    for (size_t i = 0; i < s->argb.size(); ++i) s->argb[i] = colours[f.index[i]];
    SDL_UpdateTexture(s->native, nullptr, s->argb.data(), f.width * 4);
    SDL_SetRenderTarget(s->renderer, s->big);
    SDL_RenderCopy(s->renderer, s->native, nullptr, nullptr);
    SDL_SetRenderTarget(s->renderer, nullptr);
    SDL_SetRenderDrawColor(s->renderer, 0, 0, 0, 255);
    SDL_RenderClear(s->renderer);
    const SDL_Rect dst{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(s->renderer, s->big, nullptr, &dst);
    SDL_RenderPresent(s->renderer);
}

void present(Screen* s, bool cursor_on, bool full) {
    pc::display_frame(&s->frame, cursor_on);
    if (s->renderer) present_gpu(s);
    else present_cpu(s, full);
}

// --- full screen ---------------------------------------------------------------

// Whether an X window manager runs (one that says so on the root window):
// without one, SDL's full screen asks nobody and the window stays as it was.
bool x11_has_window_manager(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return true;
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using GetProperty = int (*)(void*, unsigned long, unsigned long, long, long, int, unsigned long, unsigned long*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    auto intern = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
    auto get = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
    auto xfree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
    auto root_of = reinterpret_cast<unsigned long (*)(void*)>(dlsym(x11, "XDefaultRootWindow"));
    bool found = true;
    if (intern && get && xfree && root_of) {
        void* d = info.info.x11.display;
        const unsigned long check = intern(d, "_NET_SUPPORTING_WM_CHECK", 1);
        unsigned long type = 0, items = 0, after = 0;
        int format = 0;
        unsigned char* data = nullptr;
        found = check != 0 && get(d, root_of(d), check, 0, 1, 0, 33 /* XA_WINDOW */, &type, &format, &items, &after, &data) == 0 &&
                items == 1;
        if (data) xfree(data);
    }
    dlclose(x11);
    return found;
}

struct FullScreen {
    bool on = false;
    bool by_hand = false;  // no window manager: the window is moved and sized
    int x = 0, y = 0, w = 0, h = 0;
};

void toggle_full_screen(SDL_Window* window, FullScreen* fs) {
    if (!fs->by_hand) {
        fs->on = !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        SDL_SetWindowFullscreen(window, fs->on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        return;
    }
    if (!fs->on) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &b) != 0) return;
        SDL_GetWindowPosition(window, &fs->x, &fs->y);
        SDL_GetWindowSize(window, &fs->w, &fs->h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, b.x, b.y);
        SDL_SetWindowSize(window, b.w, b.h);
        SDL_RaiseWindow(window);
        fs->on = true;
    } else {
        SDL_SetWindowSize(window, fs->w, fs->h);
        SDL_SetWindowPosition(window, fs->x, fs->y);
        SDL_SetWindowBordered(window, SDL_TRUE);
        fs->on = false;
    }
}

// --- shots -----------------------------------------------------------------------

std::string g_shot_dir = ".";

// Writes the next free shotNNNN.png; its name, or "" after a message.
std::string host_shot(const char* prog) {
    char name[32];
    std::string path;
    int fd = -1;
    for (int n = 0; n < 10000 && fd < 0; ++n) {
        std::snprintf(name, sizeof name, "shot%04d.png", n);
        path = g_shot_dir + "/" + name;
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        std::fprintf(stderr, "%s: cannot write a shot in %s: %s\n", prog, g_shot_dir.c_str(),
                     errno == EEXIST ? "all 10000 names taken" : std::strerror(errno));
        return std::string();
    }
    ::close(fd);
    pc::Frame f;
    pc::display_frame(&f);
    const ShotInfo info{prog, kVersion, recorder.script()};
    std::string error;
    if (!write_png(path, f, &error, &info)) {
        std::fprintf(stderr, "%s: %s\n", prog, error.c_str());
        ::unlink(path.c_str());
        return std::string();
    }
    char real[PATH_MAX];
    std::fprintf(stderr, "%s: wrote %s\n", prog, realpath(path.c_str(), real) ? real : path.c_str());
    return name;
}

// --- the program's thread ------------------------------------------------------

void* program_thread(void*) {
    pthread_setname_np(pthread_self(), "program");
    pc::fpu_traps_on();
    const int status = run_program_main();
    run_finish(status);
}

// SUITE_LATENCY=1: the time from each key press to the first frame that
// shows a change after it, on stderr (for the benchmarks).
bool g_latency = false;

}  // namespace

int module_run_window(const Options& options, KeyPlayer* player) {
    const char* prog = options.program.c_str();
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "%s: no display to open a window on; run with --headless\n", prog);
        return 1;
    }
    if (const char* d = std::getenv("SUITE_KEY_DELAY_MS")) g_key_delay_ms = std::atoi(d);
    g_latency = std::getenv("SUITE_LATENCY") != nullptr;
    const char* render = std::getenv("SUITE_RENDER");
    const bool gpu = render && std::strcmp(render, "gpu") == 0;
    if (!options.shot_dir.empty()) g_shot_dir = options.shot_dir;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface straight through X (shared memory), not through a
    // GL texture: only the rows that changed travel, and no GL threads.
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    int refresh = 60;
    SDL_DisplayMode dm;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.refresh_rate > 0) refresh = std::clamp(dm.refresh_rate, 30, 240);
    const int scale = window_scale(options.scale, usable.w, usable.h);
    if (options.scale > 0 && scale != options.scale)
        std::fprintf(stderr, "%s: --scale %d does not fit the %dx%d display; using --scale %d\n", prog, options.scale, usable.w,
                     usable.h, scale);
    Screen screen;
    screen.integer = options.integer;
    screen.window = SDL_CreateWindow(prog, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (screen.window && gpu) {
        screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!screen.renderer) std::fprintf(stderr, "%s: SUITE_RENDER=gpu: %s; scaling on the CPU\n", prog, SDL_GetError());
    }
    if (!screen.window || (!screen.renderer && !SDL_GetWindowSurface(screen.window))) {
        std::fprintf(stderr, "%s: cannot open a window (%s); run with --headless\n", prog, SDL_GetError());
        SDL_Quit();
        return 1;
    }
    FullScreen fs;
    fs.by_hand = !x11_has_window_manager(screen.window);
    if (options.fullscreen) toggle_full_screen(screen.window, &fs);
    SDL_StartTextInput();
    g_wake_event = SDL_RegisterEvents(1);

    open_speaker();

    run_setup(options, player);
    g_player = player;
    pc::hooks.wait = window_wait;
    pc::hooks.poll = window_poll;
    run_on_end_request(wake_program);
    present(&screen, false, true);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 64u * 1024 * 1024);
    pthread_t thread;
    if (pthread_create(&thread, &attr, program_thread, nullptr) != 0) {
        std::fprintf(stderr, "%s: cannot start the program\n", prog);
        return 1;
    }

    const auto frame_time = std::chrono::microseconds(1000000 / refresh);
    const auto blink_time = std::chrono::milliseconds(266);
    KeyInput input;
    std::vector<uint16_t> typed;
    bool cursor_on = true;
    bool full = false;     // the whole window must be drawn again
    bool look = true;      // the picture may have changed: look at the next refresh
    auto last_frame = Clock::now();
    auto next_blink = last_frame + blink_time;
    Clock::time_point title_until{};
    bool key_pending = false;
    Clock::time_point key_time{};
    for (;;) {
        // Sleep until an event, or the next thing due: a refresh while the
        // program runs (or something is to be shown), the blink, the title.
        const auto now = Clock::now();
        const bool text_cursor = pc::display_text_cursor();
        auto due = Clock::time_point::max();
        if (!g_waiting.load() || look || full) due = last_frame + frame_time;
        if (text_cursor) due = std::min(due, next_blink);
        if (title_until != Clock::time_point{}) due = std::min(due, title_until);
        if (const int sound_ms = speaker_update(); sound_ms >= 0) due = std::min(due, now + std::chrono::milliseconds(sound_ms));
        SDL_Event ev;
        bool got;
        if (due == Clock::time_point::max()) {
            got = SDL_WaitEvent(&ev);
        } else {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::clamp<long long>(ms + (due > now ? 1 : 0), 0, 1000)));
        }
        if (got) {
            do {
                switch (ev.type) {
                    case SDL_QUIT: run_request_end(0);
                    case SDL_KEYDOWN: {
                        const uint16_t mod = static_cast<uint16_t>(ev.key.keysym.mod);
                        const SDL_Keycode sym = ev.key.keysym.sym;
                        if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
                            if (!ev.key.repeat) toggle_full_screen(screen.window, &fs);
                            break;
                        }
                        if (sym == SDLK_F5 && (mod & KMOD_CTRL)) {
                            if (!ev.key.repeat) {
                                const std::string name = host_shot(prog);
                                if (!name.empty()) {
                                    SDL_SetWindowTitle(screen.window, (name + " written").c_str());
                                    title_until = Clock::now() + std::chrono::seconds(2);
                                }
                            }
                            break;
                        }
                        input.key_down(sym, mod, &typed);
                        break;
                    }
                    case SDL_TEXTINPUT: input.text(ev.text.text, &typed); break;
                    case SDL_WINDOWEVENT:
                        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                            ev.window.event == SDL_WINDOWEVENT_RESIZED)
                            full = true;
                        break;
                    default:
                        if (ev.type == g_wake_event) look = true;
                        break;
                }
            } while (SDL_PollEvent(&ev));
            input.end_of_batch(&typed);
            for (const uint16_t code : typed) g_keys.push(code);
            if (!typed.empty() && g_latency && !key_pending) {
                key_time = Clock::now();
                key_pending = true;
            }
            typed.clear();
        }
        const auto t = Clock::now();
        if (title_until != Clock::time_point{} && t >= title_until) {
            SDL_SetWindowTitle(screen.window, prog);
            title_until = {};
        }
        bool blinked = false;
        if (text_cursor && t >= next_blink) {
            cursor_on = !cursor_on;
            next_blink = t + blink_time;
            blinked = true;
        }
        if (!text_cursor) cursor_on = true;
        if (t - last_frame < frame_time && !blinked) continue;
        const bool changed = pc::display_changed();
        if (changed || blinked || full) {
            last_frame = t;
            present(&screen, cursor_on && pc::display_text_cursor(), full);
            full = false;
            if (key_pending && changed) {
                key_pending = false;
                const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - key_time);
                std::fprintf(stderr, "latency: key to picture %lld us\n", static_cast<long long>(us.count()));
            }
        }
        look = false;
    }
}

}  // namespace host

// The module's entry (host/window.cpp loads it).
extern "C" __attribute__((visibility("default"))) int suite_run_window(const host::Options& options, host::KeyPlayer* player) {
    return host::module_run_window(options, player);
}
