/*
 * Writes text to a temporary file next to the target and renames it over the target.
 * WriteFileAtomically runs the whole path: Write must finish before Commit, and an exception from
 * either leaves the temporary file to the destructor. The flags written_ and committed_ tell the
 * destructor whether there is a file to remove.
 */
#include "engine/prefs/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Makes a finished rename survive a power cut, too.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder. Failures
    // here are ignored, as the rename has already taken effect.
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Creates a temporary file of this write's own beside the target: writers of the same file,
// in this program or another, never share one. The name holds the process and a count.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> count{0};
    for (;;) {
        // Starts from the target again on each turn so suffixes do not pile up: the first write of
        // prefs.json in process 4711 tries prefs.json.tmp-4711-1, then -2 if O_EXCL finds that
        // name taken.
        temporary = target;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
}

} // namespace

AtomicFileWrite::AtomicFileWrite(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFileWrite::~AtomicFileWrite() {
    if (written_ && !committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void AtomicFileWrite::Write(const std::string& text) {
    if (written_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        written_ = false;
    }
    const int descriptor = CreateTemporary(target_, temporary_);
    if (descriptor < 0) {
        ThrowErrno("cannot create " + temporary_.string());
    }
    // Set before the first byte goes out, so a write that fails halfway still has its file
    // removed.
    written_ = true;
    std::size_t done = 0;
    // One call may take fewer bytes than asked: if 4096 of 10000 go out, the next turn offers the
    // remaining 5904.
    while (done < text.size()) {
        const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0) {
            // Closing may change errno, so the cause is saved for the exception.
            const int error = errno;
            ::close(descriptor);
            errno = error;
            ThrowErrno("cannot write " + temporary_.string());
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        ThrowErrno("cannot flush " + temporary_.string());
    }
    if (::close(descriptor) != 0) {
        ThrowErrno("cannot close " + temporary_.string());
    }
}

void AtomicFileWrite::Commit() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ThrowErrno("cannot replace " + target_.string());
    }
    committed_ = true;
    SyncFolder(target_.parent_path());
}

void WriteFileAtomically(const std::filesystem::path& target, const std::string& text) {
    AtomicFileWrite write(target);
    write.Write(text);
    write.Commit();
}

} // namespace engine
