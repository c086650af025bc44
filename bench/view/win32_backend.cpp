// The viewer's Windows backend in gaugebench.exe: a plain Win32 window, the
// frame kept in a DIB section (the changed rectangles converted and
// invalidated, painted on WM_PAINT), a message loop that sleeps in
// MsgWaitForMultipleObjects until the next message or due frame. The
// click sound needs nothing here: the module plays it through DirectSound
// itself, owned by the bench's main window (bench/main_window.h).
#include <windows.h>
// After windows.h: the joystick API.
#include <mmsystem.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/view/backend.h"

namespace bench::view {

namespace {

constexpr const char* kWindowClass = "GaugebenchView";

struct State {
    Viewer* viewer = nullptr;
    Cursor cursor = Cursor::Arrow;
    // The frame as GDI wants it (blue, green, red, unused in memory).
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr, old_bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    int w = 0, h = 0;
    long presents = 0;  // WM_PAINTs that drew
};
State state;

// The DIB section at the frame's size (made again when it changes).
bool fit_bitmap(HWND hwnd, int w, int h) {
    if (state.bitmap && state.w == w && state.h == h) return true;
    if (!state.memory) {
        HDC dc = GetDC(hwnd);
        state.memory = CreateCompatibleDC(dc);
        ReleaseDC(hwnd, dc);
        if (!state.memory) return false;
    }
    if (state.bitmap) {
        SelectObject(state.memory, state.old_bitmap);
        DeleteObject(state.bitmap);
        state.bitmap = nullptr;
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // rows top to bottom
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    state.bitmap = CreateDIBSection(state.memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!state.bitmap) return false;
    state.old_bitmap = static_cast<HBITMAP>(SelectObject(state.memory, state.bitmap));
    state.bits = static_cast<std::uint32_t*>(bits);
    state.w = w, state.h = h;
    return true;
}

// A box of the frame into the DIB section: R and B swapped.
void convert(const Image& f, const Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const Rgba* in = &f.at(r.x, y);
        std::uint32_t* out = state.bits + static_cast<std::size_t>(y) * state.w + r.x;
        for (int x = 0; x < r.w; ++x)
            out[x] =
                std::uint32_t{in[x].b} | std::uint32_t{in[x].g} << 8 | std::uint32_t{in[x].r} << 16;
    }
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (state.bitmap) {
        RECT client;
        GetClientRect(hwnd, &client);
        if (client.right == state.w && client.bottom == state.h) {
            const RECT& r = ps.rcPaint;
            BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, state.memory, r.left,
                   r.top, SRCCOPY);
        } else {
            StretchBlt(dc, 0, 0, client.right, client.bottom, state.memory, 0, 0, state.w, state.h,
                       SRCCOPY);
        }
        ++state.presents;
    }
    EndPaint(hwnd, &ps);
}

Key key_of(WPARAM vk, LPARAM lp) {
    const bool extended = (lp >> 24) & 1;
    switch (vk) {
        case VK_ESCAPE: return Key::Escape;
        case 'G': return Key::G;
        case 'N': return Key::N;
        case 'R': return Key::R;
        case 'P': return Key::P;
        case 'H': return Key::H;
        case 'W': return Key::W;
        case VK_OEM_PLUS:
        case VK_ADD: return Key::Plus;
        case VK_OEM_MINUS:
        case VK_SUBTRACT: return Key::Minus;
        case VK_F1: return Key::F1;
        case VK_F2: return Key::F2;
        case VK_F3: return Key::F3;
        case VK_F4: return Key::F4;
        case VK_F5: return Key::F5;
        case VK_F6: return Key::F6;
        case VK_F7: return Key::F7;
        case VK_F8: return Key::F8;
        case VK_UP:
        case VK_NUMPAD8: return Key::Up;
        case VK_DOWN:
        case VK_NUMPAD2: return Key::Down;
        case VK_LEFT:
        case VK_NUMPAD4: return Key::Left;
        case VK_RIGHT:
        case VK_NUMPAD6: return Key::Right;
        case VK_NUMPAD0: return Key::Keypad0;
        case VK_NUMPAD1: return Key::Keypad1;
        case VK_NUMPAD5: return Key::Keypad5;
        case VK_NUMPAD7: return Key::Keypad7;
        case VK_OEM_PERIOD: return Key::Period;
        case 'C': return Key::C;
        case VK_F9: return Key::F9;
        case VK_RETURN: return extended ? Key::KeypadEnter : Key::Return;
        case 'A': return Key::A;
        case 'D': return Key::D;
        case 'E': return Key::E;
        case 'S': return Key::S;
        case 'Y': return Key::Y;
        case 'Z': return Key::Z;
        case VK_DELETE: return Key::Delete;
        case VK_BACK: return Key::Backspace;
        case VK_TAB: return Key::Tab;
        default:
            if (vk >= '1' && vk <= '9')
                return static_cast<Key>(static_cast<int>(Key::Digit1) + static_cast<int>(vk - '1'));
            return Key::None;
    }
}

LPCSTR cursor_id(Cursor c) {
    switch (c) {
        case Cursor::Hand: return IDC_HAND;
        case Cursor::UpDown: return IDC_SIZENS;
        case Cursor::LeftRight: return IDC_SIZEWE;
        case Cursor::Grab: return IDC_SIZEALL;
        case Cursor::Cross: return IDC_CROSS;
        default: return IDC_ARROW;
    }
}

// A joystick through winmm: axes X, Y, Z (throttle) and R (rudder) as
// -1 .. 1, buttons 1 and 2; what changed since the last poll goes to the
// viewer.
struct Joystick {
    bool tried = false, there = false;
    double axes[4] = {2, 2, 2, 2};  // out of range: the first poll sends them all
    DWORD buttons = 0;
    void poll(Viewer& v) {
        JOYINFOEX info{};
        info.dwSize = sizeof info;
        info.dwFlags = JOY_RETURNALL;
        if (!tried) {
            tried = true;
            there = joyGetPosEx(JOYSTICKID1, &info) == JOYERR_NOERROR;
            if (there) std::fprintf(stderr, "view: joystick 1 (winmm)\n");
        }
        if (!there || joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) return;
        const DWORD raw[4] = {info.dwXpos, info.dwYpos, info.dwZpos, info.dwRpos};
        for (int i = 0; i < 4; ++i) {
            const double a = raw[i] / 32767.5 - 1;
            if (std::fabs(a - axes[i]) < 1.0 / 512) continue;
            axes[i] = a;
            Input in;
            in.type = Input::Axis, in.x = i, in.value = a;
            v.input(in);
        }
        for (int b = 0; b < 2; ++b) {
            const bool down = (info.dwButtons >> b) & 1, was = (buttons >> b) & 1;
            if (down == was) continue;
            Input in;
            in.type = Input::JoyButton, in.x = b, in.down = down;
            v.input(in);
        }
        buttons = info.dwButtons;
    }
};

int x_of(LPARAM lp) { return static_cast<short>(LOWORD(lp)); }
int y_of(LPARAM lp) { return static_cast<short>(HIWORD(lp)); }

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Viewer* v = state.viewer;
    if (!v) return DefWindowProcA(hwnd, msg, wp, lp);
    Input in;
    switch (msg) {
        case WM_CLOSE: in.type = Input::Quit; break;
        case WM_MOUSEMOVE: in.type = Input::Move, in.x = x_of(lp), in.y = y_of(lp); break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // The pressed control keeps the mouse while it is held.
            if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
                SetCapture(hwnd);
            else
                ReleaseCapture();
            in.type =
                msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN ? Input::Press : Input::Release;
            in.x = x_of(lp), in.y = y_of(lp);
            in.button = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP ? Button::Left : Button::Right;
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            in.type = msg == WM_KEYDOWN ? Input::KeyDown : Input::KeyUp;
            in.key = key_of(wp, lp);
            in.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            if (in.key == Key::None) return 0;
            break;
        case WM_CHAR:
            // Printable ASCII (the palette's filter); Ctrl+letters come as
            // control characters and are passed over.
            if (wp < 0x20 || wp >= 0x7F) return 0;
            in.type = Input::Text;
            in.text = static_cast<char>(wp);
            break;
        case WM_SIZE:
            if (wp == SIZE_MINIMIZED) return 0;
            in.type = Input::Resize, in.x = LOWORD(lp), in.y = HIWORD(lp);
            break;
        case WM_SETCURSOR:
            if (LOWORD(lp) != HTCLIENT) return DefWindowProcA(hwnd, msg, wp, lp);
            SetCursor(LoadCursorA(nullptr, cursor_id(state.cursor)));
            return TRUE;
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: paint(hwnd); return 0;
        default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
    in.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    in.ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    in.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    v->input(in);
    return 0;
}

// The window's outer size for a client area of w x h.
SIZE outer(int w, int h) {
    RECT r{0, 0, w, h};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    return {r.right - r.left, r.bottom - r.top};
}

// Ctrl+C or Ctrl+Break in the console ends the viewer as Esc does, so that
// it closes its window and writes its log; the console's own handler would
// end the process on the spot.
std::atomic<bool> interrupted{false};

BOOL WINAPI on_console_break(DWORD kind) {
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) return FALSE;
    interrupted = true;
    return TRUE;
}

}  // namespace

int run_window(Viewer& viewer) {
    SetConsoleCtrlHandler(on_console_break, TRUE);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = window_proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassA(&wc)) {
        std::fprintf(stderr, "gaugebench: cannot open a window (RegisterClass failed, error %lu)\n",
                     GetLastError());
        return 1;
    }
    const SIZE size = outer(viewer.screen_w(), viewer.screen_h());
    HWND hwnd = CreateWindowA(kWindowClass, viewer.title().c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                              size.cx, size.cy, nullptr, nullptr, inst, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "gaugebench: cannot open a window (error %lu)\n", GetLastError());
        return 1;
    }
    if (!viewer.start()) {
        DestroyWindow(hwnd);
        return 1;
    }
    state.viewer = &viewer;
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    UpdateWindow(hwnd);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    std::fprintf(stderr, "view: screen at %ld,%ld, %dx%d pixels\n", origin.x, origin.y,
                 viewer.screen_w(), viewer.screen_h());
    std::fflush(stderr);
    LARGE_INTEGER freq, t0, t;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&t0);
    auto now = [&] {
        QueryPerformanceCounter(&t);
        return static_cast<double>(t.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
    };
    std::string title = viewer.title();
    // The first joystick the system knows, read through the joystick API
    // each pass: its axes and first two buttons as the viewer's input (a
    // pass at least at every gauge update).
    Joystick joystick;
    while (!viewer.quit() && !interrupted) {
        // Asleep until a message comes or the viewer's next due time.
        const double wait = viewer.next_due() - now();
        const DWORD ms =
            wait <= 0 ? 0 : static_cast<DWORD>(std::min(1000.0, std::ceil(wait * 1000)));
        if (ms > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (viewer.quit() || interrupted) break;
        if (viewer.wants_resize()) {
            const SIZE s = outer(viewer.screen_w(), viewer.screen_h());
            SetWindowPos(hwnd, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER);
            viewer.resized();
        }
        joystick.poll(viewer);
        const bool changed = viewer.tick(now());
        const Image& f = viewer.frame();
        const bool fresh = state.w != f.w || state.h != f.h || !state.bitmap;
        if ((changed || fresh) && fit_bitmap(hwnd, f.w, f.h)) {
            RECT client;
            GetClientRect(hwnd, &client);
            const bool one_to_one = client.right == f.w && client.bottom == f.h;
            if (fresh || !one_to_one) {
                convert(f, {0, 0, f.w, f.h});
                InvalidateRect(hwnd, nullptr, FALSE);
            } else {
                for (const Rect& r : viewer.changed()) {
                    convert(f, r);
                    const RECT wr{r.x, r.y, r.x + r.w, r.y + r.h};
                    InvalidateRect(hwnd, &wr, FALSE);
                }
            }
            const long before = state.presents;
            UpdateWindow(hwnd);  // WM_PAINT now, not when the queue empties
            if (state.presents != before) viewer.presented(now());
        }
        state.cursor = viewer.cursor();
        if (viewer.title() != title) SetWindowTextA(hwnd, (title = viewer.title()).c_str());
    }
    if (state.bitmap) {
        SelectObject(state.memory, state.old_bitmap);
        DeleteObject(state.bitmap);
    }
    if (state.memory) DeleteDC(state.memory);
    state.bitmap = nullptr, state.memory = nullptr, state.bits = nullptr;
    state.w = state.h = 0;
    state.viewer = nullptr;
    DestroyWindow(hwnd);
    UnregisterClassA(kWindowClass, inst);
    return 0;
}

}  // namespace bench::view
