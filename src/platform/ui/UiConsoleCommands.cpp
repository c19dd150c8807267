/*
 * Console commands that press widgets, tap points and read labels through the same UI calls the
 * game uses. Each handler takes the split words, fills `out` and returns true, or sets `err` and
 * returns false. Press resolves a name to a widget, lays the UI out and taps its centre; Describe
 * turns the tap's result into JSON for both press and tap.
 */
#include "platform/ui/UiConsoleCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/ConsoleRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace platform {
namespace {

using Args = std::vector<std::string>;

// Names may hold spaces ("Scroll View"): the words are the name.
std::string Joined(const Args& a) {
    std::string s;
    for (size_t i = 0; i < a.size(); ++i) s += (i ? " " : "") + a[i];
    return s;
}

// Accepts only a whole, finite number and leaves `out` alone otherwise: "12px" fails because
// parsing stops at the p, and "nan" or "inf" fail the finite test. Empty text needs its own test,
// as its end pointer also rests on the terminator.
bool ParseCoordinate(const std::string& text, float& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

void Describe(const TapResult& r, Json& out) {
    out["clicked"] = r.clicked;
    // An explicit null tells the caller that nothing was hit, where a path would name the object.
    out["hit"] = r.hit ? Json(PathOf(r.hit)) : Json(nullptr);
    out["target"] = r.target ? Json(PathOf(r.target)) : Json(nullptr);
}

bool CmdPress(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.empty()) {
        err = "usage: press NAME";
        return false;
    }
    GameObject* go = FindUniqueObject(Joined(a), err);
    if (!go) return false;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) {
        err = PathOf(go) + " is not a UI widget (no RectTransform)";
        return false;
    }
    // The centre below comes from the last layout, which may predate changes made since the last
    // frame.
    UI::ForceLayout();
    if (!go->activeInHierarchy() || !rt->HasLayout()) {
        // Hidden widgets cannot be pressed; that is an answer, not an error.
        out["clicked"] = false;
        out["hit"] = nullptr;
        out["target"] = nullptr;
        out["reason"] = "not active";
        return true;
    }
    const Vec2 c = rt->GetWorldCenter();
    const TapResult r = UI::Tap(c.x, c.y);
    Describe(r, out);
    // Only this widget's own click counts: a hidden button must not report the
    // click of whatever lay beneath it.
    const bool own = r.target && (r.target->transform()->IsChildOf(go->transform()) ||
                                  go->transform()->IsChildOf(r.target->transform()));
    // Overrides what Describe wrote, while hit and target still name what took the tap. Either
    // direction of kinship counts: pressing a label inside a button has the button as target, and
    // pressing a panel may land on a button within it.
    out["clicked"] = r.clicked && own;
    out["x"] = c.x;
    out["y"] = c.y;
    return true;
}

bool CmdTap(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    float x = 0, y = 0;
    if (a.size() != 2 || !ParseCoordinate(a[0], x) || !ParseCoordinate(a[1], y)) {
        err = "usage: tap X Y (screen pixels from the top-left)";
        return false;
    }
    Describe(UI::Tap(x, y), out);
    return true;
}

bool CmdText(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.empty()) {
        err = "usage: text NAME";
        return false;
    }
    GameObject* go = FindUniqueObject(Joined(a), err);
    if (!go) return false;
    const Text* text = go->GetComponent<Text>();
    // Lets the name of a button, say, lead to the label below it.
    if (!text) text = go->GetComponentInChildren<Text>(true);
    if (!text) {
        err = PathOf(go) + " has no Text";
        return false;
    }
    out["text"] = text->text;
    out["shown"] = text->shownText();
    // Judged on the object holding the Text, which may be a child of the named one, hence the path
    // beside it.
    out["visible"] = text->IsEnabled() && UI::IsVisible(*text->gameObject());
    out["path"] = PathOf(text->gameObject());
    return true;
}

}  // namespace

void RegisterUiConsoleCommands() {
    ConsoleRegistry::Register({"press", "press NAME", CmdPress});
    ConsoleRegistry::Register({"tap", "tap X Y", CmdTap});
    ConsoleRegistry::Register({"text", "text NAME", CmdText});
}

}  // namespace platform
