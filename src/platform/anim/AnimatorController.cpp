/*
 * Loads animation graphs from JSON and turns names into vector indexes that a player can use
 * without string lookups. Load looks in a process-wide cache first; on a miss ReadGraphFile checks
 * the name, reads and parses the file, and passes the document to FromJson, where a GraphReader
 * fills a new AnimatorController. Parameters and clips are read before layers, because states and
 * conditions look them up by name. The first error stops the read, the half-filled graph is
 * dropped, and the failure itself is cached along with its message.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/AssetPaths.h"
#include "platform/core/JsonParse.h"

namespace platform {
namespace {

// Reads one graph document and keeps the first error with where it happened,
// so a designer sees "layers[0].transitions[2]: unknown state 'Opne'".
class GraphReader {
public:
    // Fills the caller's graph in place, so after a failed Read that graph holds whatever was read
    // up to the error. FromJson handles this by returning null instead of the graph.
    explicit GraphReader(AnimatorController& out) : g_(out) {}

    // The order matters: ReadLayer resolves clip, parameter and speed names against what is
    // already in g_. Parameters and clips may be absent, but a graph without layers has nothing to
    // play and is refused.
    bool Read(const Json& doc) {
        if (!doc.is_object()) return Fail("", "the graph must be a JSON object");
        if (doc.contains("parameters") && !ReadParameters(doc["parameters"])) return false;
        if (doc.contains("clips") && !ReadClips(doc["clips"])) return false;
        if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty())
            return Fail("layers", "at least one layer is needed");
        for (size_t i = 0; i < doc["layers"].size(); ++i)
            if (!ReadLayer(doc["layers"][i], "layers[" + std::to_string(i) + "]")) return false;
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false in all cases, so a caller can report and leave with one return statement. Only
    // the first message is stored; later calls while unwinding cannot replace the more precise
    // inner one.
    bool Fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = where.empty() ? what : where + ": " + what;
        return false;
    }

    // An absent key counts as success and leaves out untouched, so the default set in the struct
    // stays. A key of the wrong type is an error, not a fallback to that default.
    bool Number(const Json& j, const char* key, float& out, const std::string& where) {
        // Indexing a const Json needs the key to exist, so contains has to come before it. The
        // other readers keep the same order.
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return Fail(where + "." + key, "expected a number");
        out = j[key].get<float>();
        return true;
    }
    bool Flag(const Json& j, const char* key, bool& out, const std::string& where) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) return Fail(where + "." + key, "expected true or false");
        out = j[key].get<bool>();
        return true;
    }
    // The required flag covers only a missing key. An empty string still passes, so callers that
    // cannot accept one test for it themselves, as ReadEvent does with the method name.
    bool Text(const Json& j, const char* key, std::string& out, const std::string& where, bool required) {
        if (!j.contains(key)) return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
        if (!j[key].is_string()) return Fail(where + "." + key, "expected a string");
        out = j[key].get<std::string>();
        return true;
    }

    // A parameter's position in the list becomes its index in g_.parameters. Conditions and
    // speedParameter store that index, so the vector must not be reordered after this.
    bool ReadParameters(const Json& list) {
        if (!list.is_array()) return Fail("parameters", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            const std::string where = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object()) return Fail(where, "expected an object");
            AnimatorParameter param;
            std::string type;
            if (!Text(p, "name", param.name, where, true) || !Text(p, "type", type, where, true)) return false;
            // FindParameter returns the first match, so a second parameter of the same name could
            // not be reached by name. The search sees only those already pushed, which makes the
            // later one the reported duplicate.
            if (g_.FindParameter(param.name) >= 0) return Fail(where, "parameter '" + param.name + "' appears twice");
            // Null means the key is absent and the struct's own default stays. An explicit JSON
            // null gives a non-null pointer and then fails the type checks below.
            const Json* def = p.contains("default") ? &p["default"] : nullptr;
            if (type == "float") {
                param.type = AnimatorParameterType::Float;
                if (def && !def->is_number()) return Fail(where + ".default", "expected a number");
                if (def) param.defaultFloat = def->get<float>();
            } else if (type == "int") {
                param.type = AnimatorParameterType::Int;
                // Only numbers written as integers pass: 3 is accepted, while 3.0 is stored as
                // floating point and refused.
                if (def && !def->is_number_integer()) return Fail(where + ".default", "expected an integer");
                if (def) param.defaultInt = def->get<int>();
            } else if (type == "bool" || type == "trigger") {
                // Triggers share defaultBool with bools, so a graph can start with a trigger
                // already set.
                param.type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
                if (def && !def->is_boolean()) return Fail(where + ".default", "expected true or false");
                if (def) param.defaultBool = def->get<bool>();
            } else {
                return Fail(where + ".type", "'" + type + "' is not float, int, bool or trigger");
            }
            g_.parameters.push_back(std::move(param));
        }
        return true;
    }

    // Serves both clip events and onEnter events. With timed false, a "time" key is neither
    // required nor read, since an onEnter event depends on entering the state and not on a place
    // in a clip.
    bool ReadEvent(const Json& e, AnimationEvent& out, const std::string& where, bool timed) {
        if (!e.is_object()) return Fail(where, "expected an object");
        if (!Text(e, "method", out.method, where, true)) return false;
        if (out.method.empty()) return Fail(where + ".method", "empty method name");
        if (timed) {
            if (!e.contains("time")) return Fail(where, "missing \"time\"");
            if (!Number(e, "time", out.time, where)) return false;
            if (out.time < 0 || out.time > 1) return Fail(where + ".time", "normalized times run from 0 to 1");
        }
        // The call arguments are built once here. An argument of 5 gives [5], a list [1, 2] gives
        // [[1, 2]] and so still counts as one argument, and a missing or null argument gives an
        // empty list.
        out.argument = e.contains("argument") ? e["argument"] : Json();
        out.callArgs = Json::array();
        if (!out.argument.is_null()) out.callArgs.push_back(out.argument);
        return true;
    }

    // Both track kinds share one key type. A number track keeps its value in the first component,
    // so 0.5 becomes {0.5, 0, 0}; the other tracks need three numbers.
    bool ReadKey(const Json& k, AnimationKey& key, bool numberTrack, const std::string& where) {
        if (!k.is_object()) return Fail(where, "expected {\"t\": …, \"value\": …}");
        if (!k.contains("t") || !k.contains("value")) return Fail(where, "a key needs \"t\" and \"value\"");
        if (!Number(k, "t", key.t, where)) return false;
        if (key.t < 0 || key.t > 1) return Fail(where + ".t", "normalized times run from 0 to 1");
        const Json& v = k["value"];
        if (numberTrack) {
            if (!v.is_number()) return Fail(where + ".value", "expected a number");
            key.value = {v.get<float>(), 0, 0};
            return true;
        }
        // The size test comes before the element tests, so v[0] to v[2] are read only when they
        // exist.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return Fail(where + ".value", "expected [x, y, z]");
        key.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    // The path may be left out and then stays empty. The property word decides how the keys are
    // read, so it must be known before the key loop starts.
    bool ReadTrack(const Json& t, AnimationTrack& track, const std::string& where) {
        if (!t.is_object()) return Fail(where, "expected an object");
        std::string property;
        if (!Text(t, "path", track.path, where, false) || !Text(t, "property", property, where, true)) return false;
        if (property == "position")
            track.property = TrackProperty::Position;
        else if (property == "rotation")
            track.property = TrackProperty::Rotation;
        else if (property == "scale")
            track.property = TrackProperty::Scale;
        else if (property == "field")
            track.property = TrackProperty::Field;
        else
            return Fail(where + ".property", "'" + property + "' is not position, rotation, scale or field");
        // Only field tracks need a component and a field name. On the other tracks these keys are
        // ignored, even if present.
        if (track.property == TrackProperty::Field) {
            if (!Text(t, "component", track.component, where, true) || !Text(t, "field", track.field, where, true))
                return false;
        }
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
            return Fail(where, "a track needs at least one key");
        for (size_t i = 0; i < t["keys"].size(); ++i) {
            AnimationKey key;
            if (!ReadKey(t["keys"][i], key, track.property == TrackProperty::Field,
                         where + ".keys[" + std::to_string(i) + "]"))
                return false;
            track.keys.push_back(key);
        }
        // Keys may be written in any order and end up rising by time. The stable sort keeps keys
        // with equal t in document order, so two keys at 0.5 that describe a jump are not swapped.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.t < b.t; });
        return true;
    }

    bool ReadClips(const Json& list) {
        if (!list.is_array()) return Fail("clips", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            const std::string where = "clips[" + std::to_string(i) + "]";
            if (!c.is_object()) return Fail(where, "expected an object");
            AnimationClip clip;
            if (!Text(c, "name", clip.name, where, true) || !Number(c, "length", clip.length, where)) return false;
            // States refer to clips by index and find them by name, so names must be unique across
            // the graph. The clip is pushed only after its tracks and events have been read.
            if (g_.FindClip(clip.name) >= 0) return Fail(where, "clip '" + clip.name + "' appears twice");
            // A zero length would make normalized time infinite.
            if (!(clip.length >= 0.001f)) return Fail(where + ".length", "a clip lasts at least 0.001 s");
            if (c.contains("tracks")) {
                if (!c["tracks"].is_array()) return Fail(where + ".tracks", "expected an array");
                for (size_t k = 0; k < c["tracks"].size(); ++k) {
                    AnimationTrack track;
                    if (!ReadTrack(c["tracks"][k], track, where + ".tracks[" + std::to_string(k) + "]")) return false;
                    clip.tracks.push_back(std::move(track));
                }
            }
            if (c.contains("events")) {
                if (!c["events"].is_array()) return Fail(where + ".events", "expected an array");
                for (size_t k = 0; k < c["events"].size(); ++k) {
                    AnimationEvent ev;
                    if (!ReadEvent(c["events"][k], ev, where + ".events[" + std::to_string(k) + "]", true))
                        return false;
                    clip.events.push_back(std::move(ev));
                }
                // Puts events in time order whatever the order in the document. Events with the
                // same time keep their written order, so a designer can rely on which comes first.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            }
            g_.clips.push_back(std::move(clip));
        }
        return true;
    }

    // Checks at load time that mode and parameter type fit together, so code that evaluates a
    // condition can go by the type without handling mismatched pairs.
    bool ReadCondition(const Json& c, AnimatorCondition& out, const std::string& where) {
        if (!c.is_object()) return Fail(where, "expected an object");
        std::string param, mode;
        if (!Text(c, "parameter", param, where, true) || !Text(c, "mode", mode, where, true)) return false;
        out.parameter = g_.FindParameter(param);
        if (out.parameter < 0) return Fail(where + ".parameter", "unknown parameter '" + param + "'");
        static const std::pair<const char*, ConditionMode> kModes[] = {
            {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
            {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
        bool known = false;
        // The match is exact and case-sensitive: "If" is known, "if" is refused.
        for (const auto& [n, m] : kModes)
            if (mode == n) {
                out.mode = m;
                known = true;
            }
        if (!known) return Fail(where + ".mode", "'" + mode + "' is not If, IfNot, Greater, Less, Equals or NotEqual");
        const AnimatorParameterType type = g_.parameters[static_cast<size_t>(out.parameter)].type;
        const bool flagMode = out.mode == ConditionMode::If || out.mode == ConditionMode::IfNot;
        const bool flagParam = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // One comparison catches both kinds of mismatch. A bool with Greater gives false != true
        // and the first message; an int with If gives true != false and the second.
        if (flagMode != flagParam)
            return Fail(where, flagParam ? "bools and triggers are tested with If or IfNot"
                                         : "numbers are tested with Greater, Less, Equals or NotEqual");
        // If and IfNot need no threshold. When one is present anyway it is still read at the end,
        // so it must be a number.
        if (!flagMode && !c.contains("threshold")) return Fail(where, "missing \"threshold\"");
        // Float arithmetic rounds, so an exact match is unreliable: adding 0.1f ten times from
        // zero does not give exactly 1. Ints may use all four number modes.
        if (type == AnimatorParameterType::Float &&
            (out.mode == ConditionMode::Equals || out.mode == ConditionMode::NotEqual))
            return Fail(where, "a float is tested with Greater or Less");
        return Number(c, "threshold", out.threshold, where);
    }

    // Works in a fixed order: states, then the default state, then transitions, because the last
    // two name states of this layer. The layer joins g_ only once all of it has been read.
    bool ReadLayer(const Json& l, const std::string& where) {
        if (!l.is_object()) return Fail(where, "expected an object");
        AnimatorLayer layer;
        if (!Text(l, "name", layer.name, where, false) || !Number(l, "weight", layer.weight, where)) return false;
        // An out-of-range weight is pulled in rather than refused: 1.5 becomes 1 and -0.2 becomes
        // 0.
        layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
        if (!l.contains("states") || !l["states"].is_array() || l["states"].empty())
            return Fail(where, "a layer needs at least one state");
        const Json& states = l["states"];
        for (size_t i = 0; i < states.size(); ++i) {
            const Json& s = states[i];
            const std::string sw = where + ".states[" + std::to_string(i) + "]";
            if (!s.is_object()) return Fail(sw, "expected an object");
            AnimatorState st;
            std::string clip, speedParam;
            if (!Text(s, "name", st.name, sw, true) || !Text(s, "clip", clip, sw, false) ||
                !Number(s, "speed", st.speed, sw) || !Flag(s, "loop", st.loop, sw) ||
                !Text(s, "speedParameter", speedParam, sw, false))
                return false;
            // A transition's "from" is compared with "Any" before states are searched, so a state
            // of that name could not be chosen as a source.
            if (st.name == "Any") return Fail(sw + ".name", "\"Any\" is reserved for Any-state transitions");
            // Names are unique only within a layer. Two layers may both have an "Idle", which is
            // why FindState takes a layer index.
            for (const AnimatorState& other : layer.states)
                if (other.name == st.name) return Fail(sw, "state '" + st.name + "' appears twice in this layer");
            // A state may have no clip. Its index then keeps the default, and StateLength treats a
            // negative index as one second.
            if (!clip.empty()) {
                st.clip = g_.FindClip(clip);
                if (st.clip < 0) return Fail(sw + ".clip", "unknown clip '" + clip + "'");
            }
            if (!speedParam.empty()) {
                st.speedParameter = g_.FindParameter(speedParam);
                // The negative test has to come first: cast to size_t, -1 would become a huge
                // index into g_.parameters.
                if (st.speedParameter < 0 ||
                    g_.parameters[static_cast<size_t>(st.speedParameter)].type != AnimatorParameterType::Float)
                    return Fail(sw + ".speedParameter", "'" + speedParam + "' is not a float parameter");
            }
            // Enter events carry no time, so they are not sorted and stay in document order.
            if (s.contains("onEnter")) {
                if (!s["onEnter"].is_array()) return Fail(sw + ".onEnter", "expected an array");
                for (size_t k = 0; k < s["onEnter"].size(); ++k) {
                    AnimationEvent ev;
                    if (!ReadEvent(s["onEnter"][k], ev, sw + ".onEnter[" + std::to_string(k) + "]", false))
                        return false;
                    st.enterEvents.push_back(std::move(ev));
                }
            }
            layer.states.push_back(std::move(st));
        }
        // Turns a state name into its position in layer.states. It captures the layer by
        // reference, so it is of use only after the states are filled and before the layer is
        // moved into g_.
        auto stateIndex = [&layer](const std::string& n) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == n) return static_cast<int>(i);
            return -1;
        };
        std::string def;
        if (!Text(l, "defaultState", def, where, false)) return false;
        if (!def.empty()) {
            layer.defaultState = stateIndex(def);
            if (layer.defaultState < 0) return Fail(where + ".defaultState", "unknown state '" + def + "'");
        }
        // Any-state transitions are collected apart from the rest so that they can be put in front
        // below.
        std::vector<AnimatorTransition> any, fromState;
        if (l.contains("transitions")) {
            if (!l["transitions"].is_array()) return Fail(where + ".transitions", "expected an array");
            for (size_t i = 0; i < l["transitions"].size(); ++i) {
                const Json& t = l["transitions"][i];
                const std::string tw = where + ".transitions[" + std::to_string(i) + "]";
                if (!t.is_object()) return Fail(tw, "expected an object");
                AnimatorTransition tr;
                std::string from, to;
                if (!Text(t, "from", from, tw, true) || !Text(t, "to", to, tw, true)) return false;
                // The check below goes by the name as well as the index, so an unknown source is
                // reported whatever value kAnyState has, and a misspelled state cannot pass as
                // Any.
                tr.from = from == "Any" ? kAnyState : stateIndex(from);
                if (from != "Any" && tr.from < 0) return Fail(tw + ".from", "unknown state '" + from + "'");
                tr.to = stateIndex(to);
                if (tr.to < 0) return Fail(tw + ".to", "unknown state '" + to + "'");
                if (!Flag(t, "hasExitTime", tr.hasExitTime, tw) || !Number(t, "exitTime", tr.exitTime, tw) ||
                    !Number(t, "duration", tr.duration, tw) || !Number(t, "offset", tr.offset, tw) ||
                    !Flag(t, "canTransitionToSelf", tr.canTransitionToSelf, tw))
                    return false;
                // There is no upper limit, because normalized time goes on past 1 when a state
                // loops: 2.5 means halfway through the third pass.
                if (tr.exitTime < 0) return Fail(tw + ".exitTime", "must not be negative");
                // Zero is allowed and gives a transition without a blend.
                if (tr.duration < 0) return Fail(tw + ".duration", "must not be negative");
                if (t.contains("conditions")) {
                    if (!t["conditions"].is_array()) return Fail(tw + ".conditions", "expected an array");
                    for (size_t k = 0; k < t["conditions"].size(); ++k) {
                        AnimatorCondition cond;
                        if (!ReadCondition(t["conditions"][k], cond, tw + ".conditions[" + std::to_string(k) + "]"))
                            return false;
                        tr.conditions.push_back(cond);
                    }
                }
                // Without either it would fire on every frame.
                if (tr.conditions.empty() && !tr.hasExitTime)
                    return Fail(tw, "a transition needs conditions or an exit time");
                (tr.from == kAnyState ? any : fromState).push_back(std::move(tr));
            }
        }
        // Any-state transitions come first and each group keeps its written order. A→B, Any→C,
        // B→A, Any→D is stored as Any→C, Any→D, A→B, B→A, so code that walks the list from the
        // front meets the Any-state ones first.
        layer.transitions = std::move(any);
        for (AnimatorTransition& t : fromState) layer.transitions.push_back(std::move(t));
        g_.layers.push_back(std::move(layer));
        return true;
    }

    // Not owned: the graph must outlive the reader. FromJson keeps both in the same scope.
    AnimatorController& g_;
    std::string error_;
};

// Holds the outcome of one load: a graph with an empty error, or a null graph with the reason.
struct CacheEntry {
    std::shared_ptr<const AnimatorController> graph;
    std::string error;
};
// Built on first use and shared by all loads. It is returned by reference so that Load can insert
// and ClearCache can empty the same map.
std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    return cache;
}

// Graph names come from scene data and the console: keep them plain file
// names so they can never reach outside assets/anim.
bool IsPlainName(std::string_view n) {
    // Character ranges are compared directly, so the result does not depend on the locale.
    // "zombie-2" passes; "../x" fails at its first dot, and an empty name or one of 65 characters
    // fails here.
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// Problems with the name, the file, the JSON or the graph come back as an entry with an error,
// which lets Load cache failures the same way as graphs.
CacheEntry ReadGraphFile(std::string_view name) {
    CacheEntry entry;
    if (!IsPlainName(name)) {
        entry.error = "'" + std::string(name) + "' is not a graph name (letters, digits, _ and - only)";
        return entry;
    }
    const std::string path = AssetPaths::Resolve("anim/" + std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        entry.error = "no animation graph " + path;
        return entry;
    }
    // Takes the whole file into memory, since the parser works on a complete string.
    std::ostringstream text;
    text << in.rdbuf();
    Json doc;
    std::string parseError;
    if (!ParseJsonLimited(text.str(), doc, parseError)) {
        entry.error = path + ":" + parseError;
        return entry;
    }
    entry.graph = AnimatorController::FromJson(doc, std::string(name), entry.error);
    // The reader knows only the place inside the document, so the path is put in front: "layers:
    // at least one layer is needed" becomes "<path>: layers: at least one layer is needed".
    if (!entry.graph) entry.error = path + ": " + entry.error;
    return entry;
}

}  // namespace

// Also serves graphs that do not come from a file, and does not touch the cache. The error is
// written only on failure; on success it keeps what the caller had in it.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& document, std::string graphName,
                                                                       std::string& error) {
    auto graph = std::make_shared<AnimatorController>();
    graph->name = std::move(graphName);
    GraphReader reader(*graph);
    bool ok = false;
    // The reader checks types before it converts values, but the JSON library can still throw.
    // Catching its exceptions here gives callers one way to fail: null plus a message.
    try {
        ok = reader.Read(document);
    } catch (const Json::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (!ok) {
        error = reader.error();
        return nullptr;
    }
    return graph;
}

// Returns the same shared graph for repeated loads of a name, so it is const. A failed load is
// remembered too: a file added or corrected later is not picked up until ClearCache runs.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view graphName, std::string* error) {
    // Keyed by the asset root too, so tests that point the root elsewhere get their own graphs.
    std::string key = AssetPaths::Root();
    key += '|';
    key += graphName;
    auto& cache = Cache();
    auto it = cache.find(key);
    // The file is read only on a miss. With root "assets" and name "zombie" the entry is stored
    // under "assets|zombie", and map iterators stay valid through later insertions.
    if (it == cache.end()) it = cache.emplace(std::move(key), ReadGraphFile(graphName)).first;
    // Written on success as well, which clears an old message in the caller's string. Callers
    // should still judge success by the returned pointer.
    if (error) *error = it->second.error;
    return it->second.graph;
}

// Graphs in use survive this, because their holders share ownership. Only later loads read the
// files again, so old and new copies of a graph can exist side by side.
void AnimatorController::ClearCache() { Cache().clear(); }

// A linear, case-sensitive search. GraphReader also relies on -1 while the list is still growing,
// to tell a new name from a duplicate.
int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// A layer out of range gives -1, the same as an unknown name, so callers need not check the layer
// first.
int AnimatorController::FindState(int layer, std::string_view n) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view n) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == n) return static_cast<int>(i);
    return -1;
}

// Both indexes must be valid, as nothing is checked here; a -1 from FindState must not be passed
// on. A state without a clip lasts 1 second, so its normalized time at speed 1 equals seconds and
// dividing by the length stays possible.
float AnimatorController::StateLength(int layer, int state) const {
    const AnimatorState& s = layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    return s.clip >= 0 ? clips[static_cast<size_t>(s.clip)].length : 1.0f;
}

}  // namespace platform
