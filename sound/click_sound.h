// The click sound of the twelve gauges that click when worked: a sound
// device and one buffer per gauge, filled from the library's wave resource.
// Every failure clears one module-wide flag, after which nothing clicks.
#pragma once

#include <cstdint>

// The system's own object types (windows.h and dsound.h on Windows, the
// platform layer on Linux), named here without their headers.
struct HWND__;
struct IDirectSound;
struct IDirectSoundBuffer;

namespace b7 {

// One set per sound-using gauge, shared by all placed instances of it.
struct ClickSound {
    std::uintptr_t module = 0;             // extra value of the last install: the library itself
    HWND__* window = nullptr;              // the host's main window
    IDirectSound* device = nullptr;        // sound device, from install to kill
    IDirectSoundBuffer* buffer = nullptr;  // the click, ready at play position 0
};

// Install: find the owner window, create the device, load wave resource 10.
void open_click_sound(ClickSound& sound, std::uintptr_t module_handle);
// A click: play the buffer once from its current position.
void play_click(ClickSound& sound);
// Kill: release the buffer, then the device.
void close_click_sound(ClickSound& sound);

}  // namespace b7
