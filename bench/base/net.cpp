/*
 * Carries datagrams and text lines between programs on one machine, over loopback sockets that do
 * not block once set up. Udp binds a port and is read by polling, while its send_to uses a socket
 * of its own for each datagram. TcpLines queues lines in out_, and poll does the rest: it connects
 * when needed, sends what the socket takes, then reads to notice a closed peer. Callers pass in
 * the time, which only spaces out the connection attempts. The helpers at the top hide the
 * differences between Winsock and POSIX sockets.
 */
#include "bench/base/net.h"

#include <cstring>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace bench::net {

namespace {

#ifdef _WIN32
using Sock = SOCKET;
constexpr Sock kNone = INVALID_SOCKET;
bool started() {
    // Winsock must be started before any other socket call. The static initialiser runs once, and
    // later calls return its remembered result.
    static const bool ok = [] {
        WSADATA d;
        return WSAStartup(MAKEWORD(2, 2), &d) == 0;
    }();
    return ok;
}
void close_socket(Sock s) { closesocket(s); }
bool nonblocking(Sock s) {
    u_long on = 1;
    return ioctlsocket(s, FIONBIO, &on) == 0;
}
bool would_block() { return WSAGetLastError() == WSAEWOULDBLOCK; }
std::string last_error() { return "socket error " + std::to_string(WSAGetLastError()); }
#else
using Sock = int;
constexpr Sock kNone = -1;
bool started() { return true; }
void close_socket(Sock s) { ::close(s); }
bool nonblocking(Sock s) {
    // The flags are read first so that setting O_NONBLOCK keeps the others as they were.
    const int f = fcntl(s, F_GETFL, 0);
    return f >= 0 && fcntl(s, F_SETFL, f | O_NONBLOCK) == 0;
}
// An interrupted call counts as one that would block: the caller stops for now and tries again at
// its next poll.
bool would_block() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }
std::string last_error() { return std::strerror(errno); }
#endif

Sock as_sock(std::intptr_t fd) { return static_cast<Sock>(fd); }

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

Udp::~Udp() {
    if (fd_ >= 0) close_socket(as_sock(fd_));
}

bool Udp::bind(int port, std::string& error) {
    if (!started()) return error = "sockets cannot start", false;
    const Sock s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == kNone) return error = "cannot open a UDP socket: " + last_error(), false;
    const sockaddr_in a = loopback(port);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || !nonblocking(s)) {
        // The error text is built before the socket is closed, since closing may replace the
        // system's last error.
        error = "cannot listen on UDP port " + std::to_string(port) + ": " + last_error();
        close_socket(s);
        return false;
    }
    fd_ = static_cast<std::intptr_t>(s);
    return true;
}

long Udp::receive(char* buf, std::size_t cap) {
    if (fd_ < 0) return -1;
#ifdef _WIN32
    const int n = recv(as_sock(fd_), buf, static_cast<int>(cap), 0);
    // Winsock says a cut datagram is an error and gives the first `cap` bytes.
    if (n < 0 && WSAGetLastError() == WSAEMSGSIZE) return static_cast<long>(cap) + 1;
    return n < 0 ? -1 : n;
#else
    // MSG_TRUNC: the datagram's whole length, even when longer than `buf`.
    const ssize_t n = recv(as_sock(fd_), buf, cap, MSG_TRUNC);
    // A result above cap means the datagram was cut and only cap bytes of buf are filled: with cap
    // 512, a datagram of 600 bytes returns 600 here and 513 on Windows. -1 also stands for nothing
    // waiting.
    return n < 0 ? -1 : static_cast<long>(n);
#endif
}

bool Udp::send_to(int port, const void* data, std::size_t n) {
    if (!started()) return false;
    const Sock s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == kNone) return false;
    const sockaddr_in a = loopback(port);
    const auto sent = sendto(s, static_cast<const char*>(data), static_cast<int>(n), 0,
                             reinterpret_cast<const sockaddr*>(&a), sizeof a);
    close_socket(s);
    return sent >= 0 && static_cast<std::size_t>(sent) == n;
}

TcpLines::~TcpLines() { close(); }

void TcpLines::close() {
    if (fd_ >= 0) close_socket(as_sock(fd_));
    fd_ = -1;
}

bool TcpLines::connect(double now) {
    if (fd_ >= 0) return true;
    // At least two seconds lie between attempts, whether the last one failed or its connection was
    // lost since: after a try at 10.0, a call at 11.5 returns false and one at 12.0 tries again.
    if (now - tried_ < 2.0 || port_ <= 0 || !started()) return false;
    tried_ = now;
    const Sock s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The net:: prefix is needed because the member last_error hides the function of the same
    // name.
    if (s == kNone) return last_error = net::last_error(), false;
    // Loopback: the peer accepts or refuses at once, so a blocking connect
    // does not hold the frame.
    const sockaddr_in a = loopback(port_);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || !nonblocking(s)) {
        last_error = "cannot connect to port " + std::to_string(port_) + ": " + net::last_error();
        close_socket(s);
        return false;
    }
    fd_ = static_cast<std::intptr_t>(s);
    return true;
}

void TcpLines::send(const std::string& line, double now) {
    // The 2 counts the CR and LF added to the line. A line that would take the queue past
    // kQueueMax is dropped whole, never cut, and what is already queued is still polled.
    if (out_.size() + line.size() + 2 <= kQueueMax) out_ += line + "\r\n";
    poll(now);
}

void TcpLines::poll(double now) {
    // With nothing to send and no connection there is no reason to open one.
    if (out_.empty() && fd_ < 0) return;
    if (!connect(now)) return;
    while (!out_.empty()) {
#ifdef MSG_NOSIGNAL
        constexpr int flags = MSG_NOSIGNAL;  // a closed peer is an error here, not a signal
#else
        constexpr int flags = 0;
#endif
        const auto n = ::send(as_sock(fd_), out_.data(), static_cast<int>(out_.size()), flags);
        if (n < 0) {
            if (!would_block()) {
                last_error = "lost the connection: " + net::last_error();
                close();
            }
            return;
        }
        // send may take only part of the queue, so just the bytes it accepted are removed. When
        // the socket is full, the rest waits in out_ for the next poll.
        out_.erase(0, static_cast<std::size_t>(n));
    }
    // Whatever the peer sends is thrown away. Reading is still needed, because a result of 0 is
    // how an orderly close shows itself.
    char sink[512];
    for (;;) {
        const auto n = recv(as_sock(fd_), sink, sizeof sink, 0);
        if (n > 0) continue;
        if (n == 0 || !would_block()) {
            last_error = "the peer closed the connection";
            close();
        }
        return;
    }
}

}  // namespace bench::net
