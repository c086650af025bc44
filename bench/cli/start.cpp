#include "bench/cli/start.h"

#include "bench/base/text.h"

#if defined(_WIN32)
#include <windows.h>
// (commdlg.h needs windows.h first.)
#include <commdlg.h>
#endif

namespace bench {

std::vector<std::string> dropped_panel(int argc, char** argv) {
    if (argc < 2) return {};
    const std::string file = argv[1];
    if (file.size() < 5 || file[0] == '-') return {};
    if (lower(file.substr(file.size() - 4)) != ".cfg") return {};
    std::vector<std::string> out = {argv[0], "view"};
    for (int i = 1; i < argc; ++i) out.push_back(argv[i]);
    return out;
}

#if defined(_WIN32)
bool started_by_double_click() {
    // Explorer starts a console program in a console of its own: this
    // process is the only one attached to it.
    DWORD ids[2];
    return GetConsoleProcessList(ids, 2) == 1;
}

std::string ask_for_panel() {
    char file[MAX_PATH] = "panel.cfg";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = "Panel files (panel.cfg)\0*.cfg\0All files\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "gaugebench: open the live view of a panel.cfg";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return GetOpenFileNameA(&ofn) ? std::string(file) : std::string();
}
#else
bool started_by_double_click() { return false; }
std::string ask_for_panel() { return {}; }
#endif

}  // namespace bench
