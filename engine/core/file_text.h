#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

inline constexpr std::uintmax_t kMebibyte = 1024 * 1024; // bytes

// Scene, template, asset, input-script and preference files larger than this are refused
// before any of them is read, so what they take in memory stays bounded.
inline constexpr std::uintmax_t kDefaultFileSizeLimit = 64 * kMebibyte;

// The limit in force for the whole program, in bytes (the game's --max-file-mb sets it).
std::uintmax_t FileSizeLimit();
void SetFileSizeLimit(std::uintmax_t bytes);

// A file could not be read whole; the text says why, without the file's name.
class FileTextError : public std::runtime_error {
public:
    enum class Cause { CannotOpen, NotAPlainFile, TooLarge, CannotRead };

    FileTextError(Cause cause, const std::string& what) : std::runtime_error(what), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// The whole text of a plain file within the size limit, read into one string.
std::string ReadFileText(const std::filesystem::path& file);

} // namespace engine
