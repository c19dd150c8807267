// Draws the UI: the frame's draw list (images, texts through the glyph
// atlas and the overlay labels) in its back-to-front order.
#include "platform/render/GlUiPass.h"

#include <epoxy/gl.h>

#include "platform/render/Gl2DBatch.h"
#include "platform/render/GlTextures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UI.h"
#include "platform/ui/UiDrawList.h"

namespace platform {
namespace {

// Keeps the GPU copy of the glyph atlas current: all of it when new, the
// changed rows otherwise.
void UploadAtlas(GlUiResources& res) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    const int size = atlas.Size();
    // The atlas holds one byte per pixel with no padding between rows. GL's default alignment of 4
    // would expect rows padded to a multiple of four, so a 510-wide atlas would be read as if each
    // row took 512 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!res.atlasTexture || res.atlasSize != size) {
        if (!res.atlasTexture) glGenTextures(1, &res.atlasTexture);
        glBindTexture(GL_TEXTURE_2D, res.atlasTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels());
        // The default minifying filter samples mipmaps, and only level 0 is uploaded here, so
        // without this line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        res.atlasSize = size;
        // The upload above covered the whole atlas, so changes still marked dirty are already on
        // the GPU.
        atlas.ClearDirty();
        return;
    }
    if (!atlas.IsDirty()) return;
    const AtlasRegion r = atlas.DirtyRegion();
    glBindTexture(GL_TEXTURE_2D, res.atlasTexture);
    // These three settings let GL pick the changed rectangle out of the full-size pixel array.
    // With a size of 512 and a region starting at x 8, y 16, reading begins at byte 16 * 512 + 8 =
    // 8200 and advances 512 bytes per row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, GL_RED, GL_UNSIGNED_BYTE, atlas.Pixels());
    // Unpack settings belong to the context, so they go back to zero; otherwise later texture
    // uploads would skip pixels and rows too.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    atlas.ClearDirty();
}

}  // namespace

void GlUiPass::Draw(Gl2DBatch& batch, GlTextures& textures, GlUiResources& res, int width, int height) {
    const UiDrawList* drawList = UI::DrawList();
    if (!drawList) return;
    const UiDrawList& list = *drawList;
    if (list.items().empty()) return;
    UploadAtlas(res);
    // Glyph UVs point into the atlas generation they were laid out for. On a mismatch only the
    // texts are left out, while the quads still draw.
    const bool atlasCurrent = list.atlasGeneration() == GlyphAtlas::Instance().generation();

    // The list is laid out for the screen size of its frame; a window resized
    // since then gets it stretched until the next layout.
    const float sx = list.screenWidth() > 0 ? static_cast<float>(width) / static_cast<float>(list.screenWidth()) : 1.0f;
    // A list laid out for 1280x720 and drawn at 1920x1080 gets 1.5 on both axes, so the point
    // (100, 50) lands on (150, 75). Clip rectangles need the same factors as the corners.
    const float sy =
        list.screenHeight() > 0 ? static_cast<float>(height) / static_cast<float>(list.screenHeight()) : 1.0f;
    auto scaled = [sx, sy](Vec2 p) { return Vec2{p.x * sx, p.y * sy}; };

    // An item holds just a kind and an index into the quads or texts. Walking the items, not those
    // arrays, keeps images and texts interleaved back to front.
    for (const UiDrawItem& item : list.items()) {
        if (item.kind == UiDrawKind::Quad) {
            const UiQuad& q = list.quads()[item.index];
            if (q.sprite.empty())
                batch.SetState(Gl2DMode::Flat, 0, q.clip.x * sx, q.clip.y * sy, q.clip.width * sx, q.clip.height * sy);
            else
                batch.SetState(Gl2DMode::Image, textures.Sprite(q.sprite), q.clip.x * sx, q.clip.y * sy,
                               q.clip.width * sx, q.clip.height * sy);
            const Vec2 corners[4] = {scaled(q.corners[0]), scaled(q.corners[1]), scaled(q.corners[2]),
                                     scaled(q.corners[3])};
            batch.Quad(corners, q.uvMin, q.uvMax, q.color);
        } else {
            if (!atlasCurrent) continue;  // the atlas restarted after layout: the next frame has fresh UVs
            const UiTextRun& run = list.texts()[item.index];
            batch.SetState(Gl2DMode::AlphaMask, res.atlasTexture, run.clip.x * sx, run.clip.y * sy, run.clip.width * sx,
                           run.clip.height * sy);
            for (uint32_t g = run.firstGlyph; g < run.firstGlyph + run.glyphCount && g < list.glyphs().size(); ++g) {
                const UiGlyph& glyph = list.glyphs()[g];
                const UiRect& r = glyph.rect;
                const Vec2 corners[4] = {scaled({r.x, r.y}), scaled({r.xMax(), r.y}), scaled({r.xMax(), r.yMax()}),
                                         scaled({r.x, r.yMax()})};
                batch.Quad(corners, glyph.uvMin, glyph.uvMax, glyph.color);
            }
        }
    }
}

void GlUiPass::ShareScreenSize(int width, int height) { Canvas::SetScreenSize(width, height); }

// Needs the GL context that owns the texture to be current. Zeroing the fields sends the next
// UploadAtlas down its creation path and turns a second Release into a no-op.
void GlUiPass::Release(GlUiResources& res) {
    if (res.atlasTexture) glDeleteTextures(1, &res.atlasTexture);
    res.atlasTexture = 0;
    res.atlasSize = 0;
}

}  // namespace platform
