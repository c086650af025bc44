// What every radio face does alike, one table over the faces: the displays
// lit while the set is on and bit 31 cleared at every call, the lamp and
// the power selector; and the COM and NAV knobs, one code path for every
// face, stepping within their stops while on and never while off.
#include <ostream>
#include <string>
#include <vector>

#include "tests/radio_support.h"

namespace {

using b7test::click;
using b7test::Events;
using b7test::Point;

struct Token {
    std::uint32_t token, value;
};

struct Face {
    const char* name;
    Point on, off;                      // the power selector's two halves
    std::vector<Token> tokens;          // what the set is tuned to
    std::vector<std::size_t> displays;  // elements lit while on
    std::size_t knob, lamp, selector;   // a knob is never lit
    double lamp_on, lamp_off;           // the lamp's shown values
};

// Selector halves: the COM and NAV faces are 141 pixels high, the ADF and
// the transponder 136.
constexpr Point kVhfOn{20, 105}, kVhfOff{20, 136};
constexpr Point kOn{20, 100}, kOff{20, 131};

// clang-format off
const Face kFaces[] = {
    //  gauge       on      off      tokens                   displays       knob lamp sel  lamp on/off
    {"Old_COM",  kVhfOn, kVhfOff, {{23, 0x1850}},            {1, 2, 3, 4, 5}, 7, 10,  9,  0.0, -1.0},
    {"Old_COM1", kVhfOn, kVhfOff, {{23, 0x1850}},            {1, 2, 3, 4, 5}, 7, 10,  9,  0.0, -1.0},
    {"Old_COM2", kVhfOn, kVhfOff, {{870, 0x1850}},           {1, 2, 3, 4, 5}, 7, 10,  9,  0.0, -1.0},
    {"Old_NAV",  kVhfOn, kVhfOff, {{24, 0x1795}},            {1, 2, 3, 4, 5}, 7, 10,  9,  0.0, -1.0},
    {"Old_NAV1", kVhfOn, kVhfOff, {{24, 0x1795}},            {1, 2, 3, 4, 5}, 7, 10,  9,  0.0, -1.0},
    {"Old_NAV2", kVhfOn, kVhfOff, {{27, 0x1795}},            {1, 2, 3, 4, 5}, 7, 10,  9,  0.0, -1.0},
    // The ADF lamp has a dark frame (340) and a lit one (341).
    {"Old_ADF",  kOn,    kOff,    {{16, 0x0350}, {18, 256}}, {1, 2, 3, 4},    5,  9, 10,  1.0,  0.0},
    {"Old_XPDR", kOn,    kOff,    {{38, 0x1200}},            {5, 6, 7, 8},    4, 10, 11,  0.0, -1.0},
};
// clang-format on

std::string face_name(const ::testing::TestParamInfo<Face>& info) { return info.param.name; }
void PrintTo(const Face& f, std::ostream* os) { *os << f.name; }

class RadioFaces : public b7test::BenchTest, public ::testing::WithParamInterface<Face> {};

TEST_P(RadioFaces, DisplaysAreLitWhileOnAndBit31IsClearedAtEveryCall) {
    const Face& f = GetParam();
    bench::Placement* p = place(f.name);
    for (const Token& t : f.tokens) bench.sim.set_u32(t.token, t.value);
    for (bool on : {false, true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        click(bench, p, on ? f.on : f.off);
        for (std::size_t i : f.displays) p->elements()[i]->image_flags |= b7::kImageBit31;
        bench.frame(p);
        for (std::size_t i : f.displays)
            EXPECT_EQ(p->shown(i).image_flags, on ? 0x4083u : 0x83u) << "element " << i;
        EXPECT_EQ(p->shown(f.knob).image_flags, 0x83u) << "knobs are not lit";
        EXPECT_EQ(b7test::shown_value(p, f.lamp), on ? f.lamp_on : f.lamp_off) << "lamp";
        EXPECT_EQ(b7test::shown_value(p, f.selector), on ? 1.0 : 0.0) << "selector";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, RadioFaces, ::testing::ValuesIn(kFaces), face_name);

// ---- COM and NAV knobs -------------------------------------------------------------

struct VhfFace {
    const char* name;
    std::uint32_t token;
    std::uint32_t whole_down, whole_up, fraction_down, fraction_up;  // key events
};
constexpr VhfFace kCom{"Old_COM", 23, 65636, 65637, 65638, 65639};
constexpr VhfFace kCom2{"Old_COM2", 870, 66436, 66437, 66438, 66440};
constexpr VhfFace kNav{"Old_NAV", 24, 65640, 65641, 65642, 65643};
constexpr VhfFace kNav2{"Old_NAV2", 27, 65644, 65645, 65646, 65647};

enum Half { kWholeDown, kWholeUp, kFractionDown, kFractionUp };
// The knob halves, gauge pixels, in the order of Half.
constexpr Point kHalves[] = {{90, 75}, {105, 75}, {194, 75}, {209, 75}};

struct Stop {
    std::uint32_t frequency;
    Half half;
    bool sends;  // while on
    const char* what;
};

// clang-format off
const Stop kComStops[] = {
    {0x1800, kWholeDown,    false, "118.00 down"},
    {0x1800, kWholeUp,      true,  "118.00 up"},
    {0x1900, kWholeDown,    true,  "119.00 down"},
    {0x3500, kWholeUp,      false, "135.00 up"},
    {0x3495, kWholeUp,      true,  "134.95 up"},
    {0x3500, kWholeDown,    true,  "135.00 down"},
    {0x3697, kWholeUp,      false, "136.97 up"},
    {0x3697, kWholeDown,    true,  "136.97 down"},
    {0x0800, kWholeDown,    false, "108.00 (no COM value) down"},
    {0x3697, kFractionUp,   true,  "fraction up at .97"},
    {0x1800, kFractionDown, true,  "fraction down at .00"},
};
const Stop kNavStops[] = {
    {0x0800, kWholeDown,    false, "108.00 down"},
    {0x0800, kWholeUp,      true,  "108.00 up"},
    {0x0900, kWholeDown,    true,  "109.00 down"},
    {0x1700, kWholeUp,      false, "117.00 up"},
    {0x1695, kWholeUp,      true,  "116.95 up"},
    {0x1700, kWholeDown,    true,  "117.00 down"},
    {0x2000, kWholeUp,      false, "120.00 (no NAV value) up"},
    {0x1795, kFractionUp,   true,  "fraction up at .95"},
    {0x0800, kFractionDown, true,  "fraction down at .00"},
};
// clang-format on

struct KnobCase {
    const VhfFace* face;
    Stop stop;
};

// Each family's stops on two of its faces: a first-set face and the second
// set, whose events and token differ.
std::vector<KnobCase> knob_cases() {
    std::vector<KnobCase> cases;
    for (const VhfFace* f : {&kCom, &kCom2})
        for (const Stop& s : kComStops) cases.push_back({f, s});
    for (const VhfFace* f : {&kNav, &kNav2})
        for (const Stop& s : kNavStops) cases.push_back({f, s});
    return cases;
}

void PrintTo(const KnobCase& c, std::ostream* os) { *os << c.face->name << " " << c.stop.what; }

std::string knob_name(const ::testing::TestParamInfo<KnobCase>& info) {
    return std::string(info.param.face->name) + "_" + std::to_string(info.index);
}

class VhfKnobs : public b7test::BenchTest, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(VhfKnobs, StepWithinTheirStopsWhileOnAndNeverWhileOff) {
    const VhfFace& f = *GetParam().face;
    const Stop& s = GetParam().stop;
    const std::uint32_t events[] = {f.whole_down, f.whole_up, f.fraction_down, f.fraction_up};
    for (bool on : {true, false}) {
        bench::Placement* p = place(f.name);
        bench.sim.set_u32(f.token, s.frequency);
        // The NAV ident switch stays at VOR ID OFF, so no click event mixes in.
        if (on) click(bench, p, kVhfOn);
        bench.frame(p);
        bench.clear_log();
        click(bench, p, kHalves[s.half]);
        const Events want = on && s.sends ? Events{{events[s.half], 0}} : Events{};
        EXPECT_EQ(sent(), want) << f.name << " " << s.what << (on ? " on" : " off");
        EXPECT_EQ(b7test::lookups(bench, f.token), 1u) << "the knob decodes afresh";
        bench.remove(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, VhfKnobs, ::testing::ValuesIn(knob_cases()), knob_name);

}  // namespace
