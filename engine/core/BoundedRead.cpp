/*
 * Reads a whole file into a string without ever holding more than the ceiling plus one byte of it.
 * ReadFileBounded opens the path, asks the system what it is, turns down directories and files
 * already too big, then reads chunk by chunk until the end or the extra byte. Every failure leaves
 * through Fail, which empties the output and sets errno last, while Descriptor closes the file on
 * each way out.
 */
#include "engine/core/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t CHUNK = 64 * 1024;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// reason is the errno to leave behind, taken before the message was built (which may allocate).
ReadOutcome Fail(ReadOutcome outcome, int reason, std::string message, std::string& out, std::string* error) {
    // clear() alone would keep the buffer, so the request to shrink gives back what a refused file
    // had grown.
    out.clear();
    out.shrink_to_fit();
    if (error) *error = std::move(message);
    errno = reason;
    return outcome;
}

}  // namespace

std::string TooLargeMessage(const std::string& path, std::size_t maxBytes) {
    return path + ": larger than " + std::to_string(maxBytes) + " bytes";
}

ReadOutcome ReadFileBounded(const std::string& path, std::size_t maxBytes, std::string& out,
                            std::string* error) {
    out.clear();
    // Non-blocking open: a FIFO nobody writes to must not stop the program here.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        const int reason = errno;
        return Fail(ReadOutcome::CannotOpen, reason, path + ": cannot open file", out, error);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        const int reason = errno;
        return Fail(ReadOutcome::ReadError, reason, path + ": read error", out, error);
    }
    // A directory opens for reading without error, so it is turned away here with the errno that a
    // read would give.
    if (S_ISDIR(info.st_mode)) return Fail(ReadOutcome::ReadError, EISDIR, path + ": read error", out, error);
    // Only the open had to be non-blocking. Left set, a pipe with a writer but no data yet would
    // fail with EAGAIN instead of waiting.
    if (int flags = ::fcntl(file.Get(), F_GETFL); flags >= 0)
        ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK);

    // Stays 0 for pipes, devices and files that report no size; the loop then finds the real
    // length.
    std::size_t expected = 0;
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        if (static_cast<unsigned long long>(info.st_size) > maxBytes)
            return Fail(ReadOutcome::TooLarge, 0, TooLargeMessage(path, maxBytes), out, error);
        expected = static_cast<std::size_t>(info.st_size);
    }
    // One byte past the size seen, to notice a file that grew and to reach the end without another resize.
    out.reserve(std::min(expected, maxBytes) + 1);
    std::size_t used = 0;
    // With maxBytes 10 the reads may bring in 11 bytes: used reaches 11, the loop ends and the
    // file is TooLarge. A file of exactly 10 ends on a read of 0 and passes.
    while (used <= maxBytes) {
        const std::size_t want = std::min(CHUNK, maxBytes + 1 - used);
        if (out.capacity() < used + want)
            out.reserve(std::min(std::max(out.capacity() * 2, used + want), maxBytes + 1));
        out.resize(used + want);
        const ssize_t n = ::read(file.Get(), out.data() + used, want);
        if (n < 0) {
            const int reason = errno;
            // A signal cut the read short before any data came; used is unchanged, so the same
            // read is tried again.
            if (reason == EINTR) continue;
            return Fail(ReadOutcome::ReadError, reason, path + ": read error", out, error);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    out.resize(used);
    if (used > maxBytes) return Fail(ReadOutcome::TooLarge, 0, TooLargeMessage(path, maxBytes), out, error);
    return ReadOutcome::Ok;
}

}  // namespace engine
