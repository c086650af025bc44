// Radio stations: the file reader, reception and Morse idents.
#include "bench/sim/aircraft/stations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "bench/base/files.h"
#include "bench/base/limits.h"

namespace bench::aircraft {

namespace {

constexpr double kNm = 1852.0;  // metres per nautical mile
constexpr double kPi = 3.14159265358979323846;
// Limits a stations file is held to (its bytes: a text file's, bench/base/limits.h).
constexpr std::size_t kMaxStations = 256, kMaxLineBytes = 512;

// Accepts a word only if strtod consumes all of it, so "12x" fails, while forms strtod knows, such
// as "1e2", pass. The value is written to out before the range check, so callers must ignore out
// when this returns false.
bool number(const std::string& s, double lo, double hi, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && out >= lo && out <= hi;  // NaN fails both
}

bool ident_ok(const std::string& s) {
    if (s.empty() || s.size() > 4) return false;
    for (char c : s)
        if (!std::isupper(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// clang-format off
// Morse for A..Z then 0..9.
const char* const kMorse[36] = {
    ".-", "-...", "-.-.", "-..", ".", "..-.", "--.", "....", "..", ".---", "-.-", ".-..", "--",
    "-.", "---", ".--.", "--.-", ".-.", "...", "-", "..-", "...-", ".--", "-..-", "-.--", "--..",
    "-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----.",
};
// clang-format on

const char* morse_of(char c) {
    // 'C' gives index 2, "-.-.", and '3' gives 26 + 3 = 29, "...--". The digits must therefore
    // stay in the table right after the 26 letters, with zero first.
    if (c >= 'A' && c <= 'Z') return kMorse[c - 'A'];
    if (c >= '0' && c <= '9') return kMorse[26 + c - '0'];
    return "";
}

// The line's words, `#` to its end a comment.
std::vector<std::string> words(std::string line) {
    // The cut is made anywhere in the line, so a station name can't contain '#'. A line that is
    // all comment yields no words, and parse_stations skips it.
    if (auto c = line.find('#'); c != std::string::npos) line.erase(c);
    std::istringstream ws(line);
    std::vector<std::string> w;
    for (std::string x; ws >> x;) w.push_back(x);
    return w;
}

std::string bad_position(const std::string& lat, const std::string& lon) {
    return "bad position '" + lat + " " + lon + "' (latitude -80..80, longitude -180..180)";
}

// carrier LAT LON: what is wrong with it, or empty.
std::string read_carrier(const std::vector<std::string>& w, Stations& st) {
    double lat, lon;
    if (w.size() != 3) return "want 'carrier LAT LON'";
    if (st.has_carrier) return "a second carrier line";
    if (!number(w[1], -80, 80, lat) || !number(w[2], -180, 180, lon))
        return bad_position(w[1], w[2]);
    // Set only once both numbers have passed, so has_carrier implies a usable position. A
    // malformed carrier line leaves it false, and the file then also gets the missing-carrier
    // error.
    st.carrier_lat = lat, st.carrier_lon = lon, st.has_carrier = true;
    return "";
}

// A station as its line gives it; its position waits for the carrier line,
// which may come after.
struct Pending {
    Station station;
    double lat = 0, lon = 0;
    // Kept so that an error found when the station is placed, after the whole text has been read,
    // can still name its line.
    int line = 0;
};

// vor|ndb IDENT FREQUENCY LAT LON RANGE_NM [NAME...], `carrier` in place
// of LAT LON for a station on the ship: what is wrong with it, or empty.
std::string read_station(const std::vector<std::string>& w, Pending& p) {
    const bool vor = w[0] == "vor";
    const bool ship = w.size() > 3 && w[3] == "carrier";
    // Index of the range word: "vor ABC 110.5 carrier 50" has it at 4, while a LAT LON pair pushes
    // it to 5. The size check that follows must come before any indexing past w[0].
    const std::size_t at_range = ship ? 4 : 5;
    if (w.size() < at_range + 1)
        return "want '" + w[0] + " IDENT " + (vor ? "MHZ" : "KHZ") +
               " LAT LON RANGE_NM [NAME]' (or 'carrier' in place of LAT LON)";
    Station& s = p.station;
    s.kind = vor ? StationKind::Vor : StationKind::Ndb;
    s.ident = w[1];
    s.on_carrier = ship;
    double f, range;
    if (!ident_ok(w[1])) return "bad ident '" + w[1] + "' (1 to 4 capital letters or digits)";
    // The channel test needs f * 20 to be whole: 108.05 gives 2161. The small tolerance is there
    // because steps of 0.05 have no exact binary form.
    if (vor && !(number(w[2], 108.0, 117.95, f) && std::fabs(std::round(f * 20) - f * 20) < 1e-6))
        return "bad VOR frequency '" + w[2] + "' (108.00 to 117.95 MHz in 0.05 steps)";
    if (!vor && !(number(w[2], 190, 1799, f) && f == std::floor(f)))
        return "bad NDB frequency '" + w[2] + "' (190 to 1799 kHz, whole)";
    if (!ship && (!number(w[3], -80, 80, p.lat) || !number(w[4], -180, 180, p.lon)))
        return bad_position(w[3], w[4]);
    if (!number(w[at_range], 1, 300, range)) return "bad range '" + w[at_range] + "' (1 to 300 NM)";
    // Both kinds are stored in kHz. Rounding to the channel number first drops the floating-point
    // residue: 108.05 MHz becomes 2161 * 50 = 108050.
    s.khz = vor ? std::round(f * 20) * 50 : f;
    s.range_m = range * kNm;
    for (std::size_t i = at_range + 1; i < w.size(); ++i)
        s.name += (i > at_range + 1 ? " " : "") + w[i];
    return "";
}

// The station north and east of the carrier, in metres (flat within
// 500 NM); false when it is farther.
bool place(const Stations& st, const Pending& p, Station& s) {
    s = p.station;
    // north_m and east_m stay as they were; receive takes the ship's position from the listener
    // instead.
    if (s.on_carrier) return true;  // where the ship is
    // A minute of latitude is taken as one nautical mile, so half a degree north gives 30 NM, or
    // 55560 m.
    s.north_m = (p.lat - st.carrier_lat) * 60 * kNm;
    double dlon = p.lon - st.carrier_lon;
    // Takes the short way across the 180 degree meridian: from a carrier at 179.5 to a station at
    // -179.5 the difference is -359, which becomes 1 degree east.
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    // Meridians close up away from the equator, so east distance shrinks with the cosine of the
    // carrier's latitude. That one latitude serves for every station, as part of the flat
    // approximation.
    s.east_m = dlon * 60 * kNm * std::cos(st.carrier_lat * kPi / 180);
    return !(std::hypot(s.north_m, s.east_m) > 500 * kNm);
}

}  // namespace

// Works in two passes: the first reads each line and gathers stations in pending, the second
// places them around the carrier, whose line may come last. Errors accumulate so that one run
// reports many of them. out is replaced only on full success and is otherwise left untouched.
bool parse_stations(const std::string& text, const std::string& path, Stations& out,
                    std::vector<std::string>& messages) {
    Stations st;
    // Success is judged by whether messages has grown, so the caller may pass in a list that
    // already holds entries.
    const std::size_t errors_before = messages.size();
    auto error = [&](int line, const std::string& m) {
        // An empty text means no error, which lets the result of read_carrier be passed straight
        // in.
        if (!m.empty()) messages.push_back(path + ":" + std::to_string(line) + ": error: " + m);
    };
    std::istringstream in(text);
    std::string line;
    int n = 0;
    std::vector<Pending> pending;
    while (std::getline(in, line)) {
        ++n;
        if (line.size() > kMaxLineBytes) {
            error(n, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            continue;
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        Pending p;
        if (w[0] == "carrier")
            error(n, read_carrier(w, st));
        else if (w[0] != "vor" && w[0] != "ndb")
            error(n, "unknown line '" + w[0] + "' (want carrier, vor or ndb)");
        else if (const std::string wrong = read_station(w, p); !wrong.empty())
            error(n, wrong);
        else if (pending.size() >= kMaxStations)
            error(n, "more than " + std::to_string(kMaxStations) + " stations");
        else
            p.line = n, pending.push_back(p);
    }
    if (!st.has_carrier) error(n ? n : 1, "no 'carrier LAT LON' line");
    // Placing must not start without a valid carrier position, since each offset is measured from
    // it.
    if (messages.size() != errors_before) return false;
    for (const Pending& p : pending) {
        Station s;
        if (place(st, p, s))
            st.list.push_back(s);
        else
            error(p.line, "station more than 500 NM from the carrier");
    }
    if (messages.size() != errors_before) return false;
    out = std::move(st);
    return true;
}

bool read_stations(const std::string& path, Stations& out, std::vector<std::string>& messages) {
    std::string text, error;
    if (!read_input_file(path, limits::kMaxTextFile, text, error)) {
        messages.push_back(path + ": error: " + error);
        return false;
    }
    return parse_stations(text, path, out, messages);
}

// Returns an empty string, with no message, when the folder has no such file. A returned path says
// only that a file was found; whether it could be read and parsed shows in messages, and out
// changes only if it was.
std::string read_stations_beside(const std::string& folder, Stations& out,
                                 std::vector<std::string>& messages) {
    const std::string path = find_in_folder(folder, kStationsFile);
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    read_stations(path, out, messages);
    return path;
}

double radio_horizon_m(double antenna_m, double altitude_m) {
    // 1.23 NM times the square roots of the two heights in feet.
    constexpr double kFt = 0.3048;
    // Heights below zero count as zero, which keeps the square roots real. An antenna at 10 m and
    // an aircraft at 1000 m give about 1.23 * (5.73 + 57.28) = 77.5 NM.
    return 1.23 * kNm *
           (std::sqrt(std::max(0.0, antenna_m) / kFt) + std::sqrt(std::max(0.0, altitude_m) / kFt));
}

// Picks the nearest station of the given kind that is on frequency and within reach, and returns
// its index in st.list, so the result is tied to that list's order. With no match the default
// Reception comes back.
Reception receive(const Stations& st, StationKind kind, double khz, const Listener& at) {
    Reception r;
    // Half a channel: 25 kHz for a VOR, 0.5 kHz for an NDB.
    const double tolerance = kind == StationKind::Vor ? 25 : 0.5;
    for (std::size_t i = 0; i < st.list.size(); ++i) {
        const Station& s = st.list[i];
        // The comparison is strict, so a VOR receiver tuned exactly midway between two channels,
        // 25 kHz from each, picks up neither.
        if (s.kind != kind || !(std::fabs(s.khz - khz) < tolerance)) continue;
        const double sn = s.on_carrier ? at.ship_north_m : s.north_m,
                     se = s.on_carrier ? at.ship_east_m : s.east_m;
        const double dn = sn - at.north_m, de = se - at.east_m, d = std::hypot(dn, de);
        // Reach is the station's own range or the radio horizon, whichever is shorter, so
        // descending can lose a station that is well within its range.
        const double reach = std::min(
            s.range_m,
            radio_horizon_m(s.on_carrier ? kShipAntennaM : kGroundAntennaM, at.altitude_m));
        // On equal distances the station listed first wins.
        if (d > reach || (r.received() && d >= r.distance_m)) continue;
        r.station = static_cast<int>(i);
        r.distance_m = d;
        // With east as the first argument the angle runs clockwise from north. A station due west
        // gives -90, which the next step turns into 270.
        double b = std::atan2(de, dn) * 180 / kPi;
        r.bearing_to = b < 0 ? b + 360 : b;
    }
    return r;
}

std::string morse(const std::string& ident) {
    std::string out;
    for (char c : ident) {
        if (!out.empty()) out += ' ';
        out += morse_of(c);
    }
    return out;
}

// Tells whether the tone is on at time t by walking the ident from its start and subtracting each
// mark and gap from u until u falls inside one. For "A" at t = 0.4, u is about 2.35; the dot and
// its gap take 2, leaving 0.35, which is inside the dash, so the result is true.
bool ident_keyed(const std::string& ident, double t) {
    // Units: a dot 1, a dash 3, 1 between the parts of a letter, 3 between letters.
    constexpr double kUnit = 0.17;
    if (!(t >= 0) || ident.empty()) return false;
    // The ident restarts every kIdentPeriod, with silence after its last letter. The longest one,
    // "0000", takes 85 units or 14.45 in the units of t, and a shorter period would cut it off.
    double u = std::fmod(t, kIdentPeriod) / kUnit;
    for (char c : ident) {
        for (const char* p = morse_of(c); *p; ++p) {
            const double len = *p == '-' ? 3 : 1;
            if (u < len) return true;
            u -= len;
            if (u < 1) return false;
            u -= 1;
        }
        if (u < 2) return false;  // with the 1 above: 3 units between letters
        u -= 2;
    }
    return false;
}

double ident_tone_hz(StationKind kind) { return kind == StationKind::Vor ? 1020 : 400; }

}  // namespace bench::aircraft
