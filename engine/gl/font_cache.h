#pragma once

#include "engine/text/font_face.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Log;

struct GpuFont {
    const FontFace* face = nullptr;
    GLuint texture = 0;
};

// Faces by file and pixel size, rasterised on first use. An empty file is the default face;
// a face that cannot be read is one warning, and the default face draws instead.
class FontCache {
public:
    // The default face's file comes from the platform; empty when the system has none.
    FontCache(std::filesystem::path assets, std::filesystem::path defaultFace, Log& log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The file relative to the asset folder (empty: the default); sizes are whole pixels.
    const GpuFont& Of(const std::string& file, int pixelSize);

private:
    struct Entry {
        std::unique_ptr<FontFace> face;
        GLuint texture = 0;
        GpuFont font;
    };

    std::unique_ptr<FontFace> Load(const std::string& file, int pixelSize);

    std::filesystem::path assets_;
    std::filesystem::path defaultFace_;
    Log& log_;
    std::map<std::pair<std::string, int>, Entry> faces_;
};

} // namespace engine
