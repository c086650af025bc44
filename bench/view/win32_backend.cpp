// The viewer's Windows backend in gaugebench.exe: a plain Win32 window, the
// frame shown with StretchDIBits, a message loop with a frame clock. The
// click sound needs nothing here: the module plays it through DirectSound
// itself, owned by the bench's main window (bench/main_window.h).
#include <windows.h>
// After windows.h: the joystick API.
#include <mmsystem.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/view/backend.h"

namespace bench::view {

namespace {

// Shows a viewer's frames in a window and feeds it mouse, keyboard, joystick and resize input.
// run_window opens the window, then loops: it drains the message queue, polls the joystick, ticks
// the viewer, copies its frame to the screen and sleeps briefly. Window messages reach window_proc
// on the same thread and get the viewer through the shared state, which is set only while the
// viewer runs. The console handler touches nothing but an atomic flag that the loop checks.
constexpr const char* kWindowClass = "GaugebenchView";

struct State {
    Viewer* viewer = nullptr;
    Cursor cursor = Cursor::Arrow;
};
// Global because window_proc is a plain callback with no parameter for the viewer. The loop
// refreshes the cursor after each frame and WM_SETCURSOR reads it.
State state;

Key key_of(WPARAM vk, LPARAM lp) {
    // Bit 24 of a key message's lParam marks an extended key. Both Enter keys arrive as VK_RETURN,
    // and this bit tells the keypad's from the main one, which maps to None.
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
        case VK_RETURN: return extended ? Key::KeypadEnter : Key::None;
        default:
            // Relies on Digit1 to Digit9 being consecutive in Key: '3' gives Digit1 + 2. The digit
            // 0 of the top row falls through to None.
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
    // The device is looked for once, at the first poll; if none answers then, later polls return
    // at once.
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
        // A failed read leaves axes and buttons as they were, so the next good read is compared
        // with the last values sent.
        if (!there || joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) return;
        const DWORD raw[4] = {info.dwXpos, info.dwYpos, info.dwZpos, info.dwRpos};
        for (int i = 0; i < 4; ++i) {
            // Maps 0 .. 65535 onto -1 .. 1: 0 gives -1, and 65535 / 32767.5 - 1 gives 1.
            const double a = raw[i] / 32767.5 - 1;
            // Compared with the last value sent, not the last one read, so a slow drift still gets
            // through once it adds up. The threshold is 64 raw counts; a jitter of 63 is dropped.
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
        // Keeps the whole mask, though only the two lowest bits are ever compared.
        buttons = info.dwButtons;
    }
};

// The cast to short keeps the sign. While the mouse is captured it can be left of or above the
// client area: a low word of 0xFFFB must read as -5, not 65531.
int x_of(LPARAM lp) { return static_cast<short>(LOWORD(lp)); }
int y_of(LPARAM lp) { return static_cast<short>(HIWORD(lp)); }

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Viewer* v = state.viewer;
    // Messages sent during window creation and destruction arrive while no viewer is set, and get
    // the default handling.
    if (!v) return DefWindowProcA(hwnd, msg, wp, lp);
    Input in;
    switch (msg) {
        // Not passed to DefWindowProcA, which would destroy the window while the loop still draws
        // into it.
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
        case WM_SIZE:
            // A minimized window reports a client area of 0 x 0, which must not reach the viewer
            // as a size.
            if (wp == SIZE_MINIMIZED) return 0;
            in.type = Input::Resize, in.x = LOWORD(lp), in.y = HIWORD(lp);
            break;
        case WM_SETCURSOR:
            // Outside the client area the default handling picks the cursor, such as the sizing
            // arrows on the borders.
            if (LOWORD(lp) != HTCLIENT) return DefWindowProcA(hwnd, msg, wp, lp);
            SetCursor(LoadCursorA(nullptr, cursor_id(state.cursor)));
            return TRUE;
        // Claims the background is erased; each frame covers the whole client area, so erasing
        // first would only flicker.
        case WM_ERASEBKGND: return 1;
        default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
    v->input(in);
    return 0;
}

// The window's outer size for a client area of w x h.
SIZE outer(int w, int h) {
    // The rectangle grows outwards from the client area, so left and top turn negative and the
    // size has to be taken as differences.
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
    // Set only after start has succeeded and before ShowWindow, whose messages can then reach the
    // viewer.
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
    // Seconds since t0. The ticks are subtracted as integers first, so no precision is lost on
    // large counter values.
    auto now = [&] {
        QueryPerformanceCounter(&t);
        return static_cast<double>(t.QuadPart - t0.QuadPart) / static_cast<double>(freq.QuadPart);
    };
    std::vector<std::uint8_t> bgra;
    std::string title = viewer.title();
    // The first joystick the system knows, read through the joystick API
    // each pass: its axes and first two buttons as the viewer's input.
    Joystick joystick;
    HDC dc = GetDC(hwnd);
    while (!viewer.quit() && !interrupted) {
        MSG msg;
        // PeekMessageA does not wait, so frames go on when no input arrives.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (viewer.quit() || interrupted) break;
        if (viewer.wants_resize()) {
            const SIZE s = outer(viewer.screen_w(), viewer.screen_h());
            // SWP_NOMOVE makes the 0, 0 position ignored. A changed size sends WM_SIZE from inside
            // this call, so the viewer gets its Resize input before resized().
            SetWindowPos(hwnd, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER);
            viewer.resized();
        }
        joystick.poll(viewer);
        viewer.tick(now());
        const Image& f = viewer.frame();
        // GDI wants blue, green, red, unused in memory.
        bgra.resize(f.px.size() * 4);
        for (std::size_t i = 0; i < f.px.size(); ++i) {
            bgra[i * 4] = f.px[i].b, bgra[i * 4 + 1] = f.px[i].g, bgra[i * 4 + 2] = f.px[i].r;
            bgra[i * 4 + 3] = 0;
        }
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = f.w;
        bi.bmiHeader.biHeight = -f.h;  // rows top to bottom
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        RECT client;
        GetClientRect(hwnd, &client);
        // Scales the frame to the current client area, whose size may differ from the frame's.
        StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, f.w, f.h, bgra.data(), &bi,
                      DIB_RGB_COLORS, SRCCOPY);
        viewer.presented(now());
        state.cursor = viewer.cursor();
        if (viewer.title() != title) SetWindowTextA(hwnd, (title = viewer.title()).c_str());
        Sleep(1);
    }
    ReleaseDC(hwnd, dc);
    // Cleared before DestroyWindow, so that the closing messages no longer reach the viewer.
    state.viewer = nullptr;
    DestroyWindow(hwnd);
    UnregisterClassA(kWindowClass, inst);
    return 0;
}

}  // namespace bench::view
