// The click sound over DirectSound and the multimedia file I/O. One rule
// for every failure: clear sound_usable, which nothing sets again, and go
// on silently. Nothing here needs the C runtime's start-up: the DLL has none.
#include "sound/click_sound.h"

#if defined(_WIN32)
#include <dsound.h>
#include <mmsystem.h>
#include <windows.h>
#else
#include "platform/sound_api.h"
#endif

#if defined(__i386__)
static_assert(sizeof(DSBUFFERDESC) == 36, "the buffer description of the 32-bit host");
static_assert(sizeof(WAVEFORMATEX) == 18);
#endif

namespace b7 {

namespace {

// 1 until the first failure of any sound operation, then 0 for good.
std::int32_t sound_usable = 1;

constexpr int kClickWave = 10;  // wave resource of the click

// The host's executable name decides which main window it has.
enum class HostKind { Fs98 = 1, MscfsC = 2, Fs98Third2 = 3, MscfsFourth2 = 4 };

// The file name of `path` without directory, drive and extension, as
// [begin, end) into `path`.
void file_name(const char* path, const char*& begin, const char*& end) {
    begin = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') begin = p + 1;
    end = begin;
    while (*end) ++end;
    for (const char* p = end; p > begin;)
        if (*--p == '.') {
            end = p;
            break;
        }
}

HostKind host_kind(const char* begin, const char* end) {
    const long n = end - begin;
    if (n > 3 && begin[3] == '2') return HostKind::MscfsFourth2;
    if (n > 0 && begin[0] == 'C') return HostKind::MscfsC;
    if (n > 2 && begin[2] == '2') return HostKind::Fs98Third2;
    return HostKind::Fs98;
}

HWND find_owner_window() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    path[MAX_PATH] = '\0';
    const char *begin, *end;
    file_name(path, begin, end);
    const HostKind kind = host_kind(begin, end);
    const bool mscfs = kind == HostKind::MscfsC || kind == HostKind::MscfsFourth2;
    return FindWindowA(mscfs ? "MSCFSMAIN" : "FS98MAIN", nullptr);
}

int create_device(HWND owner, IDirectSound*& device) {
    device = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &device, nullptr)) || !device) {
        device = nullptr;
        sound_usable = 0;
        return 0;
    }
    if (FAILED(device->SetCooperativeLevel(owner, DSSCL_NORMAL))) {
        // Dropped, so released: a device nobody holds would stay open.
        device->Release();
        device = nullptr;
        sound_usable = 0;
        return 0;
    }
    return 1;
}

// The click's samples, read out of the RIFF WAVE resource in memory.
struct WaveData {
    WAVEFORMATEX format;
    HGLOBAL block;
    void* samples;
    DWORD bytes;
};

void free_block(WaveData& w) {
    if (!w.block) return;
    if (w.samples) GlobalUnlock(w.block);
    GlobalFree(w.block);
    w.block = nullptr;
    w.samples = nullptr;
}

// Steps 4 to 6 of a load: the wave format and the samples of `bytes`. On
// failure the memory file is closed and the block freed.
bool read_wave(void* resource, DWORD size, WaveData& w) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = static_cast<HPSTR>(resource);
    info.cchBuffer = static_cast<LONG>(size);
    HMMIO file = mmioOpenA(nullptr, &info, MMIO_READWRITE | MMIO_ALLOCBUF);
    if (!file) return false;

    bool ok = false;
    MMCKINFO riff{}, fmt{}, data{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // The format record is read whole (18 bytes), also from a 16-byte PCM
    // chunk, whose last field then holds the next chunk's first bytes.
    constexpr LONG kFormatBytes = 18;
    if (mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR &&
        mmioDescend(file, &fmt, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR &&
        mmioRead(file, reinterpret_cast<HPSTR>(&w.format), kFormatBytes) == kFormatBytes &&
        mmioAscend(file, &fmt, 0) == MMSYSERR_NOERROR &&
        // Searched on from the end of the format chunk: a "data" chunk
        // before it is not found.
        mmioDescend(file, &data, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR) {
        w.bytes = data.cksize;
        w.block = GlobalAlloc(GMEM_MOVEABLE, w.bytes);
        w.samples = w.block ? GlobalLock(w.block) : nullptr;
        ok = w.samples && w.bytes <= 0x7FFFFFFF &&
             mmioRead(file, static_cast<HPSTR>(w.samples), static_cast<LONG>(w.bytes)) ==
                 static_cast<LONG>(w.bytes);
    }
    mmioClose(file, 0);
    if (!ok) free_block(w);
    // The record carries no extra format bytes beyond its 18, whatever the
    // last field read: DirectSound must not look past it.
    w.format.cbSize = 0;
    return ok;
}

DWORD load_wave_resource(IDirectSound*& device, IDirectSoundBuffer*& buffer, int id,
                         HMODULE module) {
    if (!sound_usable) return 0;
    buffer = nullptr;

    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(static_cast<WORD>(id)), "WAVE");
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    void* bytes = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = bytes ? SizeofResource(module, found) : 0;
    WaveData wave{};
    if (!size || !read_wave(bytes, size, wave)) {
        if (loaded) FreeResource(loaded);
        sound_usable = 0;
        return 0;
    }
    FreeResource(loaded);

    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN |
                   DSBCAPS_CTRLFREQUENCY;  // 0x80E0
    desc.dwBufferBytes = wave.bytes;
    desc.lpwfxFormat = &wave.format;

    bool ok = device && !FAILED(device->CreateSoundBuffer(&desc, &buffer, nullptr)) && buffer;
    if (ok) {
        void* p1 = nullptr;
        void* p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        ok = !FAILED(buffer->Lock(0, wave.bytes, &p1, &n1, &p2, &n2, 0)) && p1 &&
             n1 + n2 == wave.bytes;
        if (ok) {
            const auto* src = static_cast<const unsigned char*>(wave.samples);
            for (DWORD i = 0; i < n1; ++i) static_cast<unsigned char*>(p1)[i] = src[i];
            for (DWORD i = 0; i < n2 && p2; ++i) static_cast<unsigned char*>(p2)[i] = src[n1 + i];
        }
        // Unlocked whenever the lock succeeded, also after a short lock.
        if (p1 && FAILED(buffer->Unlock(p1, n1, p2, n2))) ok = false;
    }
    free_block(wave);
    if (ok) ok = !FAILED(buffer->SetCurrentPosition(0));
    if (!ok) {
        if (buffer) buffer->Release();
        buffer = nullptr;
        sound_usable = 0;
        return 0;
    }
    return wave.bytes;
}

int play(IDirectSoundBuffer*& buffer, DWORD flags) {
    if (!sound_usable) return 0;
    // No buffer (before the first install, after a kill): nothing to play.
    if (!buffer) return 0;
    if (FAILED(buffer->Play(0, 0, flags))) {
        buffer->Release();
        buffer = nullptr;
        sound_usable = 0;
        return 0;
    }
    return 1;
}

// Releasing does not look at the flag: a device or buffer the gauge holds is
// dropped at its kill also after a failure, so that a long session does not
// keep one device open per placement.
void release_buffer(IDirectSoundBuffer*& buffer) {
    if (!buffer) return;
    buffer->Release();
    buffer = nullptr;
}

void release_device(IDirectSound*& device) {
    if (!device) return;
    device->Release();
    device = nullptr;
}

}  // namespace

void open_click_sound(ClickSound& sound, std::uintptr_t module_handle) {
    // A second install before the kill: the first install's objects are
    // released rather than overwritten and lost.
    release_buffer(sound.buffer);
    release_device(sound.device);
    sound.module = module_handle;
    sound.window = find_owner_window();
    create_device(sound.window, sound.device);
    load_wave_resource(sound.device, sound.buffer, kClickWave,
                       reinterpret_cast<HMODULE>(module_handle));
}

void play_click(ClickSound& sound) { play(sound.buffer, 0); }

void close_click_sound(ClickSound& sound) {
    release_buffer(sound.buffer);
    release_device(sound.device);
}

}  // namespace b7
