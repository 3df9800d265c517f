/*
 * Turns texture assets into GPU textures on first use and hands out the stored ones afterwards,
 * keyed by file name, so assets that name the same file share one upload. A plain white pixel
 * stands in wherever there is no image, which lets callers draw without a special case. Sprites go
 * through the same lookup and add their part of the image as texture coordinates.
 */
#include "engine/gl/texture_cache.h"

#include "engine/core/log.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kSpotSize = 64;

GpuTexture Upload(int width, int height, const unsigned char* rgba) {
    GpuTexture texture{0, width, height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mipmaps, so the texture would be incomplete without them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

GpuTexture MakeSpot() {
    std::vector<unsigned char> pixels(kSpotSize * kSpotSize * 4, 255);
    for (int y = 0; y < kSpotSize; ++y) {
        for (int x = 0; x < kSpotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSpotSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSpotSize * 2.0f - 1.0f;
            // Squaring the fade softens the rim: halfway out it is 0.5, giving an alpha of 63, and
            // from distance 1 outwards, as in the corners, it is 0. The colour stays white
            // throughout.
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            pixels[(y * kSpotSize + x) * 4 + 3] = static_cast<unsigned char>(fade * fade * 255.0f);
        }
    }
    return Upload(kSpotSize, kSpotSize, pixels.data());
}

} // namespace

TextureCache::TextureCache(std::filesystem::path assets, Log& log)
    : assets_(std::move(assets)), log_(log) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
    spot_ = MakeSpot();
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &spot_.id);
    for (const auto& [file, texture] : loaded_) {
        // Files that failed to load hold a copy of the white texture's id, which is already
        // deleted above.
        if (texture.id != white_.id) {
            glDeleteTextures(1, &texture.id);
        }
    }
}

const GpuTexture& TextureCache::Of(const Texture* texture) {
    if (texture == nullptr || texture->file.empty()) {
        return white_;
    }
    const auto found = loaded_.find(texture->file);
    if (found != loaded_.end()) {
        return found->second;
    }
    const std::filesystem::path path = assets_ / texture->file;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces four channels whatever the file holds, so the row size below can
    // count on 4 bytes a pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        log_.Warning("texture '" + texture->name + "': cannot read " + texture->file + " (" +
                     stbi_failure_reason() + "); drawing it white");
        // Storing white under the file's name keeps later calls from trying the file and warning
        // again.
        return loaded_.emplace(texture->file, white_).first->second;
    }
    // Image files start at the top row; texture coordinates start at the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[row * static_cast<std::size_t>(height - 1 - y)],
                    pixels + row * static_cast<std::size_t>(y), row);
    }
    stbi_image_free(pixels);
    // The reference stays valid as more textures load, because a map does not move its entries.
    return loaded_.emplace(texture->file, Upload(width, height, flipped.data())).first->second;
}

SpriteImage TextureCache::OfSprite(const Sprite* sprite) {
    if (sprite == nullptr) {
        return {&white_, {}};
    }
    const Texture* texture = sprite->texture.Get();
    const GpuTexture& gpu = Of(texture);
    // White needs no rectangle; comparing ids also catches a file that could not be read.
    if (texture == nullptr || gpu.id == white_.id) {
        return {&gpu, {}};
    }
    // The rectangle is in the texture asset's pixels; the image may have another size.
    const auto width = static_cast<float>(std::max(texture->width, 1));
    const auto height = static_cast<float>(std::max(texture->height, 1));
    const Vector4& rect = sprite->rect;
    // In a 256 by 128 asset, the rectangle (64, 32, 64, 32) gives u and v from 0.25 to 0.5,
    // whatever the image's real size.
    return {
        &gpu,
        {rect.x / width, rect.y / height, (rect.x + rect.z) / width, (rect.y + rect.w) / height}};
}

} // namespace engine
