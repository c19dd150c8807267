/*
 * Plays one script in the real game and then checks which aiming mark was on screen at each stage:
 * pistol, shotgun, pause window, machete. The commands run in order and each gives one answer, so
 * the checks after the run pick their answers by position.
 */
#include <gtest/gtest.h>

#include "support/RunGame.h"

using platform::Json;

// The crosshair and the sight pictures on the real game scene, headless.
class AimMarksTest : public GameRunTest {
protected:
    AimMarksTest() : GameRunTest("aim-marks.db") {}
};

TEST_F(AimMarksTest, TheCrosshairGivesWayToEachWeaponsSightsAndHidesForWindowsAndMelee) {
    // The number behind each command is the index of its answer. A command added or removed in the
    // middle shifts all later indexes, and the checks below have to shift with it.
    const std::string script =
        "frames 2\n"                                                       // 0
        "load GameScene\n"                                                 // 1
        "wait-until FP_SwitchWeapon.isInit == true 5\n"                    // 2
        "call GameplayManager.SwitchLevel 1\n"                             // 3
        "frames 2\n"                                                       // 4
        "get HudCrosshair.shown\n"                                         // 5: the crosshair, pistol in hand
        "input zoom on\n"                                                  // 6
        "frames 2\n"                                                       // 7
        "get HudCrosshair.shown\n"                                         // 8: a sight picture …
        "get /Canvas/Crosshair/Sights/SightNotch:GameObject.activeSelf\n"  // 9: … the pistol's
        "get /Canvas/Crosshair/CrosshairMarks:GameObject.activeSelf\n"     // 10: no crosshair
        "input zoom off\n"                                                 // 11
        "call PlayerInventory.AddItemByID 5\n"                             // 12: a shotgun in hand
        "call PlayerInventory.SetShortcutItemByID 5\n"                     // 13
        "input zoom on\n"                                                  // 14
        "frames 2\n"                                                       // 15
        "get /Canvas/Crosshair/Sights/SightBead:GameObject.activeSelf\n"   // 16: its own sights
        "get /Canvas/Crosshair/Sights/SightNotch:GameObject.activeSelf\n"  // 17: not the pistol's
        "input zoom off\n"                                                 // 18
        "call GUIManager.OpenMenu\n"                                       // 19: the pause window
        "frames 2\n"                                                       // 20
        "get HudCrosshair.shown\n"                                         // 21: nothing over a window
        "call GUIManager.CloseMenu\n"                                      // 22
        "seconds 2\n"                                                      // 23: the window has closed
        "get HudCrosshair.shown\n"                                         // 24: back
        "call PlayerInventory.AddItemByID 1\n"                             // 25: the machete
        "call PlayerInventory.SetShortcutItemByID 1\n"                     // 26
        "frames 2\n"                                                       // 27
        "get HudCrosshair.shown\n";                                        // 28: no crosshair for a blade
    GameRun run = RunGame(Args(), script);
    // Goes over every answer, not just the ones read below, so a wait that timed out or a path
    // that was not found is reported at its own index.
    for (size_t i = 0; i < run.answers.size(); ++i)
        EXPECT_TRUE(Answer(run, i).value("ok", false)) << i << run.answers[i];
    // HudCrosshair.shown is 1 for the crosshair, 2 for a sight picture and 0 for nothing.
    EXPECT_EQ(Answer(run, 5)["value"], 1);
    EXPECT_EQ(Answer(run, 8)["value"], 2);
    EXPECT_EQ(Answer(run, 9)["value"], true);
    EXPECT_EQ(Answer(run, 10)["value"], false);
    // Zoom was switched off and on again around the change of weapon, so this pair shows that the
    // bead replaced the notch and did not join it.
    EXPECT_EQ(Answer(run, 16)["value"], true);
    EXPECT_EQ(Answer(run, 17)["value"], false);
    EXPECT_EQ(Answer(run, 21)["value"], 0);
    // The same pistol-free hand as before the pause: the shotgun is still held, so the crosshair
    // returns without a new choice of weapon.
    EXPECT_EQ(Answer(run, 24)["value"], 1);
    EXPECT_EQ(Answer(run, 28)["value"], 0);
}
