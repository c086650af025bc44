// The painters, one per recipe word of the art table (kArt), by family:
// dials.cpp, flight.cpp, navigation.cpp, radios.cpp, controls.cpp. Each
// draws bitmap `a` at its size; where a picture must agree with an element,
// it reads the element's records (records.h).
#pragma once

#include <string>
#include <vector>

#include "resources/artwork/canvas.h"
#include "resources/artwork/records.h"
#include "resources/artwork_table.h"

namespace b7art {

// Draws `a` by its recipe; false with `error` naming the bitmap when the
// recipe is unknown or Cairo failed.
bool draw(Canvas& cv, const Art& a, std::string& error);

// ---- dials.cpp
void dial(Canvas& cv, double cx, double cy, double r);
void face(Canvas& cv, const Art& a);
void bezel(Canvas& cv, const Art& a);
void pointer(Canvas& cv, const Art& a, Rgb k, const std::string& style);
void compass_needle(Canvas& cv, const Art& a);
void course_index(Canvas& cv, const Art& a);
void flap_gear_face(Canvas& cv, const Art& a);
void gear_window(Canvas& cv, const Art& a);
void off_flag(Canvas& cv, const Art& a);
void clock_bezel(Canvas& cv, const Art& a);

// ---- flight.cpp
void gyro_face(Canvas& cv, const Art& a);
void gyro_tape(Canvas& cv, const Art& a);
void gyro_window(Canvas& cv, const Art& a);
void pressure_card(Canvas& cv, const Art& a);
void pressure_window(Canvas& cv, const Art& a);
void attitude_face(Canvas& cv, const Art& a);
void horizon(Canvas& cv, const Art& a);
void attitude_window(Canvas& cv, const Art& a);
void bank_pointer(Canvas& cv, const Art& a);
void bank_marks(Canvas& cv, const Art& a);
void aircraft(Canvas& cv, const Art& a);
void attitude_bezel(Canvas& cv, const Art& a);
void turn_face(Canvas& cv, const Art& a);
void ball(Canvas& cv, const Art& a);
void turn_glass(Canvas& cv, const Art& a);

// ---- navigation.cpp
void card(Canvas& cv, const Art& a);
void inner_dial(Canvas& cv, const Art& a, bool vor);
void vor_case(Canvas& cv, const Art& a);
void adf_case(Canvas& cv, const Art& a);
void flag(Canvas& cv, const Art& a);
void bar(Canvas& cv, const Art& a);
void arrow(Canvas& cv, const Art& a);

// ---- radios.cpp
void knob(Canvas& cv, const Art& a, const std::string& kind);
void drum(Canvas& cv, const Art& a);
void digit(Canvas& cv, const Art& a);
void selector(Canvas& cv, const Art& a);
void radio(Canvas& cv, const Art& a);

// ---- controls.cpp
void lamp(Canvas& cv, const Art& a);
void toggle(Canvas& cv, const Art& a);
void lever(Canvas& cv, const Art& a);
void lever_base(Canvas& cv, const Art& a);
void toggle_lever(Canvas& cv, const Art& a);
void switch_base(Canvas& cv, const Art& a);
void switch3(Canvas& cv, const Art& a);
void rocker(Canvas& cv, const Art& a);
void magneto(Canvas& cv, const Art& a, bool base);
void button(Canvas& cv, const Art& a, const std::string& kind);
void fuel(Canvas& cv, const Art& a, bool base);
void trim_wheel(Canvas& cv, const Art& a);
void handle(Canvas& cv, const Art& a);
void quadrant(Canvas& cv, const Art& a);
void flap_base(Canvas& cv, const Art& a);
void placard(Canvas& cv, const Art& a);
void cowl_face(Canvas& cv, const Art& a);
void cowl_flap(Canvas& cv, const Art& a);
void base(Canvas& cv, const Art& a);

// ---- panel.cpp: the example panel's background
struct PanelGauge {
    std::string name;
    double x, y, w, h;  // window units, one a pixel of the background
    const Art* art;     // its root bitmap
};
struct PanelLayout {
    double w = 0, h = 0;  // [Window00]'s size_mm
    std::vector<PanelGauge> gauges;
};
// Reads [Window00] of a panel.cfg: its size and its gauges' boxes (a gauge
// given only a width keeps its root bitmap's aspect). False with `error`
// (FILE:LINE: ...) on a line it cannot read or a gauge the module lacks.
bool read_panel_window(const std::string& path, PanelLayout& out, std::string& error);
void panel_background(Canvas& cv, const PanelLayout& p);

}  // namespace b7art
