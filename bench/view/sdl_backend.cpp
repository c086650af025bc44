// The viewer's native backend: an SDL2 window (whichever renderer is there,
// software or accelerated), its events, and SDL2 audio mixing out what the
// module played through the platform layer's DirectSound.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "bench/view/backend.h"
#include "bench/view/ident_tone.h"
#include "module/saturate.h"
#include "platform/sound_control.h"

namespace bench::view {

namespace {

constexpr int kMixRate = 22050;  // the click's own rate: most plays need no conversion

// Voices playing now, summed by the audio thread.
struct Mixer {
    // One sound on its way out, already converted to the mix format; `at` is the next sample to
    // play, and the voice is finished once it reaches the end of `samples`.
    struct Voice {
        std::vector<std::int16_t> samples;
        std::size_t at = 0;
    };
    // Shared by two threads: take_played appends while the callback reads and erases. SDL holds
    // the device lock while the callback runs, so other code must take that lock before touching
    // the list.
    std::vector<Voice> voices;
    ToneRequest ident{0};  // set by the frame loop
    // Used by the callback alone, so its phase and gain need no lock; the frame loop changes the
    // tone through `ident`.
    ToneVoice ident_voice{kMixRate};
    SDL_AudioDeviceID device = 0;

    // Fills one buffer on SDL's audio thread by adding the ident tone and the next sample of each
    // unfinished voice. It relies on open() having got mono 16-bit output, so 1024 bytes are 512
    // samples.
    static void SDLCALL callback(void* self, Uint8* out, int bytes) {
        auto* m = static_cast<Mixer*>(self);
        auto* o = reinterpret_cast<std::int16_t*>(out);
        const int n = bytes / 2;
        // Read once per buffer, so a tone change waits for the next one, about 23 ms at 512
        // samples and 22050 Hz. Relaxed order is enough because no other data is handed over with
        // the value.
        const double hz = m->ident.load(std::memory_order_relaxed);
        for (int i = 0; i < n; ++i) {
            int sum = static_cast<int>(std::lround(m->ident_voice.next(hz)));
            for (Voice& v : m->voices)
                if (v.at < v.samples.size()) sum += v.samples[v.at++];
            // The sum is kept in an int and clamped here, because a plain cast would wrap: 30000 +
            // 10000 gives 32767 and not a large negative sample.
            o[i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
        }
        std::erase_if(m->voices, [](const Voice& v) { return v.at >= v.samples.size(); });
    }

    // Failure is reported but not passed on: `device` stays 0, and the viewer runs without sound.
    void open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "gaugebench: no sound (%s)\n", SDL_GetError());
            return;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = kMixRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = callback;
        want.userdata = this;
        // The 0 for allowed changes makes SDL convert to the hardware's format itself, so the
        // callback can count on the rate, format and channel it asked for and `have` needs no
        // look.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device) {
            std::fprintf(stderr, "gaugebench: no sound (%s)\n", SDL_GetError());
            return;
        }
        // SDL opens a device paused; the callback does not run until this call.
        SDL_PauseAudioDevice(device, 0);
    }

    // New plays of the platform layer's DirectSound, converted to the mix.
    void take_played() {
        const auto& played = b7p::played();
        if (played.empty()) return;
        for (const b7p::Played& p : played) {
            if (!device || p.format.wFormatTag != 1 || p.samples.empty()) continue;  // PCM only
            // PCM of 8 bits is unsigned with silence at 128, while 16 bits is signed
            // little-endian, so the two need different source formats.
            const SDL_AudioFormat fmt = p.format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
            SDL_AudioStream* s = SDL_NewAudioStream(fmt, static_cast<Uint8>(p.format.nChannels),
                                                    static_cast<int>(p.format.nSamplesPerSec),
                                                    AUDIO_S16SYS, 1, kMixRate);
            if (!s) continue;
            SDL_AudioStreamPut(s, p.samples.data(), static_cast<int>(p.samples.size()));
            // The converter holds back the tail of its input until it is flushed; without this the
            // end of a short click could be lost.
            SDL_AudioStreamFlush(s);
            Voice v;
            // SDL counts in bytes and the vector in 16-bit samples, hence the halving here and the
            // doubling in the next call.
            v.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(s)) / 2);
            SDL_AudioStreamGet(s, v.samples.data(), static_cast<int>(v.samples.size() * 2));
            SDL_FreeAudioStream(s);
            // The push may move the vector's storage while the callback is walking it. Conversion
            // is finished before the lock is taken, so the audio thread waits for no more than the
            // append.
            SDL_LockAudioDevice(device);
            voices.push_back(std::move(v));
            SDL_UnlockAudioDevice(device);
        }
        // Emptied even when there is no device or a sound was skipped, so the list does not grow
        // and nothing is played twice.
        b7p::clear_played();
    }

    // Must run before the Mixer is destroyed, since the callback holds a pointer to it; closing
    // the device waits for a running callback to end.
    void close() {
        if (device) SDL_CloseAudioDevice(device);
        device = 0;
    }
};

Key key_of(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_g: return Key::G;
        case SDLK_n: return Key::N;
        case SDLK_r: return Key::R;
        case SDLK_p: return Key::P;
        case SDLK_h: return Key::H;
        case SDLK_w: return Key::W;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        case SDLK_F4: return Key::F4;
        case SDLK_F5: return Key::F5;
        case SDLK_F6: return Key::F6;
        case SDLK_F7: return Key::F7;
        case SDLK_F8: return Key::F8;
        case SDLK_UP:
        case SDLK_KP_8: return Key::Up;
        case SDLK_DOWN:
        case SDLK_KP_2: return Key::Down;
        case SDLK_LEFT:
        case SDLK_KP_4: return Key::Left;
        case SDLK_RIGHT:
        case SDLK_KP_6: return Key::Right;
        case SDLK_KP_0: return Key::Keypad0;
        case SDLK_KP_1: return Key::Keypad1;
        case SDLK_KP_5: return Key::Keypad5;
        case SDLK_KP_7: return Key::Keypad7;
        case SDLK_KP_ENTER: return Key::KeypadEnter;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_c: return Key::C;
        case SDLK_F9: return Key::F9;
        default:
            // Counts on Digit1 to Digit9 being consecutive in Key, as SDL's digit codes are:
            // SDLK_3 becomes Digit1 + 2.
            if (k >= SDLK_1 && k <= SDLK_9)
                return static_cast<Key>(static_cast<int>(Key::Digit1) + (k - SDLK_1));
            return Key::None;
    }
}

SDL_SystemCursor system_cursor(Cursor c) {
    switch (c) {
        case Cursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
        case Cursor::UpDown: return SDL_SYSTEM_CURSOR_SIZENS;
        case Cursor::LeftRight: return SDL_SYSTEM_CURSOR_SIZEWE;
        case Cursor::Grab: return SDL_SYSTEM_CURSOR_SIZEALL;
        case Cursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}  // namespace

// The first joystick or gamepad there is, opened; with B7_VIEW_JOYSTICK set
// ("AILERON,ELEVATOR,THROTTLE,RUDDER", each -1 .. 1), a virtual one with
// those axes (for the tests; SDL's virtual joystick).
SDL_Joystick* open_joystick() {
    if (const char* v = std::getenv("B7_VIEW_JOYSTICK")) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 4, 2, 0);
        SDL_Joystick* j = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        // Numbers that the variable leaves out stay 0, the centre of an axis.
        double axes[4] = {};
        std::sscanf(v, "%lf,%lf,%lf,%lf", &axes[0], &axes[1], &axes[2], &axes[3]);
        for (int i = 0; j && i < 4; ++i)
            SDL_JoystickSetVirtualAxis(j, i,
                                       static_cast<Sint16>(std::clamp(axes[i], -1.0, 1.0) * 32767));
        return j;
    }
    return SDL_NumJoysticks() > 0 ? SDL_JoystickOpen(0) : nullptr;
}

// Starts the viewer before SDL, so a panel that cannot be shown opens no window. Each turn of the
// loop then passes on the waiting events, advances the viewer, hands over its sounds and tone, and
// presents its frame. The exit status is 0 once the loop has been reached.
int run_window(Viewer& viewer) {
    if (!viewer.start()) return 1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "gaugebench: cannot open a window (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow(viewer.title().c_str(), 0, 0, viewer.screen_w(),
                                       viewer.screen_h(), SDL_WINDOW_RESIZABLE);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, 0) : nullptr;
    if (!ren) {
        std::fprintf(stderr, "gaugebench: cannot open a window (%s)\n", SDL_GetError());
        if (win) SDL_DestroyWindow(win);
        SDL_Quit();
        return 1;
    }
    Mixer mixer;
    mixer.open();
    SDL_Joystick* joystick = open_joystick();
    if (joystick)
        std::fprintf(stderr, "view: joystick %s, %d axes, %d buttons\n", SDL_JoystickName(joystick),
                     SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick));
    SDL_ShowWindow(win);
    SDL_PumpEvents();
    int ox = 0, oy = 0;
    SDL_GetWindowPosition(win, &ox, &oy);
    std::fprintf(stderr, "view: screen at %d,%d, %dx%d pixels\n", ox, oy, viewer.screen_w(),
                 viewer.screen_h());
    std::fflush(stderr);
    SDL_Texture* tex = nullptr;
    int tw = 0, th = 0;
    SDL_Cursor* cursors[6] = {};
    Cursor shown_cursor = Cursor::Arrow;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Seconds since just before the loop; the counters are subtracted as integers first, so a
    // large counter value costs no precision.
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - t0) / freq; };
    std::string title = viewer.title();
    while (!viewer.quit()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Input in;
            switch (e.type) {
                case SDL_QUIT: in.type = Input::Quit; break;
                case SDL_MOUSEMOTION:
                    in.type = Input::Move, in.x = e.motion.x, in.y = e.motion.y;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
                        continue;
                    in.type = e.type == SDL_MOUSEBUTTONDOWN ? Input::Press : Input::Release;
                    in.x = e.button.x, in.y = e.button.y;
                    in.button = e.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    in.type = e.type == SDL_KEYDOWN ? Input::KeyDown : Input::KeyUp;
                    in.key = key_of(e.key.keysym.sym);
                    in.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    // Repeats of a held period key are dropped because it stands for brakes held
                    // down; other keys keep their repeats, so a held arrow goes on acting.
                    if (in.key == Key::None ||
                        (e.type == SDL_KEYDOWN && e.key.repeat && in.key == Key::Period))
                        continue;
                    break;
                case SDL_JOYAXISMOTION:
                    in.type = Input::Axis, in.x = e.jaxis.axis;
                    // The range of the raw value is lopsided: 32767 gives 1, while -32768 gives
                    // slightly less than -1.
                    in.value = e.jaxis.value / 32767.0;
                    break;
                case SDL_JOYBUTTONDOWN:
                case SDL_JOYBUTTONUP:
                    in.type = Input::JoyButton, in.x = e.jbutton.button;
                    in.down = e.type == SDL_JOYBUTTONDOWN;
                    break;
                case SDL_JOYDEVICEADDED:
                    // For this event `which` is a device index, the kind SDL_JoystickOpen takes;
                    // in the other joystick events it is an instance id.
                    if (!joystick) joystick = SDL_JoystickOpen(e.jdevice.which);
                    continue;
                case SDL_WINDOWEVENT:
                    if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
                    in.type = Input::Resize, in.x = e.window.data1, in.y = e.window.data2;
                    break;
                default: continue;
            }
            viewer.input(in);
        }
        if (viewer.wants_resize()) {
            SDL_SetWindowSize(win, viewer.screen_w(), viewer.screen_h());
            viewer.resized();
        }
        viewer.tick(now());
        // After the tick, so that sounds started by this turn's inputs and gauge frames reach the
        // mixer in the same turn.
        mixer.take_played();
        const SimModel::IdentTone tone = viewer.ident_tone();
        mixer.ident.store(tone.keyed ? static_cast<float>(tone.hz) : 0.0f,
                          std::memory_order_relaxed);
        const Image& f = viewer.frame();
        if (!tex || tw != f.w || th != f.h) {
            if (tex) SDL_DestroyTexture(tex);
            // Bytes R, G, B, A in memory, as the bench's images hold them.
            tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, f.w,
                                    f.h);
            tw = f.w, th = f.h;
        }
        if (tex) {
            SDL_UpdateTexture(tex, nullptr, f.px.data(), f.w * 4);
            SDL_RenderClear(ren);
            // Without rectangles the texture is stretched over the whole window, which covers the
            // moments when the frame and the window differ in size.
            SDL_RenderCopy(ren, tex, nullptr, nullptr);
        }
        SDL_RenderPresent(ren);
        viewer.presented(now());
        if (viewer.cursor() != shown_cursor) {
            shown_cursor = viewer.cursor();
            SDL_Cursor*& c = cursors[static_cast<int>(shown_cursor)];
            // Made on first use and kept in its slot, so going back to an earlier shape creates
            // nothing new.
            if (!c) c = SDL_CreateSystemCursor(system_cursor(shown_cursor));
            if (c) SDL_SetCursor(c);
        }
        if (viewer.title() != title) SDL_SetWindowTitle(win, (title = viewer.title()).c_str());
        // Not faster than the display wants: about 60 frames a second.
        SDL_Delay(1);
    }
    mixer.close();
    if (joystick) SDL_JoystickClose(joystick);
    for (SDL_Cursor* c : cursors)
        if (c) SDL_FreeCursor(c);
    if (tex) SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

}  // namespace bench::view
