// Multimedia file I/O over memory files (FOURCC_MEM), as far as a RIFF
// reader needs it: open, descend, read, ascend, close.
#include <algorithm>
#include <cstring>

#include "platform/sound_internal.h"

using namespace b7p;
using b7p::detail::hit;
using b7p::detail::state;

struct HMMIO__ {
    const unsigned char* data;
    DWORD size;
    DWORD pos;
};

namespace {
DWORD read32(const HMMIO__* f, DWORD at) {
    DWORD v;
    std::memcpy(&v, f->data + at, 4);
    return v;
}
}  // namespace

extern "C" {

HMMIO mmioOpenA(LPSTR file, LPMMIOINFO info, DWORD) {
    if (hit(Call::MmioOpen)) return nullptr;
    if (file || !info || info->fccIOProc != FOURCC_MEM || !info->pchBuffer || info->cchBuffer <= 0)
        return nullptr;
    ++state().live.mmio_files;
    return new HMMIO__{reinterpret_cast<const unsigned char*>(info->pchBuffer),
                       static_cast<DWORD>(info->cchBuffer), 0};
}

// Searches from the current position up to the parent chunk's end (or the
// file's) for a chunk with the wanted id (or RIFF chunk with the wanted
// form type); leaves the position at the chunk's data.
MMRESULT mmioDescend(HMMIO f, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags) {
    if (hit(Call::MmioDescend) || !f || !chunk) return MMIOERR_CHUNKNOTFOUND;
    DWORD end = f->size;
    if (parent) end = std::min<DWORD>(end, parent->dwDataOffset + parent->cksize);
    const bool riff = flags & MMIO_FINDRIFF;
    const bool find = flags & (MMIO_FINDRIFF | MMIO_FINDCHUNK);
    DWORD pos = f->pos;
    while (pos + 8 <= end) {
        const DWORD id = read32(f, pos), size = read32(f, pos + 4);
        const bool is_riff = id == FOURCC_RIFF;
        if (is_riff && pos + 12 > end) break;
        const bool match =
            !find || (riff ? is_riff && read32(f, pos + 8) == chunk->fccType : id == chunk->ckid);
        if (match) {
            chunk->ckid = id;
            chunk->cksize = size;
            chunk->dwDataOffset = pos + 8;
            chunk->fccType = is_riff ? read32(f, pos + 8) : 0;
            chunk->dwFlags = 0;
            f->pos = pos + (is_riff ? 12 : 8);
            return MMSYSERR_NOERROR;
        }
        const unsigned long long next = 8ull + pos + size + (size & 1);
        if (next > end) break;
        pos = static_cast<DWORD>(next);
    }
    return MMIOERR_CHUNKNOTFOUND;
}

LONG mmioRead(HMMIO f, HPSTR buffer, LONG bytes) {
    if (hit(Call::MmioRead) || !f || !buffer || bytes < 0) return -1;
    const DWORD n = std::min<DWORD>(static_cast<DWORD>(bytes), f->size - f->pos);
    std::memcpy(buffer, f->data + f->pos, n);
    f->pos += n;
    return static_cast<LONG>(n);
}

MMRESULT mmioAscend(HMMIO f, LPMMCKINFO chunk, UINT) {
    if (hit(Call::MmioAscend) || !f || !chunk) return MMIOERR_CANNOTSEEK;
    const unsigned long long end = 0ull + chunk->dwDataOffset + chunk->cksize + (chunk->cksize & 1);
    if (end > f->size) return MMIOERR_CANNOTSEEK;
    f->pos = static_cast<DWORD>(end);
    return MMSYSERR_NOERROR;
}

MMRESULT mmioClose(HMMIO f, UINT) {
    if (!f) return MMIOERR_CANNOTSEEK;
    const bool failed = hit(Call::MmioClose);
    // Closed in either case: Windows frees the handle even when flushing fails.
    delete f;
    --state().live.mmio_files;
    return failed ? MMIOERR_CANNOTSEEK : MMSYSERR_NOERROR;
}

}  // extern "C"
