/*
 * Looks for a font face by its file name in a fixed list of folders and returns the first regular
 * file found.
 */
#include "engine/platform/platform.h"

#include <array>
#include <system_error>

namespace engine {

std::filesystem::path DefaultFontFile(const std::string& faceFile) {
    // Where the Debian font packages (fonts-dejavu-core) and local installs put faces.
    static constexpr std::array kFolders{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                         "/usr/local/share/fonts"};
    for (const char* folder : kFolders) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / faceFile;
        // Taking an error code keeps is_regular_file from throwing, so a folder that is absent or
        // unreadable just moves the search on.
        std::error_code missing;
        if (std::filesystem::is_regular_file(candidate, missing)) {
            return candidate;
        }
    }
    return {};
}

} // namespace engine
