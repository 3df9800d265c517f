/*
 * Turns a font file and pixel size into a rasterised face with its atlas in a GL texture, and
 * keeps both for the cache's lifetime. A lookup clamps the size, then either returns the stored
 * entry or loads the face, uploads its atlas and stores the result. Lookups and destruction both
 * call GL, so its context must be current for them.
 */
#include "engine/gl/font_cache.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/render_assets.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kSmallestSize = 4;
constexpr int kLargestSize = 160;

} // namespace

FontCache::FontCache(std::filesystem::path assets, std::filesystem::path defaultFace, Log& log)
    : assets_(std::move(assets)), defaultFace_(std::move(defaultFace)), log_(log) {}

FontCache::~FontCache() {
    for (const auto& [key, entry] : faces_) {
        glDeleteTextures(1, &entry.texture);
    }
}

// An unreadable file falls through to the default face. The caller stores that face under the
// requested file's key, so the warning comes once per file and size, not on each lookup.
std::unique_ptr<FontFace> FontCache::Load(const std::string& file, int pixelSize) {
    if (!file.empty()) {
        try {
            return std::make_unique<FontFace>(assets_ / file, static_cast<float>(pixelSize));
        } catch (const PlatformError& error) {
            log_.Warning(std::string(error.what()) + "; using the default font");
        }
    }
    if (defaultFace_.empty()) {
        throw PlatformError(std::string("the default font ") + Font::kDefaultFace +
                            " is not installed (package fonts-dejavu-core)");
    }
    return std::make_unique<FontFace>(defaultFace_, static_cast<float>(pixelSize));
}

const GpuFont& FontCache::Of(const std::string& file, int pixelSize) {
    // Clamping before the key is built lets out-of-range sizes share an entry: 200 and 160 both
    // use 160.
    pixelSize = std::clamp(pixelSize, kSmallestSize, kLargestSize);
    const auto key = std::make_pair(file, pixelSize);
    auto found = faces_.find(key);
    if (found != faces_.end()) {
        return found->second.font;
    }
    Entry entry;
    // Loading comes before the texture is made, so a throw here leaves no texture behind and no
    // entry stored.
    entry.face = Load(file, pixelSize);
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // Atlas rows are tightly packed single bytes. The default alignment of 4, put back after the
    // upload, would misread rows whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int size = entry.face->atlasSize();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 entry.face->atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.font = {entry.face.get(), entry.texture};
    // Moving the entry keeps the face at its heap address, so font.face stays valid. Map nodes do
    // not move either, so returned references survive later insertions.
    return faces_.emplace(key, std::move(entry)).first->second.font;
}

} // namespace engine
