/*
 * Accepts loopback TCP connections on one thread and gives each its own worker thread, where the
 * test's script reads and writes raw bytes through a RawConnection. Waits are cut into short polls
 * so that each loop soon sees the shared stopping flag. Stop() sets that flag, joins the acceptor
 * before the workers, and only then closes the listening socket.
 */
#include "tests/reliability/support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace reliability_test {
namespace {

constexpr int POLL_MS = 50;

}  // namespace

std::string RawConnection::ReadRequestHead() {
    std::string head;
    char buf[4096];
    // Searching the whole buffer finds a blank line split over two reads; bytes that arrived after
    // it stay in the result.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (Stopping()) return {};
        pollfd p{fd_, POLLIN, 0};
        int ready = ::poll(&p, 1, POLL_MS);
        if (ready < 0 && errno != EINTR) return {};
        if (ready <= 0) continue;
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return {};
        head.append(buf, static_cast<std::size_t>(n));
    }
    return head;
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        if (Stopping()) return false;
        pollfd p{fd_, POLLOUT, 0};
        int ready = ::poll(&p, 1, POLL_MS);
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        if (p.revents & (POLLERR | POLLHUP)) return false;
        // MSG_DONTWAIT keeps a full socket buffer from blocking past a stop; a partial send, say 4
        // of 10 bytes, leaves 6 for the next round.
        ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        sent_ += static_cast<std::size_t>(n);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The pause follows the last byte too, so 3 bytes at 100 ms take at least 300 ms.
bool RawConnection::Drip(std::string_view bytes, int pauseMs) {
    for (char c : bytes) {
        if (!Send(std::string_view(&c, 1))) return false;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseMs);
        while (std::chrono::steady_clock::now() < until) {
            if (Stopping()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return true;
}

// A zero linger time only arms the reset; it goes out when the worker closes the descriptor after
// the script returns.
void RawConnection::Reset() {
    linger hard{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

RawHttpServer::RawHttpServer(Script script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // Port 0 lets the kernel choose; getsockname reports its choice, and port_ stays 0 if a call
    // fails.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::listen(listener_, 64) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port_ = ntohs(address.sin_port);
    }
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

void RawHttpServer::Stop() {
    if (listener_ < 0) return;
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        // With the acceptor joined, nothing can add workers any more, so the swapped list is
        // complete.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (std::thread& worker : workers)
        worker.join();
    ::close(listener_);
    listener_ = -1;
}

void RawHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, POLL_MS) <= 0) continue;
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] {
            RawConnection connection(fd, stopping_);
            script_(connection);
            bytesSent_ += connection.BytesSent();
            ::close(fd);
        });
    }
}

}  // namespace reliability_test
