/*
 * Plays the tutorial from a live console: once right through on a fresh store, then from saved
 * stages, then its window timeout, the smaller tutorials, the low-health hint and the fit of its
 * texts. Each test builds its own LiveGame, writes any store keys it needs, and only then calls
 * Load, so the scene starts from those keys. After that, commands that act alternate with commands
 * that let time pass, and the results are read back from object fields, shown texts and the store.
 * The stage number held by TutorialManager is the thread through the main run: an action in one
 * stage is what brings on the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

// The real game from a live console, as a new player meets it: the story
// windows, the front door, the first fight, the first car part, the base.
class TutorialFlowTest : public GameRunTest {
protected:
    // Set in the constructor, so it is in force before a test body asks for Args(). Tests that do
    // not want the main tutorial switch it off themselves by storing NeedTutorial as false before
    // Load.
    TutorialFlowTest() : GameRunTest("tutorial.db") { newPlayer = true; }

    // A refused command is recorded as a non-fatal failure and its answer is still returned, so
    // the test runs on and later failures may only follow from the first. Only "ok" is checked
    // here: a press can be accepted and still click nothing, which is why callers look at
    // "clicked" themselves.
    Json Ok(LiveGame& game, const std::string& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Get(LiveGame& game, const std::string& path) { return Ok(game, "get " + path)["value"]; }
    // The conversion to int throws if the answer holds no number, so a missing stage ends the test
    // instead of passing as 0.
    int Stage(LiveGame& game) { return Get(game, "TutorialManager.tutorialStage").get<int>(); }
    std::string Task(LiveGame& game) { return Ok(game, "text TaskText")["text"].get<std::string>(); }
    std::string Message(LiveGame& game) { return Ok(game, "text TutorialMessage")["text"].get<std::string>(); }
    Json Stored(LiveGame& game, const std::string& key) { return Ok(game, "store get " + key)["value"]; }

    // Store keys must be written before this call to affect the start. The wait is for
    // tutorialStageSwitch to drop, the flag the text test raises to have a stage shown, so callers
    // do not read the opening stage while its change is still pending.
    void Load(LiveGame& game) {
        Ok(game, "frames 2");
        Ok(game, "load GameScene");
        Ok(game, "wait-until TutorialManager.tutorialStageSwitch == false 10");
        Ok(game, "frames 2");
    }
    // Waits for the tutorial window's delayed opening, then taps its OK button.
    void TapOk(LiveGame& game) {
        // A press sent straight after a stage change could come before the window is up. The
        // frames after the press let the close move the stage on before the caller reads it.
        Ok(game, "wait-until TutorialWindow:GUITutorialWindow.isShow == true 5");
        EXPECT_EQ(Ok(game, "press TutorialOk")["clicked"], true) << game.Transcript();
        Ok(game, "frames 3");
    }
    // Works on one snapshot of the zombies in play, so those that appear later need another call;
    // the fight below calls it in a loop for that reason.
    void KillActiveZombies(LiveGame& game) {
        // The answer is kept in a named variable because the loop walks a part of it; looping
        // directly over a part of the returned temporary would leave a dangling reference before
        // C++23.
        const Json found = Ok(game, "find-all tag:Enemy active");
        for (const Json& zombie : found["paths"])
            Ok(game, "call " + zombie.get<std::string>() + ":DamageManager.ApplyDamage 100000");
        Ok(game, "frames 3");
    }
};

// One long run on purpose: each stage needs the scene and the store that the one before left
// behind. The checks pass through stages 1 to 17 in order and end with 18 in the store.
TEST_F(TutorialFlowTest, AFreshStorePlaysTheMainTutorialToLevelOne) {
    LiveGame game(Args());
    Load(game);
    ASSERT_EQ(Get(game, "TutorialManager.isTutorial"), true) << game.Transcript();
    EXPECT_EQ(Get(game, "GameplayManager.currentLevel"), 1);
    EXPECT_EQ(Stage(game), 1);
    EXPECT_EQ(Stored(game, "CarDetailsCollected0"), 0);

    // The story: two windows.
    Ok(game, "wait-until TutorialWindow:GUITutorialWindow.isShow == true 5");
    EXPECT_EQ(Message(game), "Hi, hero! A zombie apocalypse has happened on the planet and we need your help");
    TapOk(game);
    EXPECT_EQ(Stage(game), 2);
    TapOk(game);

    // Walk up to the front door: its marker, then the nail button with the arrow and no walking.
    EXPECT_EQ(Stage(game), 3);
    EXPECT_EQ(Task(game), "Come to the door");
    EXPECT_EQ(Get(game, "TutorialWindow:GameObject.activeSelf"), false);
    EXPECT_EQ(Get(game, "TutorialManager:OffScreenIndicator.indicatorCount"), 1);
    Ok(game, "teleport PlankStand_Entrance_1_1");
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 4);
    EXPECT_EQ(Task(game), "Click on the button to block the passage");
    EXPECT_EQ(Get(game, "TutorialManager:OffScreenIndicator.indicatorCount"), 0);
    EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), 1.0);
    EXPECT_EQ(Get(game, "Joystick:GameObject.activeSelf"), false) << "the controls are off";

    // One plank on the door starts the tutorial wave.
    EXPECT_EQ(Ok(game, "press NailButton")["clicked"], true) << game.Transcript();
    // The wave follows the press after a delay, so the stage is polled instead of read after a
    // fixed number of frames.
    Ok(game, "wait-until TutorialManager.tutorialStage == 5 5");
    Ok(game, "frames 2");
    EXPECT_EQ(Task(game), "Kill these zombies!");
    EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), 0.0);
    EXPECT_EQ(Get(game, "Joystick:GameObject.activeSelf"), true);

    // The kills drop the first car part; picking it up ends the fight.
    std::string piece;
    // At most 40 rounds of half a second, about 20 seconds of game time, ending as soon as a piece
    // is found. Time has to pass in each round because the zombies do not all have to be in play
    // at once.
    for (int i = 0; i < 40 && piece.empty(); ++i) {
        Ok(game, "seconds 0.5");
        KillActiveZombies(game);
        const Json pieces = Ok(game, "find-all CarDetailLoot active");
        // The search can also return the template the pieces are made from. rfind with position 0
        // tests only the start of the path: "/LootTemplates/CarDetailLoot" gives 0 and is skipped,
        // while "/CarDetailLoot" gives npos and is taken.
        for (const Json& p : pieces["paths"])
            if (p.get<std::string>().rfind("/LootTemplates/", 0) != 0) piece = p.get<std::string>();
    }
    // Fatal, since the teleport and every stage after it need a real path.
    ASSERT_FALSE(piece.empty()) << game.Transcript();
    Ok(game, "teleport " + piece);
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 6);
    Ok(game, "wait-until TutorialWindow:GUITutorialWindow.isShow == true 5");
    EXPECT_EQ(Message(game),
              "You picked up the first part from the time machine. Let's go to the base and install it!");
    TapOk(game);

    // Back to the base, to the car, and the part goes on.
    EXPECT_EQ(Stage(game), 7);
    EXPECT_EQ(Task(game), "Go to base");
    EXPECT_EQ(Get(game, "GameplayManager.needOpenDoor"), true);
    Ok(game, "teleport LoadLevel_1");  // the way back to the base, in the gun shop
    Ok(game, "wait-until GameplayManager.currentLevel == 0 10");
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 8);
    Ok(game, "teleport CarZone");
    // Reaching stage 9 is not enough for the checks below: the extra second gives the car window
    // time to open and the arrow time to be placed.
    Ok(game, "wait-until TutorialManager.tutorialStage == 9 5");
    Ok(game, "seconds 1");
    EXPECT_EQ(Task(game), "Set the body for a time machine");
    // This arrow is a child of the install button, so its path proves which button it marks. It is
    // a different object from the TutorialArrow checked at the door and the shop.
    EXPECT_EQ(Get(game, "/Canvas/CarDetailsWindow/InstallBar/ButtonInstall/TutorialArrowTemplate:WidgetGroup.alpha"),
              1.0)
        << "the arrow stands on the install button";
    EXPECT_EQ(Ok(game, "press ButtonInstall")["clicked"], true) << game.Transcript();
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 10);
    EXPECT_EQ(Stored(game, "CarDetailsIsShown0"), 1);
    TapOk(game);
    EXPECT_EQ(Stage(game), 11);
    EXPECT_EQ(Task(game), "Buy a pistol");

    // The gun shop: its zone offers the shop button (arrow, controls off), the window opens
    // with an arrow on an offer, a purchase, then the close button.
    Ok(game, "teleport WeaponShopZone");
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 12);
    EXPECT_EQ(Get(game, "Joystick:GameObject.activeSelf"), false) << "at the shop button the controls are off";
    EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), 1.0);
    EXPECT_EQ(Ok(game, "press ShopButton")["clicked"], true) << game.Transcript();
    Ok(game, "seconds 1");
    EXPECT_EQ(Stage(game), 13);
    // The search has no "active" filter, so the template counts as well: one template plus one
    // placed arrow makes 2.
    EXPECT_EQ(Ok(game, "find-all TutorialArrowTemplate")["count"], 2) << "the template and the arrow on an offer";
    std::string grenade;
    const Json rows = Ok(game, "find-all ShopWeaponItem");
    // The row is found by its shown name, not its position, so reordering the offers does no harm,
    // but the test does depend on the English text.
    for (const Json& row : rows["paths"])
        if (Ok(game, "text " + row.get<std::string>() + "/Name")["text"] == "Hand Grenade")
            grenade = row.get<std::string>();
    ASSERT_FALSE(grenade.empty()) << game.Transcript();
    EXPECT_EQ(Ok(game, "press " + grenade + "/BuyButton")["clicked"], true) << "the one weapon $500 buys";
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 14);
    EXPECT_EQ(Ok(game, "press ShopClose")["clicked"], true) << game.Transcript();
    Ok(game, "frames 3");
    EXPECT_EQ(Stage(game), 15);
    TapOk(game);
    EXPECT_EQ(Get(game, "Joystick:GameObject.activeSelf"), true);
    EXPECT_EQ(Stage(game), 16);
    EXPECT_EQ(Task(game), "Go to the first level");
    // The portal opens the level map with an arrow at level 1's enter button.
    Ok(game, "teleport PortalZone");
    Ok(game, "seconds 1");
    EXPECT_EQ(Stage(game), 17);
    std::string enter;
    const Json arrows = Ok(game, "find-all TutorialArrowTemplate");
    for (const Json& a : arrows["paths"])
        if (a != "/Canvas/TutorialArrowTemplate") enter = a.get<std::string>();
    // Also catches a missing arrow, since searching an empty path gives npos too. The press below
    // cuts the path at its last slash to get from the arrow to its button:
    // ".../EnterButton/TutorialArrowTemplate" becomes ".../EnterButton".
    ASSERT_NE(enter.find("/EnterButton/"), std::string::npos) << enter << "\n" << game.Transcript();

    // Entering level 1 from the map ends the tutorial and starts the game there.
    EXPECT_EQ(Ok(game, "press " + enter.substr(0, enter.rfind('/')))["clicked"], true) << game.Transcript();
    Ok(game, "wait-until GameplayManager.currentLevel == 1 10");
    Ok(game, "frames 3");
    EXPECT_EQ(Get(game, "TutorialManager.isTutorial"), false);
    EXPECT_EQ(Get(game, "GameplayManager.currentLevel"), 1);
    EXPECT_EQ(Get(game, "GameplayManager.isGame"), true);
    // The end must be in the store as well as in the running game, or the next start would have a
    // tutorial to resume. A stored false reads back as 0.
    EXPECT_EQ(Stored(game, "NeedTutorial"), 0);
    EXPECT_EQ(Stored(game, "TutorialStage"), 18);
}

TEST_F(TutorialFlowTest, ASavedStageResumesAtTheStartOfItsChapter) {
    // `shopButton`: the button the arrow points at shows (the gun-shop chapter starts in the shop's zone).
    const struct {
        // The resumed stage may lie after the saved one. Stage 7 asks the player to go to the
        // base, and the start on level 0 already meets that, so 8 follows; 11 becomes 12 because
        // the player starts in the shop's zone. Stage 17 needs the level map open, so it falls
        // back to 16, and 3 goes back to the story at 1.
        int saved, resumed, level;
        bool taskShown, controls, arrow, shopButton;
        std::string task;
    } cases[] = {
        {7, 8, 0, false, true, false, false, ""},
        {11, 12, 0, false, false, true, true, ""},
        {17, 16, 0, true, true, false, false, "Go to the first level"},
        {3, 1, 1, false, false, false, false, ""},  // the story window is up, over the controls
    };
    for (const auto& c : cases) {
        // Removed before the game is created, so no case sees the stage written back by the one
        // before it.
        RemoveStore();
        LiveGame game(Args());
        Ok(game, "store set TutorialStage " + std::to_string(c.saved));
        Load(game);
        EXPECT_EQ(Stage(game), c.resumed) << c.saved;
        EXPECT_EQ(Get(game, "GameplayManager.currentLevel"), c.level) << c.saved;
        EXPECT_EQ(Get(game, "TaskPanel:GameObject.activeSelf"), c.taskShown) << c.saved;
        if (c.taskShown) {
            EXPECT_EQ(Task(game), c.task);
        }
        EXPECT_EQ(Get(game, "Joystick:GameObject.activeSelf"), c.controls) << c.saved;
        EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), c.arrow ? 1.0 : 0.0) << c.saved;
        EXPECT_EQ(Ok(game, "rect ShopButton")["visible"], c.shopButton) << c.saved;
        // The resumed stage is written back too: after saving 3, the store holds 1, and another
        // start would go on from there.
        EXPECT_EQ(Stored(game, "TutorialStage"), c.resumed) << c.saved;
    }
}

TEST_F(TutorialFlowTest, AnIgnoredWindowClosesItselfAfterThirtySeconds) {
    LiveGame game(Args());
    Load(game);
    Ok(game, "wait-until TutorialWindow:GUITutorialWindow.isShow == true 5");
    // 29 seconds and then 1.5 more bracket the limit: at 29 the window must still be open, at 30.5
    // it must have closed itself. The count starts when the wait sees the window open, so a slower
    // opening does not shift it.
    Ok(game, "seconds 29");
    EXPECT_EQ(Stage(game), 1) << "still open before the time is up";
    Ok(game, "seconds 1.5");
    EXPECT_EQ(Stage(game), 2);
    Ok(game, "frames 2");
    EXPECT_EQ(Message(game),
              "There is a way to save the world. You need to build a time machine, go back in time and prevent the "
              "apocalypse!");
}

TEST_F(TutorialFlowTest, OneWindowCloseMovesOnBothTheSecretAndThePlankTutorial) {
    LiveGame game(Args());
    // With the main tutorial off, its own windows cannot take the place of the ones under test.
    Ok(game, "store set NeedTutorial false");
    Load(game);
    ASSERT_EQ(Get(game, "TutorialManager.isTutorial"), false);
    Ok(game, "call TutorialManager.StartSecretTutorial");
    Ok(game, "call TutorialManager.StartPlankTutorial");
    Ok(game, "wait-until TutorialWindow:GUITutorialWindow.isShow == true 5");
    // The plank tutorial was started last, yet the secret's message is shown: rank decides, not
    // the order of the calls.
    EXPECT_EQ(Message(game), "Well done, you found a secret! I'm sure there's something interesting inside");
    TapOk(game);
    EXPECT_EQ(Get(game, "TutorialManager.secretTutorialStage"), 2);
    EXPECT_EQ(Get(game, "TutorialManager.plankTutorialStage"), 2);
    // The secret tutorial acted (it ranks first); a second close moves neither on.
    EXPECT_EQ(Get(game, "TutorialWindow:GameObject.activeSelf"), false);
    // Called directly because the hidden window has no button to press. A close that arrives when
    // nothing is open must not count as another step.
    Ok(game, "call TutorialWindow:GUITutorialWindow.CloseWindow");
    EXPECT_EQ(Get(game, "TutorialManager.secretTutorialStage"), 2);
    EXPECT_EQ(Get(game, "TutorialManager.plankTutorialStage"), 2);
}

TEST_F(TutorialFlowTest, TheMedicBagHintShowsOnceAtLowHealthAndIsCounted) {
    LiveGame game(Args());
    Ok(game, "store set NeedTutorial false");
    Ok(game, "store set MedicBagCount 1");
    Load(game);
    // The baseline: with the arrow off at the start, its later appearance can only come from the
    // drop in health.
    EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), 0.0);
    Ok(game, "set Player:DamageManager.currentHP 30");
    Ok(game, "frames 3");
    EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), 1.0);
    EXPECT_EQ(Stored(game, "MedicArrowShow"), 1);
    // A hint counted on each frame of low health would have raised the number well above 1 by now.
    Ok(game, "frames 10");
    EXPECT_EQ(Stored(game, "MedicArrowShow"), 1) << "shown once while the health stays low";
    // The test fixes only that 30 is low and 80 is not; the exact limit between them is left open.
    Ok(game, "set Player:DamageManager.currentHP 80");
    Ok(game, "frames 3");
    EXPECT_EQ(Get(game, "TutorialArrow:WidgetGroup.alpha"), 0.0);
}

// Every tutorial text, in each of the eight languages, fits the window or
// the task strip that shows it.
TEST_F(TutorialFlowTest, EveryTutorialTextFitsItsWindowInEveryLanguage) {
    // Only stages that show a text belong here; 8 and 12, for example, have no task strip, as the
    // resume test shows. Neighbouring rows must have different texts, because each text is
    // compared with the one before it.
    const struct {
        const char* tutorial;  // the director's flag and stage fields
        const char* stage;
        int number;
        bool window;  // else the task strip
    } shown[] = {
        {"isTutorial", "tutorialStage", 1, true},
        {"isTutorial", "tutorialStage", 2, true},
        {"isTutorial", "tutorialStage", 3, false},
        {"isTutorial", "tutorialStage", 4, false},
        {"isTutorial", "tutorialStage", 5, false},
        {"isTutorial", "tutorialStage", 6, true},
        {"isTutorial", "tutorialStage", 7, false},
        {"isTutorial", "tutorialStage", 9, false},
        {"isTutorial", "tutorialStage", 10, true},
        {"isTutorial", "tutorialStage", 11, false},
        {"isTutorial", "tutorialStage", 15, true},
        {"isTutorial", "tutorialStage", 16, false},
        {"isCarTutorial", "carTutorialStage", 1, true},
        {"isCarTutorial", "carTutorialStage", 2, false},
        {"isCarTutorial", "carTutorialStage", 4, false},
        {"isSecretTutorial", "secretTutorialStage", 1, true},
        {"isSecretTutorial", "secretTutorialStage", 3, true},
        {"isPlankTutorial", "plankTutorialStage", 1, true},
    };
    const char* languages[] = {"English",    "Russian", "Spanish",  "German",
                               "Portuguese", "Korean",  "Japanese", "Chinese"};
    for (const char* language : languages) {
        // A fresh store for each language, so no stage or setting carries over from the round
        // before.
        RemoveStore();
        LiveGame game(Args() + " --system-language " + language);
        Load(game);
        std::string last;
        for (const auto& s : shown) {
            // Exactly one flag is left true, because the tutorials are ranked and a leftover one
            // could show its text instead. For a car row the four writes are false, true, false,
            // false. The std::string makes the comparison go by content, not by pointer.
            for (const char* flag : {"isTutorial", "isCarTutorial", "isSecretTutorial", "isPlankTutorial"})
                Ok(game,
                   std::string("set TutorialManager.") + flag + (flag == std::string(s.tutorial) ? " true" : " false"));
            Ok(game, std::string("set TutorialManager.") + s.stage + " " + std::to_string(s.number));
            // Raised last, once the flags and the number are in place, because this is what makes
            // the manager present the stage. The 2.5 seconds after it cover the window's delayed
            // opening.
            Ok(game, "set TutorialManager.tutorialStageSwitch true");
            Ok(game, "seconds 2.5");
            const std::string label = s.window ? "TutorialMessage" : "TaskText";
            const std::string text = Ok(game, "text " + label)["text"].get<std::string>();
            const std::string where =
                std::string(s.stage) + " " + std::to_string(s.number) + " in " + language + ": " + text;
            EXPECT_FALSE(text.empty()) << where;
            // Without this check, a stage that failed to appear would pass the height check with
            // the old text still on the label.
            EXPECT_NE(text, last) << where << " (the text did not change)";
            last = text;
            // The height the text wants is compared with the height its label has; an exact fit
            // passes.
            const double needed = Get(game, label + ":Text.preferredHeight").get<double>();
            const double room = Get(game, label + ":RectTransform.height").get<double>();
            EXPECT_LE(needed, room) << where;
        }
        // Stops after the first language with a failure, but only once all its rows have run, so
        // the output lists every text that does not fit in that language.
        if (HasFailure()) return;
    }
}
