/*
 * Reads a whole regular file into a string through POSIX calls, refusing other kinds of file and
 * those above a size limit shared by the program. ReadFileText opens the file, checks its type and
 * size, then reads to the end. Failures of these steps become a FileTextError with a cause, and
 * those from system calls carry the errno text.
 */
#include "engine/core/file_text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::atomic<std::uintmax_t> sizeLimit{kDefaultFileSizeLimit};

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    // Also runs for -1 after a failed open, where close only returns an error.
    ~Descriptor() { ::close(descriptor_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Call it straight after the failed call, before another one can overwrite errno.
std::string Reason() {
    return " (" + std::string(std::strerror(errno)) + ")";
}

FileTextError Unreadable() {
    return FileTextError(FileTextError::Cause::CannotRead, "cannot read the file" + Reason());
}

std::string SizeText(std::uintmax_t bytes) {
    // 67108864 gives "64 MiB"; 1000 gives "1000 bytes".
    return bytes % kMebibyte == 0 ? std::to_string(bytes / kMebibyte) + " MiB"
                                  : std::to_string(bytes) + " bytes";
}

FileTextError TooLarge(std::uintmax_t limit, std::uintmax_t bytes) {
    return FileTextError(FileTextError::Cause::TooLarge,
                         "expected a file of at most " + SizeText(limit) +
                             " (the file size limit); it has " + std::to_string(bytes) + " bytes");
}

} // namespace

std::uintmax_t FileSizeLimit() {
    return sizeLimit.load();
}

void SetFileSizeLimit(std::uintmax_t bytes) {
    sizeLimit.store(bytes);
}

std::string ReadFileText(const std::filesystem::path& file) {
    // Not blocking, so a pipe in the file's place is refused instead of waited on.
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) {
        throw FileTextError(FileTextError::Cause::CannotOpen, "cannot open the file" + Reason());
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(in.get(), &status) != 0) {
        throw Unreadable();
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileTextError(FileTextError::Cause::NotAPlainFile,
                            S_ISDIR(status.st_mode)
                                ? "expected a plain file, not a folder"
                                : "expected a plain file, not a device or pipe");
    }
    // Taken once, so a limit changed by another thread during the read does not affect this call.
    const std::uintmax_t limit = FileSizeLimit();
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > limit) {
        throw TooLarge(limit, size);
    }

    // One byte more than the size notices a file that grows while it is read.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        // A full buffer means that the file has grown. The buffer doubles but stays within limit +
        // 1: with a limit of 20 and 11 bytes read it becomes 21 long, and if a 21st byte arrives,
        // TooLarge is thrown.
        if (done == text.size()) {
            if (done > limit) {
                throw TooLarge(limit, done);
            }
            text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * done, limit)) + 1);
        }
        // The step above leaves room for at least one byte, so a result of 0 can only mean the end
        // of the file.
        const ssize_t got = ::read(in.get(), text.data() + done, text.size() - done);
        // A signal arrived before any data; nothing was read, so the call is repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw Unreadable();
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // Drops the spare byte, and more if the file shrank after its size was taken.
    text.resize(done);
    return text;
}

} // namespace engine
