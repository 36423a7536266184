// A loopback TCP server that answers each connection with whatever bytes a test scripts, for the
// faults a well-behaved HTTP server cannot produce: dripping, floods, resets, broken framing.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace reliability_test {

class RawConnection {
public:
    RawConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

    // The request head up to its blank line; empty when the client went away first.
    std::string ReadRequestHead();
    // False once the peer is gone or the server is stopping; never raises SIGPIPE.
    bool Send(std::string_view bytes);
    // Sends `bytes` one at a time with `pauseMs` between them (stops early like Send).
    bool Drip(std::string_view bytes, int pauseMs);
    // Ends the connection with a TCP reset instead of an orderly close.
    void Reset();
    bool Stopping() const { return stopping_.load(); }
    std::size_t BytesSent() const { return sent_; }

private:
    int fd_;
    const std::atomic<bool>& stopping_;
    std::size_t sent_ = 0;
};

class RawHttpServer {
public:
    using Script = std::function<void(RawConnection&)>;

    // Listens on 127.0.0.1 at a free port; every connection runs `script` on its own thread.
    explicit RawHttpServer(Script script);
    ~RawHttpServer() { Stop(); }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Connections() const { return connections_.load(); }
    // Stops accepting, tells running scripts to stop and waits for them.
    void Stop();
    // Bytes written on all connections; complete once Stop() has returned.
    std::size_t BytesSent() const { return bytesSent_.load(); }

private:
    void AcceptLoop();

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::atomic<std::size_t> bytesSent_{0};
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

}  // namespace reliability_test
