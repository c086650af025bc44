// The registration placard through the bench: its records, the settings
// its install reads, and the text every update writes.
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "tests/bench_fixture.h"
#include "tests/packed.h"

namespace {

using RegistrationTest = b7test::BenchTest;

using b7test::BenchTest;

constexpr std::size_t kLetters = 1;  // the string element, after the plate

// Elements are numbered in tree order, so the plate is 0 and its child, the string, is 1. The cast
// relies on the header being the first member of a StringElement, and it is only right for an
// element whose kind is kString.
b7::StringElement* letters(bench::Placement* p) {
    return reinterpret_cast<b7::StringElement*>(p->elements().at(kLetters));
}

// This reads the library's own record, not a placed copy: nothing has been installed or drawn, so
// the colour, font and null text pointer are the values the record is declared with. The cases
// below start from these defaults.
TEST_F(RegistrationTest, PlacardIsAGreyPlateWithWhiteArialLetters) {
    b7::GaugeHeader* g = bench.module().find("Registration");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->size_mm, 150u);
    b7::ElementHeader* plate = g->elements[0];
    EXPECT_EQ(plate->kind, b7::kStaticImage);
    EXPECT_EQ(plate->bitmap, 20);
    EXPECT_EQ(plate->image_flags, 0x3u);
    ASSERT_NE(plate->children, nullptr);
    ASSERT_NE(plate->children[0], nullptr);
    auto* s = reinterpret_cast<b7::StringElement*>(plate->children[0]);
    EXPECT_EQ(s->header.kind, b7::kString);
    EXPECT_EQ(s->header.bitmap, -1);
    // The OR of the four fields is 0 only if each of them is 0, so one check covers position and
    // pivot.
    EXPECT_EQ(s->header.x | s->header.y | s->header.pivot_x | s->header.pivot_y, 0);
    EXPECT_EQ(s->header.image_flags, 0x3u);
    EXPECT_EQ(s->header.children, nullptr);
    EXPECT_EQ(s->header.failures, nullptr);
    for (const b7::VarRecord& slot : s->source) EXPECT_EQ(slot.token, 0u);
    EXPECT_EQ(s->box_w, 150);
    EXPECT_EQ(s->box_h, 25);
    EXPECT_EQ(s->text_colour, 0xFFFFFFu);
    EXPECT_EQ(s->background_colour, 0x5C5C5Cu);
    EXPECT_STREQ(s->font, "Arial");
    EXPECT_EQ(s->settings[0], 400u);
    EXPECT_EQ(s->settings[1], 1u);
    EXPECT_EQ(s->settings[2], 0x25u);
    // The fourth setting is the text length that the update keeps to. With 7, the parameter string
    // tABCDEFGHIJ shows as ABCDEFG.
    EXPECT_EQ(s->settings[3], 7u);
    EXPECT_NE(b7test::packed(s->update), nullptr);
    EXPECT_EQ(s->text, nullptr) << "the text buffer is the host's";
    // The parent rectangle is closed at once and the list ends after it, so no mouse area lies
    // inside the placard.
    const b7::MouseRect* r = g->rects;
    EXPECT_EQ(r[0].type, b7::kRectParent);
    EXPECT_EQ(r[0].help_id, 0u);
    EXPECT_EQ(r[1].type, b7::kRectEndOfParent);
    EXPECT_EQ(r[2].type, b7::kRectEndOfList);
}

// One parameter string and what the placard must make of it. An empty optional means the gauge has
// no parameter string, which is a different input from an empty one. Colours are 0x00BBGGRR, so
// 0x0000FF is pure red.
struct PlacardCase {
    std::optional<std::string> parameters;
    const char* text;
    std::uint32_t colour;
    const char* font;
    const char* after_install;  // the parameter string after install; null: unchanged
};

// GoogleTest finds this operator through the namespace of PlacardCase and prints the parameter
// string in place of the raw bytes of the struct when a case fails.
std::ostream& operator<<(std::ostream& os, const PlacardCase& c) {
    return os << (c.parameters ? "'" + *c.parameters + "'" : "no string");
}

class Placard : public BenchTest, public ::testing::WithParamInterface<PlacardCase> {};

TEST_P(Placard, ShowsTheRegistrationInItsColourAndFont) {
    const PlacardCase& c = GetParam();
    auto* p = place("Registration", c.parameters);
    // Placing the gauge has already run the install, so the frames only run the update. The second
    // one shows that writing the text again gives the same result.
    bench.frames(p, 2);
    EXPECT_EQ(p->shown(kLetters).text, c.text);
    EXPECT_FALSE(p->text_overflowed()) << "wrote past the host's buffer";
    EXPECT_EQ(letters(p)->text_colour, c.colour) << std::hex << "colour 0x" << c.colour;
    EXPECT_STREQ(letters(p)->font, c.font);
    EXPECT_EQ(letters(p)->background_colour, 0x5C5C5Cu);
    if (c.parameters) {
        // Install cuts the parameter string at the font setting, in place, so cases with a font
        // expect a shorter string afterwards and the others expect it untouched.
        const std::string after = c.after_install ? c.after_install : *c.parameters;
        EXPECT_EQ(std::string(p->parameters()), after) << "parameter string after install";
    }
    // The placard only displays: neither install nor update may send a key event or toggle a
    // panel.
    EXPECT_TRUE(bench.events().empty());
    EXPECT_TRUE(bench.panel_toggles().empty());
}

const std::string kLongFont(40, 'x');
// 31 characters and the terminator fill the 32 bytes. The case below keeps only the c_str()
// pointer, so this string must live as long as the cases do, which it does at namespace scope.
const std::string kFontField(31, 'x');  // what the 32-byte field keeps of it

// The text runs from a lower-case "t" to the first space, with underscores as spaces. Without the
// "t" it is N700MS, though colours still count: "TN123 r0" gives 0xFFFF00. A colour not named
// keeps its FF. Values outside 0 to 255 become 255, negative ones too: r1000 g-5 b7 gives red FF,
// green FF, blue 07, so 0x07FFFF. A font name takes all the rest of the string, spaces included. A
// "/" or "#" ends the settings, and underscores after it stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Strings, Placard,
    ::testing::Values(
        PlacardCase{{}, "N700MS", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"", "N700MS", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"tN123AB", "N123AB", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"tVF_17 g0 b0", "VF 17", 0x0000FF, "Arial", nullptr},
        PlacardCase{"x b255 r0 g0", "N700MS", 0xFF0000, "Arial", nullptr},
        PlacardCase{"TN123 r0", "N700MS", 0xFFFF00, "Arial", nullptr},
        PlacardCase{"tAB r1000 g-5 b7", "AB", 0x07FFFF, "Arial", nullptr},
        PlacardCase{"tAB r+5 g 7 b-0", "AB", 0x000705, "Arial", nullptr},
        // 2^32 + 128 stays at the top of the range and so becomes 255, not 128.
        PlacardCase{"tAB r4294967424 g-4294967295 b0", "AB", 0x00FFFF, "Arial", nullptr},
        PlacardCase{"tAB fCourier New", "AB", 0xFFFFFF, "Courier New", "tAB "},
        PlacardCase{"tAB g128 fArial Black", "AB", 0xFF80FF, "Arial Black", "tAB g128 "},
        // The "b" inside the font name is cut off before the colours are read.
        PlacardCase{"tAB r12 fWingdings b0", "AB", 0xFFFF0C, "Wingdings b0", "tAB r12 "},
        PlacardCase{"tAB f", "AB", 0xFFFFFF, "", "tAB "},
        PlacardCase{"tAB f" + kLongFont, "AB", 0xFFFFFF, kFontField.c_str(), "tAB "},
        PlacardCase{"tAB /fCourier r0", "AB", 0xFFFFFF, "Arial", nullptr},
        // A comment marker before the first space: no settings at all.
        PlacardCase{"tA/B r0", "A/B r0", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"tAB#C r0 fCourier", "AB#C r0", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"tABCDEFGHIJ", "ABCDEFG", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"tA_B/C_D", "A B/C_D", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"t_A__B_", " A  B ", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"t%s%n%x", "%s%n%x", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"t", "", 0xFFFFFF, "Arial", nullptr},
        PlacardCase{"t r0", "", 0xFFFF00, "Arial", nullptr}));

// Colours start from the current text colour; the font cut is in the
// parameter string itself, so a later install reads the string without it.
TEST_F(RegistrationTest, PlacardSettingsBuildOnTheLastInstall) {
    auto* p = place("Registration", std::string("tAB r0 g0 b0 fCourier New"));
    EXPECT_EQ(letters(p)->text_colour, 0x000000u);
    EXPECT_STREQ(p->parameters(), "tAB r0 g0 b0 ");
    // The font is changed by hand so that a second reading of "fCourier New" would show. It stays
    // Tahoma because the first install cut that setting off the string.
    std::strcpy(letters(p)->font, "Tahoma");
    bench.notify(p, b7::kInstall, bench.module().handle());
    EXPECT_STREQ(letters(p)->font, "Tahoma") << "the second install saw a font setting";
    EXPECT_EQ(letters(p)->text_colour, 0x000000u);

    // A writable array, not a literal, because install may cut the string in place.
    char text[] = "tXY g200";
    p->gauge()->parameters = text;
    bench.notify(p, b7::kInstall, bench.module().handle());
    // 200 is 0xC8 and green is the middle byte, so only that byte of the earlier 0x000000 changes.
    EXPECT_EQ(letters(p)->text_colour, 0x00C800u) << "red and blue keep the 0 of before";
    bench.frame(p);
    EXPECT_EQ(p->shown(kLetters).text, "XY") << "the text follows the string at every update";

    // Only the install notification reads the settings.
    letters(p)->text_colour = 0x123456;
    char later[] = "tXY r1 g1 b1 fTimes";
    p->gauge()->parameters = later;
    // The unary plus makes plain integers of the notification names, so that the list, with its 0,
    // has a single type.
    for (std::int32_t n : {+b7::kUpdate, +b7::kDraw, +b7::kWindowConnect, +b7::kKill, 0})
        bench.notify(p, n, 0);
    bench.frame(p);
    EXPECT_EQ(letters(p)->text_colour, 0x123456u);
    EXPECT_STREQ(letters(p)->font, "Tahoma");
    // The font setting is still in the string, a second sign that none of these notifications went
    // through the install's parsing.
    EXPECT_STREQ(p->gauge()->parameters, "tXY r1 g1 b1 fTimes");
}

TEST_F(RegistrationTest, PlacardTextReturnsTheFirstSourceValue) {
    auto* p = place("Registration", std::string("tN1"));
    // The two slots get different values so that the result shows which one is returned: 12.5
    // comes from the first, 3.0 would be the second.
    letters(p)->source[0].value.d = 12.5;
    letters(p)->source[1].value.d = 3.0;
    bench.frame(p);
    EXPECT_EQ(p->shown(kLetters).value[0], 12.5);
    EXPECT_EQ(p->shown(kLetters).text, "N1");
}

// The text never goes past what the element's length setting declares,
// whatever the host's buffer would hold.
TEST_F(RegistrationTest, PlacardTextKeepsToTheDeclaredLength) {
    auto* p = place("Registration", std::string("tABCDEFGHIJ"));
    char buffer[16];
    letters(p)->text = buffer;
    for (std::uint32_t length : {7u, 3u, 0u}) {
        // The stars mark every byte not written. For length 3 the text is ABC, buffer[3] holds the
        // terminator and buffer[4] must still be a star.
        std::memset(buffer, '*', sizeof buffer);
        letters(p)->settings[3] = length;
        // The update is called directly, so it writes into the test's buffer with the length just
        // set and no frame comes between.
        letters(p)->update(&letters(p)->header);
        EXPECT_EQ(std::string(buffer), std::string("ABCDEFGHIJ").substr(0, length));
        EXPECT_EQ(buffer[length + 1], '*') << "length " << length << ": wrote past the text";
    }
    // Without a buffer nothing is written, and the gauge may be missing.
    letters(p)->text = nullptr;
    letters(p)->update(&letters(p)->header);
    letters(p)->text = buffer;
    // The loop ended with length 0, which would leave the text empty whatever the update chose.
    letters(p)->settings[3] = 7;
    // With no gauge there is no parameter string to reach, so the update falls back to the default
    // registration.
    letters(p)->header.gauge = nullptr;
    letters(p)->update(&letters(p)->header);
    EXPECT_STREQ(buffer, "N700MS");
}

// A host may hand over a record without elements, or none at all.
TEST_F(RegistrationTest, PlacardInstallCopesWithMissingRecords) {
    b7::GaugeHeader* library = bench.module().find("Registration");
    // A shallow copy: parameters and elements are replaced on the copy only, and the library's
    // record, which later tests read, keeps its own pointers.
    b7::GaugeHeader bare = *library;
    char text[] = "tAB r0 fCourier";
    bare.parameters = text;
    bare.elements = nullptr;
    bare.callback(&bare, b7::kInstall, bench.module().handle());
    EXPECT_STREQ(text, "tAB r0 fCourier") << "nothing to set, nothing cut";
    bare.callback(nullptr, b7::kInstall, bench.module().handle());
    // The install must not reach the library's letters by another way when the record it was given
    // has no elements.
    auto* library_letters = reinterpret_cast<b7::StringElement*>(library->elements[0]->children[0]);
    EXPECT_EQ(library_letters->text_colour, 0xFFFFFFu);
    EXPECT_STREQ(library_letters->font, "Arial");
}

}  // namespace
