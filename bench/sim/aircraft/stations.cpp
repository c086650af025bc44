// Radio stations: the file reader, reception and Morse idents.
#include "bench/sim/aircraft/stations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/base/files.h"

namespace bench::aircraft {

namespace {

constexpr double kNm = 1852.0;  // metres per nautical mile
constexpr double kPi = 3.14159265358979323846;
// Limits a stations file is held to.
constexpr std::size_t kMaxStations = 256, kMaxLineBytes = 512, kMaxFileBytes = 1 << 20;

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
    if (c >= 'A' && c <= 'Z') return kMorse[c - 'A'];
    if (c >= '0' && c <= '9') return kMorse[26 + c - '0'];
    return "";
}

}  // namespace

bool parse_stations(const std::string& text, const std::string& path, Stations& out,
                    std::vector<std::string>& messages) {
    Stations st;
    const std::size_t errors_before = messages.size();
    auto error = [&](int line, const std::string& m) {
        messages.push_back(path + ":" + std::to_string(line) + ": error: " + m);
    };
    std::istringstream in(text);
    std::string line;
    int n = 0;
    std::vector<std::pair<Station, int>> pending;  // positions wait for the carrier line
    std::vector<std::pair<double, double>> latlon;
    while (std::getline(in, line)) {
        ++n;
        if (line.size() > kMaxLineBytes) {
            error(n, "line longer than " + std::to_string(kMaxLineBytes) + " bytes");
            continue;
        }
        if (auto c = line.find('#'); c != std::string::npos) line.erase(c);
        std::istringstream ws(line);
        std::vector<std::string> w;
        for (std::string x; ws >> x;) w.push_back(x);
        if (w.empty()) continue;
        if (w[0] == "carrier") {
            double lat, lon;
            if (w.size() != 3) {
                error(n, "want 'carrier LAT LON'");
            } else if (st.has_carrier) {
                error(n, "a second carrier line");
            } else if (!number(w[1], -80, 80, lat) || !number(w[2], -180, 180, lon)) {
                error(n, "bad position '" + w[1] + " " + w[2] +
                             "' (latitude -80..80, longitude -180..180)");
            } else {
                st.carrier_lat = lat, st.carrier_lon = lon, st.has_carrier = true;
            }
            continue;
        }
        if (w[0] != "vor" && w[0] != "ndb") {
            error(n, "unknown line '" + w[0] + "' (want carrier, vor or ndb)");
            continue;
        }
        const bool vor = w[0] == "vor";
        // On the carrier: `carrier` in place of LAT LON.
        const bool ship = w.size() > 3 && w[3] == "carrier";
        const std::size_t at_range = ship ? 4 : 5;
        if (w.size() < at_range + 1) {
            error(n, "want '" + w[0] + " IDENT " + (vor ? "MHZ" : "KHZ") +
                         " LAT LON RANGE_NM [NAME]' (or 'carrier' in place of LAT LON)");
            continue;
        }
        Station s;
        s.kind = vor ? StationKind::Vor : StationKind::Ndb;
        s.ident = w[1];
        s.on_carrier = ship;
        double f, lat = 0, lon = 0, range;
        if (!ident_ok(w[1])) {
            error(n, "bad ident '" + w[1] + "' (1 to 4 capital letters or digits)");
        } else if (vor && !(number(w[2], 108.0, 117.95, f) &&
                            std::fabs(std::round(f * 20) - f * 20) < 1e-6)) {
            error(n, "bad VOR frequency '" + w[2] + "' (108.00 to 117.95 MHz in 0.05 steps)");
        } else if (!vor && !(number(w[2], 190, 1799, f) && f == std::floor(f))) {
            error(n, "bad NDB frequency '" + w[2] + "' (190 to 1799 kHz, whole)");
        } else if (!ship && (!number(w[3], -80, 80, lat) || !number(w[4], -180, 180, lon))) {
            error(n, "bad position '" + w[3] + " " + w[4] +
                         "' (latitude -80..80, longitude -180..180, or 'carrier')");
        } else if (!number(w[at_range], 1, 300, range)) {
            error(n, "bad range '" + w[at_range] + "' (1 to 300 NM)");
        } else if (st.list.size() + pending.size() >= kMaxStations) {
            error(n, "more than " + std::to_string(kMaxStations) + " stations");
        } else {
            s.khz = vor ? std::round(f * 20) * 50 : f;
            s.range_m = range * kNm;
            for (std::size_t i = at_range + 1; i < w.size(); ++i)
                s.name += (i > at_range + 1 ? " " : "") + w[i];
            pending.push_back({s, n});
            latlon.push_back({lat, lon});
        }
    }
    if (!st.has_carrier) error(n ? n : 1, "no 'carrier LAT LON' line");
    if (messages.size() != errors_before) return false;
    const double k = std::cos(st.carrier_lat * kPi / 180);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Station s = pending[i].first;
        if (s.on_carrier) {
            st.list.push_back(s);
            continue;
        }
        s.north_m = (latlon[i].first - st.carrier_lat) * 60 * kNm;
        double dlon = latlon[i].second - st.carrier_lon;
        if (dlon > 180) dlon -= 360;
        if (dlon < -180) dlon += 360;
        s.east_m = dlon * 60 * kNm * k;
        if (std::hypot(s.north_m, s.east_m) > 500 * kNm) {
            error(pending[i].second, "station more than 500 NM from the carrier");
            continue;
        }
        st.list.push_back(s);
    }
    if (messages.size() != errors_before) return false;
    out = std::move(st);
    return true;
}

bool read_stations(const std::string& path, Stations& out, std::vector<std::string>& messages) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        messages.push_back(
            path + ": error: " +
            (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file"));
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        messages.push_back(path + ": error: cannot open");
        return false;
    }
    std::string text;
    char buf[4096];
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(f.gcount()));
        if (text.size() > kMaxFileBytes) {
            messages.push_back(path + ": error: larger than " + std::to_string(kMaxFileBytes) +
                               " bytes");
            return false;
        }
    }
    return parse_stations(text, path, out, messages);
}

std::string read_stations_beside(const std::string& folder, Stations& out,
                                 std::vector<std::string>& messages) {
    const std::string path = find_in_folder(folder, kStationsFile);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    read_stations(path, out, messages);
    return path;
}

double radio_horizon_m(double antenna_m, double altitude_m) {
    // 1.23 NM times the square roots of the two heights in feet.
    constexpr double kFt = 0.3048;
    return 1.23 * kNm *
           (std::sqrt(std::max(0.0, antenna_m) / kFt) + std::sqrt(std::max(0.0, altitude_m) / kFt));
}

Reception receive(const Stations& st, StationKind kind, double khz, const Listener& at) {
    Reception r;
    // Half a channel: 25 kHz for a VOR, 0.5 kHz for an NDB.
    const double tolerance = kind == StationKind::Vor ? 25 : 0.5;
    for (std::size_t i = 0; i < st.list.size(); ++i) {
        const Station& s = st.list[i];
        if (s.kind != kind || !(std::fabs(s.khz - khz) < tolerance)) continue;
        const double sn = s.on_carrier ? at.ship_north_m : s.north_m,
                     se = s.on_carrier ? at.ship_east_m : s.east_m;
        const double dn = sn - at.north_m, de = se - at.east_m, d = std::hypot(dn, de);
        const double reach = std::min(
            s.range_m,
            radio_horizon_m(s.on_carrier ? kShipAntennaM : kGroundAntennaM, at.altitude_m));
        if (d > reach || (r.received() && d >= r.distance_m)) continue;
        r.station = static_cast<int>(i);
        r.distance_m = d;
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

bool ident_keyed(const std::string& ident, double t) {
    // Units: a dot 1, a dash 3, 1 between the parts of a letter, 3 between letters.
    constexpr double kUnit = 0.17;
    if (!(t >= 0) || ident.empty()) return false;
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
