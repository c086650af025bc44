// The two records the host reads from the library, and its entry point.
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"

namespace b7 {
namespace {
void B7_CALL module_init() {}
void B7_CALL module_deinit() {}
}  // namespace
}  // namespace b7

extern "C" {

B7_EXPORT b7::ImportTableRecord ImportTable = {
    .import_id = b7::kImportId,
    .services = nullptr,  // the host writes its service table here
    .end_id = 0,
    .end_ptr = nullptr,
};

#define B7_LIST_GAUGE(name, size) &b7::name##_gauge,
B7_EXPORT b7::ModuleLinkage Linkage = {
    .module_id = b7::kModuleId,
    .init = b7::module_init,
    .deinit = b7::module_deinit,
    .reserved = {0, 0},
    .version = b7::kModuleVersion,
    .gauges = {B7_GAUGE_CATALOGUE(B7_LIST_GAUGE) nullptr},
};
#undef B7_LIST_GAUGE

}  // extern "C"

#if defined(_WIN32)
// The library's entry point: success for every reason, nothing else.
extern "C" int __stdcall DllMain(void*, unsigned long, void*) { return 1; }
#endif
