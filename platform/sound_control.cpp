// Failure injection, the host path, the host's windows, resources and
// global memory of the Linux platform layer.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "platform/sound_internal.h"

namespace b7p {

namespace detail {

namespace {
constexpr std::size_t kCalls = static_cast<std::size_t>(Call::Count_);
// A negative entry means not armed, and 0 means that the next call fails. Plain zero
// initialization would therefore make the first call of each kind fail, hence the fill with -1.
std::array<int, kCalls> armed_skip = [] {
    std::array<int, kCalls> a{};
    a.fill(-1);
    return a;
}();
std::array<int, kCalls> call_counts{};
}  // namespace

// Each platform call that can be made to fail asks this first. Armed with a skip of 2, two calls
// pass and leave 1 and then 0, the third returns true and disarms itself, and the fourth passes
// again.
bool hit(Call call) {
    const auto i = static_cast<std::size_t>(call);
    ++call_counts[i];
    if (armed_skip[i] < 0) return false;
    if (armed_skip[i]-- > 0) return false;
    armed_skip[i] = -1;
    return true;
}

// Built on first use, so it is ready even for code that runs during static initialization in
// another source file.
State& state() {
    static State s;
    return s;
}

}  // namespace detail

using detail::hit;
using detail::state;

// A skip of 0 fails the very next call. Arming again replaces the earlier setting, and a negative
// skip disarms.
void fail(Call call, int skip) { detail::armed_skip[static_cast<std::size_t>(call)] = skip; }
void clear_failures() { detail::armed_skip.fill(-1); }
int calls(Call call) { return detail::call_counts[static_cast<std::size_t>(call)]; }
void reset_calls() { detail::call_counts.fill(0); }

Live live() { return state().live; }
std::vector<DeviceInfo> devices() { return state().devices; }
std::vector<BufferInfo> buffers() { return state().buffers; }
// Handed out by reference, unlike the copies above, so what a caller holds changes with the next
// Play and is emptied by clear_played.
const std::vector<Played>& played() { return state().played; }
void clear_played() { state().played.clear(); }

// ---- Host path and windows ------------------------------------------------------

namespace {
std::string host_path;

// The handle is the address of the heap character and not of this record, so it stays the same
// when the vector grows and moves its elements.
struct Window {
    std::unique_ptr<char> tag;  // a unique address for the handle
    std::string window_class;
};
std::vector<Window>& windows() {
    static std::vector<Window> w;
    return w;
}
}  // namespace

void set_host_path(const std::string& path) { host_path = path; }

HWND register_window(const std::string& window_class) {
    windows().push_back({std::make_unique<char>(), window_class});
    return reinterpret_cast<HWND>(windows().back().tag.get());
}

void unregister_window(HWND window) {
    auto& w = windows();
    w.erase(std::remove_if(
                w.begin(), w.end(),
                [&](const Window& x) { return reinterpret_cast<HWND>(x.tag.get()) == window; }),
            w.end());
}

bool window_exists(HWND window) {
    for (const Window& w : windows())
        if (reinterpret_cast<HWND>(w.tag.get()) == window) return true;
    return false;
}

// ---- Resources --------------------------------------------------------------------

namespace {

struct ResourceRef {
    const unsigned char* bytes;
    DWORD size;
};

// One resource of a table, kept by address for HRSRC and HGLOBAL.
struct Entry {
    std::uint32_t id;
    std::uint32_t type_number;
    std::string type_name;
    const unsigned char* bytes;
    DWORD size;
};

// Goes through memcpy because the bytes in the note need not be aligned for a 32-bit read.
std::uint32_t read32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The resource note of the library at `base`, found in its PT_NOTE segments.
struct NoteSearch {
    ElfW(Addr) base;
    const unsigned char* desc = nullptr;
    std::size_t desc_size = 0;
};

// Called by dl_iterate_phdr for each loaded object; a result other than 0 ends the walk. The
// object is recognised by its load address. Each note is a 12-byte header of name size,
// description size and type, then the padded name, then the padded description.
int find_note(dl_phdr_info* info, std::size_t, void* data) {
    auto* s = static_cast<NoteSearch*>(data);
    if (info->dlpi_addr != s->base) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const std::size_t align = ph.p_align == 8 ? 8 : 4;
        auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
        const unsigned char* end = p + ph.p_memsz;
        while (p + 12 <= end) {
            const std::uint32_t namesz = read32(p), descsz = read32(p + 4), type = read32(p + 8);
            const std::size_t name_pad = (namesz + align - 1) / align * align;
            const unsigned char* desc = p + 12 + name_pad;
            if (desc + descsz > end) break;
            // The size of 7 counts the terminating zero of the name, and the comparison covers
            // that zero as well.
            if (type == 1 && namesz == 7 && std::memcmp(p + 12, "B7RSRC", 7) == 0) {
                s->desc = desc;
                s->desc_size = descsz;
                return 1;
            }
            p = desc + (descsz + align - 1) / align * align;
        }
    }
    return 0;
}

// Tables are read once for each module and kept. HRSRC handles point at the entries inside, so a
// stored vector must not be changed; adding another module to a std::map leaves the others where
// they are.
std::map<HMODULE, std::vector<Entry>>& tables() {
    static std::map<HMODULE, std::vector<Entry>> t;
    return t;
}
std::map<std::tuple<HMODULE, std::uint32_t, std::string>, std::vector<unsigned char>>& overrides() {
    static std::map<std::tuple<HMODULE, std::uint32_t, std::string>, std::vector<unsigned char>> o;
    return o;
}

// The description starts with a count, followed by 32-byte entries: id at 0, type number at 4,
// type name at 8, data offset at 24 and size at 28. Null means that there is no usable table, and
// that result is not remembered.
const std::vector<Entry>* table_of(HMODULE module) {
    auto it = tables().find(module);
    if (it != tables().end()) return &it->second;
    link_map* map = nullptr;
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    NoteSearch search{map->l_addr};
    dl_iterate_phdr(find_note, &search);
    if (!search.desc || search.desc_size < 4) return nullptr;
    std::vector<Entry> entries;
    const std::uint32_t count = read32(search.desc);
    constexpr std::size_t kEntry = 32;
    // Three entries need 4 + 3 * 32 = 100 bytes, so a shorter description is refused before any
    // entry is read.
    if (4 + std::size_t{count} * kEntry > search.desc_size) return nullptr;
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char* e = search.desc + 4 + i * kEntry;
        const std::uint32_t offset = read32(e + 24), size = read32(e + 28);
        // Offsets count from the start of the description. One entry that reaches past its end
        // rejects the whole table.
        if (std::size_t{offset} + size > search.desc_size) return nullptr;
        // One byte longer than the field, so a type name that fills all 16 bytes still ends in a
        // zero.
        char name[17] = {};
        std::memcpy(name, e + 8, 16);
        entries.push_back({read32(e), read32(e + 4), name, search.desc + offset, size});
    }
    // The entries point into the loaded library's own memory, so the data is valid only as long as
    // the library stays loaded.
    return &(tables()[module] = std::move(entries));
}

// A resource name or type: a number (MAKEINTRESOURCE) or a string, which
// Windows compares without regard to case.
bool number_of(LPCSTR s, std::uint32_t& n) {
    const auto v = reinterpret_cast<std::uintptr_t>(s);
    if (v > 0xFFFF) return false;
    n = static_cast<std::uint32_t>(v);
    return true;
}
// Applied to the type asked for and to override keys, but not to the names in a table, so those
// must be in upper case to be found.
std::string upper(LPCSTR s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Loaded resources: HGLOBAL is the Entry's address.
std::map<const void*, int>& loaded() {
    static std::map<const void*, int> l;
    return l;
}
// Each entry has its own allocation, so a handle given out earlier stays valid when the vector
// grows.
std::vector<std::unique_ptr<Entry>>& override_entries() {
    static std::vector<std::unique_ptr<Entry>> e;
    return e;
}

}  // namespace

// Null bytes remove the override, while an empty vector is itself an override with a size of 0.
void override_resource(HMODULE module, std::uint32_t id, const std::string& type,
                       const std::vector<unsigned char>* bytes) {
    auto key = std::make_tuple(module, id, upper(type.c_str()));
    if (bytes)
        overrides()[key] = *bytes;
    else
        overrides().erase(key);
}

}  // namespace b7p

using namespace b7p;

extern "C" {

// Overrides are looked up first and hide a table entry with the same id and type. They apply only
// to types given as a string; a numbered type goes straight to the module's table.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (hit(Call::FindResource)) return nullptr;
    std::uint32_t id = 0, type_number = 0;
    if (!name || !type || !number_of(name, id)) return nullptr;
    const bool numbered_type = number_of(type, type_number);
    const std::string type_name = numbered_type ? std::string() : upper(type);
    if (!numbered_type) {
        auto it = overrides().find(std::make_tuple(module, id, type_name));
        if (it != overrides().end()) {
            override_entries().push_back(std::make_unique<Entry>(
                Entry{id, 0, type_name, it->second.data(), static_cast<DWORD>(it->second.size())}));
            return reinterpret_cast<HRSRC>(override_entries().back().get());
        }
    }
    const std::vector<Entry>* table = table_of(module);
    if (!table) return nullptr;
    for (const Entry& e : *table) {
        if (e.id != id) continue;
        // An entry with a type name has type number 0, so a string type can't match a numbered
        // entry by accident.
        if (numbered_type ? e.type_number == type_number
                          : e.type_number == 0 && e.type_name == type_name)
            return reinterpret_cast<HRSRC>(const_cast<Entry*>(&e));
    }
    return nullptr;
}

// The returned handle is the resource itself. Each load is counted, so each one needs its own
// FreeResource before the live count returns to where it was.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (hit(Call::LoadResource) || !resource) return nullptr;
    ++loaded()[resource];
    ++state().live.loaded_resources;
    return resource;
}

LPVOID LockResource(HGLOBAL data) {
    if (hit(Call::LockResource) || !data) return nullptr;
    return const_cast<unsigned char*>(static_cast<Entry*>(data)->bytes);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (hit(Call::SizeofResource) || !resource) return 0;
    return reinterpret_cast<Entry*>(resource)->size;
}

BOOL FreeResource(HGLOBAL data) {
    auto it = loaded().find(data);
    if (it == loaded().end() || it->second == 0) return 0;
    --it->second;
    --state().live.loaded_resources;
    return 0;  // as on Win32: nothing to free, and FALSE
}

// ---- Global memory -----------------------------------------------------------------

namespace {
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};
}  // namespace

// The block is zero-filled and the flags are ignored. A size of 0 or above 0x7FFFFFFF gives null.
HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
    if (hit(Call::GlobalAlloc) || bytes == 0 || bytes > 0x7FFFFFFF) return nullptr;
    auto* b = new Block{std::vector<unsigned char>(bytes), 0};
    ++state().live.global_blocks;
    return b;
}

LPVOID GlobalLock(HGLOBAL block) {
    if (hit(Call::GlobalLock) || !block) return nullptr;
    auto* b = static_cast<Block*>(block);
    // The live count is of locked blocks, not of locks, so only the first lock of a block raises
    // it.
    if (b->locks++ == 0) ++state().live.locked_blocks;
    return b->bytes.data();
}

// Returns non-zero while locks remain: after two GlobalLock calls the first unlock returns 1 and
// the second 0.
BOOL GlobalUnlock(HGLOBAL block) {
    if (!block) return 0;
    auto* b = static_cast<Block*>(block);
    if (b->locks == 0) return 0;
    if (--b->locks == 0) --state().live.locked_blocks;
    return b->locks != 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    if (!block) return nullptr;
    auto* b = static_cast<Block*>(block);
    // A block freed while locked must leave the locked count too, or that count would never return
    // to 0.
    if (b->locks) --state().live.locked_blocks;
    delete b;
    --state().live.global_blocks;
    return nullptr;
}

// ---- Host path and windows -----------------------------------------------------------

DWORD GetModuleFileNameA(HMODULE module, LPSTR path, DWORD size) {
    if (!path || size == 0) return 0;
    std::string p;
    if (module) {
        link_map* map = nullptr;
        if (dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) p = map->l_name;
    } else if (!host_path.empty()) {
        p = host_path;
    } else {
        char buf[4096];
        // readlink adds no terminating zero, so the text is taken by its length.
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) p.assign(buf, static_cast<std::size_t>(n));
    }
    if (p.empty()) return 0;
    // As on Windows: truncated to the buffer, always terminated.
    const std::size_t n = std::min<std::size_t>(p.size(), size - 1);
    // With a 10-character path and a size of 8, 7 characters are copied and the eighth byte is the
    // terminator.
    std::memcpy(path, p.data(), n);
    path[n] = '\0';
    return static_cast<DWORD>(n);
}

// The title is ignored, and among windows of the same class the one registered first is returned.
HWND FindWindowA(LPCSTR window_class, LPCSTR) {
    if (!window_class) return nullptr;
    for (const Window& w : windows())
        if (w.window_class == window_class) return reinterpret_cast<HWND>(w.tag.get());
    return nullptr;
}

}  // extern "C"
