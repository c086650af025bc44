// A gauge module loaded as the simulator loads it: the library, its
// linkage record and import table, its gauge list by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "abi/gauge_records.h"

namespace bench {

using b7::GaugeHeader;

// ---- The loaded module --------------------------------------------------------

class Module {
public:
    // Loads the library, checks its exports, module id, version and import
    // id. On failure returns null and says why in `error`.
    static std::unique_ptr<Module> load(const std::string& path, std::string& error);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // The file name without folder and extension, by which a panel.cfg
    // names the module ("Brenn7_Instr" of gauge00=Brenn7_Instr!Altimeter).
    const std::string& name() const { return name_; }
    b7::LinkageRecord* linkage() const { return linkage_; }
    b7::ImportTableRecord* import_table() const { return import_; }
    std::uintptr_t handle() const { return reinterpret_cast<std::uintptr_t>(handle_); }
    // The gauge list up to its null entry, in catalogue order.
    std::vector<GaugeHeader*> gauges() const;
    GaugeHeader* find(const std::string& name) const;

    // The module's writable memory (its data and zero-filled sections: the
    // state it keeps for all its gauges, such as a switch's position), as
    // a copy that can be put back. The module allocates nothing itself, but
    // a gauge's install makes devices (a click sound's) whose pointers are
    // kept there: put a copy back only while the same gauges are placed as
    // when it was taken. Only the bytes that differ are written (read-only
    // pages after relocation never differ).
    struct State {
        std::vector<std::vector<unsigned char>> bytes;  // one per section
    };
    State save_state() const;
    void restore_state(const State& s) const;

private:
    // Start and length of each writable section.
    std::vector<std::pair<unsigned char*, std::size_t>> writable_;
    Module() = default;
    void* handle_ = nullptr;
    std::string name_;
    b7::LinkageRecord* linkage_ = nullptr;
    b7::ImportTableRecord* import_ = nullptr;
};

// The module next to the running program: the file the build names in
// B7_DEFAULT_MODULE_FILE (the .so natively, the .gau under Windows).
std::string default_module_path();

}  // namespace bench
