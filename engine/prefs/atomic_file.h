#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Replaces a file only once its new text is safely on disk: the text goes to a temporary file
// of this write's own in the same folder, is flushed to the disk, and only then renamed over
// the old file. Until Commit the old file stays exactly as it was; an uncommitted temporary
// file is removed. Writes of the same file at once each replace it whole; the last one holds.
class AtomicFileWrite {
public:
    explicit AtomicFileWrite(std::filesystem::path target);
    ~AtomicFileWrite();
    AtomicFileWrite(const AtomicFileWrite&) = delete;
    AtomicFileWrite& operator=(const AtomicFileWrite&) = delete;

    // Throws std::system_error when the temporary file cannot be written.
    void Write(const std::string& text);
    // Throws std::system_error when the rename fails.
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool written_ = false;
    bool committed_ = false;
};

void WriteFileAtomically(const std::filesystem::path& target, const std::string& text);

} // namespace engine
