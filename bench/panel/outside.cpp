// The outside view: a pinhole camera at the pilot's eye, the sky and the
// sea split by the horizon row by row (the sea's 300 m squares and haze
// give the height and the motion away), and the carrier's hull, deck and
// island as boxes clipped at the eye and filled as convex polygons.
#include "bench/panel/outside.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "module/saturate.h"

namespace bench::screen {

namespace {

namespace ac = aircraft;

// The eye 2.5 m above the wheels; it looks 6 degrees below the fuselage's
// axis (over the nose), across 90 degrees of the screen's width.
constexpr double kEyeHeight = 2.5, kLookDown = 6 * ac::kDeg, kHalfFov = 45 * ac::kDeg;
constexpr double kSquare = 300;      // m: the sea's pattern
constexpr double kOffset = 1 << 20;  // squares: an even count, past any distance flown
constexpr Rgba kZenith{60, 110, 190, 255}, kHaze{196, 212, 230, 255};
constexpr Rgba kSeaNear{22, 58, 96, 255}, kSeaOdd{26, 66, 106, 255}, kSeaFar{112, 136, 160, 255};
constexpr Rgba kHull{78, 82, 88, 255}, kHullDark{58, 61, 66, 255}, kDeck{104, 92, 78, 255};
constexpr Rgba kIsland{120, 124, 128, 255};

Rgba mix(Rgba a, Rgba b, double t) {
    const double u = std::clamp(t, 0.0, 1.0);
    auto c = [u](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::clamp(b7::saturate_i32(x + (y - x) * u + 0.5), 0, 255));
    };
    return {c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), 255};
}

// The ends of a box a shade darker than its sides.
Rgba darker(Rgba c) {
    return {static_cast<std::uint8_t>(c.r * 4 / 5), static_cast<std::uint8_t>(c.g * 4 / 5),
            static_cast<std::uint8_t>(c.b * 4 / 5), 255};
}

// The screen pixels no window covers, row by row, as compose() covers them.
struct Open {
    std::vector<std::array<int, 2>> windows;  // [x0, x1) of each window on a row
    std::vector<std::array<int, 4>> boxes;    // x0, x1, y0, y1 of each window
    int w = 0;
    // Calls f(x0, x1) for each open span of row y.
    template <class F>
    void row(int y, F&& f) {
        windows.clear();
        for (const auto& b : boxes)
            if (y >= b[2] && y < b[3]) windows.push_back({b[0], b[1]});
        std::sort(windows.begin(), windows.end());
        int x = 0;
        for (const auto& s : windows) {
            if (s[0] > x) f(x, s[0]);
            x = std::max(x, s[1]);
        }
        if (x < w) f(x, w);
    }
};

struct Camera {
    double m[3][3];             // body to earth
    ac::Vec3 eye;               // earth axes, z down
    ac::Vec3 fwd, right, down;  // the camera's axes in body axes
    double f, cx, cy;
    // Earth point to screen: false behind the eye.
    ac::Vec3 to_camera(ac::Vec3 p) const {
        const ac::Vec3 d = p - eye;
        // Earth to body: the matrix transposed.
        const ac::Vec3 b{m[0][0] * d.x + m[1][0] * d.y + m[2][0] * d.z,
                         m[0][1] * d.x + m[1][1] * d.y + m[2][1] * d.z,
                         m[0][2] * d.x + m[1][2] * d.y + m[2][2] * d.z};
        return {dot(b, fwd), dot(b, right), dot(b, down)};
    }
};

void fill_polygon(Image& img, Open& open, const std::vector<ac::Vec3>& cam, const Camera& c,
                  Rgba colour) {
    // Clipped at 1 m in front of the eye, then projected.
    constexpr double kNear = 1;
    std::vector<std::array<double, 2>> pts;
    for (std::size_t i = 0; i < cam.size(); ++i) {
        const ac::Vec3 a = cam[i], b = cam[(i + 1) % cam.size()];
        const bool ia = a.x >= kNear, ib = b.x >= kNear;
        if (ia) pts.push_back({c.cx + c.f * a.y / a.x, c.cy + c.f * a.z / a.x});
        if (ia != ib) {
            const double t = (kNear - a.x) / (b.x - a.x);
            const ac::Vec3 p = a + (b - a) * t;
            pts.push_back({c.cx + c.f * p.y / p.x, c.cy + c.f * p.z / p.x});
        }
    }
    if (pts.size() < 3) return;
    double y_lo = 1e30, y_hi = -1e30;
    for (const auto& p : pts) y_lo = std::min(y_lo, p[1]), y_hi = std::max(y_hi, p[1]);
    const int y0 = std::max(0, b7::saturate_i32(std::ceil(y_lo - 0.5)));
    const int y1 = std::min(img.h, b7::saturate_i32(std::ceil(y_hi - 0.5)));
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        double xl = 1e30, xr = -1e30;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            if ((a[1] <= yc) == (b[1] <= yc)) continue;
            const double x = a[0] + (yc - a[1]) / (b[1] - a[1]) * (b[0] - a[0]);
            xl = std::min(xl, x), xr = std::max(xr, x);
        }
        if (xr < xl) continue;
        const int x0 = std::max(0, b7::saturate_i32(std::ceil(xl - 0.5)));
        const int x1 = std::min(img.w, b7::saturate_i32(std::ceil(xr - 0.5)));
        if (x1 <= x0) continue;
        open.row(y, [&](int s0, int s1) {
            const int a0 = std::max(s0, x0), a1 = std::min(s1, x1);
            if (a1 > a0) std::fill_n(&img.at(a0, y), a1 - a0, colour);
        });
    }
}

// A box in the ship's axes (along its course, across to starboard, up),
// metres from the deck's centre at the waterline; its faces towards the eye.
void draw_box(Image& img, Open& open, const Camera& c, const ac::Aircraft& a, double along0,
              double along1, double across0, double across1, double up0, double up1, Rgba side,
              Rgba top) {
    const ac::State& s = a.state();
    const double k = a.world.ship_course_deg * ac::kDeg, ck = std::cos(k), sk = std::sin(k);
    auto earth = [&](double al, double ac_, double up) {
        return ac::Vec3{s.ship_north_m + al * ck - ac_ * sk, s.ship_east_m + al * sk + ac_ * ck,
                        -up};
    };
    // Corners: bit 0 along, bit 1 across, bit 2 up.
    std::array<ac::Vec3, 8> e, cam;
    for (int i = 0; i < 8; ++i) {
        e[static_cast<std::size_t>(i)] =
            earth(i & 1 ? along1 : along0, i & 2 ? across1 : across0, i & 4 ? up1 : up0);
        cam[static_cast<std::size_t>(i)] = c.to_camera(e[static_cast<std::size_t>(i)]);
    }
    // Faces as corner lists with their outward normal's axis and sign.
    struct Face {
        int corners[4];
        int axis;   // 0 along, 1 across, 2 up
        bool high;  // the face at the high end of its axis
    };
    static constexpr Face kFaces[] = {
        {{0, 2, 6, 4}, 0, false}, {{1, 3, 7, 5}, 0, true}, {{0, 1, 5, 4}, 1, false},
        {{2, 3, 7, 6}, 1, true},  {{4, 5, 7, 6}, 2, true},
    };
    // The eye in the box's axes, to see which faces face it.
    const double dn = c.eye.x - s.ship_north_m, de = c.eye.y - s.ship_east_m;
    const double eye_axes[3] = {dn * ck + de * sk, -dn * sk + de * ck, -c.eye.z};
    const double lo[3] = {along0, across0, up0}, hi[3] = {along1, across1, up1};
    for (const Face& f : kFaces) {
        const bool facing = f.high ? eye_axes[f.axis] > hi[f.axis] : eye_axes[f.axis] < lo[f.axis];
        if (!facing) continue;
        std::vector<ac::Vec3> poly;
        for (int i : f.corners) poly.push_back(cam[static_cast<std::size_t>(i)]);
        fill_polygon(img, open, poly, c, f.axis == 2 ? top : f.axis == 0 ? darker(side) : side);
    }
}

}  // namespace

void draw_outside(Image& screen, const std::vector<Placed>& placed,
                  const aircraft::Aircraft& aircraft) {
    if (screen.empty()) return;
    Open open;
    open.w = screen.w;
    for (const Placed& p : placed) {
        const ScreenRect& r = p.rect;
        open.boxes.push_back(
            {b7::saturate_i32(std::ceil(r.x - 0.5)), b7::saturate_i32(std::ceil(r.x + r.w - 0.5)),
             b7::saturate_i32(std::ceil(r.y - 0.5)), b7::saturate_i32(std::ceil(r.y + r.h - 0.5))});
    }
    const ac::State& s = aircraft.state();
    Camera c;
    const ac::Quat& q = s.attitude;
    const ac::Vec3 cols[3] = {ac::body_to_earth(q, {1, 0, 0}), ac::body_to_earth(q, {0, 1, 0}),
                              ac::body_to_earth(q, {0, 0, 1})};
    for (int i = 0; i < 3; ++i) {
        c.m[0][i] = cols[i].x, c.m[1][i] = cols[i].y, c.m[2][i] = cols[i].z;
    }
    // The eye above the wheels along the body's up.
    c.eye = ac::Vec3{s.north_m, s.east_m, -s.altitude_m} + cols[2] * (-kEyeHeight);
    const double sd = std::sin(kLookDown), cd = std::cos(kLookDown);
    c.fwd = {cd, 0, sd}, c.right = {0, 1, 0}, c.down = {-sd, 0, cd};
    c.f = screen.w / 2.0 / std::tan(kHalfFov);
    c.cx = screen.w / 2.0, c.cy = screen.h * 0.15;
    // A pixel's ray in earth axes is linear in the pixel: ray = a + b x + c y.
    auto earth_of = [&](ac::Vec3 cam) {
        const ac::Vec3 b = c.fwd * cam.x + c.right * cam.y + c.down * cam.z;
        return ac::Vec3{c.m[0][0] * b.x + c.m[0][1] * b.y + c.m[0][2] * b.z,
                        c.m[1][0] * b.x + c.m[1][1] * b.y + c.m[1][2] * b.z,
                        c.m[2][0] * b.x + c.m[2][1] * b.y + c.m[2][2] * b.z};
    };
    const ac::Vec3 r0 = earth_of({1, -c.cx / c.f, -c.cy / c.f});
    const ac::Vec3 rx = earth_of({0, 1 / c.f, 0}), ry = earth_of({0, 0, 1 / c.f});
    const double height = std::max(0.5, -c.eye.z);
    // Colours by table: the sky's by the ray's climb, the sea's by its haze
    // (distance t / (t + 3 km)) for both shades of its squares.
    constexpr int kSteps = 64;
    std::array<Rgba, kSteps + 1> sky, sea_a, sea_b;
    for (int i = 0; i <= kSteps; ++i) {
        sky[static_cast<std::size_t>(i)] = mix(kHaze, kZenith, i / double(kSteps));
        sea_a[static_cast<std::size_t>(i)] = mix(kSeaNear, kSeaFar, i / double(kSteps));
        sea_b[static_cast<std::size_t>(i)] = mix(kSeaOdd, kSeaFar, i / double(kSteps));
    }
    for (int y = 0; y < screen.h; ++y) {
        const ac::Vec3 row = r0 + ry * (y + 0.5);
        open.row(y, [&](int x0, int x1) {
            Rgba* out = &screen.at(x0, y);
            ac::Vec3 d = row + rx * (x0 + 0.5);
            for (int x = x0; x < x1; ++x, ++out, d = d + rx) {
                if (d.z <= 0) {
                    *out = sky[static_cast<std::size_t>(
                        std::clamp(b7::saturate_i32(-d.z * 2.5 * kSteps), 0, kSteps))];
                    continue;
                }
                // The sea point under the ray, its square's shade, hazier
                // the further it is.
                const double t = height / d.z;
                // Offset by an even count of squares so that the cast floors.
                const double n = (c.eye.x + d.x * t) * (1 / kSquare) + kOffset,
                             e = (c.eye.y + d.y * t) * (1 / kSquare) + kOffset;
                const bool odd =
                    n > 0 && e > 0 && ((b7::saturate_i64(n) + b7::saturate_i64(e)) & 1);
                const auto k = static_cast<std::size_t>(
                    std::clamp(b7::saturate_i32(t / (t + 3000) * kSteps), 0, kSteps));
                *out = odd ? sea_b[k] : sea_a[k];
            }
        });
    }
    // The carrier: its hull to the deck, the deck on it, the island to
    // starboard; nearer boxes last.
    const double half_l = ac::kDeckLengthM / 2, half_w = ac::kDeckWidthM / 2;
    draw_box(screen, open, c, aircraft, -half_l, half_l, -half_w * 0.8, half_w * 0.8, 0,
             ac::kDeckHeightM - 0.5, kHull, kHullDark);
    draw_box(screen, open, c, aircraft, -half_l, half_l, -half_w, half_w, ac::kDeckHeightM - 0.5,
             ac::kDeckHeightM, kHullDark, kDeck);
    draw_box(screen, open, c, aircraft, -20, 25, half_w, half_w + 8, ac::kDeckHeightM,
             ac::kDeckHeightM + 22, kIsland, kIsland);
}

}  // namespace bench::screen
