#pragma once

#include <filesystem>

namespace engine {

// Writes the current frame buffer (before it is shown) as a PNG; throws PlatformError when the
// file cannot be written.
void SaveScreenshot(const std::filesystem::path& file, int width, int height);

} // namespace engine
