#include "engine/gl/screenshot.h"

#include "engine/platform/platform.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>
#include <vector>

namespace engine {

void SaveScreenshot(const std::filesystem::path& file, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame buffer's first row is the bottom one; an image file's is the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[row * static_cast<std::size_t>(y)],
                    &pixels[row * static_cast<std::size_t>(height - 1 - y)], row);
    }
    // The window has no alpha to speak of: keep the picture opaque.
    for (std::size_t i = 3; i < flipped.size(); i += 4) {
        flipped[i] = 255;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) ==
        0) {
        throw PlatformError("cannot write the screenshot " + file.string());
    }
}

} // namespace engine
