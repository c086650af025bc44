// Steering and watching the Linux platform calls of sound_api.h: the host
// path, the windows of the host, injected failures, counts of live objects
// and the log of what was played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_api.h"

namespace b7p {

// Calls that can be made to fail. Each failure is armed for one call: the
// call fails after `skip` calls of its kind have succeeded.
enum class Call {
    FindResource,
    LoadResource,
    LockResource,
    SizeofResource,
    GlobalAlloc,
    GlobalLock,
    MmioOpen,
    MmioDescend,  // RIFF, then "fmt ", then "data" in a load
    MmioRead,     // the format, then the samples
    MmioAscend,
    MmioClose,
    DirectSoundCreate,
    SetCooperativeLevel,
    CreateSoundBuffer,
    Lock,
    Unlock,
    SetCurrentPosition,
    Play,
    Count_
};
void fail(Call call, int skip = 0);
// Disarms every failure.
void clear_failures();
// How often a call was made (successful or not) since the last reset.
int calls(Call call);
void reset_calls();

// GetModuleFileNameA(null) answers this path; empty: the program's own.
void set_host_path(const std::string& path);

// A top-level window of the host, found by FindWindowA by its class.
HWND register_window(const std::string& window_class);
void unregister_window(HWND window);

// Resources of a library from outside the module: another table for a
// handle, in the format of the resource note (entry list, then bytes).
// Used to hand the module a damaged wave resource. Null bytes: remove.
void override_resource(HMODULE module, std::uint32_t id, const std::string& type,
                       const std::vector<unsigned char>* bytes);

// Objects alive now.
struct Live {
    int devices = 0;
    int buffers = 0;
    int mmio_files = 0;
    int global_blocks = 0;     // allocated and not freed
    int locked_blocks = 0;     // locked and not unlocked
    int loaded_resources = 0;  // loaded and not freed
};
Live live();

// What a device and a buffer were made with, for those alive now (a
// released object's record goes with it; `alive` is true for every record
// listed).
struct DeviceInfo {
    std::uintptr_t id;
    HWND window;  // at the cooperative level
    DWORD level;
    bool alive;
};
struct BufferInfo {
    std::uintptr_t id;
    std::uintptr_t device;
    DWORD desc_size, flags, bytes;
    WAVEFORMATEX format;
    std::vector<unsigned char> samples;  // the buffer's memory
    DWORD position;
    bool alive;
};
std::vector<DeviceInfo> devices();
std::vector<BufferInfo> buffers();
std::uintptr_t id_of(const IDirectSound* device);
std::uintptr_t id_of(const IDirectSoundBuffer* buffer);

// One entry per successful Play.
struct Played {
    std::uintptr_t buffer;
    DWORD flags;
    DWORD position;  // where it started
    std::vector<unsigned char> samples;
    WAVEFORMATEX format;
};
// The latest kMaxPlayed plays, oldest first: a run of any length keeps a
// bounded log.
constexpr std::size_t kMaxPlayed = 1024;
const std::vector<Played>& played();
void clear_played();

}  // namespace b7p
