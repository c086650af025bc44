// Silent for now: the sound device and the wave resource come with the
// platform layer.
#include "sound/click_sound.h"

namespace b7 {

void open_click_sound(ClickSound& sound, std::uintptr_t module_handle) {
    sound.module = module_handle;
}
void play_click(ClickSound&) {}
void close_click_sound(ClickSound&) {}

}  // namespace b7
