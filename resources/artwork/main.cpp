// Draws every bitmap of the module from the module's own records.
//
//   make_artwork RECORDS_LIBRARY SCRIPT OUTDIR
//
// RECORDS_LIBRARY is a build of the module without resources (the records
// are the same); SCRIPT is the resource script, whose BITMAP lines name the
// files to write into OUTDIR. Each bitmap's size and kind of picture come
// from the table below; where a picture must agree with an element (a dial
// mark with a needle's calibration, a drum cell with a moving image's
// limits, a card number with a sprite's turn, a window with where the
// element shows through it), the place is computed from the catalogue's
// records with bench/geometry.h, the renderer's own rules.
//
// Drawing is Cairo (anti-aliased paths, Liberation fonts through
// fontconfig), flattened to hard-edged pixels: alpha below one half is pure
// black (0,0,0), the transparent key and the companions' window; every drawn
// pixel that comes out pure black is written (1,1,1). A bitmap with at most
// 256 colours is written with 8 bits per pixel, exact; others with 24. 1270
// is always 24 bits per pixel.
//
// The output is checked before anything is renamed into place: every id the
// catalogue names (element bitmaps, icon frames, companions, the toggle
// pictures 70 to 190) is in the script and drawn, at its size. On a failure
// the message names the bitmap and no file of this run is left behind.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "resources/artwork/bmp.h"
#include "resources/artwork/painters.h"

namespace {

using namespace b7art;

// The BITMAP lines of the script: id -> file name.
bool read_script(const std::string& path, std::map<int, std::string>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read " + path, false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        int id;
        std::string type, file;
        if (!(f >> id >> type >> file) || type != "BITMAP") continue;
        if (file.size() < 3 || file.front() != '"' || file.back() != '"') continue;
        out[id] = file.substr(1, file.size() - 2);
    }
    return true;
}

}  // namespace

// make_artwork --panel PANEL.CFG RECORDS_LIBRARY OUT.BMP: the painted
// background of the panel's [Window00], at its size_mm in pixels, 24 bits
// or 8 when 256 colours hold it; written whole or not at all.
int panel(const char* cfg, const char* records, const std::string& out) {
    std::string error;
    auto module = bench::Module::load(records, error);
    if (!module) {
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    collect(*module);
    PanelLayout layout;
    if (!read_panel_window(cfg, layout, error)) {
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    Canvas cv(static_cast<int>(layout.w), static_cast<int>(layout.h));
    cv.seed = 7;
    panel_background(cv, layout);
    const std::vector<unsigned char> bytes = bmp(flatten(cv), false);
    const std::string tmp = out + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f.good()) error = "cannot write " + tmp;
    }
    // Beside it, OUT.BMP.txt: each placard's box and `GAUGE[,GAUGE] TEXT`
    // (the tests check every control of the window has one or its own
    // legend).
    const std::string txt = out + ".txt", txt_tmp = txt + ".tmp";
    if (error.empty()) {
        std::ofstream f(txt_tmp, std::ios::binary);
        for (const Quad& q : cv.layout)
            if (q.text)
                f << std::lround(q.x[0]) << ' ' << std::lround(q.y[0]) << ' ' << std::lround(q.x[2])
                  << ' ' << std::lround(q.y[2]) << ' ' << q.what << '\n';
        if (!f.good()) error = "cannot write " + txt_tmp;
    }
    if (error.empty() && std::rename(txt_tmp.c_str(), txt.c_str()) != 0)
        error = "cannot rename " + txt_tmp;
    if (error.empty() && std::rename(tmp.c_str(), out.c_str()) != 0) error = "cannot rename " + tmp;
    if (!error.empty()) {
        std::remove(tmp.c_str());
        std::remove(txt_tmp.c_str());
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--panel") return panel(argv[2], argv[3], argv[4]);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: make_artwork RECORDS_LIBRARY SCRIPT OUTDIR\n"
                     "       make_artwork --panel PANEL.CFG RECORDS_LIBRARY OUT.BMP\n");
        return 2;
    }
    const std::string outdir = argv[3];
    std::string error;
    auto module = bench::Module::load(argv[1], error);
    if (!module) {
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    collect(*module);
    std::map<int, std::string> script;
    if (!read_script(argv[2], script, error)) {
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    std::map<int, const Art*> art;
    for (const Art& a : kArt) art[a.id] = &a;

    // Every bitmap the catalogue names is in the table and in the script;
    // every table row is named by the catalogue.
    for (const auto& [id, named] : uses()) {
        if (!art.count(id))
            error = "bitmap " + std::to_string(id) + " is named by " +
                    (named[0].gauge ? named[0].gauge->name : "the toggles") + " but not drawn";
        else if (!script.count(id))
            error = "bitmap " + std::to_string(id) + " has no BITMAP line in " + argv[2];
        if (!error.empty()) break;
    }
    for (const Art& a : kArt)
        if (error.empty() && !uses().count(a.id))
            error = "bitmap " + std::to_string(a.id) + " is named by no gauge";
    for (const auto& [id, file] : script)
        if (error.empty() && !art.count(id))
            error = "bitmap " + std::to_string(id) + " in the script is not drawn";

    std::vector<std::string> written;
    auto cleanup = [&] {
        for (const std::string& f : written) std::remove(f.c_str());
    };
    std::vector<std::pair<std::string, std::string>> renames;
    // The layout of every bitmap (tests/artwork_test.cpp checks it): one line
    // per legend, number, mark or screw, `ID text|mark x0 y0 ... x3 y3 WHAT`.
    std::ostringstream layout;
    for (const Art& a : kArt) {
        if (!error.empty()) break;
        Canvas cv(a.w, a.h);
        if (!draw(cv, a, error)) break;
        for (const Quad& q : cv.layout) {
            layout << a.id << (q.text ? " text" : " mark");
            for (int i = 0; i < 4; ++i)
                layout << ' ' << std::lround(q.x[i] * 10) / 10.0 << ' '
                       << std::lround(q.y[i] * 10) / 10.0;
            layout << ' ' << q.what << '\n';
        }
        const bool force24 = a.id == 1270;
        const std::vector<unsigned char> bytes = bmp(flatten(cv), force24);
        if (!check_bmp(bytes, a, force24 ? 24 : 0, error)) break;
        const std::string path = outdir + "/" + script[a.id];
        const std::string tmp = path + ".tmp";
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(tmp, std::ios::binary);
        written.push_back(tmp);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) error = "bitmap " + std::to_string(a.id) + ": cannot write " + tmp;
        renames.push_back({tmp, path});
    }
    if (error.empty()) {
        const std::string path = outdir + "/layout.txt", tmp = path + ".tmp";
        std::ofstream out(tmp, std::ios::binary);
        written.push_back(tmp);
        out << layout.str();
        if (!out.good()) error = "cannot write " + tmp;
        renames.push_back({tmp, path});
    }
    if (!error.empty()) {
        cleanup();
        std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
        return 1;
    }
    for (const auto& [tmp, path] : renames)
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            cleanup();
            for (const auto& [t2, p2] : renames) std::remove(p2.c_str());
            std::fprintf(stderr, "make_artwork: cannot rename %s\n", tmp.c_str());
            return 1;
        }
    return 0;
}