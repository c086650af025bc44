// Shared by the platform's sound calls: failure injection and bookkeeping.
#pragma once

#include "platform/sound_control.h"

namespace b7p {
// A window that register_window made and that still stands.
bool window_exists(HWND window);
}  // namespace b7p

namespace b7p::detail {

// Counts the call; true when an armed failure hits it.
bool hit(Call call);

struct State {
    Live live;
    std::vector<DeviceInfo> devices;
    std::vector<BufferInfo> buffers;
    std::vector<Played> played;
};
State& state();

}  // namespace b7p::detail
