/*
 * Loads PNG images into GL textures on first use and remembers them by kind and name. Material and
 * Sprite both go through Find, which searches entries_ and, on a miss, resolves paths, decodes
 * through Load and stores the result. Names that are refused or have no image share the white
 * texture, so drawing code still gets something to bind. Release deletes GL objects, so it and the
 * destructor need the context current.
 */
#include "platform/render/GlTextures.h"

#include "platform/render/GlApi.h"

#include <fstream>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {
// Names come from scene data and the console: they name a file inside the
// asset folder and nothing else.
bool SafeName(std::string_view name) {
    // Subfolders such as "walls/brick" pass; absolute paths and anything containing ".." do not.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return name.find('\\') == std::string_view::npos;
}

// Expects w * h * 4 bytes. The new texture stays bound on the active unit, so a first lookup in
// the middle of drawing replaces the binding there.
unsigned int Upload(const unsigned char* rgba, int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mipmaps; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}
}  // namespace

GlTextures::~GlTextures() { Release(); }

// Several entries may hold white_, so the loop skips it and it is deleted once afterwards.
void GlTextures::Release() {
    for (Entry& e : entries_)
        if (e.texture && e.texture != white_) glDeleteTextures(1, &e.texture);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    // Zero lets White build it again and makes a second Release harmless.
    white_ = 0;
}

unsigned int GlTextures::White() {
    if (!white_) {
        const unsigned char px[4] = {255, 255, 255, 255};
        white_ = Upload(px, 1, 1);
    }
    return white_;
}

unsigned int GlTextures::Material(std::string_view name) { return Find("textures", name); }
unsigned int GlTextures::Sprite(std::string_view name) { return Find("ui", name); }

// Keys are compared in pieces: "ui" and "heart" match "ui:heart", whose length is 2 + 1 + 5.
unsigned int GlTextures::Find(std::string_view kind, std::string_view name) {
    // Few textures: a linear search by name beats building a key string per draw.
    for (const Entry& e : entries_)
        if (e.key.size() == kind.size() + 1 + name.size() && e.key.compare(0, kind.size(), kind) == 0 &&
            e.key.compare(kind.size() + 1, std::string::npos, name) == 0)
            return e.texture;
    Entry e;
    e.key = std::string(kind) + ":" + std::string(name);
    if (!SafeName(name)) {
        Log::WarningOnce("texture:" + e.key, "texture name '" + std::string(name) + "' is not a plain asset name");
        e.texture = White();
    } else {
        // Sprites try the ui folder first, then fall back to textures.
        std::vector<std::string> candidates;
        if (kind == "ui") candidates.push_back(AssetPaths::Resolve("ui/" + std::string(name) + ".png"));
        candidates.push_back(AssetPaths::Resolve("textures/" + std::string(name) + ".png"));
        e.texture = Load(candidates);
        if (!e.texture) {
            Log::WarningOnce("texture:" + e.key, "no image for texture '" + std::string(name) + "': drawn white");
            e.texture = White();
        }
    }
    // Fallbacks are stored too, so a missing file is not tried again until Release.
    entries_.push_back(std::move(e));
    return entries_.back().texture;
}

unsigned int GlTextures::Load(const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates) {
        int w = 0, h = 0, n = 0;
        // The 4 forces RGBA output, as Upload expects, whatever channels the file has.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!data) continue;
        const unsigned int t = Upload(data, w, h);
        stbi_image_free(data);
        return t;
    }
    return 0;
}

}  // namespace platform
