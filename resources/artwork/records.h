// The catalogue's view of each bitmap: which gauge and element show it, in
// which role. Painters look up the records of their gauge here, so that a
// mark, a cell or a window stands where the element puts it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench/base/module_file.h"

namespace b7art {

using namespace b7;

enum class Role {
    Root,
    Overlay,
    Needle,
    IconFrame,
    Strip,
    StripWindow,
    Sprite,
    SpriteWindow,
    Slider,
    Toggle
};
struct Use {
    const GaugeHeader* gauge;
    const ElementHeader* element;
    Role role;
    int frame;
};

// Every id the catalogue names, with its uses (the toggle pictures 70 to
// 190 with a use of no gauge).
const std::map<int, std::vector<Use>>& uses();
void collect(const bench::Module& m);
const ElementHeader* find_element(const GaugeHeader* g, int bitmap);
const Use* first_use(int id);
// The needle's direction in degrees (screen, clockwise from +x) for `value`.
double needle_dir(const Needle* n, double value);

}  // namespace b7art
