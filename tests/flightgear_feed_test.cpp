// The FlightGear feed at its UDP port, through real sockets (Winsock under
// Wine): a good datagram's readings in the gauges' units, bad ones counted
// by their fault and dropped, the stream lost and back, and the key events
// sent only while the stream is live.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "bench/base/net.h"
#include "bench/sim/flightgear.h"
#include "module/vocabulary.h"
#include "tests/bench_fixture.h"
#include "tests/source_paths.h"

namespace {

namespace tok = b7::tok;
using bench::FlightGearFeed;

// Ports for this test, clear of the live test's (5840 and up): the first
// free one, another build's run of the test may hold one.
constexpr int kFirstPort = 5700, kPorts = 60;

// A datagram as FlightGear writes it: every field 0 but those given.
std::string datagram(const std::map<std::string, std::string>& given) {
    // The mark comes first, then each field's value behind a comma, in the order of fields().
    // Values go by position, so the order of the map does not matter. A name in the map that
    // matches no field is passed over without complaint and its field stays 0, so check the
    // spelling when adding one.
    std::string out(FlightGearFeed::kMagic);
    for (const FlightGearFeed::Field& f : FlightGearFeed::fields()) {
        const auto it = given.find(f.name);
        out += "," + (it == given.end() ? std::string("0") : it->second);
    }
    return out + "\n";
}

class FeedTest : public b7test::BenchTest {
protected:
    // A new feed is built for each try, because the port is given at construction. The tries take
    // even ports from 5700 to 5818. The return leaves port at the one that opened, which is where
    // deliver() sends; FAIL is reached only when every try failed, and shows the last error.
    void SetUp() override {
        std::string error;
        for (port = kFirstPort; port < kFirstPort + 2 * kPorts; port += 2) {
            feed_ = std::make_unique<FlightGearFeed>(model, port);
            if (feed_->open(error)) return;
        }
        FAIL() << error;
    }
    // Sends and lets a gauge frame take it.
    void deliver(const std::string& d) {
        // The send must precede the advance, since the feed takes datagrams during a model frame.
        // A failed assertion here leaves deliver() only; the calling test runs on.
        ASSERT_TRUE(bench::net::Udp::send_to(port, d.data(), d.size()));
        model.advance(bench::SimModel::kFrameSeconds);
    }
    // n() reads a token as a number, u() as its raw 32-bit word, which suits digit-coded
    // frequencies and whole-number states.
    double n(std::uint32_t token) { return bench.sim.number(token); }
    std::uint32_t u(std::uint32_t token) { return bench.sim.value(token).u; }
    // Declared before feed_, which is built on it, so that the feed is destroyed first.
    bench::SimModel model{bench};
    std::unique_ptr<FlightGearFeed> feed_;
    int port = 0;
    FlightGearFeed& feed() { return *feed_; }
};

// Datagram values carry no names, so a node out of order in the protocol file would put a reading
// on the wrong gauge. A plain text search is enough to collect the nodes.
TEST_F(FeedTest, TheProtocolFileListsTheFieldsInOrder) {
    std::ifstream in(b7test::source_dir() + "/tools/flightgear/brenn7.xml");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::vector<std::string> nodes;
    const std::string open = "<node>", close = "</node>";
    for (std::size_t at = s.find(open); at != std::string::npos; at = s.find(open, at)) {
        at += open.size();
        const std::size_t end = s.find(close, at);
        if (end == std::string::npos) break;
        nodes.push_back(s.substr(at, end - at));
    }
    // Fatal, because the loop below indexes fields() by the node count.
    ASSERT_EQ(nodes.size(), FlightGearFeed::fields().size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i], FlightGearFeed::fields()[i].property) << "chunk " << i + 1;
    EXPECT_NE(s.find("<format>B7FG1</format>"), std::string::npos);
}

TEST_F(FeedTest, AGoodDatagramWritesTheGaugesUnits) {
    deliver(datagram({{"ias", "101.5"},        {"altitude", "3012.4"}, {"vsi", "500"},
                      {"roll", "15"},          {"turn", "1"},          {"gyro", "-90"},
                      {"rpm", "2350"},         {"manifold", "22.5"},   {"oil-psi", "60"},
                      {"oil-degf", "180"},     {"tank0-norm", "0.5"},  {"tank1-norm", "1"},
                      {"com1", "122.725"},     {"nav1", "110.35"},     {"adf", "1250"},
                      {"transponder", "7600"}, {"to-flag", "1"},       {"magnetos", "1"},
                      {"tank0-selected", "1"}, {"gear0", "1"},         {"flaps", "0.5"}}));
    ASSERT_EQ(feed().state(), FlightGearFeed::State::Live);
    EXPECT_DOUBLE_EQ(n(tok::indicated_airspeed), 101.5);
    EXPECT_DOUBLE_EQ(n(tok::indicated_altitude), 3012.4);
    // Feet per minute to 1/256 metre per second: 500 / 196.8504 is 2.54 m/s, times 256 gives about
    // 650.24.
    EXPECT_NEAR(n(tok::vertical_speed), 500 * 256 / 196.8504, 1e-6);
    EXPECT_DOUBLE_EQ(n(tok::attitude_bank), -15);  // right wing down: the token's + is left
    EXPECT_DOUBLE_EQ(n(tok::turn_rate), 1152);
    // A negative heading wraps into the circle: -90 + 360 = 270.
    EXPECT_DOUBLE_EQ(n(tok::gyro_heading), 270);
    EXPECT_DOUBLE_EQ(n(tok::engine_rpm), 2350);
    EXPECT_NEAR(n(tok::manifold_pressure), 22.5 * 70.7328, 1e-6);
    EXPECT_DOUBLE_EQ(n(tok::oil_pressure), 60 * 144);
    // Fahrenheit to Rankine: 180 + 459.67.
    EXPECT_NEAR(n(tok::oil_temperature), 639.67, 1e-9);
    // The one main gauge gets the mean of the two tanks' fractions: (0.5 + 1) / 2 = 0.75 of full
    // scale.
    EXPECT_NEAR(n(tok::fuel_quantity_main), 0.75 * 8388610, 1e-3);
    // One decimal digit per nibble with the leading 1 left out: 122.725 becomes 2, 2, 7, 2, the
    // third decimal being cut and not rounded.
    EXPECT_EQ(u(tok::com1_frequency), 0x2272u);  // 122.725 shows 122.72
    EXPECT_EQ(u(tok::nav1_frequency), 0x1035u);
    // 1250 kHz is split over two tokens: the lower three digits here as 0x250, the thousands digit
    // in the next as 0x100.
    EXPECT_EQ(u(tok::adf_frequency), 0x250u);
    EXPECT_EQ(u(tok::adf_frequency_thousands), 0x100u);
    EXPECT_EQ(u(tok::transponder_code), 0x7600u);
    EXPECT_EQ(u(tok::vor_to_from), 1u);
    EXPECT_DOUBLE_EQ(n(tok::magnetos_high_bit), 1);  // FlightGear's 1: the left magneto (399)
    EXPECT_DOUBLE_EQ(n(tok::magnetos_low_bit), 0);
    EXPECT_EQ(u(tok::fuel_selector), 2u);  // the left tank alone
    EXPECT_DOUBLE_EQ(n(tok::gear_centre), 16383);
    EXPECT_NEAR(n(tok::flaps_extension), 8191.5, 1e-9);
}

TEST_F(FeedTest, FiniteValuesBeyondTheirRangeSaturate) {
    deliver(datagram({{"transponder", "99999"},
                      {"adf", "-5"},
                      {"com1", "9999999"},
                      {"gear0", "5"},
                      {"slip", "-40"},
                      {"magnetos", "-7"},
                      {"rpm", "-100"}}));
    // Out-of-range but finite values do not spoil a datagram: it counts as good and each field is
    // held to its own limit.
    ASSERT_EQ(feed().counts().good, 1u);
    // Transponder digits are octal, so the highest code is 7777.
    EXPECT_EQ(u(tok::transponder_code), 0x7777u);
    EXPECT_EQ(u(tok::adf_frequency), 0x100u);  // 100 kHz, the band's foot
    EXPECT_EQ(u(tok::com1_frequency), 0x9999u);
    EXPECT_DOUBLE_EQ(n(tok::gear_centre), 16383);
    EXPECT_DOUBLE_EQ(n(tok::ball_position), -80);
    EXPECT_DOUBLE_EQ(n(tok::magnetos_high_bit) + n(tok::magnetos_low_bit), 0);
    EXPECT_DOUBLE_EQ(n(tok::engine_rpm), 0);
}

TEST_F(FeedTest, BadDatagramsAreCountedByTheirFaultAndDropped) {
    // A good datagram first, so that 90 is on the gauge and any write from a dropped one would
    // show.
    deliver(datagram({{"ias", "90"}}));
    std::string nan_field = datagram({{"ias", "nan"}});
    // The mark is five characters long, hence insert(5) and substr(5). The garbage string gives
    // its length because it begins with a zero byte. The huge altitude is finite, yet is counted
    // with NaN and infinity instead of being saturated.
    struct Case {
        const char* what;
        std::string data;
        std::uint64_t FlightGearFeed::Counts::*counter;
    } cases[] = {
        {"short", "B7FG1,1,2,3\n", &FlightGearFeed::Counts::short_},
        {"a field too many", datagram({}).insert(5, ",1"), &FlightGearFeed::Counts::long_},
        {"3000 bytes", "B7FG1," + std::string(3000, '1'), &FlightGearFeed::Counts::long_},
        {"NaN", nan_field, &FlightGearFeed::Counts::not_number},
        {"infinite", datagram({{"ias", "-inf"}}), &FlightGearFeed::Counts::not_number},
        {"huge", datagram({{"altitude", "1e300"}}), &FlightGearFeed::Counts::not_number},
        {"an empty field", datagram({{"ias", ""}}), &FlightGearFeed::Counts::not_number},
        {"trailing junk", datagram({{"ias", "12kt"}}), &FlightGearFeed::Counts::not_number},
        {"garbage", std::string("\0\xff\x13garbage", 10), &FlightGearFeed::Counts::garbage},
        {"empty", "", &FlightGearFeed::Counts::garbage},
        {"another mark", "B7FG2" + datagram({}).substr(5), &FlightGearFeed::Counts::garbage},
    };
    for (const Case& c : cases) {
        // A copy, so that the delivery cannot change the figures compared against.
        const FlightGearFeed::Counts before = feed().counts();
        deliver(c.data);
        EXPECT_EQ(feed().counts().*c.counter, before.*c.counter + 1) << c.what;
        // The total rising by just one shows that a fault is not counted twice.
        EXPECT_EQ(feed().counts().dropped(), before.dropped() + 1) << c.what;
        EXPECT_DOUBLE_EQ(n(tok::indicated_airspeed), 90) << c.what;
    }
    EXPECT_EQ(feed().counts().good, 1u);
}

TEST_F(FeedTest, ALostStreamRaisesTheFlagsAndComesBack) {
    EXPECT_EQ(feed().state(), FlightGearFeed::State::Waiting);
    EXPECT_NE(feed().banner().find("waiting"), std::string::npos);
    deliver(datagram({{"to-flag", "1"}, {"gs-in-range", "1"}}));
    EXPECT_TRUE(feed().banner().empty());
    for (int i = 0; i < 19; ++i) model.advance(bench::SimModel::kFrameSeconds);  // 1.06 s
    EXPECT_EQ(feed().state(), FlightGearFeed::State::Lost);
    EXPECT_NE(feed().banner().find("lost"), std::string::npos);
    // The last datagram had set this to 1; losing the stream clears it without any new data.
    EXPECT_EQ(u(tok::vor_to_from), 0u);
    EXPECT_DOUBLE_EQ(n(tok::glide_slope_flag), 0);
    // A single good datagram is enough to go from Lost to Live.
    deliver(datagram({{"to-flag", "1"}}));
    EXPECT_EQ(feed().state(), FlightGearFeed::State::Live);
    EXPECT_EQ(u(tok::vor_to_from), 1u);
}

TEST_F(FeedTest, KeyEventsGoToFlightGearOnlyWhileTheStreamIsLive) {
    // Before the stream the bench's rules answer, and nothing is sent.
    bench.service_event(b7::evt::master_circuit_1_toggle, 0, bench::Source::Module);
    EXPECT_EQ(feed().sets_sent(), 0u);
    deliver(datagram({{"gear-down", "0"}, {"gear0", "0"}}));
    // The gear lever is set in FlightGear; the legs follow the stream, not the bench's rules.
    bench.service_event(b7::evt::gear_down, 0, bench::Source::Module);
    EXPECT_EQ(feed().sets_sent(), 1u);
    // The lever's token moves at once, without waiting for FlightGear's answer.
    EXPECT_DOUBLE_EQ(n(tok::gear_handle), 16383);
    deliver(datagram({{"gear-down", "0"}, {"gear0", "0"}}));
    EXPECT_DOUBLE_EQ(n(tok::gear_handle), 16383);  // ours until FlightGear echoes it
    // Ten frames, about 0.56 s, leave the stream live while giving the bench's own gear rule time
    // to move the legs, had it been running.
    for (int i = 0; i < 10; ++i) model.advance(bench::SimModel::kFrameSeconds);
    EXPECT_DOUBLE_EQ(n(tok::gear_centre), 0);
    // A radio's rule steps the token, and the new frequency is sent.
    bench.service_event(b7::evt::com1_whole_mhz_up, 0, bench::Source::Module);
    EXPECT_EQ(feed().sets_sent(), 2u);
    // The stream lost: the bench's rules answer again, nothing is sent.
    for (int i = 0; i < 19; ++i) model.advance(bench::SimModel::kFrameSeconds);
    // Without this check, an unchanged count below would not show that the loss is what stops the
    // sending.
    ASSERT_EQ(feed().state(), FlightGearFeed::State::Lost);
    bench.service_event(b7::evt::com1_whole_mhz_up, 0, bench::Source::Module);
    EXPECT_EQ(feed().sets_sent(), 2u);
}

}  // namespace
