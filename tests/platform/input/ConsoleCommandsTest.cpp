// The console's input, teleport and walk-to commands on a level split by a
// wall with a doorway, with a navmesh built from its colliders.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "platform/core/ConsoleRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {
// Runs console commands as typed lines and checks both their answers and what the player then
// does. Run splits a line, looks the command up in the registry and hands it a context; a command
// that takes time, such as walk-to, advances the game itself through StepFrame and returns when it
// is done. The input commands just change the controls, so their tests step the frames afterwards.
// StepFrame and FrameSeconds must agree on 1/60 s, or time limits would no longer match the
// counted frames. That count adds up over all commands run with the same context.
class SteppingContext : public ConsoleContext {
public:
    int frames = 0;
    void StepFrame() override {
        FrameLoop::Instance().Step(1.0f / 60.0f);
        ++frames;
    }
    float FrameSeconds() const override { return 1.0f / 60.0f; }
    void RequestQuit() override {}
};

// The defaults describe a failure, so an unknown command needs to fill in just the error. The JSON
// starts as an object for commands to add keys to.
struct Answer {
    bool ok = false;
    Json json = Json::object();
    std::string error;
};
}  // namespace

class ConsoleCommandsTest : public InputFixture {
protected:
    Answer Run(const std::string& line) {
        std::vector<std::string> words;
        for (size_t pos = 0; pos < line.size();) {
            // After the last word find returns npos, which min clamps to the line's length; pos
            // then passes the end and the loop stops. Repeated spaces give end == pos and add no
            // word. A line without words makes words.at(0) below throw.
            const size_t end = std::min(line.find(' ', pos), line.size());
            if (end > pos) words.push_back(line.substr(pos, end - pos));
            pos = end + 1;
        }
        Answer a;
        const ConsoleCommand* command = ConsoleRegistry::Find(words.at(0));
        if (!command) {
            a.error = "no command " + words[0];
            return a;
        }
        a.ok = command->run({words.begin() + 1, words.end()}, ctx, a.json, a.error);
        return a;
    }

    // 20 × 20 m, a wall along z = 0 with a 2 m doorway at x = -1 … 1, and an
    // island 10 m off that nothing reaches. The player starts south of the wall.
    void DoorwayLevel() {
        Floor();
        Box("WallWest", {-10, 0, -0.25f}, {-1, 2.5f, 0.25f});
        Box("WallEast", {1, 0, -0.25f}, {10, 2.5f, 0.25f});
        Box("Island", {30, -1, 0}, {35, 0, 5});
        GameObject::Create("Goal")->transform()->SetPosition({5, 0, 5});
        GameObject::Create("Lonely")->transform()->SetPosition({32, 0, 2});
        GameObject* spawn = GameObject::Create("Spawn");
        spawn->transform()->SetPositionAndRotation({-6, StandingY(0), 6}, Quat::Euler(0, 180, 0));
        // Goal lies straight across the wall at (5, 5). The direct 10 m are blocked by WallEast,
        // and the way through the doorway is about 14 m.
        MakePlayer({5, StandingY(0), -5});
        // The navmesh is built from the colliders, so the boxes have to exist by now.
        NavigationSystem::Get()->RebuildScene(ActiveScene());
        Frames(10, kFrame);
    }

    SteppingContext ctx;
};

TEST_F(ConsoleCommandsTest, WalkToReachesANamedObjectThroughTheDoorway) {
    DoorwayLevel();
    float closest = 1e9f;  // to the doorway's middle, on the way
    struct Watch : public SteppingContext {
        ConsoleCommandsTest* test;
        float* closest;
        void StepFrame() override {
            SteppingContext::StepFrame();
            const Vec3 p = test->PlayerPosition();
            *closest = std::min(*closest, std::hypot(p.x, p.z));
        }
    } watch;
    watch.test = this;
    watch.closest = &closest;
    // The command is looked up directly because Run would pass ctx, not the watching context. Both
    // of its pointers must be set before the run, as StepFrame uses them.
    const ConsoleCommand* walk = ConsoleRegistry::Find("walk-to");
    ASSERT_NE(walk, nullptr);
    Answer a;
    a.ok = walk->run({"Goal", "20"}, watch, a.json, a.error);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.json["reached"], true);
    EXPECT_GT(a.json["seconds"].get<float>(), 1.0f);
    EXPECT_LT(a.json["seconds"].get<float>(), 20.0f);
    EXPECT_NEAR(std::hypot(PlayerPosition().x - 5, PlayerPosition().z - 5), 0, 0.5f);
    // The doorway's middle is the origin, so the length of (x, z) is the distance to it.
    EXPECT_LT(closest, 1.0f) << "it went through the doorway, not through the wall";
    EXPECT_NEAR(PlayerPosition().y, StandingY(0), 0.02f);
    EXPECT_TRUE(Near(controls->moveAxis(), {})) << "the stick is let go at the end";
}

TEST_F(ConsoleCommandsTest, WalkToFailsClearly) {
    DoorwayLevel();
    Answer a = Run("walk-to Lonely 5");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.error.rfind("no path to Lonely", 0), 0u) << a.error;
    EXPECT_EQ(ctx.frames, 0);

    // Too little time: where it stopped and how far it still had to go.
    a = Run("walk-to Goal 0.5");
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("timed out after 0.5 s"), std::string::npos) << a.error;
    EXPECT_NE(a.error.find("distance left"), std::string::npos) << a.error;
    // 0.5 s at 60 frames per second. The failed walk to Lonely added nothing, since it gave up
    // before the first step.
    EXPECT_EQ(ctx.frames, 30);
    EXPECT_TRUE(Near(controls->moveAxis(), {}));

    player->MovementPlayerSwitch(false);
    a = Run("walk-to Goal 5");
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("switched off"), std::string::npos) << a.error;
    // Switched on again so that the lines below fail because of their arguments.
    player->MovementPlayerSwitch(true);

    for (const char* line : {"walk-to Goal", "walk-to Goal soon", "walk-to Goal -1", "walk-to Nowhere 3"}) {
        a = Run(line);
        EXPECT_FALSE(a.ok) << line;
        EXPECT_FALSE(a.error.empty()) << line;
    }
    EXPECT_NE(Run("walk-to Nowhere 3").error.find("no object named Nowhere"), std::string::npos);
}

TEST_F(ConsoleCommandsTest, TeleportPutsThePlayerOnTheObject) {
    DoorwayLevel();
    const Answer a = Run("teleport Spawn");
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_NEAR(PlayerPosition().x, -6, 1e-4f);
    EXPECT_NEAR(PlayerPosition().z, 6, 1e-4f);
    EXPECT_NEAR(a.json["yaw"].get<float>(), 180, 1e-3f);
    // It walks on from there, facing the spawn's way (−Z): into the wall's west half.
    controls->SetMove(InputSource::Console, {0, 0.5f});
    // Four seconds at 2 m/s are enough for 8 m, and the wall is met after about 5.4 m: its face at
    // 0.25 plus the capsule's radius and skin.
    Frames(240, kFrame);
    EXPECT_NEAR(PlayerPosition().z, 0.25f + 0.35f + 0.02f, 0.03f);
    EXPECT_NEAR(PlayerPosition().x, -6, 0.01f);
    EXPECT_FALSE(Run("teleport Nowhere").ok);
}

TEST_F(ConsoleCommandsTest, InputCommandsHoldAndPress) {
    Floor();
    MakePlayer({0, StandingY(0), 0});
    Frames(5, kFrame);

    Answer a = Run("input move 0 0.5");
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.json["move"], Json::array({0.0, 0.5}));
    EXPECT_EQ(a.json["running"], false);
    Frames(60, kFrame);
    EXPECT_NEAR(PlayerPosition().z, 2, 0.1f) << "held until changed";
    ASSERT_TRUE(Run("input move 0 0").ok);

    ASSERT_TRUE(Run("input fire on").ok);
    Frames(3, kFrame);
    EXPECT_TRUE(controls->fireHeld());
    ASSERT_TRUE(Run("input fire off").ok);
    EXPECT_FALSE(controls->fireHeld());

    ASSERT_TRUE(Run("input zoom on").ok);
    EXPECT_TRUE(controls->zoom());
    ASSERT_TRUE(Run("input zoom off").ok);
    EXPECT_FALSE(controls->zoom());

    look->smoothing = 0;
    look->sensitivity = 0.1f;
    // 100 × 0.1 turns the body by 10°, in a single frame because smoothing is 0. Unlike a move, a
    // look is used up and does not repeat.
    ASSERT_TRUE(Run("input look 100 0").ok);
    Frames(1, kFrame);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 10, 1e-3f);
    Frames(5, kFrame);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 10, 1e-3f) << "over one frame only";

    ASSERT_TRUE(Run("input reload").ok);
    // A press shows after the next frame and is gone one frame later.
    Frames(1, kFrame);
    EXPECT_TRUE(controls->reloadPressed());
    Frames(1, kFrame);
    EXPECT_FALSE(controls->reloadPressed());
    ASSERT_TRUE(Run("input jump").ok);
    Frames(10, kFrame);
    EXPECT_GT(PlayerPosition().y, StandingY(0) + 0.3f);

    // Covers missing, surplus and unknown words. "nan" is refused although number parsers commonly
    // accept it.
    for (const char* line : {"input", "input fire", "input fire maybe", "input move 1", "input move a b",
                             "input move nan 0", "input look 1 2 3", "input reload now", "input dance"}) {
        a = Run(line);
        EXPECT_FALSE(a.ok) << line;
        EXPECT_EQ(a.error.rfind("usage: input", 0), 0u) << line << ": " << a.error;
    }

    controls->SetEnabled(false);
    a = Run("input fire on");
    EXPECT_FALSE(a.ok);
    EXPECT_NE(a.error.find("no touch controls"), std::string::npos) << a.error;
}
