/*
 * Checks two small pieces of the in-game display in a loaded GameScene: the tutorial task strip,
 * which gives movement back when hidden, and the text that flies into a named target and then
 * removes itself.
 */
#include "ShellScenes.h"
#include "platform/input/FirstPersonController.h"
#include "ui/FlyText.h"

using namespace platform;

namespace {
class HudPiecesTest : public ShellFixture {};
}  // namespace

TEST_F(HudPiecesTest, HidingTheTaskStripSwitchesMovementOnWhateverSwitchedItOff) {
    LoadNow("GameScene");
    GameObject* player = GameObject::Find("Player");
    // Switched off while the controller is added, so the component first meets an active player at
    // SetActive(true).
    player->SetActive(false);
    auto* controller = player->AddComponent<FirstPersonController>();
    player->SetActive(true);
    Gui()->playerController = controller;
    Frames(1);
    Gui()->ShowTutorialTask("Nail the planks");
    Gui()->OpenMessageWindow("x");
    // Neither the strip nor the message window switches movement off here, and that window is
    // still open when the strip is hidden.
    controller->MovementPlayerSwitch(false);
    ASSERT_FALSE(controller->canMove);
    Gui()->HideTutorialTask();
    EXPECT_TRUE(controller->canMove);
}

TEST_F(HudPiecesTest, AFloatingTextFliesIntoItsTargetAndOnlyTheTutorialMessageTakesItsText) {
    LoadNow("GameScene");
    for (const char* target : {"TutorialMessage", "WaveLine"}) {
        SCOPED_TRACE(target);
        GameObject* t = GameObject::Create(target);
        t->transform()->SetLocalPosition({400, 300, 0});
        auto* targetText = t->AddComponent<Text>();
        targetText->text = "old";
        GameObject* fly = GameObject::Create("Fly");
        fly->SetActive(false);
        fly->AddComponent<WidgetGroup>();
        fly->AddComponent<Text>()->text = "+$120";
        fly->AddComponent<game::FlyText>()->objectName = target;
        fly->SetActive(true);
        Frames(2);
        // The tutorial message is blanked while the text is on its way; another target stays
        // visible throughout.
        EXPECT_EQ(targetText->IsEnabled(), std::string(target) != "TutorialMessage");
        EXPECT_GT(fly->GetComponent<WidgetGroup>()->alpha(), 0.0f);
        Frames(70);  // into the flight
        const float x = fly->transform()->localPosition().x;
        EXPECT_GT(x, 0.0f);
        EXPECT_LT(x, 400.0f);
        // 102 frames in all, 1.7 s, by which the flight has ended.
        Frames(30);
        EXPECT_EQ(GameObject::Find("Fly"), nullptr);
        EXPECT_TRUE(targetText->IsEnabled());
        EXPECT_EQ(targetText->text, std::string(target) == "TutorialMessage" ? "+$120" : "old");
        Destroy(t);
        Frames(1);
    }
}
