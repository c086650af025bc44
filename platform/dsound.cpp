// DirectSound for the Linux build: a device and its secondary buffers,
// kept as records that the tests read (sound_control.h) while they live: a
// record goes with its object's release, so a later object at the same
// address meets only its own. Playing records the buffer's bytes from the
// play position in the played log, which keeps the latest kMaxPlayed.
#include <algorithm>
#include <cstring>

#include "platform/sound_internal.h"

using namespace b7p;
using b7p::detail::hit;
using b7p::detail::state;

namespace {

// The pointer leads into a vector, so creating or releasing any buffer may invalidate it. The
// methods therefore look their record up afresh on each call and don't keep it.
BufferInfo* info_of(std::uintptr_t id) {
    for (BufferInfo& b : state().buffers)
        if (b.id == id) return &b;
    return nullptr;
}
DeviceInfo* device_info(std::uintptr_t id) {
    for (DeviceInfo& d : state().devices)
        if (d.id == id) return &d;
    return nullptr;
}

// Later records move down to fill the gap, so pointers from info_of or device_info must not be
// held across this call. An unknown id changes nothing.
template <class Info>
void forget(std::vector<Info>& records, std::uintptr_t id) {
    records.erase(
        std::remove_if(records.begin(), records.end(), [id](const Info& r) { return r.id == id; }),
        records.end());
}

class Buffer final : public IDirectSoundBuffer {
public:
    // There is no reference count: one Release destroys the object. The record goes first, while
    // id(), which is the object's address, can still be asked.
    ULONG Release() override {
        forget(state().buffers, id());
        --state().live.buffers;
        delete this;
        return 0;
    }
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* audio1, LPDWORD bytes1, LPVOID* audio2,
                 LPDWORD bytes2, DWORD) override {
        // Asked before any other check, so a call made to fail this way leaves the buffer and its
        // lock as they were.
        if (hit(Call::Lock)) return DSERR_GENERIC;
        BufferInfo* b = info_of(id());
        // A lock may cover the whole buffer but must start inside it, and a second one is refused
        // until Unlock.
        if (!b || !audio1 || !bytes1 || locked_ || offset >= b->bytes || bytes > b->bytes)
            return DSERR_INVALIDPARAM;
        // The part beyond the buffer's end wraps round to its start.
        const DWORD first = std::min(bytes, b->bytes - offset);
        *audio1 = b->samples.data() + offset;
        *bytes1 = first;
        // In a 100-byte buffer, 30 bytes from offset 80 give 20 here at the end and 10 more at the
        // start. Without a wrap the second part is null with length 0.
        if (audio2) *audio2 = first < bytes ? b->samples.data() : nullptr;
        if (bytes2) *bytes2 = bytes - first;
        locked_ = true;
        return DS_OK;
    }
    // Lock hands out pointers straight into the record's samples, so the bytes are already in
    // place and the arguments can be ignored.
    HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override {
        if (hit(Call::Unlock)) return DSERR_GENERIC;
        if (!locked_) return DSERR_INVALIDPARAM;
        locked_ = false;
        return DS_OK;
    }
    HRESULT SetCurrentPosition(DWORD position) override {
        if (hit(Call::SetCurrentPosition)) return DSERR_GENERIC;
        BufferInfo* b = info_of(id());
        // Staying below the size keeps the start of the copy in Play inside the samples.
        if (!b || position >= b->bytes) return DSERR_INVALIDPARAM;
        b->position = position;
        return DS_OK;
    }
    HRESULT Play(DWORD reserved, DWORD, DWORD flags) override {
        if (hit(Call::Play)) return DSERR_GENERIC;
        BufferInfo* b = info_of(id());
        if (!b || reserved != 0) return DSERR_INVALIDPARAM;
        // Trimming leaves one place free for the new entry. With a limit of 4 and 6 entries, 3 are
        // erased, and the push brings the log to 4.
        std::vector<Played>& plays = state().played;
        if (plays.size() >= kMaxPlayed)
            plays.erase(plays.begin(), plays.begin() + (plays.size() - kMaxPlayed + 1));
        // The samples are copied, so the entry keeps what was played even after the buffer is
        // rewritten or released. The flags are only noted.
        plays.push_back(
            {b->id, flags, b->position,
             std::vector<unsigned char>(b->samples.begin() + b->position, b->samples.end()),
             b->format});
        // A one-shot play runs to the end, where the position rests.
        b->position = 0;
        return DS_OK;
    }
    std::uintptr_t id() const { return reinterpret_cast<std::uintptr_t>(this); }

private:
    bool locked_ = false;
};

class Device final : public IDirectSound {
public:
    ULONG Release() override {
        forget(state().devices, id());
        --state().live.devices;
        delete this;
        return 0;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD level) override {
        if (hit(Call::SetCooperativeLevel)) return DSERR_GENERIC;
        // As DirectSound: the level needs a window that exists.
        if (!window_exists(window) || level < 1 || level > 3) return DSERR_INVALIDPARAM;
        // The level is kept in the record for reading back; no other method here consults it.
        if (DeviceInfo* d = device_info(id())) {
            d->window = window;
            d->level = level;
        }
        return DS_OK;
    }
    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, LPDIRECTSOUNDBUFFER* buffer,
                              LPUNKNOWN outer) override {
        if (hit(Call::CreateSoundBuffer)) return DSERR_GENERIC;
        if (!desc || !buffer || outer || desc->dwSize != sizeof(DSBUFFERDESC) ||
            !desc->lpwfxFormat || desc->dwBufferBytes < 4 || desc->dwBufferBytes > 0x0FFFFFFF)
            return DSERR_INVALIDPARAM;
        const WAVEFORMATEX& f = *desc->lpwfxFormat;
        // The derived fields must agree with the basic ones: 16-bit stereo at 22050 Hz needs a
        // block of 4 bytes and 88200 bytes a second.
        if (f.wFormatTag != 1 || f.nChannels < 1 || f.nChannels > 2 ||
            (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) ||
            f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8 ||
            f.nAvgBytesPerSec != f.nSamplesPerSec * f.nBlockAlign)
            return DSERR_INVALIDPARAM;
        auto* b = new Buffer;
        // The record ties the buffer to its device by id and owns the samples, which start as zero
        // bytes.
        state().buffers.push_back({b->id(), id(), desc->dwSize, desc->dwFlags, desc->dwBufferBytes,
                                   f, std::vector<unsigned char>(desc->dwBufferBytes), 0, true});
        ++state().live.buffers;
        *buffer = b;
        return DS_OK;
    }
    std::uintptr_t id() const { return reinterpret_cast<std::uintptr_t>(this); }
};

}  // namespace

namespace b7p {
// Gives the same number as the object's own id(), so a caller holding only the interface pointer
// can find its record.
std::uintptr_t id_of(const IDirectSound* device) {
    return reinterpret_cast<std::uintptr_t>(device);
}
std::uintptr_t id_of(const IDirectSoundBuffer* buffer) {
    return reinterpret_cast<std::uintptr_t>(buffer);
}
}  // namespace b7p

extern "C" HRESULT DirectSoundCreate(LPCGUID, LPDIRECTSOUND* sound, LPUNKNOWN outer) {
    if (hit(Call::DirectSoundCreate)) return DSERR_NODRIVER;
    if (!sound || outer) return DSERR_INVALIDPARAM;
    auto* d = new Device;
    // A new device has no window and level 0 until SetCooperativeLevel succeeds.
    state().devices.push_back({d->id(), nullptr, 0, true});
    ++state().live.devices;
    *sound = d;
    return DS_OK;
}
