// The GL renderer on a real (virtual) display: a scene built in code is
// drawn and read back. The test re-runs itself under xvfb-run so it needs
// no display of its own; without xvfb-run it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PngFile.h"
#include "XvfbChild.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/fx/FilmGrain.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Gives the drawing tests a shorthand for putting a coloured mesh into the scene. The tests share
// one pattern: build objects, run frames, save a screenshot, load it again and check pixels at
// points projected through a camera.
class DrawTest : public EngineFixture {
protected:
    // The mesh name doubles as the object's name. The returned renderer belongs to its game
    // object, so callers may change it but not free it.
    MeshRenderer* Mesh(const char* mesh, Vec3 position, Color color, Vec3 scale = Vec3::One()) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material.color = color;
        return r;
    }
};

TEST_F(DrawTest, LitMeshesSkyAndEffectsReachTheScreenshot) {
    // Taking the screenshots needs a display, so the switch to xvfb comes before any scene is
    // built.
    RUN_UNDER_XVFB();
    InstallRender(false);
    // Fog would blend its own colour into the surfaces, and the checks below compare surface
    // colours.
    RenderSettings::fog = false;
    GameObject* camObject = GameObject::Create("MainCamera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 1, -6});
    auto* cam = camObject->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    // Yaw 30 gives the light a direction with positive z, the way the camera looks, so it falls on
    // the faces turned to the camera.
    sun->transform()->SetEulerAngles({50, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->lightType = LightType::Directional;
    light->intensity = 1.2f;

    Mesh("plane", {0, 0, 0}, {0.3f, 0.6f, 0.3f});
    // A unit box reaches 0.5 from its centre, so scale 2 puts this one on the floor from y 0 to 2
    // with its front face at z = -1. The points sampled below lie 0.01 before the surfaces: -1.01
    // here, -0.76 for the sphere of radius 0.75 and -0.51 for the cylinder.
    Mesh("box", {0, 1, 0}, {0.9f, 0.1f, 0.1f}, {2, 2, 2});               // red, in the middle
    Mesh("sphere", {-3, 1, 0}, {0.1f, 0.2f, 0.9f}, {1.5f, 1.5f, 1.5f});  // blue, left
    Mesh("cylinder", {3, 1, 0}, {0.9f, 0.8f, 0.1f});                     // yellow, right
    Frames(2);

    const std::string path = TestPngPath("draw-scene.png");
    std::string error;
    RenderSystem* rs = FrameLoop::Instance().GetSystem<RenderSystem>();
    ASSERT_TRUE(rs->Screenshot(path, error)) << error;
    PngFile png;
    ASSERT_TRUE(png.Load(path)) << path;
    ASSERT_EQ(png.width, 1920);
    ASSERT_EQ(png.height, 1080);

    // Screen points serve directly as pixel positions, which works because both count y downwards
    // from the top. The picture is captured by reference, so after a later Load the same lambda
    // reads the new screenshot.
    auto at = [&](Vec3 world) {
        const Vec3 s = cam->WorldToScreenPoint(world);
        return png.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The faces toward the camera are drawn (winding and culling agree) and lit.
    const PngFile::Rgb red = at({0, 1, -1.01f}), blue = at({-3, 1, -0.76f}), yellow = at({3, 1, -0.51f});
    // The material's red to green is 9:1. Asking for 2:1 leaves room for what light and
    // surroundings add.
    EXPECT_GT(red.r, 2 * red.g) << "the red box";
    // A ratio alone would also hold for a nearly black pixel such as (3, 1, 0), so the face must
    // have real brightness too.
    EXPECT_GT(red.r, 60);
    EXPECT_GT(blue.b, 2 * blue.r) << "the blue sphere";
    EXPECT_GT(yellow.r, 2 * yellow.b) << "the yellow cylinder";
    EXPECT_GT(yellow.g, 2 * yellow.b);
    // This point is 2 m ahead of the camera and 1 m below it, about 27° down, which is still
    // inside the 30° half of a 60° view and in front of the box.
    const PngFile::Rgb ground = at({0, 0, -4});
    EXPECT_GT(ground.g, ground.r) << "the green floor";
    const PngFile::Rgb sky = png.Pixel(960, 5);
    EXPECT_GT(sky.b, sky.r) << "a blue sky above";

    // A lit face is brighter than the same colour facing away from the sun.
    light->transform()->SetEulerAngles({50, 180, 0});
    Frames(1);
    ASSERT_TRUE(rs->Screenshot(path, error)) << error;
    ASSERT_TRUE(png.Load(path));
    // Yaw 180 sends the light towards negative z, so the front face gets no direct sun. The
    // earlier pixel was copied into red, so it survives the reload, and the margin of 20 rules out
    // mere rounding.
    EXPECT_LT(at({0, 1, -1.01f}).r + 20, red.r) << "the box front in shadow";

    // Effects on top: the damage arrow to the right and film grain everywhere.
    auto* arrow = GameObject::Create("HUD")->AddComponent<DamageIndicator>();
    // The source of the damage has the camera's own height and z, so it lies exactly to the right.
    arrow->Show({10, 1, -6});
    auto* grain = camObject->AddComponent<FilmGrain>();
    grain->intensity = 0.6f;
    Frames(1);
    ASSERT_TRUE(rs->Screenshot(path, error)) << error;
    ASSERT_TRUE(png.Load(path));
    const Vec2 a = arrow->screenPosition();
    const PngFile::Rgb mark = png.Pixel(static_cast<int>(a.x), static_cast<int>(a.y));
    EXPECT_GT(mark.r, mark.b + 40) << "the red arrow";
    int differing = 0;
    // Each comparison adds 0 or 1 over 200 neighbouring pairs in one row near the top. Without
    // grain a smooth sky hardly changes from one pixel to the next.
    for (int x = 0; x < 200; ++x) differing += png.Pixel(x, 5).r != png.Pixel(x + 1, 5).r;
    EXPECT_GT(differing, 50) << "grain breaks up the smooth sky";
}

TEST_F(DrawTest, WeaponCameraDrawsOverTheWorldAndParticlesGlow) {
    RUN_UNDER_XVFB();
    InstallRender(false);
    GameObject* camObject = GameObject::Create("MainCamera");
    camObject->tag = "MainCamera";
    auto* world = camObject->AddComponent<Camera>();
    // Layer 8 is left to the weapon camera; drawing the gun here as well would show it from the
    // wrong field of view.
    world->cullingMask = ~(1u << 8);
    world->clearFlags = CameraClearFlags::SolidColor;
    world->backgroundColor = Color::Black();
    // As a child of the main camera it shares that camera's position and direction, so the two
    // pictures line up.
    auto* weapon = GameObject::Create("ItemsCamera", camObject->transform())->AddComponent<Camera>();
    weapon->depth = 1;
    // Clearing depth alone keeps the colours the world camera has just drawn, and the higher depth
    // value makes this camera draw second.
    weapon->clearFlags = CameraClearFlags::Depth;
    weapon->cullingMask = 1u << 8;
    weapon->fieldOfView = 40;
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->AddComponent<Light>()->range = 30;

    // A wall right in front would hide the gun if the weapon camera kept the world's depth.
    MeshRenderer* wall = Mesh("box", {0, 0, 1.0f}, {0.2f, 0.2f, 0.9f}, {10, 10, 0.2f});
    // The gun spans z 1.2 to 1.8 while the wall spans 0.9 to 1.1, so the gun is wholly behind the
    // wall and shows up only if the depth was cleared between the cameras.
    MeshRenderer* gun = Mesh("box", {0.3f, -0.2f, 1.5f}, {0.9f, 0.9f, 0.9f}, {0.3f, 0.3f, 0.6f});
    gun->gameObject()->layer = 8;
    gun->material.emission = {0.5f, 0.5f, 0.5f, 1};

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({-0.3f, 0, 0.6f});
    // The system is set up while its object is inactive, so it first becomes active with all its
    // settings in place.
    sparks->SetActive(false);
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // With no speed the burst stays at the emitter, which is the very point sampled at the end.
    ps->startSpeed = 0;
    ps->startSize = 0.2f;
    ps->endSize = 0.2f;
    ps->startColor = ps->endColor = {1, 0.6f, 0.1f, 1};
    ps->additive = true;
    ps->burstCount = 20;
    ps->emissionRate = 0;
    sparks->SetActive(true);
    Frames(2);
    // These separate a culling failure from a drawing failure: past this point a missing object
    // was seen but not drawn.
    ASSERT_TRUE(wall->isVisible());
    ASSERT_TRUE(gun->isVisible());
    ASSERT_TRUE(ps->isVisible());

    const std::string path = TestPngPath("draw-weapon.png");
    std::string error;
    ASSERT_TRUE(FrameLoop::Instance().GetSystem<RenderSystem>()->Screenshot(path, error)) << error;
    PngFile png;
    ASSERT_TRUE(png.Load(path));
    // The cameras have different fields of view, so a world point lands on different pixels in
    // each. A sample must use the camera that drew the object.
    auto at = [&](const Camera* c, Vec3 p) {
        const Vec3 s = c->WorldToScreenPoint(p);
        return png.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const PngFile::Rgb g = at(weapon, {0.3f, -0.2f, 1.2f});
    EXPECT_GT(g.r, 150) << "the gun in front of the wall";
    EXPECT_GT(g.g, 150);
    // This spot on the wall is clear of both the gun and the sparks, and it also serves as the
    // base that the glow is measured against.
    const PngFile::Rgb w = at(world, {-0.6f, 0.3f, 0.89f});
    EXPECT_GT(w.b, w.r + 30) << "the wall";
    const PngFile::Rgb spark = at(world, {-0.3f, 0, 0.6f});
    EXPECT_GT(spark.r, w.r + 60) << "glowing sparks over the wall";
}

// The test canvas of docs/ui.md: every widget kind and the eight scripts.
// EMBERLINE_UI_CANVAS_PNG=docs/ui-test-canvas.png regenerates the picture there.
TEST_F(DrawTest, UiTestCanvasShowsEveryWidgetAndScript) {
    RUN_UNDER_XVFB();
    // The root has to point at the fixtures before the scene is loaded by name.
    AssetPaths::SetRootForTests(std::string(EMBERLINE_TEST_DIR) + "/fixtures");
    InstallSceneLoader();
    InstallUI();
    InstallRender(false);
    std::string error;
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("UiTestCanvas", &error)) << error;
    AssetPaths::SetRootForTests("");
    // The option list is opened before the frames run, so the picture includes the dropdown's open
    // state.
    GameObject::Find("QualityDropdown")->GetComponent<Dropdown>()->Show();
    Frames(2);

    const std::string path = TestPngPath("ui-test-canvas.png");
    ASSERT_TRUE(FrameLoop::Instance().GetSystem<RenderSystem>()->Screenshot(path, error)) << error;
    if (const char* docs = std::getenv("EMBERLINE_UI_CANVAS_PNG")) {
        ASSERT_TRUE(FrameLoop::Instance().GetSystem<RenderSystem>()->Screenshot(docs, error)) << error;
    }
    PngFile png;
    ASSERT_TRUE(png.Load(path));
    // Counts bright pixels in a rectangle, leaving out the right and bottom edges. Positions
    // outside the picture read as -1 and so never count.
    auto inkIn = [&](const UiRect& r) {
        // Light text on the dark background.
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const PngFile::Rgb p = png.Pixel(x, y);
                ink += p.r > 160 && p.g > 160 && p.b > 160;
            }
        return ink;
    };
    for (int i = 0; i < 8; ++i) {
        GameObject* label = GameObject::Find("Language" + std::to_string(i));
        // Stops the test here if a label is missing, before the pointer is used.
        ASSERT_NE(label, nullptr);
        const Text* text = label->GetComponent<Text>();
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->text;
        // Having all glyphs does not prove that they were drawn, so the label's area must also
        // hold more than 150 bright pixels.
        EXPECT_GT(inkIn(label->GetComponent<RectTransform>()->screenRect()), 150) << text->text << " is drawn";
    }
    // Markup tags must be gone from the text that is displayed.
    EXPECT_EQ(GameObject::Find("RichText")->GetComponent<Text>()->shownText().find('<'), std::string::npos);

    // The faded group shows its button at half strength over the background.
    auto centre = [&](const char* name) {
        // The sample lies 30 pixels above the centre, so a button must reach at least that far up.
        const Vec2 c = GameObject::Find(name)->GetComponent<RectTransform>()->GetWorldCenter();
        return png.Pixel(static_cast<int>(c.x), static_cast<int>(c.y) - 30);
    };
    const PngFile::Rgb full = centre("StartButton"), faded = centre("GroupButton");
    EXPECT_GT(full.b, faded.b + 40) << "alpha 0.5 dims the button inside the group";
    // Rows past the end of the list's viewport are clipped away.
    const UiRect list = GameObject::Find("List")->GetComponent<RectTransform>()->screenRect();
    const PngFile::Rgb below = png.Pixel(static_cast<int>(list.x + 40), static_cast<int>(list.yMax() + 20));
    // The bottom left corner stands for the plain background. The comparison is exact, so even a
    // faint trace of a row below the list fails.
    const PngFile::Rgb background = png.Pixel(5, 1075);
    EXPECT_EQ(below.r, background.r);
    EXPECT_EQ(below.b, background.b);
}

}  // namespace
