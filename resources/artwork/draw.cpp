// The recipe words of the art table and the painter each names.
#include <functional>
#include <map>

#include "resources/artwork/painters.h"

namespace b7art {

namespace {
// Paints nothing, so "window" and "clear" leave the canvas as the caller handed it over, yet still
// count as known recipes and go through the same status check as the others.
void clear_all(Canvas&, const Art&) {}
}  // namespace

// ---- Dispatch, pixels, BMP ----------------------------------------------------------

bool draw(Canvas& cv, const Art& a, std::string& error) {
    const std::string r = a.recipe;
    // Built once, on the first call, and shared by later ones. The lambdas capture nothing, so no
    // canvas or art outlives its call. Keys must be unique: a repeated key would be dropped
    // silently and the first entry kept.
    static const std::map<std::string, std::function<void(Canvas&, const Art&)>> table = {
        {"face", face},
        {"bezel", bezel},
        {"bezel24", bezel},
        {"needle",
         [](Canvas& c, const Art& x) {
             const std::string t = x.text;
             if (t == "heading") return compass_needle(c, x);
             if (t == "course") return course_index(c, x);
             // Any text other than the two above ends here. The colour is c.mark, which draw()
             // sets before dispatch, so a needle follows its night lighting, while "hand" below is
             // in kLumePaint regardless.
             pointer(c, x, c.mark, part(x.text, 0));
         }},
        {"hand", [](Canvas& c, const Art& x) { pointer(c, x, kLumePaint, part(x.text, 0)); }},
        {"knob_round", [](Canvas& c, const Art& x) { knob(c, x, "knob_round"); }},
        {"knob_bar", [](Canvas& c, const Art& x) { knob(c, x, "knob_bar"); }},
        {"knob_ptr", [](Canvas& c, const Art& x) { knob(c, x, "knob_ptr"); }},
        {"knob_text", [](Canvas& c, const Art& x) { knob(c, x, "knob_text"); }},
        {"knob_big", [](Canvas& c, const Art& x) { knob(c, x, "knob_big"); }},
        {"lamp", lamp},
        {"drum", drum},
        {"digit", digit},
        {"window", clear_all},
        {"clear", clear_all},
        {"selector", selector},
        {"radio", radio},
        {"toggle", toggle},
        {"lever", lever},
        {"lever_base", lever_base},
        {"toggle_lever", toggle_lever},
        {"switch_base", switch_base},
        {"switch3", switch3},
        {"rocker", rocker},
        {"magneto_base", [](Canvas& c, const Art& x) { magneto(c, x, true); }},
        {"magneto", [](Canvas& c, const Art& x) { magneto(c, x, false); }},
        {"button_base", [](Canvas& c, const Art& x) { button(c, x, "base"); }},
        {"button", [](Canvas& c, const Art& x) { button(c, x, x.text); }},
        {"fuel_base", [](Canvas& c, const Art& x) { fuel(c, x, true); }},
        {"fuel_handle", [](Canvas& c, const Art& x) { fuel(c, x, false); }},
        {"trim_wheel", trim_wheel},
        {"handle", handle},
        {"quadrant", quadrant},
        {"flap_base", flap_base},
        {"gyro_face", gyro_face},
        {"gyro_tape", gyro_tape},
        {"gyro_window", gyro_window},
        {"pressure_card", pressure_card},
        {"pressure_window", pressure_window},
        {"attitude_face", attitude_face},
        {"horizon", horizon},
        {"attitude_window", attitude_window},
        {"bank_pointer", bank_pointer},
        {"bank_marks", bank_marks},
        {"aircraft", aircraft},
        {"attitude_bezel", attitude_bezel},
        {"turn_face", turn_face},
        {"ball", ball},
        {"turn_glass", turn_glass},
        {"card", card},
        {"vor_dial", [](Canvas& c, const Art& x) { inner_dial(c, x, true); }},
        {"adf_dial", [](Canvas& c, const Art& x) { inner_dial(c, x, false); }},
        {"vor_case", vor_case},
        {"adf_case", adf_case},
        {"flag", flag},
        {"bar", bar},
        {"arrow", arrow},
        {"flap_gear_face", flap_gear_face},
        {"gear_window", gear_window},
        {"off_flag", off_flag},
        {"placard", placard},
        {"clock_bezel", clock_bezel},
        {"cowl_face", cowl_face},
        {"cowl_flap", cowl_flap},
        {"base", base},
    };
    // The lookup comes before the canvas is touched, so an unknown recipe returns with only the
    // error text set.
    auto it = table.find(r);
    if (it == table.end()) {
        error = "bitmap " + std::to_string(a.id) + ": no recipe '" + r + "'";
        return false;
    }
    // Luminous paint where the renderer lights the element at night (and on
    // the radios' drums, lit while the set is on); cream elsewhere.
    bool lit = r == "drum" || r == "digit";
    // One use with bit 0x4000 is enough, since the bitmap is painted once for all its uses. The
    // loop can only turn lit on: a drum stays lit whatever its flags, and art with no recorded use
    // keeps the recipe's default.
    if (auto u = uses().find(a.id); u != uses().end())
        for (const Use& use : u->second)
            lit = lit || (use.element && (use.element->image_flags & 0x4000));
    cv.mark = lit ? kLumePaint : kCream;
    // The seed depends on the id alone, so a bitmap gets the same one on every run. The unsigned
    // product wraps modulo 2^32: id 1 gives 2654435762, id 2 gives 1013904227.
    cv.seed = static_cast<unsigned>(a.id) * 2654435761u + 1;
    // Mark and seed must be set by now, as painters read them from the canvas.
    it->second(cv, a);
    cairo_surface_flush(cv.s);
    // A cairo context keeps its first error, so one check here covers the painter's earlier calls
    // on it. The comma expression stores the message and yields false; on success error is left
    // unchanged.
    return cairo_status(cv.c) == CAIRO_STATUS_SUCCESS ||
           (error = "bitmap " + std::to_string(a.id) + ": cairo failed", false);
}

}  // namespace b7art
