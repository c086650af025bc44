// libFuzzer target: arbitrary bytes decoded as a .bmp file and as a bitmap
// resource (a DIB without the file header), as backgrounds, --bitmaps files
// and the module's own bitmaps are read. Sanitizers catch reads past the
// data; the checks catch images whose size and pixels disagree or that pass
// the limits.
//
// Built and run by tools/fuzz.sh.
#include <cstdint>
#include <string>

#include "bench/base/limits.h"
#include "bench/render/bitmaps.h"
#include "tests/fuzz/fuzz_bench.h"

namespace {
void check(const bench::Image& img, bool ok, const std::string& error) {
    if (!ok) {
        if (error.empty()) fuzz::finding("bmp_fuzz", "refused without a reason", "");
        return;
    }
    std::size_t pixels = 0;
    if (img.empty() || !bench::limits::pixels(img.w, img.h, pixels) || img.px.size() != pixels)
        fuzz::finding("bmp_fuzz", "decoded image of a bad size",
                      std::to_string(img.w) + "x" + std::to_string(img.h));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bench::Image file, dib;
    std::string file_error, dib_error;
    check(file, bench::decode_bmp_file(data, size, file, file_error), file_error);
    check(dib, bench::decode_dib(data, size, dib, dib_error), dib_error);
    return 0;
}
