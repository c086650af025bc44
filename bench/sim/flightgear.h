// FlightGear as the source of the readings: its stream (our generic
// protocol, tools/flightgear/brenn7.xml, one text datagram per update)
// comes in on a UDP port and is written to the tokens in the gauges' units;
// the key events the panel sends go back to FlightGear as property sets
// through its property server (telnet) on the next port. docs/aircraft.md
// says which property feeds which token.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/base/net.h"
#include "bench/sim/sim_model.h"

namespace bench {

class FlightGearFeed final : public SimModel::Source {
public:
    // The stream's fields in the order of the protocol file's chunks.
    struct Field {
        const char* name;
        const char* property;
    };
    static const std::vector<Field>& fields();
    // The first field of every datagram: a constant chunk naming the format.
    static constexpr std::string_view kMagic = "B7FG1";
    // The longest datagram taken; a longer one is dropped.
    static constexpr std::size_t kMaxDatagram = 2048;
    // No good datagram for this long: the stream is lost.
    static constexpr double kLostSeconds = 1.0;
    static constexpr int kDefaultPort = 5510;

    // "flightgear" or "flightgear:PORT" (1024 .. 65534: the next port is the
    // property server's); false with `error` set.
    static bool read_spec(const std::string& spec, int& port, std::string& error);
    static bool read_port(const std::string& text, int& port, std::string& error);

    // Stream on UDP `port`, property server on TCP `port` + 1.
    FlightGearFeed(SimModel& model, int port);
    ~FlightGearFeed() override;
    // Listens; false with `error` set when the port cannot be had.
    bool open(std::string& error);
    // Becomes the source of `model` (a reloaded panel's new model).
    void attach(SimModel& model);

    // SimModel::Source.
    bool take(std::uint32_t event, std::uint32_t value) override;
    void after(std::uint32_t event) override;
    void advance(double dt) override;
    // Reads the datagrams waiting; the next advance() writes the newest
    // good one. A live viewer calls it between gauge frames too, so that a
    // datagram's arrival is timed when it comes.
    void receive();

    // One datagram as it came: true when it was good and written to the
    // tokens; else it is counted by its fault and dropped.
    bool accept(const char* data, std::size_t n, long whole_length);

    enum class State { Waiting, Live, Lost };
    State state() const { return state_; }
    // What the window shows while the stream is not live; empty when live.
    std::string banner() const;
    struct Counts {
        std::uint64_t good = 0, short_ = 0, long_ = 0, not_number = 0, garbage = 0;
        std::uint64_t dropped() const { return short_ + long_ + not_number + garbage; }
    };
    const Counts& counts() const { return counts_; }
    // Good datagrams a second from the first to the last.
    double rate_hz() const;
    // FlightGear's own clock (seconds) of the datagram the tokens show.
    double fg_time() const { return values_.empty() ? 0 : values_[0]; }
    // Seconds of the feed's clock (advance's dt summed) since the last good datagram.
    double age() const { return now_ - last_good_; }
    int port() const { return port_; }
    // The property sets sent so far (for the log and the tests).
    std::uint64_t sets_sent() const { return sets_; }
    // The steady-clock second the datagram the tokens show arrived (the
    // lag's start): from receive(), so a viewer that calls it between
    // gauge frames times it as it comes.
    double arrived_at() const { return shown_arrival_; }

private:
    void write_tokens();
    void set_property(const char* property, double value, int field);
    void set_property(const char* property, const std::string& value, int field);
    double field(int i) const { return values_[static_cast<std::size_t>(i)]; }
    SimModel* model_;
    Sim& sim_;
    int port_;
    net::Udp udp_;
    bool udp_open_ = false;
    bool fresh_ = false;  // a good datagram came since the last advance()
    net::TcpLines props_;
    State state_ = State::Waiting;
    Counts counts_;
    std::vector<double> values_;
    std::vector<double> held_until_;  // per field: a set we sent wins until then
    double now_ = 0, first_good_ = 0, last_good_ = -1e9, arrived_steady_ = 0, shown_arrival_ = 0;
    double log_at_ = 0;
    std::uint64_t sets_ = 0;
};

}  // namespace bench
