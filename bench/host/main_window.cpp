/*
 * Derives a window class from the executable's file name and makes one top-level window of it per
 * process, through Win32 or the platform layer.
 */
#include "bench/host/main_window.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/sound_control.h"
#endif

namespace bench {

std::string main_window_class(const std::string& executable_path) {
    std::string name = executable_path;
    const auto cut = name.find_last_of("\\/:");
    if (cut != std::string::npos) name.erase(0, cut + 1);
    // The extension goes before the fourth character is tested: ab.2 becomes ab, so its 2 does not
    // count.
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    const bool mscfs = (name.size() > 3 && name[3] == '2') || (!name.empty() && name[0] == 'C');
    return mscfs ? "MSCFSMAIN" : "FS98MAIN";
}

void ensure_main_window() {
    static bool made = false;
    if (made) return;
    made = true;
    // Zeroed and one longer than the size passed below, so the path stays terminated even when
    // cut.
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string window_class = main_window_class(path);
#if defined(_WIN32)
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = window_class.c_str();
    RegisterClassA(&wc);
    CreateWindowExA(0, window_class.c_str(), "gaugebench", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                    nullptr, nullptr, wc.hInstance, nullptr);
#else
    b7p::register_window(window_class);
#endif
}

}  // namespace bench
