/*
 * Plays the game through its console one command at a time, so that a later command can be built
 * from an earlier answer, such as an object's path or position. Tests that need a game past the
 * tutorial first run a short separate game that writes to the store, then start the live one on
 * that same store. Between an action and its check they advance the game by frames or seconds,
 * since the effects take game time to show. The last test instead starts the binary directly and
 * reads its closing line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::Json;

// The game as a new player meets it: the first start in either scene, the
// menu's texts and sounds, the pause key, death, reloads, pickups, and what
// tools reach through the console.
class FirstPlayTest : public GameRunTest {
protected:
    FirstPlayTest() : GameRunTest("firstplay.db") {}
    std::string Args(const std::string& more = "") const { return GameRunTest::Args() + " " + more; }

    // A store past the main tutorial: the game scene starts on the base.
    void SeedPastTheTutorial() {
        // This run has to finish before a LiveGame starts, because both use the same store and the
        // game must find the value there when it loads. The helper returns void since ASSERT_EQ
        // can't be used in a function that returns a value.
        const GameRun seed = RunGame(Args("--system-language en"), "store set NeedTutorial 0\nframes 1\n");
        ASSERT_EQ(seed.exitCode, 0) << seed.stdoutText;
    }
    // Looks through the whole list of played clips, so send `audio clear` before the action under
    // test, or an earlier sound of the same name counts too. An answer without a list gives false.
    static bool Played(LiveGame& game, const char* clip) {
        const Json answer = game.Send("audio played");
        for (const Json& p : answer.value("played", Json::array()))
            if (p["clip"] == clip) return true;
        return false;
    }
    static bool Ok(const Json& answer) { return answer.value("ok", false); }
    // Gives NAN for a missing or non-numeric value. Comparisons with NAN are false, so an
    // EXPECT_GT on it fails instead of passing by chance.
    static double Number(const Json& answer) {
        return answer.contains("value") && answer["value"].is_number() ? answer["value"].get<double>() : NAN;
    }
};

TEST_F(FirstPlayTest, StartingInTheGameSceneLoadsTheBalanceTablesSoWavesHaveZombies) {
    SeedPastTheTutorial();
    LiveGame game(Args("--scene GameScene"));
    game.Send("frames 2");
    game.Send("call GameplayManager.SwitchLevel 1");
    // Waits for the wave itself and not for a fixed time; the count asked for next means something
    // only once the wave is on.
    const Json wave = game.Send("wait-until GameplayManager.isWave == true 30");
    ASSERT_TRUE(Ok(wave)) << game.Transcript();
    const Json left = game.Send("call GameplayManager.GetZombieCount");
    EXPECT_GT(Number(left), 0) << game.Transcript();
    EXPECT_GT(Number(game.Send("call BalanceSettings.GetZombiesSettings 0 0")), 0) << game.Transcript();
}

TEST_F(FirstPlayTest, OneMusicObjectPlaysTheMenuMusicThenTheGameMusicThenTheMenuMusicAgain) {
    LiveGame game(Args("--system-language en"));
    game.Send("frames 80");
    game.Send("press ButtonStart");
    game.Send("seconds 1.8");
    // The scene is checked before the music, so a change that is late or never comes shows up as
    // the wrong scene and not as a wrong clip.
    EXPECT_EQ(game.Send("scene")["scene"], "GameScene") << game.Transcript();
    game.Send("frames 2");
    EXPECT_EQ(game.Send("find-all Music")["count"], 1) << game.Transcript();
    EXPECT_EQ(game.Send("get Music:AudioSource.clip")["value"], "music_game") << game.Transcript();
    EXPECT_EQ(game.Send("get Music:AudioSource.isPlaying")["value"], true);
    game.Send("call GUIManager.ExitToMainMenu");
    game.Send("seconds 1.8");
    EXPECT_EQ(game.Send("scene")["scene"], "MenuScene") << game.Transcript();
    game.Send("frames 2");
    // Checked again after the way back: a return to the menu must not leave a second Music object
    // beside the first.
    EXPECT_EQ(game.Send("find-all Music")["count"], 1) << game.Transcript();
    EXPECT_EQ(game.Send("get Music:AudioSource.clip")["value"], "music_menu");
    EXPECT_EQ(game.Send("get Music:AudioSource.isPlaying")["value"], true);
}

TEST_F(FirstPlayTest, TheMenuAndTheWindowsSpeakTheChosenLanguage) {
    // A Russian device given by its ISO code; the list shows the language in use.
    LiveGame game(Args("--system-language ru"));
    game.Send("frames 80");
    const std::pair<const char*, const char*> labels[] = {
        {"ScoreText", "Таблица лидеров"}, {"MoreGameText", "Другие игры"}, {"ExitText", "Выйти"},
        {"SettingsTitle", "Настройки"},   {"PrivacyText", "Приватность"},  {"BackText", "Назад"},
        {"StartText", "Играть"},
    };
    for (const auto& [label, text] : labels) EXPECT_EQ(game.Send(std::string("text ") + label)["text"], text) << label;
    EXPECT_EQ(game.Send("get LanguageDropdown:Dropdown.value")["value"], 1) << game.Transcript();
    const Json languages = game.Send("get LanguageDropdown:Dropdown.options")["value"];
    // The size is asserted before the indexing below, which would otherwise read past the end of a
    // shorter list.
    ASSERT_TRUE(languages.is_array() && languages.size() == 8) << languages.dump();
    EXPECT_EQ(languages[4], "Português");
    EXPECT_EQ(languages[6], "日本語");
    const Json qualities = game.Send("get QualityDropdown:Dropdown.options")["value"];
    ASSERT_TRUE(qualities.is_array() && !qualities.empty()) << qualities.dump();
    for (const Json& q : qualities)
        for (const char* chinese : {"较低", "低", "适中", "高", "较高", "极致"}) EXPECT_NE(q, chinese);
    // The loop above only shows that none of the six Chinese names is left; this one asks that at
    // least one of three known Russian names is present. A list in English would pass the first
    // check and fail here.
    bool russian = false;  // at least the usual levels have Russian names
    for (const Json& q : qualities) russian |= q == "Среднее" || q == "Высокое" || q == "Низкое";
    EXPECT_TRUE(russian) << qualities.dump();

    game.Send("load GameScene");
    game.Send("seconds 1");
    game.Send("call GUIManager.OpenCarDetailsWindow");
    game.Send("frames 2");
    EXPECT_EQ(game.Send("text CarCloseText")["text"], "Закрыть") << game.Transcript();
    game.Send("call GUIManager.CloseCarDetailWindow");
    game.Send("seconds 1");
    // The message text is only a filler; the check below is on the button's label, whose expected
    // text is in Cyrillic letters, so a Latin "OK" would not match.
    game.Send("call GUIManager.OpenMessageWindow \"?\"");
    game.Send("frames 2");
    EXPECT_EQ(game.Send("text MessageOkText")["text"], "ОК");
}

TEST_F(FirstPlayTest, ButtonsClickAudiblyAndEscapeOpensAndClosesThePauseMenu) {
    SeedPastTheTutorial();
    LiveGame game(Args());
    game.Send("frames 80");
    // Forgets what played during the menu's start, so the click found below comes from this press.
    game.Send("audio clear");
    ASSERT_EQ(game.Send("press ButtonSettings")["clicked"], true) << game.Transcript();
    EXPECT_TRUE(Played(game, "button_click")) << game.Transcript();

    game.Send("load GameScene");
    game.Send("seconds 1.5");
    game.Send("input escape");
    game.Send("frames 30");
    EXPECT_EQ(game.Send("get GameMenu:GameObject.activeSelf")["value"], true) << game.Transcript();
    game.Send("input escape");
    game.Send("seconds 1.5");
    EXPECT_EQ(game.Send("get GameMenu:GameObject.activeSelf")["value"], false) << game.Transcript();
    // The third press shows that closing leaves the menu in a state from which it can open again.
    // Closing is given 1.5 s before its check, against 30 frames for opening.
    game.Send("input escape");
    game.Send("frames 30");
    EXPECT_EQ(game.Send("get GameMenu:GameObject.activeSelf")["value"], true) << "and again" << game.Transcript();
}

TEST_F(FirstPlayTest, TheDeadPlayerHasNoGunToFire) {
    SeedPastTheTutorial();
    LiveGame game(Args("--scene GameScene"));
    game.Send("frames 10");
    // The answer holds the object's path behind one leading character. Dropping that character
    // gives an address the later commands can use with `:Type.member` after it.
    const std::string gun = game.Send("get FP_SwitchWeapon.currentGunObject")["value"].get<std::string>().substr(1);
    // Without this check the later "not active" would also pass for a gun that was never out.
    ASSERT_EQ(game.Send("get " + gun + ":GameObject.activeInHierarchy")["value"], true) << game.Transcript();
    game.Send("call Player:DamageManager.ApplyDamage 1000");
    game.Send("frames 5");
    EXPECT_EQ(game.Send("get " + gun + ":GameObject.activeInHierarchy")["value"], false) << game.Transcript();
    // Read after the death and before the trigger is pulled, so the comparison covers just the 30
    // frames with fire held on.
    const Json before = game.Send("get " + gun + ":ArmControllerScript.currentAmmoInMag");
    game.Send("input fire on");
    game.Send("frames 30");
    EXPECT_EQ(game.Send("get " + gun + ":ArmControllerScript.currentAmmoInMag")["value"], before["value"]);
}

TEST_F(FirstPlayTest, AReloadDropsAMagazineThatGoesAndASwitchClearsTheReloadClip) {
    SeedPastTheTutorial();
    LiveGame game(Args("--scene GameScene"));
    game.Send("frames 10");
    game.Send("call FP_SwitchWeapon.ChangeGunByID 2");  // the pistol
    game.Send("frames 2");
    const std::string pistol = "/Player/MainCamera/ItemsCamera/Pistol";
    const Json shared = game.Send("get FP_SwitchWeapon.reloadAudioSource");
    ASSERT_TRUE(shared["value"].is_string()) << game.Transcript();
    // The pistol's reload source must be the very one the weapon switcher holds. That is what lets
    // the switcher clear the clip when the weapon changes, as checked further down.
    EXPECT_EQ(game.Send("get " + pistol + ":ArmControllerScript.AudioClips.reloadAudioSource")["value"],
              shared["value"]);
    game.Send("set " + pistol + ":ArmControllerScript.currentAmmoInMag 3");
    game.Send("audio clear");
    game.Send("input reload");
    game.Send("seconds 1.5");
    // This reference already names the audio source itself, so `.clip` follows directly, where a
    // plain object path needs `:Type` first.
    const std::string source = shared["value"].get<std::string>().substr(1);
    EXPECT_EQ(game.Send("get " + source + ".clip")["value"], "reload") << game.Transcript();
    EXPECT_EQ(game.Send("find-all Magazine active")["count"], 1) << game.Transcript();
    EXPECT_TRUE(Played(game, "magazine_drop")) << "the magazine hit the floor" << game.Transcript();

    game.Send("call FP_SwitchWeapon.ChangeGunByID 1");  // the machete
    game.Send("frames 2");
    // Still asked of the same source after the switch, since it is shared and not tied to the
    // pistol being in hand.
    EXPECT_EQ(game.Send("get " + source + ".clip")["value"], "") << game.Transcript();
    game.Send("seconds 30");
    // Only active magazines are counted, so it makes no difference whether the dropped one is
    // destroyed or just switched off.
    EXPECT_EQ(game.Send("find-all Magazine active")["count"], 0) << "gone after 30 s";
}

TEST_F(FirstPlayTest, MoneyLyingNearThePlayerDriftsToHim) {
    SeedPastTheTutorial();
    LiveGame game(Args("--scene GameScene"));
    game.Send("frames 2");
    game.Send("call GameplayManager.SwitchLevel 1");
    game.Send("frames 10");
    const Json found = game.Send("find MoneyLoot_1_0");
    ASSERT_TRUE(found.value("active", false)) << game.Transcript();
    const Json at = found["position"];
    // Taken before the player is moved, so that the pickup can't already be in the figure it is
    // compared with.
    const double money = Number(game.Send("get GameplayManager.playerMoney"));
    // Under two metres beside it: outside its own pickup box, inside the magnet.
    game.Send("set Player:Transform.position [" + std::to_string(at[0].get<double>() + 1.9) + "," +
              std::to_string(at[1].get<double>() + 0.1) + "," + std::to_string(at[2].get<double>()) + "]");
    game.Send("frames 2");
    EXPECT_EQ(game.Send("find MoneyLoot_1_0")["active"], true) << "not picked up at once" << game.Transcript();
    game.Send("seconds 3");
    const Json after = game.Send("find MoneyLoot_1_0");
    // Picked up means either that the object can't be found or that it is found but inactive; both
    // pass.
    EXPECT_FALSE(after.value("found", false) && after.value("active", false)) << "picked up" << game.Transcript();
    EXPECT_GT(Number(game.Send("get GameplayManager.playerMoney")), money);
}

TEST_F(FirstPlayTest, StaticOperationsAreCallableThroughTheConsole) {
    SeedPastTheTutorial();
    LiveGame game(Args("--scene GameScene --clock 2026-05-01T10:00:00"));
    game.Send("frames 2");
    const Json timer = game.Send("call GameplayManager.GetOffsetTimer \"ProbeTimer\" 1800");
    ASSERT_TRUE(Ok(timer)) << game.Transcript();
    EXPECT_TRUE(timer["value"].is_number());
    // The expected time depends on the `--clock` given above as well as on the argument's form, so
    // change them together.
    EXPECT_EQ(game.Send("call GameplayManager.GetGoodTime \"2026-05-01T08:30:00\"")["value"], "2026-05-01T13:00:00");
    EXPECT_EQ(game.Send("call Orlo.Sdk.showVideo")["value"], 1) << "off Android a video counts as watched";
    EXPECT_EQ(game.Send("call Orlo.Sdk.getChannel")["value"], 0);
    EXPECT_EQ(game.Send("call MultiLanguages.SetLanguage 3")["ok"], true);
    // Depends on the SetLanguage call just before it: the text comes back in the language chosen
    // last, here German.
    EXPECT_EQ(game.Send("call MultiLanguages.START_GAME")["value"], "Spiel beginnen");
    EXPECT_EQ(game.Send("call MultiLanguages.GetLanguage")["value"], 3);
    EXPECT_EQ(game.Send("call NetworkState.GetNetworkState")["value"], false);
    // Three arguments where the call above took two: the method is looked up by its argument count
    // too, and the error names that count.
    const Json wrong = game.Send("call GameplayManager.GetOffsetTimer 1 2 3");
    EXPECT_FALSE(Ok(wrong));
    EXPECT_NE(wrong.value("error", "").find("no method GetOffsetTimer taking 3"), std::string::npos) << wrong.dump();
    // An instance method of the same call form still goes to the scene's component.
    EXPECT_TRUE(game.Send("call GameplayManager.GetZombieCount")["value"].is_number());
}

TEST_F(FirstPlayTest, AHeadlessRunEndsWithASummaryLine) {
    SeedPastTheTutorial();
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is thrown away. The other way round both would go to /dev/null and `err` would stay
    // empty.
    const std::string cmd = std::string(EMBERLINE_BINARY) + " --headless --no-status " + Args("--scene GameScene") +
                            " --frames 90 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) err += buf;
    // The pipe is read to its end before pclose, which waits for the game and returns its status;
    // 0 means a normal exit with code 0.
    ASSERT_EQ(::pclose(p), 0) << err;
    std::smatch m;
    // The groups are 1 frames, 2 game seconds, 3 wave, 4 level, 5 kills, 6 money and 7 deaths. The
    // real-time factor is matched but not captured, as it varies with the machine.
    const std::regex line(
        R"(\[summary\] frames (\d+)  game ([0-9.]+) s  real time x[0-9.]+  wave (\d+)  level (\d+)  kills (\d+)  money (-?\d+)  deaths (\d+))");
    ASSERT_TRUE(std::regex_search(err, m, line)) << err;
    EXPECT_EQ(m[1], "90");
    // 90 frames in 1.5 s is a fixed step of 1/60 s of game time, however fast the run really goes.
    EXPECT_EQ(m[2], "1.5");
    EXPECT_EQ(m[4], "0") << "on the base";
    EXPECT_EQ(m[7], "0");
}
