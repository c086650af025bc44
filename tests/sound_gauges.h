// The twelve gauges that click when worked, each with a control to click
// there and back: `there` clicks right after the gauge's install, `back`
// then clicks too and leaves the gauge as its install did. So every gauge
// can be worked in turn while all twelve stand placed, although the two
// faces of a first COM or NAV set share its power switch.
#pragma once

#include "tests/radio_support.h"

namespace b7test {

struct SoundGauge {
    const char* name;
    Point there, back;
};

// Master_Switch stands at 0 after its install only while circuits 759 and
// 761 read 0: set them before placing it.
// clang-format off
inline constexpr SoundGauge kSoundGauges[] = {
    //  gauge                   there       back
    {"Master_Switch",       {10,   8}, {10,  24}},  // position 2, then 0
    {"Nav_Lights_Switch",   {25,  30}, {25,  30}},  // every click toggles
    {"Panel_Lights_Switch", {25,  30}, {25,  30}},
    {"Pitot_Heat_Switch",   {25,  30}, {25,  30}},
    {"Old_COM",             {20, 105}, {20, 136}},  // power ON (install: off), then OFF
    {"Old_COM1",            {20, 105}, {20, 136}},
    {"Old_COM2",            {20, 105}, {20, 136}},
    {"Old_NAV",             {20, 105}, {20, 136}},
    {"Old_NAV1",            {20, 105}, {20, 136}},
    {"Old_NAV2",            {20, 105}, {20, 136}},
    {"Old_ADF",             {20, 100}, {20, 131}},
    {"Old_XPDR",            {20, 100}, {20, 131}},
};
// clang-format on

inline void clear_master_circuits(bench::Bench& b) {
    b.sim.set(759, 0);
    b.sim.set(761, 0);
}

// There and back: two clicks on a gauge placed just now, or already
// worked there and back.
inline void click_there_and_back(bench::Bench& b, bench::Placement* p, const SoundGauge& g) {
    click(b, p, g.there);
    click(b, p, g.back);
}

}  // namespace b7test
