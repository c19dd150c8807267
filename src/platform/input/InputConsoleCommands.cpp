/*
 * Console commands that play the game through the same objects as touch input. One feeds the
 * TouchControls, one puts the player at a named object, and one follows a NavMesh path by holding
 * the stick forward while it steps frames itself. The handlers check their arguments before
 * looking up objects and act last; they return false with a message in `err`, or true with the
 * answer in `out`.
 */
#include "platform/input/InputConsoleCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/ConsoleRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/CameraLook.h"
#include "platform/input/FirstPersonController.h"
#include "platform/input/TouchControls.h"
#include "platform/nav/NavMesh.h"

namespace platform {
namespace {

using Args = std::vector<std::string>;

constexpr float kCornerReached = 0.3f;  // metres: close enough to a corner to head for the next
constexpr float kArrived = 0.5f;        // metres from the end of the path
// Height is checked as well, because flat distance alone would count standing a storey above or
// below the target as arriving.
constexpr float kSameFloor = 1.0f;      // metres between the feet and the end of the path

// The whole text must be one finite number that fits a float: "1.5" passes, while "1.5x", an empty
// string, "inf" and "1e39" fail and leave `out` unchanged.
bool ParseNumber(const std::string& text, float& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(v);
    return true;
}

// Puts a name containing spaces back together from its words: "Exit" and "Door" become "Exit
// Door".
std::string Joined(const Args& a, size_t count) {
    std::string s;
    for (size_t i = 0; i < count && i < a.size(); ++i) s += (i ? " " : "") + a[i];
    return s;
}

Json Array(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

std::string Metres(float d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f m", static_cast<double>(d));
    return buf;
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TouchControls* Controls(std::string& error) {
    TouchControls* c = TouchControls::Current();
    if (!c) error = "no touch controls in the scene (no enabled TouchControls)";
    return c;
}

GameObject* Player(std::string& error) {
    GameObject* p = GameObject::FindWithTag("Player");
    if (!p) error = "no player: no active object is tagged Player";
    return p;
}

bool OnOff(const std::string& word, bool& out) {
    if (word == "on")
        out = true;
    else if (word == "off")
        out = false;
    else
        return false;
    return true;
}

bool CmdInput(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    static const char* kUsage =
        "usage: input fire|zoom on|off | input move X Y | input look X Y | input reload | input jump | input escape";
    const std::string sub = a.empty() ? "" : a[0];
    bool on = false;
    Vec2 v;
    // The size tests stand before the reads of a[1] and a[2], which may not exist. A command that
    // fits none of the three forms gets the usage text before the controls are touched.
    const bool onOff = (sub == "fire" || sub == "zoom") && a.size() == 2 && OnOff(a[1], on);
    const bool pair =
        (sub == "move" || sub == "look") && a.size() == 3 && ParseNumber(a[1], v.x) && ParseNumber(a[2], v.y);
    const bool press = (sub == "reload" || sub == "jump" || sub == "escape") && a.size() == 1;
    if (!onOff && !pair && !press) {
        err = kUsage;
        return false;
    }
    TouchControls* c = Controls(err);
    if (!c) return false;
    if (sub == "fire") {
        c->SetFire(InputSource::Console, on);
        out["fire"] = c->fireHeld();
    } else if (sub == "zoom") {
        c->SetZoom(on);
        out["zoom"] = c->zoom();
    } else if (sub == "move") {
        c->SetMove(InputSource::Console, v);
        // Read back from the controls, so the answer shows the stick as they hold it, not the
        // numbers as typed.
        const Vec2 m = c->Move(InputSource::Console);
        out["move"] = Json::array({m.x, m.y});
        out["running"] = c->isRunning();
    } else if (sub == "look") {
        c->AddLook(v);
        out["look"] = Json::array({v.x, v.y});
    } else if (sub == "reload") {
        c->PressReload();
        out["reload"] = true;
    } else if (sub == "escape") {
        c->PressEscape();  // the desktop's Escape key: the pause request
        out["escape"] = true;
    } else {
        c->PressJump();
        out["jump"] = true;
    }
    return true;
}

bool CmdTeleport(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.empty()) {
        err = "usage: teleport NAME";
        return false;
    }
    GameObject* target = FindUniqueObject(Joined(a, a.size()), err);
    // The player is looked up only once the target is found, so `err` keeps the first failure.
    GameObject* player = target ? Player(err) : nullptr;
    if (!player) return false;
    const Vec3 position = target->transform()->position();
    const Quat rotation = target->transform()->rotation();
    // The controller takes only the yaw, clears the speeds and settles the camera. Without one,
    // the target's full rotation is copied, tilt included.
    if (auto* controller = player->GetComponent<FirstPersonController>())
        controller->Teleport(position, rotation);
    else
        player->transform()->SetPositionAndRotation(position, rotation);
    out["position"] = Array(player->transform()->position());
    out["yaw"] = player->transform()->eulerAngles().y;
    return true;
}

// What is left of the walk: to the next corner, then corner to corner.
float DistanceLeft(Vec3 at, const std::vector<Vec3>& corners, size_t next) {
    // Needs `next` to be a valid index. The first leg is measured flat, since the player's origin
    // may sit above the path; the legs between corners include their climb.
    float d = Flat(at, corners[next]);
    for (size_t i = next + 1; i < corners.size(); ++i) d += Distance(corners[i - 1], corners[i]);
    return d;
}

// Runs the whole walk before returning: it steps frames until the player arrives, the time is up,
// or the player or the controls disappear.
bool CmdWalkTo(const Args& a, ConsoleContext& ctx, Json& out, std::string& err) {
    float timeout = 0;
    // The last word is the timeout and the words before it form the name, as in "walk-to Exit Door
    // 20". A timeout of 0 is accepted and succeeds only if the player is already there.
    if (a.size() < 2 || !ParseNumber(a.back(), timeout) || timeout < 0) {
        err = "usage: walk-to NAME TIMEOUT_S";
        return false;
    }
    // The console's limit for one command: about two days of frames.
    if (timeout / ctx.FrameSeconds() > 10'000'000) {
        err = "walk-to: a timeout of " + a.back() + " s is more frames than one command runs";
        return false;
    }
    const std::string name = Joined(a, a.size() - 1);
    GameObject* target = FindUniqueObject(name, err);
    GameObject* player = target ? Player(err) : nullptr;
    TouchControls* controls = player ? Controls(err) : nullptr;
    if (!controls) return false;
    auto* controller = player->GetComponent<FirstPersonController>();
    if (!controller || !controller->IsActiveAndEnabled()) {
        err = "the player has no enabled FirstPersonController";
        return false;
    }
    if (!controller->canMove) {
        err = "the player's movement is switched off";
        return false;
    }
    std::vector<Vec3> corners;
    std::string why;
    // An empty path is refused even if the call succeeds, because corners.back() and corners[next]
    // need at least one corner.
    if (!NavMesh::CalculatePath(player->transform()->position(), target->transform()->position(), corners, &why) ||
        corners.empty()) {
        err = "no path to " + name + (why.empty() ? "" : " (" + why + ")");
        return false;
    }

    // Walk as a player would: face the next corner, push the stick forward.
    Ref<GameObject> walker(player);
    Ref<TouchControls> stick(controls);
    const Vec3 end = corners.back();
    // Rounds up to whole frames; the small slack stops a quotient such as 5.0000005 from adding a
    // sixth frame.
    const long long maxFrames = static_cast<long long>(std::ceil(timeout / ctx.FrameSeconds() - 1e-6));
    // The path begins where the player stands, so the walk heads for corner 1; a lone corner is
    // itself the end.
    size_t next = corners.size() > 1 ? 1 : 0;
    long long frames = 0;
    bool reached = false;
    float left = 0;
    while (true) {
        // Stepping a frame runs game code that may remove either object, so both are fetched again
        // each round.
        GameObject* p = walker.Get();
        TouchControls* c = stick.Get();
        if (!p || !c) {
            err = !p ? "the player went away during the walk" : "the touch controls went away during the walk";
            if (c) c->SetMove(InputSource::Console, {});
            return false;
        }
        const Vec3 at = p->transform()->position();
        while (next + 1 < corners.size() && Flat(at, corners[next]) < kCornerReached) ++next;
        left = DistanceLeft(at, corners, next);
        auto* fpc = p->GetComponent<FirstPersonController>();
        const float feet = fpc ? fpc->footPosition().y : at.y;
        // Tested before the frame limit, so arriving on the very last frame still counts.
        if (Flat(at, end) <= kArrived && std::fabs(feet - end.y) <= kSameFloor) {
            reached = true;
            break;
        }
        if (frames >= maxFrames) break;
        const Vec3 heading = corners[next] - at;
        // Right over a corner there is no direction to take, and the old facing stays.
        if (std::hypot(heading.x, heading.z) > 1e-4f) {
            p->transform()->SetRotation(Quat::Euler(0, std::atan2(heading.x, heading.z) * kRad2Deg, 0));
            // Yaw still being smoothed would turn the body off the heading just set.
            if (auto* look = p->GetComponentInChildren<CameraLook>(true)) look->Settle();
        }
        c->SetMove(InputSource::Console, {0, 1});
        ctx.StepFrame();
        ++frames;
    }
    // Lets go of the stick after success and timeout alike; otherwise the console's push would
    // outlast the command.
    if (TouchControls* c = stick.Get()) c->SetMove(InputSource::Console, {});
    const float seconds = static_cast<float>(frames) * ctx.FrameSeconds();
    if (!reached) {
        err = "timed out after " + a.back() + " s walking to " + name + " (distance left " + Metres(left) + ")";
        return false;
    }
    out["reached"] = true;
    out["seconds"] = seconds;
    out["frames"] = frames;
    out["position"] = Array(walker->transform()->position());
    return true;
}

}  // namespace

// CmdInput's kUsage repeats the help text given here, so a new form of `input` has to be added in
// both places.
void RegisterInputConsoleCommands() {
    ConsoleRegistry::Register(
        {"input", "input fire|zoom on|off | input move X Y | input look X Y | input reload | input jump | input escape",
         CmdInput});
    ConsoleRegistry::Register({"teleport", "teleport NAME", CmdTeleport});
    ConsoleRegistry::Register({"walk-to", "walk-to NAME TIMEOUT_S", CmdWalkTo});
}

}  // namespace platform
