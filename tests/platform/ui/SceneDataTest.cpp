// A menu written as scene data: the fields designers set, and a button bound
// to a method by name.
#include "UiFixture.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Dropdown.h"

using namespace platform;

namespace {
// Receives both bindings of the scene data and only records the calls, so the test can tell which
// method ran and with what argument.
class MenuTarget : public Behaviour {
public:
    int started = 0;
    // -1 is no option's index, so the later check for 0 passes only if SetQuality was really
    // called.
    int lastQuality = -1;
    void StartGame() { ++started; }
    void SetQuality(int q) { lastQuality = q; }
};
// Scene data refers to the type and its methods by string, so these strings must match "type",
// "component" and "method" in kMenu. Renaming a method means changing both places.
EMBERLINE_REGISTER(MenuTarget, Behaviour) {
    t.Method("StartGame", &MenuTarget::StartGame).Method("SetQuality", &MenuTarget::SetQuality);
}

const char* kMenu = R"({
  "objects": [
    {"name": "Menu", "components": [{"type": "MenuTarget"}]},
    {"name": "MenuCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 2}],
     "children": [
       {"name": "StartButton",
        "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
           "sizeDelta": [400, 100], "anchoredPosition": [0, 80]},
          {"type": "Image", "color": "#ff0000", "sprite": "button"},
          {"type": "Button", "onClick": [{"target": "@Menu", "component": "MenuTarget", "method": "StartGame"}]}
        ],
        "children": [
          {"name": "StartText", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Start game", "fontSize": 40, "alignment": "MiddleCenter", "raycastTarget": false}
          ]}
        ]},
       {"name": "QualityDropdown",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "sizeDelta": [300, 50], "anchoredPosition": [20, -20]},
          {"type": "Image"},
          {"type": "Dropdown", "options": ["Low", "High"], "value": 1,
           "captionText": "@/MenuCanvas/QualityDropdown/Caption:Text",
           "onValueChanged": [{"target": "@Menu", "method": "SetQuality"}]}
        ],
        "children": [
          {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"}]}
        ]}
     ]}
  ]
})";
}  // namespace

class SceneDataTest : public UiFixture {};

TEST_F(SceneDataTest, MenuFromSceneDataLaysOutAndCallsItsBindings) {
    SceneDocument doc;
    doc.name = "UiMenu";
    doc.root = Json::parse(kMenu);
    Scene* scene = SceneManager::Instance().ReplaceWithEmpty("UiMenu");
    BuildResult result;
    ASSERT_TRUE(SceneBuilder::BuildScene(doc, *scene, result));
    // A true result alone is not enough here: each issue collected on the way also fails the test,
    // with its place and message.
    for (const LoadIssue& issue : result.issues) ADD_FAILURE() << issue.where << ": " << issue.message;
    SceneManager::ActivateBuilt(result.built);
    Frames(1);

    GameObject* button = GameObject::Find("StartButton");
    ASSERT_NE(button, nullptr);
    const UiRect r = button->GetComponent<RectTransform>()->screenRect();
    // The anchor is the middle of the bottom edge, 0.5 × 1920 = 960, and the pivot is the button's
    // own middle, so its left edge is 960 - 400 / 2 = 760.
    EXPECT_FLOAT_EQ(r.x, 760);
    // The data counts 80 units up from the bottom, while screenRect counts down from the top,
    // which puts the button's top edge at 900.
    EXPECT_FLOAT_EQ(r.y, 1080 - 80 - 100);
    EXPECT_EQ(button->GetComponent<Image>()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(GameObject::Find("StartText")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);

    auto* menu = GameObject::Find("Menu")->GetComponent<MenuTarget>();
    const Vec2 c = button->GetComponent<RectTransform>()->GetWorldCenter();
    EXPECT_TRUE(UI::Tap(c.x, c.y).clicked);
    EXPECT_EQ(menu->started, 1);

    auto* dropdown = GameObject::Find("QualityDropdown")->GetComponent<Dropdown>();
    EXPECT_EQ(dropdown->value(), 1);
    // The caption starts as "?" in the data, so "High" shows that value 1 was applied through the
    // captionText reference.
    EXPECT_EQ(GameObject::Find("Caption")->GetComponent<Text>()->text, "High");
    // The value goes from 1 to 0, a real change, and the binding hands the new index on as
    // SetQuality's argument.
    dropdown->SetValue(0);
    EXPECT_EQ(menu->lastQuality, 0);
}
