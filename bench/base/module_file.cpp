/*
 * Loads a gauge module as a shared library, checks the records it exports and gives access to its
 * gauges and writable memory. Module::load goes through open, symbol lookup, checks and the list
 * of writable sections in that order, and hands out an object only when all of it has passed. That
 * object owns the library handle: records, gauge pointers and section addresses all point into the
 * loaded image and end with it. save_state and restore_state walk the section list gathered at
 * load, so a saved copy is matched to memory by position alone.
 */
#include "bench/base/module_file.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#endif

namespace bench {

using namespace b7;

// ---- Module ---------------------------------------------------------------------

namespace {
void* open_library(const std::string& path, std::string& error) {
#if defined(_WIN32)
    HMODULE h = LoadLibraryA(path.c_str());
    if (!h) error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return reinterpret_cast<void*>(h);
#else
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, rather than at the
    // first call into the module. RTLD_LOCAL keeps the module's symbols from resolving references
    // in libraries loaded later.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) error = "cannot load " + path + ": " + dlerror();
    return h;
#endif
}

void* find_symbol(void* lib, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), name));
#else
    return dlsym(lib, name);
#endif
}

using Sections = std::vector<std::pair<unsigned char*, std::size_t>>;

// The writable sections of the library holding `inside` (its linkage record).
Sections writable_sections(void* lib, const void* inside) {
    Sections out;
#if defined(_WIN32)
    (void)inside;
    // On Windows a module handle is the address at which the image is mapped, so the headers can
    // be read straight from it. If either signature does not match, the list stays empty and there
    // is nothing to save or restore.
    auto* base = static_cast<unsigned char*>(lib);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return out;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return out;
    // The section table follows the optional header.
    const auto* sec = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const unsigned char*>(&nt->OptionalHeader) +
        nt->FileHeader.SizeOfOptionalHeader);
    // VirtualSize is the size in memory, so zero-filled data that takes no room in the file is
    // covered too.
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i)
        if ((sec[i].Characteristics & IMAGE_SCN_MEM_WRITE) && sec[i].Misc.VirtualSize)
            out.push_back({base + sec[i].VirtualAddress, sec[i].Misc.VirtualSize});
#else
    (void)lib;
    struct Find {
        const void* inside;
        Sections* out;
    } find{inside, &out};
    // The callback is a plain function pointer and cannot capture, so the address sought and the
    // result list travel through the data pointer. Returning 0 goes on to the next loaded object,
    // 1 ends the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& f = *static_cast<Find*>(data);
            const auto at = reinterpret_cast<std::uintptr_t>(f.inside);
            bool ours = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
                // Segment ends are exclusive: with a start of 0x1000 and a size of 0x200, 0x11ff
                // belongs to the segment and 0x1200 does not.
                if (ph.p_type == PT_LOAD && at >= from && at < from + ph.p_memsz) ours = true;
            }
            if (!ours) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                // p_memsz, unlike p_filesz, includes the zero-filled tail of the segment, where
                // uninitialised globals live.
                if (ph.p_type == PT_LOAD && (ph.p_flags & PF_W) && ph.p_memsz)
                    f.out->push_back(
                        {reinterpret_cast<unsigned char*>(info->dlpi_addr + ph.p_vaddr),
                         ph.p_memsz});
            }
            return 1;
        },
        &find);
#endif
    return out;
}

void close_library(void* lib) {
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(lib));
#else
    dlclose(lib);
#endif
}
}  // namespace

// The module's writable sections are copied byte by byte through volatile
// pointers, out of AddressSanitizer's sight: a sanitizer build lays
// redzones between the module's globals, which these copies pass over as
// the module never does (a call to memcpy would be checked, so none is
// made).
#if defined(__GNUC__)
#define B7_UNCHECKED_ACCESS __attribute__((no_sanitize_address))
#else
#define B7_UNCHECKED_ACCESS
#endif

B7_UNCHECKED_ACCESS Module::State Module::save_state() const {
    State s;
    for (const auto& [at, n] : writable_) {
        std::vector<unsigned char> bytes(n);
        const volatile unsigned char* from = at;
        for (std::size_t k = 0; k < n; ++k) bytes[k] = from[k];
        s.bytes.push_back(std::move(bytes));
    }
    return s;
}

// Sections are paired by index and each is written for the length of its saved copy, so the state
// must come from this same loaded module.
B7_UNCHECKED_ACCESS void Module::restore_state(const State& s) const {
    for (std::size_t i = 0; i < writable_.size() && i < s.bytes.size(); ++i) {
        volatile unsigned char* at = writable_[i].first;
        const std::vector<unsigned char>& was = s.bytes[i];
        // Comparing first matters: a write, even of the same value, would fault on a page the
        // loader made read-only after relocation.
        for (std::size_t k = 0; k < was.size(); ++k)
            if (at[k] != was[k]) at[k] = was[k];
    }
}

std::unique_ptr<Module> Module::load(const std::string& path, std::string& error) {
    void* lib = open_library(path, error);
    if (!lib) return nullptr;
    // The constructor is private, so make_unique cannot reach it. Owning the handle from here on
    // means that each failing return below unloads the library through the destructor.
    std::unique_ptr<Module> m(new Module);
    m->handle_ = lib;
    const auto slash = path.find_last_of("/\\");
    m->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "dir/Foo.x.so" gives "Foo.x". A name whose only dot comes
    // first, such as ".foo", is kept whole.
    if (const auto dot = m->name_.rfind('.'); dot != std::string::npos && dot > 0)
        m->name_.erase(dot);
    m->linkage_ = static_cast<LinkageRecord*>(find_symbol(lib, "Linkage"));
    m->import_ = static_cast<ImportTableRecord*>(find_symbol(lib, "ImportTable"));
    if (!m->linkage_ || !m->import_) {
        error = path + " does not export Linkage and ImportTable";
        return nullptr;
    }
    if (m->linkage_->module_id != kModuleId || m->linkage_->version != kModuleVersion) {
        error = path + ": module id or version is not that of a gauge module";
        return nullptr;
    }
    if (m->import_->import_id != kImportId) {
        error = path + ": import id is not 0x0F";
        return nullptr;
    }
    // The linkage record serves as an address known to lie inside the image, by which the ELF walk
    // recognises the right library.
    m->writable_ = writable_sections(lib, m->linkage_);
    return m;
}

Module::~Module() {
    if (handle_) close_library(handle_);
}

std::vector<GaugeHeader*> Module::gauges() const {
    std::vector<GaugeHeader*> out;
    // The list ends at its null entry; never read past kMaxGaugeList.
    for (std::size_t i = 0; i < kMaxGaugeList && linkage_->gauges[i]; ++i)
        out.push_back(linkage_->gauges[i]);
    return out;
}

// The match is exact, case included. Entries without a name are skipped, and the first of two
// equal names wins.
GaugeHeader* Module::find(const std::string& name) const {
    for (GaugeHeader* g : gauges())
        if (g->name && name == g->name) return g;
    return nullptr;
}

std::string default_module_path() {
    std::string self;
#if defined(_WIN32)
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    self.assign(buf, n);
    const char* file = B7_DEFAULT_MODULE_FILE;
    auto cut = self.find_last_of("\\/");
#else
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. If it
    // fails, self stays empty, no separator is found and the bare file name is returned.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) self.assign(buf, static_cast<std::size_t>(n));
    const char* file = B7_DEFAULT_MODULE_FILE;
    auto cut = self.find_last_of('/');
#endif
    if (cut == std::string::npos) return file;
    const std::string beside = self.substr(0, cut + 1) + file;
#if !defined(_WIN32)
    // An installed tree: bin/gaugebench and lib/gaugebench/MODULE.
    if (access(beside.c_str(), F_OK) != 0) {
        // For a program at /opt/b/bin/gaugebench this gives /opt/b/bin/../lib/gaugebench/ plus the
        // file name. It is used only when nothing lies beside the program and this file exists.
        const std::string installed = self.substr(0, cut + 1) + "../lib/gaugebench/" + file;
        if (access(installed.c_str(), F_OK) == 0) return installed;
    }
#endif
    // Returned even when no file is there, so that a failed load names the place beside the
    // program.
    return beside;
}

}  // namespace bench
