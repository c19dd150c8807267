/*
 * Runs text commands that step the game and read or change its scene, store and clock, and answers
 * them in JSON. Execute trims a line, has Tokenize split it, looks the first word up in
 * ConsoleRegistry and runs the function found there with the remaining words. That function fills
 * an answer or an error text, and Execute wraps either one with an ok flag. Commands that need
 * game time call StepFrame in a loop, so they return after the frames have run. RegisterBuiltins
 * has to run before the built-in names can be found.
 */
#include "app/Console.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "app/ConsolePaths.h"
#include "platform/assets/SceneDocument.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonParse.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

using namespace platform;

namespace app {
namespace {

using Args = std::vector<std::string>;

// A console value is outside input: depth-limited, and the echo of a bad one
// is cut short so an error line stays readable.
bool ParseJson(const std::string& text, Json& out, std::string& error) {
    std::string why;
    if (ParseJsonLimited(text, out, why)) return true;
    const std::string shown = text.size() > 80 ? text.substr(0, 80) + "…" : text;
    error = "bad JSON '" + shown + "' (" + why + ")";
    return false;
}

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "12x" stops early at the x, "inf" and "1e999" are not
    // finite, and an empty text, which strtod reads as 0, is refused by the first test.
    return !text.empty() && *end == 0 && std::isfinite(out);
}

// The most frames one command may run: about two days of game at 60 frames a
// second. Past it a count or a time is refused rather than cut short.
constexpr double kMaxFramesPerCommand = 10'000'000;

// Frames a command of `seconds` runs, or -1 when that is past the limit.
long long FramesFor(double seconds, double frameSeconds) {
    // The small slack absorbs rounding in the division: a quotient of 60.0000005 runs 60 frames,
    // not 61, while 60.2 still rounds up to 61. The limit is tested on the double, before the
    // cast, because a huge value would not fit a long long.
    const double frames = std::ceil(seconds / frameSeconds - 1e-6);
    return frames <= kMaxFramesPerCommand ? static_cast<long long>(std::max(frames, 0.0)) : -1;
}

Json FrameInfo() { return Json{{"frame", Time::frameCount()}, {"time", Time::timeAsDouble()}}; }

// Walks the hierarchy depth first, one nested node per object. The Transform is left out of the
// component list because the nesting already shows it. A default tag, layer 0 or an empty child
// list adds no key, so a reader has to take a missing key as the default.
Json TreeOf(GameObject& o) {
    Json comps = Json::array();
    for (const auto& c : o.components())
        if (!dynamic_cast<Transform*>(c.get())) comps.push_back(std::string(c->TypeName()));
    Json node{{"name", o.name}, {"active", o.activeSelf()}, {"components", comps}};
    if (o.tag != "Untagged") node["tag"] = o.tag;
    if (o.layer) node["layer"] = o.layer;
    Json children = Json::array();
    for (Transform* t : o.transform()->children()) children.push_back(TreeOf(*t->gameObject()));
    if (!children.empty()) node["children"] = children;
    return node;
}

bool Compare(const Json& value, const std::string& op, const Json& wanted) {
    if (value.is_number() && wanted.is_number()) {
        const double a = value.get<double>(), b = wanted.get<double>();
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
        return false;
    }
    // Other kinds know only equality. An ordering such as < on text is plainly false and no error,
    // so a wait-until on it runs to its timeout.
    if (op == "==") return value == wanted;
    if (op == "!=") return value != wanted;
    return false;
}

void Register(const char* name, const char* usage,
              std::function<bool(const Args&, ConsoleContext&, Json&, std::string&)> run) {
    ConsoleRegistry::Register({name, usage, std::move(run)});
}

// --- the commands -------------------------------------------------------------

bool CmdFrames(const Args& a, ConsoleContext& ctx, Json& out, std::string& err) {
    double n;
    // The order of the tests matters: n is read only after ParseNumber has set it. 0 passes and
    // answers with the present frame; 2.5 is refused.
    if (a.size() != 1 || !ParseNumber(a[0], n) || n < 0 || n != std::floor(n)) {
        err = "usage: frames N";
        return false;
    }
    if (n > kMaxFramesPerCommand) {
        err = "frames: at most " + std::to_string(static_cast<long long>(kMaxFramesPerCommand)) + " per command";
        return false;
    }
    for (long long i = 0; i < static_cast<long long>(n); ++i) ctx.StepFrame();
    out.update(FrameInfo());
    return true;
}

bool CmdSeconds(const Args& a, ConsoleContext& ctx, Json& out, std::string& err) {
    double s;
    if (a.size() != 1 || !ParseNumber(a[0], s) || s < 0) {
        err = "usage: seconds S";
        return false;
    }
    const long long n = FramesFor(s, ctx.FrameSeconds());
    if (n < 0) {
        err = "seconds: " + a[0] + " s is more frames than one command runs";
        return false;
    }
    for (long long i = 0; i < n; ++i) ctx.StepFrame();
    out.update(FrameInfo());
    return true;
}

// Polls a value once a frame until the comparison holds or the frame budget is spent. The first
// read comes before any step, so a condition that already holds answers at once with 0 seconds,
// and a timeout of 0 is a single test.
bool CmdWaitUntil(const Args& a, ConsoleContext& ctx, Json& out, std::string& err) {
    static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
    double timeout;
    if (a.size() != 4 || std::find(ops.begin(), ops.end(), a[1]) == ops.end() || !ParseNumber(a[3], timeout) ||
        timeout < 0) {
        err = "usage: wait-until PATH OP VALUE TIMEOUT_S (OP: == != < <= > >=)";
        return false;
    }
    Json wanted;
    if (!ParseJson(a[2], wanted, err)) return false;
    const long long maxFrames = FramesFor(timeout, ctx.FrameSeconds());
    if (maxFrames < 0) {
        err = "wait-until: a timeout of " + a[3] + " s is more frames than one command runs";
        return false;
    }
    Json value;
    std::string readError;
    // i counts the steps taken so far. A budget of 3 frames gives four reads and three steps,
    // since the break comes after the read.
    for (long long i = 0;; ++i) {
        // An unreadable path is no failure here, as the object may appear in a later frame.
        // Clearing the text each round leaves only the last read's error for the timeout message.
        readError.clear();
        if (ReadPath(a[0], value, readError) && Compare(value, a[1], wanted)) {
            out["value"] = value;
            out["seconds"] = i * ctx.FrameSeconds();
            out.update(FrameInfo());
            return true;
        }
        if (i >= maxFrames) break;
        ctx.StepFrame();
    }
    err = "timed out after " + a[3] + " s: " + (readError.empty() ? a[0] + " is " + value.dump() : readError);
    return false;
}

bool CmdLoad(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() != 1) {
        err = "usage: load SCENE";
        return false;
    }
    const auto names = SceneFiles::SceneNames();
    if (std::find(names.begin(), names.end(), a[0]) == names.end()) {
        err = "no scene named " + a[0];
        return false;
    }
    SceneManager::Instance().LoadSceneAsync(a[0]);
    out["loading"] = a[0];
    return true;
}

bool CmdGet(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() != 1) {
        err = "usage: get PATH";
        return false;
    }
    Json v;
    if (!ReadPath(a[0], v, err)) return false;
    out["value"] = v;
    return true;
}

bool CmdSet(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() != 2) {
        err = "usage: set PATH JSON";
        return false;
    }
    Json v;
    if (!ParseJson(a[1], v, err) || !WritePath(a[0], v, err)) return false;
    // The value is read back, so the answer shows what the field holds now and not what was sent.
    // A field that can be written but not read leaves the value out; its read error is cleared
    // because the write did succeed.
    Json now;
    if (ReadPath(a[0], now, err)) out["value"] = now;
    err.clear();
    return true;
}

// Calls a method by address with JSON arguments. A bare Type.Method is tried as a static first;
// everything else goes through ResolvePath to a component in the scene, where the instance method
// is tried before the static. The name and the number of arguments together select the method;
// whether the arguments fit is left to invoke, which reports its own error.
bool CmdCall(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.empty()) {
        err = "usage: call [OBJECT:]Component.Method [JSON …]";
        return false;
    }
    Json args = Json::array();
    for (size_t i = 1; i < a.size(); ++i) {
        Json v;
        if (!ParseJson(a[i], v, err)) return false;
        args.push_back(v);
    }
    const int arity = static_cast<int>(args.size());
    // Type.Method: a static operation needs no object ("Orlo.Sdk.showBanner"
    // splits at the last dot). An instance method of that name is looked for
    // on the scene's component as before.
    if (!a[0].empty() && a[0].find(':') == std::string::npos && a[0].front() != '/') {
        const size_t dot = a[0].rfind('.');
        const TypeInfo* holder = dot == std::string::npos ? nullptr : TypeRegistry::Find(a[0].substr(0, dot));
        const std::string method = dot == std::string::npos ? "" : a[0].substr(dot + 1);
        if (holder) {
            if (const StaticMethodInfo* s = holder->FindStatic(method, arity)) {
                Json result;
                if (!s->invoke(args, AddressRefCodec::Instance(), result, err)) {
                    err = method + ": " + err;
                    return false;
                }
                out["value"] = result;
                return true;
            }
            // A known type without such a method stops here with a message that names the type and
            // the argument count; an unknown name goes on, as it may still be a path.
            if (!holder->isComponent || !holder->FindMethod(method, arity)) {
                err = holder->name + " has no method " + method + " taking " + std::to_string(arity) + " argument(s)";
                return false;
            }
        }
    }
    ResolvedPath r;
    if (!ResolvePath(a[0], r, err)) return false;
    if (!r.component || !r.steps.empty()) {
        err = "call needs [OBJECT:]Component.Method";
        return false;
    }
    const TypeInfo* type = r.component->typeInfo();
    const MethodInfo* m = type ? type->FindMethod(r.member, arity) : nullptr;
    // This is how a static is reached when the address names an object, since the bare-name lookup
    // above was skipped for it.
    if (!m && type) {
        if (const StaticMethodInfo* s = type->FindStatic(r.member, arity)) {
            Json result;
            if (!s->invoke(args, AddressRefCodec::Instance(), result, err)) {
                err = r.member + ": " + err;
                return false;
            }
            out["value"] = result;
            return true;
        }
    }
    if (!m) {
        err =
            r.componentType + " has no method " + r.member + " taking " + std::to_string(args.size()) + " argument(s)";
        return false;
    }
    Json result;
    if (!m->invoke(*r.component, args, AddressRefCodec::Instance(), result, err)) {
        err = r.member + ": " + err;
        return false;
    }
    out["value"] = result;
    return true;
}

bool CmdFind(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() != 1) {
        err = "usage: find NAME";
        return false;
    }
    GameObject* o = FindByNameOrPath(a[0]);
    // A missing object is a good answer with found set to false, so a script can test that
    // something is gone without getting an error.
    out["found"] = o != nullptr;
    if (!o) return true;
    Json comps = Json::array();
    for (const auto& c : o->components()) comps.push_back(std::string(c->TypeName()));
    Vec3 p = o->transform()->position();
    out["path"] = AddressOf(o);
    out["active"] = o->activeInHierarchy();
    out["tag"] = o->tag;
    out["layer"] = o->layer;
    out["position"] = Json::array({p.x, p.y, p.z});
    out["components"] = comps;
    return true;
}

// NAME or tag:TAG, then optionally "active" or "inactive" (in the hierarchy).
bool CollectMatches(const std::string& what, const std::string& filter, std::vector<GameObject*>& out,
                    std::string& err) {
    if (what.empty() || (!filter.empty() && filter != "active" && filter != "inactive")) {
        err = "usage: find-all NAME|tag:TAG [active|inactive]";
        return false;
    }
    // rfind with position 0 tests the prefix only: "tag:Zombie" searches the tag "Zombie", and any
    // other text is taken as a name.
    const bool byTag = what.rfind("tag:", 0) == 0;
    std::vector<GameObject*> all = byTag ? FindAllByTag(what.substr(4)) : FindAllByName(what);
    for (GameObject* o : all)
        if (filter.empty() || o->activeInHierarchy() == (filter == "active")) out.push_back(o);
    return true;
}

bool CmdFindAll(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    std::vector<GameObject*> matches;
    if (a.empty() || a.size() > 2) {
        err = "usage: find-all NAME|tag:TAG [active|inactive]";
        return false;
    }
    if (!CollectMatches(a[0], a.size() == 2 ? a[1] : "", matches, err)) return false;
    Json paths = Json::array();
    for (GameObject* o : matches) paths.push_back(AddressOf(o));
    out["count"] = paths.size();
    out["paths"] = paths;
    return true;
}

// Runs one command line per match with {} replaced by the match's address.
// The matches are taken once, before the first command runs; an object gone
// by its turn gets that command's own error. No nesting: each cannot run each.
bool CmdEach(const Args& a, ConsoleContext& ctx, Json& out, std::string& err) {
    const char* usage = "usage: each NAME|tag:TAG [active|inactive] COMMAND … {} …";
    // The nested lines are run by Console::Execute, so a context that is not a Console gets the
    // usage error.
    auto* console = dynamic_cast<Console*>(&ctx);
    if (a.size() < 2 || a.size() > 3 || !console) {
        err = usage;
        return false;
    }
    const std::string& line = a.back();
    // Checked before anything runs, so a misspelt command gives one error and not one for each
    // match. A line without blanks makes find_first_of return npos, and substr then takes it
    // whole.
    const std::string first = line.substr(0, line.find_first_of(" \t"));
    if (first == "each" || !ConsoleRegistry::Find(first)) {
        err = first == "each" ? "each cannot run each" : "unknown command '" + first + "' for each";
        return false;
    }
    if (line.find("{}") == std::string::npos) {
        err = "the command needs {} where the address goes";
        return false;
    }
    std::vector<GameObject*> matches;
    if (!CollectMatches(a[0], a.size() == 3 ? a[1] : "", matches, err)) {
        err = usage;
        return false;
    }
    // Kept as text rather than pointers, because a command may destroy objects that are still to
    // come.
    std::vector<std::string> addresses;
    for (GameObject* o : matches) addresses.push_back(AddressOf(o));
    Json paths = Json::array(), answers = Json::array();
    int failed = 0;
    for (const std::string& address : addresses) {
        // A quit run for one object stops the rest, and count then covers only the objects that
        // had their turn.
        if (console->QuitRequested()) break;
        std::string command = line;
        // The search goes on behind the inserted address, so an address that itself holds {}
        // cannot make the loop run for ever.
        for (size_t at = command.find("{}"); at != std::string::npos; at = command.find("{}", at + address.size()))
            command.replace(at, 2, address);
        // Execute would split such an address into several words, so it is answered with an error
        // and not run.
        Json answer = address.find_first_of(" \t") == std::string::npos
                          ? console->Execute(command)
                          : Json{{"ok", false}, {"error", "the address " + address + " holds a space"}};
        // A failed line adds to this number but does not fail the command, so a caller has to look
        // at failed as well as ok.
        if (answer["ok"] != true) ++failed;
        paths.push_back(address);
        answers.push_back(answer);
    }
    out["count"] = paths.size();
    out["failed"] = failed;
    out["paths"] = paths;
    out["answers"] = answers;
    return true;
}

bool CmdTree(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() > 1) {
        err = "usage: tree [PATH]";
        return false;
    }
    if (a.size() == 1) {
        GameObject* o = FindByNameOrPath(a[0]);
        if (!o) {
            err = "no object " + a[0];
            return false;
        }
        out["tree"] = TreeOf(*o);
        return true;
    }
    SceneManager& sm = SceneManager::Instance();
    Json scene = Json::array(), kept = Json::array();
    for (GameObject* r : sm.activeScene()->Roots()) scene.push_back(TreeOf(*r));
    for (GameObject* r : sm.keptScene()->Roots()) kept.push_back(TreeOf(*r));
    out["scene"] = sm.activeScene()->name();
    out["tree"] = scene;
    out["kept"] = kept;
    return true;
}

bool CmdScene(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (!a.empty()) {
        err = "usage: scene";
        return false;
    }
    SceneManager& sm = SceneManager::Instance();
    out["scene"] = sm.activeScene()->name();
    out["loading"] = sm.IsLoading();
    out["objects"] = sm.activeScene()->ObjectCount();
    Json kept = Json::array();
    for (GameObject* r : sm.keptScene()->Roots()) kept.push_back(r->name);
    out["kept"] = kept;
    out.update(FrameInfo());
    return true;
}

bool IsInt32(const Json& v) {
    // Unsigned values are tested first, since one above the signed 64-bit range would turn
    // negative when read as long long. 2147483647 passes and 2147483648 does not; on the signed
    // side -2147483648 passes.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX);
    if (!v.is_number_integer()) return false;
    const long long n = v.get<long long>();
    return n >= INT32_MIN && n <= INT32_MAX;
}

// The store's own record of the kind picks the getter, so the answer has the type the entry was
// stored with; a kind not listed gives null.
Json StoreValue(const KeyValueStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case EntryKind::Int: return store.GetInt(key);
        case EntryKind::Float: return store.GetFloat(key);
        case EntryKind::Text: return store.GetString(key);
        case EntryKind::IntArray: return store.GetIntArray(key);
        default: return nullptr;
    }
}

bool CmdStore(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    KeyValueStore* store = KeyValueStore::Current();
    if (!store) {
        err = "no store is open";
        return false;
    }
    const std::string sub = a.empty() ? "" : a[0];
    // A store loaded from a file this run cannot write says so in every answer.
    if (store->IsReadOnly()) out["readOnly"] = true;
    if (sub == "verify" && a.size() == 1) {
        SecureStore* secure = SecureStore::Current();
        if (!secure) {
            err = "no verified store is open";
            return false;
        }
        Json failing = Json::array();
        for (const std::string& key : secure->FailingKeys()) failing.push_back(key);
        out["failing"] = failing;
        out["count"] = failing.size();
        return true;
    }
    if ((sub == "get" || sub == "has") && a.size() == 2) {
        const bool present = store->HasKey(a[1]);
        out["key"] = a[1];
        out["present"] = present;
        if (sub == "get" && present) out["value"] = StoreValue(*store, a[1]);
        return true;
    }
    if (sub == "set" && a.size() == 3) {
        // The JSON type decides the stored kind: 5 becomes an integer and 5.0 a float. With a
        // verified store open, integers, booleans, texts and arrays are written through it;
        // otherwise they go to the plain store, where a boolean becomes 1 or 0.
        Json v;
        if (!ParseJson(a[2], v, err)) return false;
        SecureStore* secure = SecureStore::Current();
        const std::string& key = a[1];
        if (v.is_boolean()) {
            secure ? secure->SetBool(key, v.get<bool>()) : store->SetInt(key, v.get<bool>() ? 1 : 0);
        } else if (v.is_number_integer()) {
            if (!IsInt32(v)) {
                err = "integers are 32-bit (" + a[2] + " is not)";
                return false;
            }
            const long long n = v.get<long long>();
            secure ? secure->SetInt(key, static_cast<int32_t>(n)) : store->SetInt(key, static_cast<int32_t>(n));
        } else if (v.is_number_float()) {
            if (!(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max())) {
                err = "floats are 32-bit (" + a[2] + " is out of range)";
                return false;
            }
            store->SetFloat(key, v.get<float>());
        } else if (v.is_string()) {
            secure ? secure->SetString(key, v.get<std::string>()) : store->SetString(key, v.get<std::string>());
        } else if (v.is_array() &&
                   std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number_integer(); })) {
            // An empty array passes both tests, as all_of holds on nothing, and is stored as an
            // empty list.
            if (!std::all_of(v.begin(), v.end(), IsInt32)) {
                err = "integers are 32-bit (an element of " + (a[2].size() > 80 ? a[2].substr(0, 80) + "…" : a[2]) +
                      " is not)";
                return false;
            }
            std::vector<int32_t> arr;
            for (const Json& e : v) arr.push_back(e.get<int32_t>());
            secure ? secure->SetIntArray(key, arr) : store->SetIntArray(key, arr);
        } else {
            err = "a stored value is an integer, a float, a string, a boolean or an array of integers";
            return false;
        }
        out["key"] = key;
        out["value"] = StoreValue(*store, key);
        return true;
    }
    if (sub == "dump" && a.size() == 1) {
        out["entries"] = store->DumpJson();
        return true;
    }
    err = "usage: store get|has KEY, store set KEY JSON, store dump, store verify";
    return false;
}

bool CmdClock(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() == 2 && a[0] == "set") {
        DateTime t;
        if (!DateTime::TryParseIso(a[1], t, DateKind::Local)) {
            err = "usage: clock set YYYY-MM-DDTHH:MM:SS";
            return false;
        }
        Clock::SetLocal(t);
    } else if (a.size() == 2 && a[0] == "advance") {
        double s;
        if (!ParseNumber(a[1], s)) {
            err = "usage: clock advance SECONDS";
            return false;
        }
        // The seconds may be negative, as ParseNumber lets a sign through. Forms that pass fall
        // out of the chain to the shared answer below, which is the time after the change.
        if (!Clock::Advance(s)) {
            err = "clock advance " + a[1] + " leaves the years 1 … 9999";
            return false;
        }
    } else if (!(a.size() == 1 && a[0] == "get")) {
        err = "usage: clock set ISO | clock advance S | clock get";
        return false;
    }
    out["now"] = Clock::Now().ToIso();
    return true;
}

bool CmdFocus(const Args& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() != 1 || (a[0] != "lost" && a[0] != "gained")) {
        err = "usage: focus lost|gained";
        return false;
    }
    FrameLoop::Instance().QueueFocusChange(a[0] == "gained");
    out["focus"] = a[0];
    return true;
}

bool CmdQuit(const Args&, ConsoleContext& ctx, Json&, std::string&) {
    ctx.RequestQuit();
    return true;
}

bool CmdHelp(const Args&, ConsoleContext&, Json& out, std::string&) {
    Json list = Json::array();
    for (const ConsoleCommand* c : ConsoleRegistry::All()) list.push_back(c->usage);
    out["commands"] = list;
    return true;
}

}  // namespace

// Fills the registry in which Execute and the each command look names up; the usage texts are what
// help prints. A new command with JSON arguments also needs its first JSON index in Tokenize, or a
// value with spaces falls apart into several words.
void Console::RegisterBuiltins() {
    Register("frames", "frames N", CmdFrames);
    Register("seconds", "seconds S", CmdSeconds);
    Register("wait-until", "wait-until PATH OP VALUE TIMEOUT_S", CmdWaitUntil);
    Register("load", "load SCENE", CmdLoad);
    Register("get", "get PATH", CmdGet);
    Register("set", "set PATH JSON", CmdSet);
    Register("call", "call [OBJECT:]Component.Method [JSON …]", CmdCall);
    Register("find", "find NAME", CmdFind);
    Register("find-all", "find-all NAME|tag:TAG [active|inactive]", CmdFindAll);
    Register("each", "each NAME|tag:TAG [active|inactive] COMMAND … {} …", CmdEach);
    Register("tree", "tree [PATH]", CmdTree);
    Register("scene", "scene", CmdScene);
    Register("store", "store get|has KEY | store set KEY JSON | store dump | store verify", CmdStore);
    Register("clock", "clock set ISO | clock advance S | clock get", CmdClock);
    Register("focus", "focus lost|gained", CmdFocus);
    Register("quit", "quit", CmdQuit);
    Register("help", "help", CmdHelp);
}

Console::Console(std::function<void()> step, float frameSeconds)
    : step_(std::move(step)), frameSeconds_(frameSeconds) {}

namespace {
// Splits a line into words; the commands whose last arguments are JSON get
// them as whole JSON texts (which may hold spaces).
bool Tokenize(const std::string& line, Args& words, std::string& error) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    words.push_back(command);
    // The index counts the command as word 0: in "set PATH JSON" the path is word 1 and the JSON
    // word 2. For other commands npos stays, which the word count never reaches, so they are split
    // at blanks throughout.
    size_t jsonFrom = std::string::npos;  // index of the first JSON argument
    if (command == "set")
        jsonFrom = 2;
    else if (command == "call")
        jsonFrom = 2;
    else if (command == "store")
        jsonFrom = 3;
    else if (command == "wait-until")
        jsonFrom = 3;
    size_t pos = line.find(command) + command.size();
    auto nextWord = [&]() {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
        size_t end = pos;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        std::string word = line.substr(pos, end - pos);
        pos = end;
        return word;
    };
    if (command == "each") {
        // each NAME [active|inactive] then the rest of the line as one command.
        for (int i = 0; i < 2 && pos < line.size(); ++i) {
            // Only active or inactive is taken as a filter. Any other second word is the start of
            // the nested command, so the position goes back: "each Door find {}" gives the words
            // each, Door and "find {}".
            const size_t before = pos;
            std::string word = nextWord();
            if (word.empty()) break;
            if (i == 1 && word != "active" && word != "inactive") {
                pos = before;
                break;
            }
            words.push_back(word);
        }
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
        std::string rest = line.substr(pos);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
        if (!rest.empty()) words.push_back(rest);
        return true;
    }
    while (true) {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
        if (pos >= line.size()) break;
        size_t end;
        // Word 4 of wait-until is its timeout, a plain word after the JSON value, as in wait-until
        // PATH == "a b" 5.
        if (words.size() >= jsonFrom && !(command == "wait-until" && words.size() == 4)) {
            end = ScanJsonValue(line, pos);
            if (end == std::string::npos) {
                error = "malformed JSON argument: " + line.substr(pos);
                return false;
            }
        } else {
            end = pos;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        }
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return true;
}
}  // namespace

// Runs one line and gives an object with ok in it, except for a blank line or a comment, which
// give null; a caller has to tell null apart from a failure. Problems in splitting, an unknown
// name and a command's own error all come back in the same shape.
Json Console::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // Without this an empty line from a file with CRLF ends would hold a lone carriage return and
    // be looked up as a command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return nullptr;
    line = line.substr(first);
    Args words;
    std::string error;
    if (!Tokenize(line, words, error)) return Json{{"ok", false}, {"error", error}};
    const ConsoleCommand* command = ConsoleRegistry::Find(words[0]);
    if (!command) return Json{{"ok", false}, {"error", "unknown command '" + words[0] + "' (try help)"}};
    Args args(words.begin() + 1, words.end());
    Json answer = Json::object();
    bool ok = false;
    // A standard exception thrown by a command, such as one from a JSON conversion, becomes an
    // error answer, and the console can go on with the next line.
    try {
        ok = command->run(args, *this, answer, error);
    } catch (const std::exception& e) {
        ok = false;
        error = std::string("failed: ") + e.what();
    }
    Json out{{"ok", ok}};
    if (!ok) {
        out["error"] = error.empty() ? "failed" : error;
        return out;
    }
    // The answer's keys go over those already in out, so a command must not use ok as a key. On
    // failure whatever it had put in the answer was dropped above.
    out.update(answer);
    return out;
}

}  // namespace app
