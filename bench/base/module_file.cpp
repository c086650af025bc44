#include "bench/base/module_file.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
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

void close_library(void* lib) {
#if defined(_WIN32)
    FreeLibrary(reinterpret_cast<HMODULE>(lib));
#else
    dlclose(lib);
#endif
}
}  // namespace

std::unique_ptr<Module> Module::load(const std::string& path, std::string& error) {
    void* lib = open_library(path, error);
    if (!lib) return nullptr;
    std::unique_ptr<Module> m(new Module);
    m->handle_ = lib;
    const auto slash = path.find_last_of("/\\");
    m->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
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
        const std::string installed = self.substr(0, cut + 1) + "../lib/gaugebench/" + file;
        if (access(installed.c_str(), F_OK) == 0) return installed;
    }
#endif
    return beside;
}

}  // namespace bench
