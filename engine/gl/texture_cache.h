#pragma once

#include "engine/gl/quad_batch.h"
#include "engine/render/render_assets.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Log;

// A texture on the GPU and the size of its image in pixels.
struct GpuTexture {
    GLuint id = 0;
    int width = 1;
    int height = 1;
};

struct SpriteImage {
    const GpuTexture* texture = nullptr;
    UvRect uv;
};

// Loads texture assets' image files (relative to the asset folder) once and keeps them on the
// GPU. A missing or unreadable file is one warning in the log and draws plain white.
class TextureCache {
public:
    TextureCache(std::filesystem::path assets, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // White for null and for textures without a file.
    const GpuTexture& Of(const Texture* texture);
    const GpuTexture& white() const { return white_; }
    // A soft round spot, for particles.
    const GpuTexture& spot() const { return spot_; }
    // A sprite's texture and the texture coordinates of its rectangle; white without a sprite.
    SpriteImage OfSprite(const Sprite* sprite);

private:
    std::filesystem::path assets_;
    Log& log_;
    GpuTexture white_;
    GpuTexture spot_;
    std::map<std::string, GpuTexture> loaded_;
};

} // namespace engine
