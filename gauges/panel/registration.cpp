// The registration placard: the aircraft's registration in letters on a grey
// plate, N700MS in white Arial unless the parameter string says otherwise.
//
//   tVF_17 r255 g0 b0 fCourier New
//   |      |              `- font: the rest of the string, spaces included
//   |      `- settings after the first space: colour components 0..255
//   `- registration, "_" for a space
//
// Colours are 0x00BBGGRR.

#include <cstring>

#include "config/parameters.h"
#include "module/catalogue.h"
#include "module/gauge_kit.h"
#include "module/host.h"
#include "platform/text.h"

namespace b7 {

namespace {

constexpr char kDefaultRegistration[] = "N700MS";
// Characters the host's text buffer holds besides its terminating zero.
constexpr std::uint32_t kTextLength = 7;
// The most this module ever puts into a text buffer, whatever its length
// setting says.
constexpr std::uint32_t kMostCharacters = 255;

double B7_CALL placard_text(ElementHeader* element);
void B7_CALL placard_install(GaugeHeader* gauge, std::int32_t notification, std::uintptr_t);

// clang-format off
//                                              bitmap  x  y  px  py  gauge                children                failures  flags
StringElement placard_letters = string_element({    -1, 0, 0,  0,  0, &Registration_gauge, nullptr,                nullptr,  kImagePlain},
                                               {.box_w = 150,
                                                .box_h = 25,
                                                .text_colour = 0xFFFFFF,        // white
                                                .background_colour = 0x5C5C5C,  // the plate's grey
                                                .font = "Arial",
                                                .weight = 400,                  // normal
                                                .charset = 1,                   // the system default
                                                .format = 0x25,                 // centred both ways on a single line
                                                .length = kTextLength,
                                                .update = placard_text});
// The plate: 150x25, with no clickable area and no tooltip.
StaticImage   placard_plate   = image         ({    20, 0, 0,  0,  0, &Registration_gauge, chain<placard_letters>, nullptr,  kImagePlain});
// clang-format on

std::uint32_t component(std::int32_t n) {
    const std::uint32_t u = static_cast<std::uint32_t>(n);  // negatives become large
    return u > 255 ? 255 : u;
}

// Install: font and text colour from the settings after the first space.
// The font setting is cut off the parameter string itself, so that neither
// the colour settings nor any later reading sees it.
void B7_CALL placard_install(GaugeHeader* gauge, std::int32_t notification, std::uintptr_t) {
    if (notification != kInstall) return;
    if (!gauge || !gauge->parameters || !*gauge->parameters) return;
    ElementHeader* root = gauge->elements ? gauge->elements[0] : nullptr;
    ElementHeader* child = root && root->children ? root->children[0] : nullptr;
    if (!child || child->kind != kString) return;
    auto* letters = as<StringElement>(child);

    char* space = find_keyword(gauge->parameters, " ");
    if (!space) return;
    char* settings = space + 1;

    if (char* f = find_keyword(settings, "f")) {
        std::size_t n = std::strlen(f + 1);
        if (n > sizeof letters->font - 1) n = sizeof letters->font - 1;
        std::memcpy(letters->font, f + 1, n);
        letters->font[n] = '\0';
        *f = '\0';
    }

    const std::uint32_t colour = letters->text_colour;
    std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    if (const char* r = find_keyword(settings, "r")) red = component(read_number(r + 1));
    if (const char* g = find_keyword(settings, "g")) green = component(read_number(g + 1));
    if (const char* b = find_keyword(settings, "b")) blue = component(read_number(b + 1));
    letters->text_colour = red + green * 256 + blue * 65536;
}

// Update: the registration after the leading "t", cut at its first space,
// "_" shown as a space; both searches stop at a comment marker. Only the
// first characters up to the buffer's capacity are read: whether one of
// them is cut or replaced depends on nothing after it.
double B7_CALL placard_text(ElementHeader* element) {
    if (!element) return 0.0;
    auto* letters = as<StringElement>(element);
    const GaugeHeader* gauge = element->gauge;
    const char* registration = kDefaultRegistration;
    if (gauge && gauge->parameters && gauge->parameters[0] == 't')
        registration = gauge->parameters + 1;

    std::uint32_t room = letters->settings[3];
    if (room > kMostCharacters) room = kMostCharacters;
    char text[kMostCharacters + 1];
    std::size_t n = 0;
    for (; n < room && registration[n]; ++n) text[n] = registration[n];
    text[n] = '\0';

    if (char* space = find_keyword(text, " ")) *space = '\0';
    while (char* underscore = find_keyword(text, "_")) *underscore = ' ';

    // The registration is data, never a format.
    if (letters->text) wsprintfA(letters->text, "%s", text);
    return letters->source[0].value.d;
}

}  // namespace

// clang-format off
GaugeHeader Registration_gauge = gauge(row::Registration, {.elements = chain<placard_plate>, .rects = tooltip_rects<&Registration_gauge, 0>::list, .callback = placard_install});
// clang-format on

}  // namespace b7
