/*
 * Builds the panel designers' guide as one Markdown string from fixed prose and generated table
 * rows. The prose sits in two raw string literals that each end with a table's header rows, so the
 * loop after each must write its rows straight on, without a blank line. The window ident rows
 * come from the host's name lookups. The gauge rows come from probing the gauges of the bench's
 * module, so a change in the module's behaviour changes the text. The result is returned as a
 * string; writing it to a file is left to the caller.
 */
#include "bench/cli/panel_doc.h"

#include <sstream>

#include "bench/host/names.h"
#include "bench/panel/panel_cfg.h"
#include "bench/panel/probe.h"

namespace bench {

namespace {

// clang-format off
const char* const kPlacing = R"(# Placing the Brenn7_Instr gauges

A guide for panel designers. The tables below are made from the module
itself (`gaugebench doc --out docs/panel.md`, and a test fails when this file
is not current), so what they say is what the gauges do.

## A gauge line

Each gauge of a panel window is one line of its `[WindowNN]` section:

```
gaugeNN=Brenn7_Instr!GAUGE, X, Y[, W[, H]][, PARAMETERS]
```

- `X`, `Y`: where its top left corner stands, in the window's units
  (`size_mm` of the window; one unit is one pixel of a bench render).
- `W`: its width. Without it the gauge takes its default size (the
  *default size* column). `H`: its height; without it the gauge keeps its
  bitmaps' aspect (the *pixels* column).
- `PARAMETERS`: the parameter string, everything after the last size field,
  for the gauges that read one (the *parameters* column); the language is
  below.
- Sizes are whole numbers. A size field that is not one (`18O`, `-50`,
  `180 ; comment`) is an error, not a parameter string: comments in
  panel.cfg start with `//`.
- A gauge drawn at more than twice its bitmaps' size is blurry, at less
  than half of it hard to read: `gaugebench check` warns about both, and
  about gauges off or partly off their window and gauges that overlap.

Check a panel before you fly it:

```
gaugebench check panel.cfg            # FILE:LINE: error|warning: ...
gaugebench render panel.cfg --all --out shots/
gaugebench show Altimeter             # size, click rectangles, events
gaugebench events Radios_Toggle       # the key events a gauge sends
```

## Night lighting

At night the host darkens the panel and its gauges with the `[Color]`
section's `Night=` tint; with the panel lights on, the dial faces, needles,
cards and the radios' drums (the elements marked lit) take the `Luminous=`
tint instead. The tint multiplies every colour of those elements channel by
channel, so it decides what the markings glow like: their luminous paint
is a pale green and the faces under it are near black, so a green tint
makes the paint glow and leaves the faces dark. The example panel sets a
radium green:

```
[Color]
Luminous=170,255,150
```

A warm tint (the host's default, 255,216,168) turns the green paint tan and
reads as floodlighting. Plates, knobs, bezels and levers are not lit: they
stay as dark as the panel. A radio's drums are lit while its set has
power and is switched on; a dark set's drums take the night tint like its
face, so the frequency can barely be read.

## Parameter strings

The panel toggles and the registration placard are set up by their
parameter string. A keyword is one lower-case letter, found wherever it
stands, also inside a word, and its argument is the text right after it.
Everything from the first `/`, `#` or `'` on is a comment.

| keyword | argument | what it does | gauges |
|---|---|---|---|
| `o` | panel ident | opens that window, for every `o` in the string | toggles |
| `c` | panel ident | closes it | toggles |
| `t` | panel ident | opens it when it is closed, else closes it | toggles |
| `p` | number n | n > 0: n steps forward; n < 0: -n steps back; 0: reset | toggles |
| `a` | panel ident | closes that window once, when the gauge is first placed | toggles |
| `b` | 70, 80, ... 190 | another button picture (the *b* pictures below); anything else ends the settings | toggles |
| `h` | window name or number | its tooltip: a name below, or a help id from 0xA000 | toggles |

A click runs all `o` first, then all `c`, then all `t`, then `p`, whatever
their order in the string. A panel ident is a name below (the argument
begins with it) or a number; anything else reads as 0, the main panel, so
`tRADIO_STAK` toggles the main panel: `gaugebench check` reports it. A toggle
without parameter string toggles the main panel (ident 0); the seat toggles
then also move the seat three steps.

| panel name | ident |
|---|---|
)";

// Written straight after the ident rows. The raw string opens with a newline, which gives the
// blank line that ends that table in Markdown, and it closes with the gauge table's header. That
// header's six columns fix the order of the cells that panel_doc writes.
const char* const kHelpAndPlacard = R"(
Tooltip names for `h`: `TOGGLE_RADIO_WINDOW` (0xAB86), `TOGGLE_GPS_WINDOW`
(0xAB87), `TOGGLE_THROTTLE_WINDOW` (0xAB88), `TOGGLE_COMPASS_WINDOW`
(0xAB89), `TOGGLE_FUEL_WINDOW` (0xAB8A), `TOGGLE_COLLECTIVE_WINDOW`
(0xAB8B). The *b* pictures are bitmaps 70 to 190 of the module, each
19x19: 70 ADF, 80 VOR, 90 seat up, 100 seat down, 110 radios, 120 GPS,
130 throttle, 140 compass, 150 close, 160 left taxi, 170 right taxi, 180 nav
instruments, 190 invisible.

Examples:

| parameter string | on | does |
|---|---|---|
| `t50` | Radios_Toggle | toggles the radio stack (ident 50) |
| `tRADIO_STACK_PANEL b130 hTOGGLE_THROTTLE_WINDOW` | Radios_Toggle | the same, with the throttle picture and tooltip |
| `o75 c50` | any toggle | opens the compass, then closes the radio stack |
| `a50` | Close_Subpanel | closes the radio stack when first placed; its clicks do nothing |
| `c10 // back to the panel` | Close_Subpanel | closes the throttle window; the rest is a comment |
| `p1` | Right_Taxi_Toggle | one view step forward |

### The registration placard

`Registration` shows a registration on a grey plate, "N700MS" in white
Arial without settings. Its string: `t` and the registration first (an `_`
is a space), then after one space its settings:

| setting | does |
|---|---|
| `rN`, `gN`, `bN` | red, green, blue of the text, 0 to 255 (more is 255) |
| `fNAME` | the font: the rest of the string, spaces included |

`tN123AB` shows N123AB; `tVF_17 g0 b0` shows VF 17 in red;
`tAB g128 fArial Black` shows AB in Arial Black, green 128.

## The gauges

*default size*: the width without `W`. *pixels*: its bitmaps' own size, the
size at which it is sharpest. *reads*: the simulation variables it shows.
*sends*: the key events its clicks and its placement send (`gaugebench show
GAUGE` gives each click rectangle and what it sends).

| gauge | default size | pixels | parameters | reads | sends |
|---|---|---|---|---|---|
)";
// clang-format on

std::string names_of(const std::vector<std::uint32_t>& numbers, bool events) {
    // An empty string here also means that no name has been written yet, which is how the loop
    // decides on the separator.
    std::string out;
    for (std::uint32_t n : numbers) {
        // Events and tokens are numbered separately, so the same number can name different things;
        // the caller says which list to search.
        const VocabularyName* v = events ? event_by_number(n) : token_by_number(n);
        // A number without a name is written in decimal rather than left out. Two numbers, the
        // first known as ABC and the second the unknown 70, give "ABC, 70".
        out += (out.empty() ? "" : ", ") + (v ? std::string(v->name) : std::to_string(n));
    }
    // The dash keeps an empty table cell visible, and panel_doc compares against exactly this text
    // when it adds panel toggles.
    return out.empty() ? "-" : out;
}

}  // namespace

// Takes the bench by non-const reference because probing places and clicks the gauges on it. The
// rows follow the order of panel_ident_names() and of the module's gauge list, so the text changes
// when either order does.
std::string panel_doc(Bench& bench) {
    std::ostringstream out;
    out << kPlacing;
    for (const std::string& name : panel_ident_names()) {
        // Zeroed for each row, so that no row can show the ident of the one before.
        std::uint32_t ident = 0;
        panel_ident_by_name(name, ident);
        out << "| `" << name << "` | " << ident << " |\n";
    }
    out << kHelpAndPlacard;
    // One store over the module's bitmaps serves the probes of the whole loop.
    BitmapStore bitmaps(&bench.module());
    for (const GaugeHeader* g : bench.module().gauges()) {
        const GaugeProbe p = probe_gauge(bench, bitmaps, g->name);
        // Without a parameter string the toggles toggle a panel window
        // through the host, which is no key event.
        std::string sends = names_of(p.events(), true);
        // The first toggle replaces the dash of a gauge without key events; later ones are
        // appended. With no events and idents 50 and 75 the cell goes from "-" to "panel-window
        // toggle 50" and then to "panel-window toggle 50, panel-window toggle 75".
        for (std::uint32_t t : p.panel_toggles())
            sends = (sends == "-" ? "" : sends + ", ") + "panel-window toggle " + std::to_string(t);
        // The cells must stay in the order of the header that ends kHelpAndPlacard. Whether a
        // gauge reads parameters is asked of the bench separately, as the probe's result is not
        // used for it.
        out << "| " << g->name << " | " << p.size_mm << " | " << p.root.w << "x" << p.root.h
            << " | " << (reads_parameters(bench, g->name) ? "yes" : "-") << " | "
            << names_of(p.tokens, false) << " | " << sends << " |\n";
    }
    // The last row already ended its line, so this leading newline leaves a blank one, without
    // which Markdown would take the sentence as another table row.
    out << "\nThe variables and events by number, with their units and meaning, are in\n"
           "module/vocabulary.h; scenarios and `--set` take these names or the numbers.\n";
    return out.str();
}

}  // namespace bench
