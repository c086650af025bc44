// Where the radio stack's mouse rectangles stand: tooltip and cursor at
// points of each gauge, and which points answer a click at all.
#include "tests/radio_support.h"

namespace {

using b7test::BenchTest;

struct Spot {
    const char* gauge;
    int x, y;
    std::int32_t cursor;
    std::uint32_t help;
    bool answers;
};

class RadioRects : public BenchTest, public ::testing::WithParamInterface<Spot> {};

TEST_P(RadioRects, TooltipsAndCursorsStandWhereTheFaceShowsThem) {
    const Spot& s = GetParam();
    bench::Placement* p = place(s.gauge);
    const bench::Hit hit = bench.hit_test(p, s.x, s.y, bench::Button::Left);
    EXPECT_EQ(hit.help_id, s.help) << s.gauge << " at " << s.x << "," << s.y;
    EXPECT_EQ(hit.cursor, s.cursor) << s.gauge << " at " << s.x << "," << s.y;
    EXPECT_EQ(hit.rect != nullptr, s.answers) << s.gauge << " at " << s.x << "," << s.y;
    EXPECT_EQ(bench.hit_test(p, s.x, s.y, bench::Button::Right).rect, nullptr)
        << "no radio rectangle answers the right button";
}

INSTANTIATE_TEST_SUITE_P(
    Faces, RadioRects,
    ::testing::Values(
        //    gauge              x    y  cursor  help   answers
        Spot{"Old_COM", 5, 5, -1, 0xA701, false},
        Spot{"Old_COM2", 150, 30, -1, 0xA711, false},  // frequency window
        Spot{"Old_COM1", 83, 61, 2, 0xA710, true},     // MHz knob, left half
        Spot{"Old_COM1", 112, 90, 1, 0xA710, true},    // MHz knob, right half
        Spot{"Old_COM", 205, 75, 1, 0xA710, true},     // kHz knob, right half
        Spot{"Old_COM", 10, 126, 5, 0xA701, true},     // OFF
        Spot{"Old_COM", 29, 114, 5, 0xA701, true},     // ON
        Spot{"Old_COM", 200, 110, -1, 0xA701, false},  // volume knob: nothing
        Spot{"Old_NAV", 150, 30, -1, 0xA715, false}, Spot{"Old_NAV1", 200, 70, 2, 0xA714, true},
        Spot{"Old_NAV1", 170, 113, 5, 0xA700, true},  // VOR ID OFF
        Spot{"Old_NAV2", 214, 104, 5, 0xA702, true},  // ON / VOL
        Spot{"Old_ADF", 5, 5, -1, 0xA709, false}, Spot{"Old_ADF", 150, 30, -1, 0xAA56, false},
        Spot{"Old_ADF", 120, 70, -1, 0xAA55, false},   // between the knobs
        Spot{"Old_ADF", 135, 60, 2, 0xAA55, true},     // tens, left half
        Spot{"Old_ADF", 216, 89, 1, 0xA709, true},     // units, right half: past the row
        Spot{"Old_ADF", 215, 125, -1, 0xAA57, false},  // tone switch well
        Spot{"Old_ADF", 170, 101, 5, 0xA709, true},    // ADF
        Spot{"Old_ADF", 10, 135, 5, 0xA709, true},     // OFF
        Spot{"Old_ADF", 10, 136, -1, 0xA709, false}, Spot{"Old_XPDR", 150, 30, -1, 0xAA62, false},
        Spot{"Old_XPDR", 73, 60, 2, 0xA70A, true},     // first digit down
        Spot{"Old_XPDR", 225, 89, 1, 0xA70A, true},    // fourth digit up
        Spot{"Old_XPDR", 104, 75, -1, 0xA70A, false},  // between two knobs
        Spot{"Old_XPDR", 209, 114, 5, 0xA70A, true},   // IDENT
        Spot{"VOR1_Indicator", 70, 70, -1, 0xAB72, false},
        Spot{"VOR1_Indicator", 4, 108, 2, 0xAB73, true},
        Spot{"VOR1_Indicator", 31, 136, 1, 0xAB73, true},
        Spot{"VOR1_Indicator", 32, 120, -1, 0xAB73, false},  // the knob's last column
        Spot{"VOR1_Indicator", 125, 8, -1, 0xAB50, false},   // lamp
        Spot{"ADF_Indicator", 70, 70, -1, 0xAB00, false},
        Spot{"ADF_Indicator", 31, 139, 1, 0xAB01, true}));

}  // namespace
