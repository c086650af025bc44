// Radio stations for the aircraft model: VORs and NDBs read from a small
// text file (examples/stations.cfg), the receivers' reception of them and
// their idents as Morse keying.
#pragma once

#include <string>
#include <vector>

namespace bench::aircraft {

enum class StationKind { Vor, Ndb };

struct Station {
    StationKind kind = StationKind::Vor;
    std::string ident;               // 1 to 4 letters or digits
    double khz = 0;                  // VOR 108000..117950, NDB 190..1799
    double north_m = 0, east_m = 0;  // from the carrier position
    bool on_carrier = false;         // on the ship, moving with it
    double range_m = 0;
    std::string name;
};

struct Stations {
    // The carrier's position, degrees (north and east positive).
    double carrier_lat = 0, carrier_lon = 0;
    bool has_carrier = false;
    std::vector<Station> list;
};

// What a receiver hears: the station it is tuned to, if in range.
struct Reception {
    int station = -1;       // index into Stations::list, -1 for none
    double bearing_to = 0;  // true bearing from the aircraft to the station, degrees
    double distance_m = 0;
    bool received() const { return station >= 0; }
};

// The stations file a panel folder may hold beside its panel.cfg: the bench
// reads it for the panel's aircraft, and checks it with the panel.
constexpr const char* kStationsFile = "stations.cfg";

// Reads a stations file. Lines:
//   carrier LAT LON
//   vor IDENT MHZ LAT LON RANGE_NM [NAME...]
//   ndb IDENT KHZ LAT LON RANGE_NM [NAME...]
// with `carrier` in place of LAT LON for a station on the ship.
// '#' starts a comment. Every mistake is a `FILE:LINE: error: ...` in
// `messages`; the file is taken only when there is none.
bool read_stations(const std::string& path, Stations& out, std::vector<std::string>& messages);
// The stations file beside a panel, in its `folder` (the name matched as
// Windows does): its path, with the file in `out` or its mistakes in
// `messages`; empty when there is none.
std::string read_stations_beside(const std::string& folder, Stations& out,
                                 std::vector<std::string>& messages);
bool parse_stations(const std::string& text, const std::string& path, Stations& out,
                    std::vector<std::string>& messages);

// Where a receiver is, and where the ship is now (metres from the
// carrier's start position; the altitude above the sea).
struct Listener {
    double north_m = 0, east_m = 0, altitude_m = 0;
    double ship_north_m = 0, ship_east_m = 0;
};
// Antenna heights: a station ashore on its hill 200 ft up, the ship's on its
// mast 150 ft.
constexpr double kGroundAntennaM = 200 * 0.3048, kShipAntennaM = 150 * 0.3048;
// How far a station is heard in a straight line from an antenna to a
// receiver at these heights: the radio horizon, metres.
double radio_horizon_m(double antenna_m, double altitude_m);
// The station a set tuned to `khz` receives at `at`, or none: the nearest
// of the right kind on that frequency (within half a channel) within its
// range and the radio horizon.
Reception receive(const Stations& st, StationKind kind, double khz, const Listener& at);

// The ident in Morse: ".-- ..." (letters apart by one blank).
std::string morse(const std::string& ident);
// Whether the ident's tone sounds at `t` seconds: the ident keyed at 7
// words a minute (a dot 0.17 s), repeated every 10 seconds. A live viewer
// plays a tone (1020 Hz for a VOR, 400 Hz for an NDB) while this is true.
bool ident_keyed(const std::string& ident, double t);
constexpr double kIdentPeriod = 10.0;
double ident_tone_hz(StationKind kind);

}  // namespace bench::aircraft
