/*
 * Draws a frame with GL: each camera's sky, meshes and billboards go into an offscreen picture at
 * the scaled resolution, which is stretched into a full-size target for the UI, marks and film
 * grain. Create sets up the programs, meshes and buffers in Impl before any frame. Render leaves
 * its result in the final target; Present copies that to the window and ReadPixels to memory, so
 * both need an earlier Render. The passes share GL's global state, so each sets what it relies on.
 * The GL context must be current throughout, destruction included.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl2DBatch.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTextures.h"
#include "platform/render/GlUiPass.h"
#include "platform/render/HudOverlay.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VisibilitySet.h"

namespace platform {
namespace {

// Sizes the light arrays uploaded to the Lit program; the quality setting can lower the number
// used but not raise it.
constexpr int kMaxLights = 8;
// 16000 * 4 = 64000 vertices, within the 65536 that a uint16_t can number.
constexpr int kMaxBillboardsPerDraw = 16000;  // 4 vertices each must fit 16-bit indices

// Plain handles with no destructor: a copy owns nothing, and ~Impl deletes the originals.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Init fills this by position, so the member order here and the order of the names there must
// change together.
struct LitUniforms {
    GLint model, viewProj, normalMat, color, emission, ambient, lightCount, lightPos, lightDir, lightColor, lightParams,
        cameraPos, fog, fogColor, fogRange, hasTex, tex;
};

// A framebuffer with a colour (and optionally depth) renderbuffer.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    // Zeroing the handles lets this run twice and makes the next Ensure build anew.
    void Release() {
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (color) glDeleteRenderbuffers(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        fbo = color = depth = 0;
        width = height = 0;
    }
    // Keeps the buffers while the size holds and rebuilds them when the window or the resolution
    // scale changes. withDepth only counts while building, so a target must be asked for with the
    // same value each time. A rebuild leaves the new framebuffer bound, so callers bind what they
    // need afterwards.
    bool Ensure(int w, int h, bool withDepth) {
        if (fbo && w == width && h == height) return true;
        Release();
        width = w;
        height = h;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

// One corner of a billboard: the four corners repeat the centre, size and colour and differ only
// in u and v. The attribute offsets in Init follow this member order.
struct BillboardVertex {
    float cx, cy, cz, u, v, size, r, g, b, a;
};

// The distance is squared, which sorts the same way and saves a root. The pointer is borrowed from
// the camera's visible list and used only within one DrawCamera.
struct TransparentDraw {
    MeshRenderer* renderer;
    float distance;
};

void Normal3x3(const Mat4& model, float out[9]) {
    // Inverse transpose keeps normals upright under non-uniform scale.
    const Mat4 inv = model.Inverse();
    // Reading (c, r) into the column-major slot for (r, c) does the transpose. A scale of (2, 1,
    // 1) gives the diagonal (0.5, 1, 1), which tilts normals the right way on a stretched slope.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

}  // namespace

// Owns the GL objects, along with scratch vectors that keep their capacity from frame to frame.
struct GlRenderer::Impl {
    bool gles = true;
    GLuint programs[static_cast<int>(GlProgramKind::Count)] = {};
    LitUniforms lit{};
    GLint skyInvViewProj = -1, skyCameraPos = -1, skySky = -1, skyHorizon = -1, skyGround = -1;
    GLint bbViewProj = -1, bbRight = -1, bbUp = -1;
    GLint grainIntensity = -1, grainSize = -1, grainSeed = -1;
    // Slot i belongs to entry i of PrimitiveMesh::Names(), and slot 0 doubles as the fallback.
    std::array<GpuMesh, 6> meshes{};
    // For the sky and grain triangles, which read no attributes; a core profile still refuses to
    // draw without a vertex array bound.
    GLuint emptyVao = 0;
    GLuint bbVao = 0, bbVbo = 0, bbIbo = 0;
    Target scene, final;
    Gl2DBatch batch;
    GlTextures textures;
    GlUiResources ui;
    std::vector<TransparentDraw> transparent;
    std::vector<BillboardVertex> billboardVertices;
    std::string description;

    // Per draw: the chosen lights.
    int lightCount = 0;
    // Packed as the uniform calls expect: position with the kind in w, then direction, then colour
    // times intensity, then range and two cone cosines.
    float lightPos[kMaxLights * 4] = {};
    float lightDir[kMaxLights * 3] = {};
    float lightColor[kMaxLights * 3] = {};
    float lightParams[kMaxLights * 3] = {};

    // This body runs before the members' own destructors, so the batch deletes its buffers after
    // it. The context has to stay current until that is done too.
    ~Impl() {
        GlUiPass::Release(ui);
        textures.Release();
        for (GpuMesh& m : meshes) {
            if (m.ibo) glDeleteBuffers(1, &m.ibo);
            if (m.vbo) glDeleteBuffers(1, &m.vbo);
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
        }
        if (bbIbo) glDeleteBuffers(1, &bbIbo);
        if (bbVbo) glDeleteBuffers(1, &bbVbo);
        if (bbVao) glDeleteVertexArrays(1, &bbVao);
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        scene.Release();
        final.Release();
        for (GLuint p : programs)
            if (p) glDeleteProgram(p);
    }

    bool Init(std::string& error) {
        // The first program that fails ends Init; those already built are deleted by ~Impl when
        // Create drops the renderer.
        for (int k = 0; k < static_cast<int>(GlProgramKind::Count); ++k) {
            programs[k] = GlShaders::Build(static_cast<GlProgramKind>(k), gles, error);
            if (!programs[k]) return false;
        }
        const GLuint lp = programs[static_cast<int>(GlProgramKind::Lit)];
        // A name the linked program does not use gives -1, and GL ignores uploads to -1, so such
        // uniforms need no special case.
        lit = {glGetUniformLocation(lp, "uModel"),       glGetUniformLocation(lp, "uViewProj"),
               glGetUniformLocation(lp, "uNormalMat"),   glGetUniformLocation(lp, "uColor"),
               glGetUniformLocation(lp, "uEmission"),    glGetUniformLocation(lp, "uAmbient"),
               glGetUniformLocation(lp, "uLightCount"),  glGetUniformLocation(lp, "uLightPos"),
               glGetUniformLocation(lp, "uLightDir"),    glGetUniformLocation(lp, "uLightColor"),
               glGetUniformLocation(lp, "uLightParams"), glGetUniformLocation(lp, "uCameraPos"),
               glGetUniformLocation(lp, "uFog"),         glGetUniformLocation(lp, "uFogColor"),
               glGetUniformLocation(lp, "uFogRange"),    glGetUniformLocation(lp, "uHasTex"),
               glGetUniformLocation(lp, "uTex")};
        const GLuint sp = programs[static_cast<int>(GlProgramKind::Sky)];
        skyInvViewProj = glGetUniformLocation(sp, "uInvViewProj");
        skyCameraPos = glGetUniformLocation(sp, "uCameraPos");
        skySky = glGetUniformLocation(sp, "uSky");
        skyHorizon = glGetUniformLocation(sp, "uHorizon");
        skyGround = glGetUniformLocation(sp, "uGround");
        const GLuint bp = programs[static_cast<int>(GlProgramKind::Billboard)];
        bbViewProj = glGetUniformLocation(bp, "uViewProj");
        bbRight = glGetUniformLocation(bp, "uCamRight");
        bbUp = glGetUniformLocation(bp, "uCamUp");
        const GLuint gp = programs[static_cast<int>(GlProgramKind::Grain)];
        grainIntensity = glGetUniformLocation(gp, "uIntensity");
        grainSize = glGetUniformLocation(gp, "uGrainSize");
        grainSeed = glGetUniformLocation(gp, "uSeed");

        // The built-in meshes, generated once.
        const auto& names = PrimitiveMesh::Names();
        for (size_t i = 0; i < names.size() && i < meshes.size(); ++i) {
            const MeshData data = PrimitiveMesh::Build(names[i]);
            GpuMesh& m = meshes[i];
            glGenVertexArrays(1, &m.vao);
            // Bound before the buffers, because the vertex array records the attribute layout and
            // the index buffer set while it is bound. Drawing then needs only this one binding.
            glBindVertexArray(m.vao);
            glGenBuffers(1, &m.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glGenBuffers(1, &m.ibo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            // Three, three and two floats at offsets 0, 3 and 6. The attribute numbers must match
            // the Lit shader's inputs.
            const GLsizei stride = MeshData::kFloatsPerVertex * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
            m.indexCount = static_cast<GLsizei>(data.indices.size());
        }
        // Unbound so that a later index buffer binding cannot replace the last mesh's.
        glBindVertexArray(0);
        glGenVertexArrays(1, &emptyVao);

        // Billboards: a streamed vertex buffer and a fixed quad index pattern.
        glGenVertexArrays(1, &bbVao);
        glBindVertexArray(bbVao);
        glGenBuffers(1, &bbVbo);
        glBindBuffer(GL_ARRAY_BUFFER, bbVbo);
        const GLsizei bstride = sizeof(BillboardVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(5 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, bstride, reinterpret_cast<void*>(6 * sizeof(float)));
        std::vector<uint16_t> quadIndices;
        quadIndices.reserve(kMaxBillboardsPerDraw * 6);
        for (int q = 0; q < kMaxBillboardsPerDraw; ++q) {
            // Quad q uses vertices 4q to 4q + 3 as two triangles: quad 2 gives 8, 9, 10 and 8, 10,
            // 11. The pattern never changes, so only vertices are uploaded per draw.
            const uint16_t b = static_cast<uint16_t>(q * 4);
            for (uint16_t o : {0, 1, 2, 0, 2, 3}) quadIndices.push_back(static_cast<uint16_t>(b + o));
        }
        glGenBuffers(1, &bbIbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bbIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(uint16_t)),
                     quadIndices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        billboardVertices.reserve(4096);
        transparent.reserve(256);

        // The batch borrows this program; it stays in the programs array and is deleted with the
        // others.
        if (!batch.Init(programs[static_cast<int>(GlProgramKind::Flat2D)])) {
            error = "cannot create the UI buffers";
            return false;
        }
        description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return true;
    }

    const GpuMesh& MeshFor(const std::string& name) const {
        const auto& names = PrimitiveMesh::Names();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return meshes[i];
        return meshes[0];  // unknown names draw as a box (logged by the renderer)
    }

    // The strongest lights on a box: every directional light, then point and
    // spot lights by intensity over distance, as many as the quality allows.
    void ChooseLights(const Aabb& box) {
        // Candidates go into a fixed array kept sorted strongest first, so choosing lights for a
        // mesh allocates nothing. A limit of 0 chooses none.
        const int limit = std::min(kMaxLights, RenderSettings::maxLightsPerObject());
        Light* chosen[kMaxLights];
        float score[kMaxLights];
        int count = 0;
        // The sphere around the box stands in for it in the range test, so a light that reaches
        // only a corner still counts.
        const float radius = box.extents.Length();
        for (Light* l : Light::Enabled()) {
            if (l->intensity <= 0) continue;
            float s;
            if (l->lightType == LightType::Directional) {
                // The large base ranks directional lights ahead of the others, whose score is at
                // most their intensity.
                s = 1e9f + l->intensity;
            } else {
                const float d = Distance(l->transform()->position(), box.center);
                // Skipped when even the near side of the sphere is out of reach: with radius 2 and
                // range 10, the light counts up to a distance of 12.
                if (d - radius > l->range) continue;
                // The 1 keeps the score finite at distance 0. Intensity 4 at distance 1 scores 2,
                // the same as intensity 10 at distance 2.
                s = l->intensity / (1.0f + d * d);
            }
            // Walks left past weaker lights; on equal scores the one met first stays ahead.
            int at = count;
            while (at > 0 && score[at - 1] < s) --at;
            // With a limit of 2 and scores 5 and 3, a new 4 lands in slot 1 and replaces the 3,
            // while a new 2 would land in slot 2 and be dropped.
            if (at >= limit) continue;
            const int last = std::min(count, limit - 1);
            // Shifts from the back so that no entry is overwritten before it is copied; when the
            // list is full, the weakest falls off.
            for (int k = last; k > at; --k) {
                chosen[k] = chosen[k - 1];
                score[k] = score[k - 1];
            }
            chosen[at] = l;
            score[at] = s;
            if (count < limit) ++count;
        }
        lightCount = count;
        for (int i = 0; i < count; ++i) {
            const Light* l = chosen[i];
            const Vec3 p = l->transform()->position();
            const Vec3 f = l->transform()->forward();
            // These codes travel in the w of the position and must agree with the Lit shader.
            const float kind = l->lightType == LightType::Directional ? 0.0f
                               : l->lightType == LightType::Point     ? 1.0f
                                                                      : 2.0f;
            lightPos[i * 4 + 0] = p.x;
            lightPos[i * 4 + 1] = p.y;
            lightPos[i * 4 + 2] = p.z;
            lightPos[i * 4 + 3] = kind;
            lightDir[i * 3 + 0] = f.x;
            lightDir[i * 3 + 1] = f.y;
            lightDir[i * 3 + 2] = f.z;
            lightColor[i * 3 + 0] = l->color.r * l->intensity;
            lightColor[i * 3 + 1] = l->color.g * l->intensity;
            lightColor[i * 3 + 2] = l->color.b * l->intensity;
            // The clamp keeps the half angle below 90 degrees and its cosine above zero. A 60
            // degree spot gives cos 30 = 0.866 for the full cone and cos 24 = 0.914 for one 0.8
            // times as wide.
            const float half = Clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
            lightParams[i * 3 + 0] = l->range;
            lightParams[i * 3 + 1] = std::cos(half);
            lightParams[i * 3 + 2] = std::cos(half * 0.8f);
        }
    }

    // Runs before the camera's meshes with depth test and depth writes off, so whatever follows
    // lands in front of the sky. It leaves the depth test off, and DrawCamera turns it on again.
    void DrawSky(const CameraView& v) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUseProgram(programs[static_cast<int>(GlProgramKind::Sky)]);
        // Leads from clip space back to the world, so that a view direction can be found for a
        // point on the screen.
        const Mat4 inv = v.viewProjection.Inverse();
        glUniformMatrix4fv(skyInvViewProj, 1, GL_FALSE, inv.m);
        glUniform3f(skyCameraPos, v.position.x, v.position.y, v.position.z);
        const Color s = RenderSettings::skyColor, h = RenderSettings::horizonColor, g = RenderSettings::groundColor;
        glUniform3f(skySky, s.r, s.g, s.b);
        glUniform3f(skyHorizon, h.r, h.g, h.b);
        glUniform3f(skyGround, g.r, g.g, g.b);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // glClear obeys this mask as well: left off, the next camera's depth clear would do
        // nothing.
        glDepthMask(GL_TRUE);
    }

    // Uploads what all meshes of one camera share. Uniform values stay with the program, so one
    // call serves both the opaque and the see-through pass, as long as it comes before the first
    // DrawMesh.
    void BeginLit(const CameraView& v) {
        glUseProgram(programs[static_cast<int>(GlProgramKind::Lit)]);
        glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, v.viewProjection.m);
        glUniform3f(lit.cameraPos, v.position.x, v.position.y, v.position.z);
        const Color a = RenderSettings::ambientColor;
        glUniform3f(lit.ambient, a.r, a.g, a.b);
        glUniform1i(lit.fog, RenderSettings::fog ? 1 : 0);
        const Color fc = RenderSettings::fogColor;
        glUniform3f(lit.fogColor, fc.r, fc.g, fc.b);
        glUniform2f(lit.fogRange, RenderSettings::fogStart, RenderSettings::fogEnd);
        glUniform1i(lit.tex, 0);
    }

    // Expects the Lit program bound by BeginLit and adds what differs per object. Blending and
    // depth writes are left to the caller, which is how both mesh passes can use it.
    void DrawMesh(MeshRenderer& r) {
        const Mat4 model = r.transform()->localToWorldMatrix();
        float normal[9];
        Normal3x3(model, normal);
        ChooseLights(r.bounds());
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, normal);
        const Material& m = r.material;
        glUniform4f(lit.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(lit.emission, m.emission.r, m.emission.g, m.emission.b);
        glUniform1i(lit.lightCount, lightCount);
        // Only the first lightCount entries are sent; the rest of the arrays may hold values from
        // earlier meshes.
        if (lightCount > 0) {
            glUniform4fv(lit.lightPos, lightCount, lightPos);
            glUniform3fv(lit.lightDir, lightCount, lightDir);
            glUniform3fv(lit.lightColor, lightCount, lightColor);
            glUniform3fv(lit.lightParams, lightCount, lightParams);
        }
        glActiveTexture(GL_TEXTURE0);
        // Without a texture the previous binding stays in place, and hasTex 0 marks it as not
        // meant for this mesh.
        if (!m.texture.empty()) {
            glBindTexture(GL_TEXTURE_2D, textures.Material(m.texture));
            glUniform1i(lit.hasTex, 1);
        } else {
            glUniform1i(lit.hasTex, 0);
        }
        const GpuMesh& mesh = MeshFor(r.mesh);
        glBindVertexArray(mesh.vao);
        // The null pointer is an offset of 0 into the index buffer recorded in the vertex array.
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }

    // Turns each billboard into four vertices around one centre and passes the camera's right and
    // up axes, along which the corners can be spread to face the viewer.
    void DrawBillboards(const CameraView& v, Renderer& r) {
        int count = 0;
        const Billboard* items = r.billboards(count);
        // A renderer that is no mesh and has no billboards at the moment draws nothing.
        if (!items || count <= 0) return;
        // The index buffer covers no more quads than this, so billboards beyond it are left out.
        count = std::min(count, kMaxBillboardsPerDraw);
        billboardVertices.clear();
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < count; ++i) {
            const Billboard& b = items[i];
            for (const auto& c : corners)
                billboardVertices.push_back({b.position.x, b.position.y, b.position.z, c[0], c[1], b.size, b.color.r,
                                             b.color.g, b.color.b, b.color.a});
        }
        glUseProgram(programs[static_cast<int>(GlProgramKind::Billboard)]);
        glUniformMatrix4fv(bbViewProj, 1, GL_FALSE, v.viewProjection.m);
        const Transform* t = v.camera->transform();
        const Vec3 right = t->right(), up = t->up();
        glUniform3f(bbRight, right.x, right.y, right.z);
        glUniform3f(bbUp, up.x, up.y, up.z);
        glEnable(GL_BLEND);
        // Adding light gives the same result in any order. The other mode depends on order, and
        // the billboards are drawn as the renderer lists them.
        if (r.additiveBlending())
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so walls hide particles, but not written, so particles do not cut
        // holes in those drawn after them.
        glDepthMask(GL_FALSE);
        glBindVertexArray(bbVao);
        glBindBuffer(GL_ARRAY_BUFFER, bbVbo);
        // Fresh storage on each upload lets the driver keep the old data for a draw that has not
        // finished, instead of waiting for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardVertices.size() * sizeof(BillboardVertex)),
                     billboardVertices.data(), GL_STREAM_DRAW);
        // Uses the start of the fixed pattern: 3 billboards take 18 indices.
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }

    // Clears as the camera asks, then draws its visible list in two walks: meshes first, with the
    // see-through ones held back and sorted, then the remaining renderers as billboards.
    void DrawCamera(const CameraView& v) {
        const Camera& cam = *v.camera;
        switch (cam.clearFlags) {
            case CameraClearFlags::Skybox:
                // Colour needs no clear here, as the sky is painted over the old picture.
                glClear(GL_DEPTH_BUFFER_BIT);
                DrawSky(v);
                break;
            case CameraClearFlags::SolidColor:
                glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case CameraClearFlags::Nothing: break;
        }
        // Set for each camera, because the sky turns the depth test off and the previous camera
        // ends with culling off and perhaps blending on.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);

        // Opaque meshes first, then see-through ones far to near, then particles.
        transparent.clear();
        BeginLit(v);
        for (Renderer* r : v.visible) {
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            if (!mr) continue;
            // A faded colour also sends a mesh to the sorted pass: alpha 0.5 goes there even if
            // the material is not marked transparent, while 0.9995 still counts as opaque.
            if (mr->material.transparent || mr->material.color.a < 0.999f) {
                // Measured to the object's origin, so the order is per mesh and not per triangle.
                transparent.push_back({mr, (mr->transform()->position() - v.position).SqrLength()});
                continue;
            }
            DrawMesh(*mr);
        }
        if (!transparent.empty()) {
            std::sort(transparent.begin(), transparent.end(),
                      [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Opaque surfaces still hide these meshes through the depth test, but a see-through
            // one must not block another behind or inside it.
            glDepthMask(GL_FALSE);
            for (const TransparentDraw& d : transparent) DrawMesh(*d.renderer);
            glDepthMask(GL_TRUE);
        }
        // Billboards are flat quads, so without culling their winding does not matter.
        glDisable(GL_CULL_FACE);
        for (Renderer* r : v.visible)
            if (!dynamic_cast<MeshRenderer*>(r)) DrawBillboards(v, *r);
        glBindVertexArray(0);
    }

    void DrawMarks() {
        // The tip is at negative y, which is up on screen, so angle 0 points up. Coordinates are
        // fractions of the mark's size.
        const float kArrow[3][2] = {{0, -0.5f}, {0.45f, 0.35f}, {-0.45f, 0.35f}};
        for (const HudMark& m : HudOverlay::Instance().Marks()) {
            // A clip width of 0 turns clipping off, so a rectangle left by the UI pass cannot cut
            // the marks.
            batch.SetState(Gl2DMode::Flat, 0, 0, 0, 0, 0);
            const float a = m.angle * kDeg2Rad, s = std::sin(a), c = std::cos(a);
            // At 90 degrees the tip (0, -0.5) turns to (0.5, 0) and points right.
            auto at = [&](float x, float y) {
                // Rotate clockwise on screen (y grows downward).
                return Vec2{m.center.x + (x * c - y * s) * m.size, m.center.y + (x * s + y * c) * m.size};
            };
            if (m.shape == HudShape::Arrow) {
                batch.Triangle(at(kArrow[0][0], kArrow[0][1]), at(kArrow[1][0], kArrow[1][1]),
                               at(kArrow[2][0], kArrow[2][1]), m.color);
            } else {
                // A round marker: an octagon fan.
                const Vec2 centre = m.center;
                for (int i = 0; i < 8; ++i) {
                    // Steps of 45 degrees, so eight triangles close the ring. The size is the full
                    // width, hence the half in the radius.
                    const float a0 = kPi * 0.25f * static_cast<float>(i), a1 = kPi * 0.25f * static_cast<float>(i + 1);
                    batch.Triangle(
                        centre, {centre.x + std::cos(a0) * m.size * 0.5f, centre.y + std::sin(a0) * m.size * 0.5f},
                        {centre.x + std::cos(a1) * m.size * 0.5f, centre.y + std::sin(a1) * m.size * 0.5f}, m.color);
                }
            }
        }
    }

    // Multiplies the finished picture by a noise pattern. It has to run after the batch has drawn
    // everything, since it binds its own program and should also cover the UI.
    void DrawGrain(int width, int height) {
        const HudOverlay& hud = HudOverlay::Instance();
        if (hud.filmGrainIntensity() <= 0) return;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        // With the factors below, a grain of 0.5 leaves a pixel unchanged and 0.6 makes it 1.2
        // times as bright.
        glEnable(GL_BLEND);
        // result = 2 · grain · picture: the grain brightens and darkens, never greys out.
        glBlendFunc(GL_DST_COLOR, GL_SRC_COLOR);
        glUseProgram(programs[static_cast<int>(GlProgramKind::Grain)]);
        glUniform1f(grainIntensity, hud.filmGrainIntensity());
        glUniform1f(grainSize, hud.filmGrainSize());
        // A new pattern every frame, so the grain crawls like film.
        glUniform1f(grainSeed, static_cast<float>(Time::frameCount() % 997));
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // Has to be set before Init, which builds the shaders for this kind of GL.
    r->impl_->gles = gles;
    // Dropping the renderer here runs ~Impl, which deletes whatever Init had made so far.
    if (!r->impl_->Init(error)) return nullptr;
    return r;
}

std::string GlRenderer::description() const { return impl_->description; }

void GlRenderer::Render(const VisibilitySet& vis, int width, int height) {
    Impl& im = *impl_;
    // A window can have no area for a moment, but a render target needs at least one pixel each
    // way.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float scale = RenderSettings::resolutionScale();
    // At scale 0.75 a 1280 x 720 frame is drawn at 960 x 540. Rounding could reach 0 for tiny
    // sizes, hence the lower bound of 1.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // Only the scene needs depth; the UI, marks and grain are drawn in order with the depth test
    // off. When a target fails, this frame is skipped.
    if (!im.scene.Ensure(sw, sh, true) || !im.final.Ensure(width, height, false)) {
        Log::WarningOnce("gl:fbo", "cannot create the render targets");
        return;
    }

    // 3D: every camera in depth order into the scaled picture.
    glBindFramebuffer(GL_FRAMEBUFFER, im.scene.fbo);
    glViewport(0, 0, sw, sh);
    // Scissor and depth mask also limit glClear, so both are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The cameras share one picture, and their own clear flags decide how much of the earlier ones
    // remains.
    for (int i = 0; i < vis.cameraCount(); ++i) im.DrawCamera(vis.view(i));

    // Stretch it to full resolution; the UI and effects go on top at full size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, im.scene.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, im.final.fbo);
    // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the stretch.
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      sw == width && sh == height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, im.final.fbo);
    glViewport(0, 0, width, height);
    // The marks go into the same batch after the UI, so they lie on top of it. End must come
    // before the grain, or triangles still queued would be drawn with the wrong program.
    im.batch.Begin(width, height);
    GlUiPass::Draw(im.batch, im.textures, im.ui, width, height);
    im.DrawMarks();
    im.batch.End();
    im.DrawGrain(width, height);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the last rendered picture and draws nothing new, so it can be called again without
// another Render.
void GlRenderer::Present(int windowWidth, int windowHeight) {
    Impl& im = *impl_;
    // No target exists until Render has run once.
    if (!im.final.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, im.final.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window may differ in size from the last picture, so the copy stretches to fit.
    glBlitFramebuffer(0, 0, im.final.width, im.final.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fills rgba with the last picture, top row first and four bytes a pixel. Before the first Render
// it returns false and leaves the arguments alone.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    const Impl& im = *impl_;
    if (!im.final.fbo) return false;
    width = im.final.width;
    height = im.final.height;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, im.final.fbo);
    // Rows are packed without padding, which the row arithmetic below counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom; pictures start at the top.
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in: with a height of 5, rows 0 and 4, then 1 and 3, while the
    // middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // The picture is opaque whatever blending left in alpha.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
