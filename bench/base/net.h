// Loopback sockets for the bench's live feeds: a UDP port that receives
// datagrams without blocking, and a TCP line sender that connects again
// when its peer goes. POSIX sockets natively, Winsock in gaugebench.exe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench::net {

class Udp {
public:
    Udp() = default;
    ~Udp();
    Udp(const Udp&) = delete;
    Udp& operator=(const Udp&) = delete;
    // Listens on 127.0.0.1:port; false with `error` set when it cannot.
    bool bind(int port, std::string& error);
    // The next datagram waiting, at most `cap` bytes of it in `buf`: its
    // whole length (above `cap` when it was cut), or -1 when none waits.
    long receive(char* buf, std::size_t cap);
    // Sends one datagram to 127.0.0.1:port (for the tests' bad packets).
    static bool send_to(int port, const void* data, std::size_t n);

private:
    std::intptr_t fd_ = -1;
};

class TcpLines {
public:
    TcpLines() = default;
    ~TcpLines();
    TcpLines(const TcpLines&) = delete;
    TcpLines& operator=(const TcpLines&) = delete;
    // The peer at 127.0.0.1:port; nothing happens until the first send.
    void target(int port) { port_ = port; }
    // Queues `line` (its "\r\n" added) and sends what the socket takes;
    // connects first when it is not connected (at most every `retry_s`
    // seconds of `now`). Lines queued while no peer listens wait, at most
    // kQueueMax bytes of them.
    void send(const std::string& line, double now);
    // Sends what waits and reads and drops what the peer said.
    void poll(double now);
    bool connected() const { return fd_ >= 0; }
    std::string last_error;
    static constexpr std::size_t kQueueMax = 64 * 1024;

private:
    bool connect(double now);
    void close();
    std::intptr_t fd_ = -1;
    int port_ = 0;
    double tried_ = -1e9;
    std::string out_;
};

}  // namespace bench::net
