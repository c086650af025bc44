// The records of the simulator's gauge interface, as a host and a gauge
// module both read them. Nothing here belongs to one module: a module adds
// its own gauges and its own linkage record (LinkageRecordOf<its count>).
//
// Every record is a plain aggregate packed to 4 bytes. Offsets are those of
// the 32-bit host; where pointers are 4 bytes wide each documented offset is
// checked below. On a 64-bit build (the Linux bench) the same records hold
// 8-byte pointers, so their layout differs, but the field names, order and
// meaning do not.
//
// Words marked host_* belong to the host: they are 0 in a module's library
// and a module never reads them, except where a comment says so.
#pragma once

#include <cstddef>
#include <cstdint>

// Calling convention of every function that crosses the module boundary:
// callbacks the host calls and services the module calls.
#if defined(__i386__)
#define B7_CALL __attribute__((stdcall))
#else
#define B7_CALL
#endif

#if defined(_WIN32)
#define B7_EXPORT __declspec(dllexport)
#else
#define B7_EXPORT __attribute__((visibility("default")))
#endif

namespace b7 {

struct GaugeHeader;
struct ElementHeader;
struct ClickRecord;

// ---- Element kinds, notifications, flags -----------------------------------

enum ElementKind : std::uint32_t {
    kStaticImage = 0,
    kNeedle = 1,
    kString = 2,
    kSlider = 3,
    kIcon = 4,
    kMovingImage = 5,
    kSprite = 6,
};

enum Notification : std::int32_t {
    kInstall = 2,
    kUpdate = 6,
    kDraw = 10,
    kKill = 12,
    kWindowConnect = 14,
};

// Mouse flags: what a rectangle answers, and what a mouse function is told.
constexpr std::uint32_t kMouseLeft = 0x20000000;
constexpr std::uint32_t kMouseRight = 0x80000000;
constexpr std::uint32_t kMouseRepeat = 0x00200000;  // repeat while held
constexpr std::uint32_t kMouseLeftDrag = 0x00800000;

// Image flag bits with a name of their own: the lit bit, the hide bit and
// the top bit. What the host makes of them is the host's; update functions
// set and clear them on their own element.
constexpr std::uint32_t kImageLit = 0x4000;
constexpr std::uint32_t kImageHidden = 0x40000000;
constexpr std::uint32_t kImageBit31 = 0x80000000;

// Cursor numbers.
constexpr std::int32_t kCursorNone = -1;
constexpr std::int32_t kCursorLowerRight = 1;
constexpr std::int32_t kCursorUpperLeft = 2;
constexpr std::int32_t kCursorHand = 5;

// Mouse-rectangle entry types.
enum RectType : std::uint32_t {
    kRectEndOfList = 0,
    kRectParent = 1,
    kRectChild = 2,
    kRectEndOfParent = 3,
    kRectHelpOnly = 4,
};

// ---- Function types ---------------------------------------------------------

using UpdateFn = double(B7_CALL*)(ElementHeader* element);
using MouseFn = std::int32_t(B7_CALL*)(ClickRecord* click, std::uint32_t flags);
// extra: the module handle at install; otherwise host data the module ignores.
using GaugeCallbackFn = void(B7_CALL*)(GaugeHeader* gauge, std::int32_t notification,
                                       std::uintptr_t extra);
using ModuleInitFn = void(B7_CALL*)();

#pragma pack(push, 4)

// ---- Variable record / source slot (28 bytes) -------------------------------

// The value is a double for most tokens; for the integer tokens (radio
// frequencies and codes, the fuel selector, TO/FROM) it is a 32-bit unsigned
// integer in the first four bytes of the field.
union VarValue {
    double d;
    std::uint32_t u;
};

struct VarRecord {
    std::uint32_t token;  // simulation token; 0: no source
    std::uint32_t host_a;
    std::uint32_t host_b;
    VarValue value;  // +12
    double host_c;
};

// ---- Calibration point, failure record, mouse rectangle --------------------

struct CalibrationPoint {
    std::int32_t x;  // dial pixel the needle points at for `value`
    std::int32_t y;
    double value;
    std::uint32_t host[2];
};

struct FailureRecord {
    std::uint32_t key;  // simulated failure; 0 closes the list
    std::uint32_t action;
    std::uint32_t reserved;
};

struct MouseRect {
    std::uint32_t type;  // RectType
    std::int32_t x, y, w, h;
    std::int32_t cursor;
    std::uint32_t help_id;
    std::uint32_t flags;
    std::uint32_t key_event;
    MouseFn function;
    std::uint32_t reserved;
};

// ---- Elements ---------------------------------------------------------------

struct ElementHeader {
    std::uint32_t kind;   // ElementKind
    std::int32_t bitmap;  // resource id; -1 for the string element
    std::int32_t x, y;    // where the pivot stands, in root-bitmap pixels
    std::uint32_t host_a[2];
    std::int32_t pivot_x, pivot_y;  // in the element's own bitmap
    GaugeHeader* gauge;             // owning gauge
    void* host_b;
    ElementHeader** children;  // null-terminated; drawn on top of this one
    const FailureRecord* failures;
    std::uint32_t image_flags;
    std::uint32_t host_c[2];
};

struct StaticImage {
    ElementHeader header;
    std::uint32_t host[9];
};

struct Needle {
    ElementHeader header;
    VarRecord source;  // value at +72
    std::uint32_t host_a[6];
    const CalibrationPoint* table;
    std::uint32_t points;
    std::uint32_t host_b[26];
    UpdateFn update;
    std::uint32_t host_c[2];
};

struct StringElement {
    ElementHeader header;
    VarRecord source[3];  // first value at +72
    std::uint32_t host_a[10];
    char* text;  // the host's text buffer
    std::uint32_t host_b;
    std::int32_t box_w, box_h;  // text box in pixels
    std::uint32_t host_c[2];
    std::uint32_t text_colour;  // 0x00BBGGRR
    std::uint32_t host_d;
    std::uint32_t background_colour;
    std::uint32_t host_e[7];
    char font[32];
    std::uint32_t settings[4];  // +280: font weight, character set, text format, length
    std::uint32_t host_f[4];
    UpdateFn update;
    std::uint32_t host_g[2];
};

struct Slider {
    ElementHeader header;
    VarRecord source_x;
    std::uint32_t host_a;
    double scale_x;
    std::uint32_t host_b;
    VarRecord source_y;  // value at +116
    std::uint32_t host_c;
    double scale_y;
    std::uint32_t host_d[7];
    UpdateFn update_y;
    std::uint32_t host_e[4];
};

struct Icon {
    ElementHeader header;
    VarRecord source;
    std::uint32_t host_a[3];
    double scale;
    std::uint32_t host_b;
    std::uint32_t frames;
    std::uint32_t host_c[4];
    UpdateFn update;
    std::uint32_t host_d;
};

struct MovingImage {
    ElementHeader header;
    VarRecord source_x;
    std::uint32_t host_a;
    double x_min, x_max;
    std::uint32_t host_b;
    VarRecord source_y;  // value at +124
    std::uint32_t host_c;
    double y_min, y_max;
    std::uint32_t host_d[22];
    UpdateFn update_y;
    std::uint32_t host_e[4];
};

struct Sprite {
    ElementHeader header;
    VarRecord source_x;  // value at +72
    std::uint32_t host_a;
    double scale_x;
    VarRecord source_y;  // value at +112
    std::uint32_t host_b;
    double scale_y;
    VarRecord source_rot;  // value at +152
    std::uint32_t host_c;
    double scale_rot;  // degrees per unit of the shown value
    float texture_scale_x, texture_scale_y;
    std::uint32_t host_d[32];
    UpdateFn update_x, update_y, update_rot;
    std::uint32_t host_e[6];
};

// ---- Gauge definition -------------------------------------------------------

struct GaugeHeader {
    std::uint32_t version;  // 800
    const char* name;
    ElementHeader** elements;  // the root, then null
    std::uint32_t host_a[8];
    std::uint32_t size_mm;  // +44
    std::uint32_t host_b[8];
    MouseRect* rects;  // +80
    GaugeCallbackFn callback;
    std::uint32_t user_data;  // +88
    char* parameters;         // +92, filled by the host
};

// ---- Host services ----------------------------------------------------------

using VarLookupFn = void(B7_CALL*)(VarRecord* record);
using KeyEventFn = void(B7_CALL*)(std::uint32_t event, std::uint32_t value);
using PanelToggleFn = void(B7_CALL*)(std::uint32_t ident);
using UnitsLookupFn = std::uint32_t(B7_CALL*)(const char* units);
using AircraftVarFn = double(B7_CALL*)(std::uint32_t var, std::uint32_t units, std::uint32_t index);

// The host's service table: only the five entries a gauge module calls
// have names; the rest are the host's.
struct HostServices {
    void* host_a[35];
    PanelToggleFn panel_window_toggle;  // +140
    KeyEventFn trigger_key_event;       // +144
    void* host_b[3];
    VarLookupFn lookup_var;  // +160
    void* host_c[32];
    UnitsLookupFn units_lookup;  // +292
    void* host_d;
    AircraftVarFn aircraft_var;  // +300
    void* host_e[8];
};

// ---- Click record -----------------------------------------------------------

struct ClickRecord {
    std::int32_t x, y;  // relative to the clicked rectangle's box
    GaugeHeader* gauge;
};

// ---- Exported records -------------------------------------------------------

struct ImportTableRecord {
    std::uint32_t import_id;  // 0x0F
    HostServices* services;   // written by the host
    std::uint32_t end_id;
    void* end_ptr;
};

// A module's linkage record with its N gauges and the closing null.
template <std::size_t N>
struct LinkageRecordOf {
    std::uint32_t module_id;  // 0x13
    ModuleInitFn init;
    ModuleInitFn deinit;
    std::uint32_t reserved[2];
    std::uint32_t version;  // 0x900
    GaugeHeader* gauges[N + 1];
};

// The most gauges a host reads from one module's list before it gives up
// looking for the closing null.
constexpr std::size_t kMaxGaugeList = 1024;

// The linkage record as a host sees it before it knows the module's count:
// it reads the list up to its null entry and never past kMaxGaugeList.
using LinkageRecord = LinkageRecordOf<kMaxGaugeList>;

#pragma pack(pop)

constexpr std::uint32_t kHeaderVersion = 800;
constexpr std::uint32_t kModuleId = 0x13;
constexpr std::uint32_t kModuleVersion = 0x900;
constexpr std::uint32_t kImportId = 0x0F;

// ---- Layout checks (32-bit host) --------------------------------------------
#if defined(__i386__) || defined(_M_IX86)
#define B7_AT(T, f, off) static_assert(offsetof(T, f) == off, #T "." #f)
static_assert(sizeof(VarRecord) == 28);
B7_AT(VarRecord, value, 12);
static_assert(sizeof(CalibrationPoint) == 24);
static_assert(sizeof(FailureRecord) == 12);
static_assert(sizeof(MouseRect) == 44);
B7_AT(MouseRect, cursor, 20);
B7_AT(MouseRect, help_id, 24);
B7_AT(MouseRect, flags, 28);
B7_AT(MouseRect, key_event, 32);
B7_AT(MouseRect, function, 36);
static_assert(sizeof(ElementHeader) == 60);
B7_AT(ElementHeader, bitmap, 4);
B7_AT(ElementHeader, x, 8);
B7_AT(ElementHeader, pivot_x, 24);
B7_AT(ElementHeader, gauge, 32);
B7_AT(ElementHeader, children, 40);
B7_AT(ElementHeader, failures, 44);
B7_AT(ElementHeader, image_flags, 48);
static_assert(sizeof(StaticImage) == 96);
static_assert(sizeof(Needle) == 236);
B7_AT(Needle, source, 60);
static_assert(offsetof(Needle, source) + offsetof(VarRecord, value) == 72);
B7_AT(Needle, table, 112);
B7_AT(Needle, points, 116);
B7_AT(Needle, update, 224);
static_assert(sizeof(StringElement) == 324);
B7_AT(StringElement, source, 60);
B7_AT(StringElement, text, 184);
B7_AT(StringElement, box_w, 192);
B7_AT(StringElement, box_h, 196);
B7_AT(StringElement, text_colour, 208);
B7_AT(StringElement, background_colour, 216);
B7_AT(StringElement, font, 248);
B7_AT(StringElement, settings, 280);
B7_AT(StringElement, update, 312);
static_assert(sizeof(Slider) == 192);
B7_AT(Slider, source_x, 60);
B7_AT(Slider, scale_x, 92);
B7_AT(Slider, source_y, 104);
B7_AT(Slider, scale_y, 136);
B7_AT(Slider, update_y, 172);
static_assert(sizeof(Icon) == 140);
B7_AT(Icon, source, 60);
B7_AT(Icon, scale, 100);
B7_AT(Icon, frames, 112);
B7_AT(Icon, update, 132);
static_assert(sizeof(MovingImage) == 268);
B7_AT(MovingImage, source_x, 60);
B7_AT(MovingImage, x_min, 92);
B7_AT(MovingImage, x_max, 100);
B7_AT(MovingImage, source_y, 112);
B7_AT(MovingImage, y_min, 144);
B7_AT(MovingImage, y_max, 152);
B7_AT(MovingImage, update_y, 248);
static_assert(sizeof(Sprite) == 352);
B7_AT(Sprite, source_x, 60);
B7_AT(Sprite, scale_x, 92);
B7_AT(Sprite, source_y, 100);
B7_AT(Sprite, scale_y, 132);
B7_AT(Sprite, source_rot, 140);
B7_AT(Sprite, scale_rot, 172);
B7_AT(Sprite, texture_scale_x, 180);
B7_AT(Sprite, texture_scale_y, 184);
B7_AT(Sprite, update_x, 316);
B7_AT(Sprite, update_y, 320);
B7_AT(Sprite, update_rot, 324);
B7_AT(GaugeHeader, name, 4);
B7_AT(GaugeHeader, elements, 8);
B7_AT(GaugeHeader, size_mm, 44);
B7_AT(GaugeHeader, rects, 80);
B7_AT(GaugeHeader, callback, 84);
B7_AT(GaugeHeader, user_data, 88);
B7_AT(GaugeHeader, parameters, 92);
B7_AT(HostServices, panel_window_toggle, 140);
B7_AT(HostServices, trigger_key_event, 144);
B7_AT(HostServices, lookup_var, 160);
B7_AT(HostServices, units_lookup, 292);
B7_AT(HostServices, aircraft_var, 300);
static_assert(sizeof(ClickRecord) == 12);
static_assert(sizeof(ImportTableRecord) == 16);
B7_AT(LinkageRecordOf<1>, version, 20);
B7_AT(LinkageRecordOf<1>, gauges, 24);
#undef B7_AT
#endif

}  // namespace b7
