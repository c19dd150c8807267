/*
 * Keeps scheduled and delivered local notifications in one static list, mirrored as a single JSON
 * string in the key-value store. Load fills the list lazily, and the methods that read or change
 * it call Load first; changes are written back whole by Save. An entry goes from Schedule to
 * DeliverDue, which marks it delivered, to OpenDelivered, which removes it and passes its content
 * to the subscribers through Open. The console command at the end drives the same path.
 */
#include "platform/services/Notifications.h"

#include <cstdint>

#include "platform/core/Clock.h"
#include "platform/core/ConsoleRegistry.h"
#include "platform/core/FrameLoop.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

namespace {
constexpr const char* kStoreKey = "notifications.local";

Json ContentJson(const NotificationContent& c) {
    Json data = Json::object();
    for (const auto& [k, v] : c.data) data[k] = v;
    return Json{{"title", c.title}, {"body", c.body}, {"badge", c.badge}, {"data", data}};
}

// A content from JSON; false (and the reason) when a member has the wrong kind.
bool ContentFrom(const Json& j, NotificationContent& c, std::string& error) {
    if (!j.is_object()) {
        error = "a notification is a JSON object";
        return false;
    }
    // A title, body or badge of another kind is skipped and leaves the field as it was; only a bad
    // "data" member makes the content fail.
    if (j.contains("title") && j["title"].is_string()) c.title = j["title"].get<std::string>();
    if (j.contains("body") && j["body"].is_string()) c.body = j["body"].get<std::string>();
    if (j.contains("badge") && j["badge"].is_number_integer()) c.badge = j["badge"].get<int>();
    if (j.contains("data")) {
        if (!j["data"].is_object()) {
            error = "\"data\" holds integers by key";
            return false;
        }
        for (const auto& [k, v] : j["data"].items()) {
            // The range is checked as a 64-bit value before narrowing: 3000000000 is an integer
            // but exceeds 2147483647, so it is refused. Entries read before the bad one stay in c,
            // so callers drop c on false.
            if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX) {
                error = "user data \"" + k + "\" is not a 32-bit integer";
                return false;
            }
            c.data[k] = v.get<int>();
        }
    }
    return true;
}
}  // namespace

Json Notifications::ContentToJson(const NotificationContent& content) { return ContentJson(content); }

bool Notifications::ContentFromJson(const Json& json, NotificationContent& content, std::string& error) {
    return ContentFrom(json, content, error);
}

void Notifications::Load() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged list also counts as loaded and is not parsed
    // again until Reset.
    loaded_ = true;
    entries_.clear();
    KeyValueStore* store = KeyValueStore::Current();
    if (!store || !store->HasKey(kStoreKey)) return;
    // With exceptions off, bad text gives a discarded value, which the object check below turns
    // away.
    const Json saved = Json::parse(store->GetString(kStoreKey), nullptr, false);
    if (!saved.is_object()) return;  // a damaged list is dropped; nothing else depends on it
    nextId_ = saved.value("next", 1);
    badge_ = saved.value("badge", 0);
    if (!saved.contains("items") || !saved["items"].is_array()) return;
    for (const Json& item : saved["items"]) {
        Entry e;
        std::string error;
        // One bad item is skipped without losing the others.
        if (!item.is_object() || !ContentFrom(item.value("content", Json::object()), e.content, error)) continue;
        e.id = item.value("id", 0);
        e.when = DateTime{item.value("when", int64_t{0}), DateKind::Local};
        e.delivered = item.value("delivered", false);
        entries_.push_back(std::move(e));
    }
}

void Notifications::Save() {
    KeyValueStore* store = KeyValueStore::Current();
    if (!store) return;
    Json items = Json::array();
    for (const Entry& e : entries_)
        items.push_back(
            {{"id", e.id}, {"when", e.when.ticks}, {"content", ContentJson(e.content)}, {"delivered", e.delivered}});
    store->SetString(kStoreKey, Json{{"next", nextId_}, {"badge", badge_}, {"items", items}}.dump());
}

int Notifications::Schedule(const NotificationContent& content, DateTime when) {
    if (!initialized_) return 0;
    Load();
    Entry e;
    // The counter is saved with the list, so ids go on after a restart: once 1 and 2 are given
    // out, "next" is 3, even if both were opened since.
    e.id = nextId_++;
    // The ticks are taken as they are and only labelled local, with no conversion; Load rebuilds
    // the moment the same way.
    e.when = DateTime{when.ticks, DateKind::Local};
    e.content = content;
    entries_.push_back(e);
    Save();
    return e.id;
}

int Notifications::BadgeNumber() {
    Load();
    return badge_;
}

void Notifications::SetBadgeNumber(int badge) {
    Load();
    // An unchanged number costs no store write.
    if (badge_ == badge) return;
    badge_ = badge;
    Save();
}

int Notifications::Subscribe(OpenedHandler handler) {
    handlers_.emplace_back(nextHandle_, std::move(handler));
    return nextHandle_++;
}

void Notifications::Unsubscribe(int handle) {
    std::erase_if(handlers_, [handle](const auto& h) { return h.first == handle; });
}

void Notifications::DeliverDue() {
    // With no store open yet, loaded_ must stay false, or a store opened later would never be
    // read.
    if (!loaded_ && !KeyValueStore::Current()) return;
    Load();
    if (entries_.empty()) return;
    const int64_t now = Clock::Now().ticks;
    bool changed = false;
    for (Entry& e : entries_) {
        // A moment equal to now counts as due. Delivered entries stay in the list until opened, so
        // the flag keeps them from setting the badge again every frame.
        if (e.delivered || e.when.ticks > now) continue;
        e.delivered = true;
        badge_ = e.content.badge;  // the icon shows the newest notification's number
        changed = true;
    }
    if (changed) Save();
}

bool Notifications::OpenDelivered(int id, bool foreground, std::string& error) {
    Load();
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id != id) continue;
        if (!entries_[i].delivered) {
            error = "notification " + std::to_string(id) + " is scheduled and not delivered yet";
            return false;
        }
        // The content is copied out before the erase destroys it. Removing and saving come before
        // Open, so a handler that calls List or opens the same id again finds it gone.
        OpenedNotification opened{id, entries_[i].content, true, foreground};
        entries_.erase(entries_.begin() + static_cast<long>(i));
        Save();
        Open(opened);
        return true;
    }
    error = "no notification " + std::to_string(id) + " in the tray";
    return false;
}

void Notifications::Open(const OpenedNotification& opened) {
    // A handler may unsubscribe while the event runs.
    const auto handlers = handlers_;
    for (const auto& [handle, handler] : handlers) handler(opened);
}

Json Notifications::List() {
    Load();
    Json out = Json::array();
    for (const Entry& e : entries_) {
        Json j = ContentJson(e.content);
        j["id"] = e.id;
        j["when"] = e.when.ToIso();
        j["delivered"] = e.delivered;
        out.push_back(j);
    }
    return out;
}

// The store is not touched, so the next Load reads the saved list back. nextHandle_ also keeps
// counting, so a handle from before the reset cannot remove a later subscriber.
void Notifications::Reset() {
    loaded_ = false;
    entries_.clear();
    handlers_.clear();
    nextId_ = 1;
    badge_ = 0;
}

namespace {
bool CmdNotification(const std::vector<std::string>& a, ConsoleContext&, Json& out, std::string& err) {
    if (a.size() == 1 && a[0] == "list") {
        out["notifications"] = Notifications::List();
        out["badge"] = Notifications::BadgeNumber();
        return true;
    }
    if (a.size() >= 2 && a[0] == "open") {
        // The JSON may arrive split at its spaces, so the pieces are rejoined: {"id": and 3}
        // become {"id": 3} again.
        std::string text = a[1];
        for (size_t i = 2; i < a.size(); ++i) text += " " + a[i];
        const Json j = Json::parse(text, nullptr, false);
        if (!j.is_object()) {
            err = "usage: notification open {\"id\":N} or {\"data\":{…}} (a JSON object)";
            return false;
        }
        const bool foreground = j.value("foreground", false);
        if (j.contains("id")) {
            if (!j["id"].is_number_integer() || !Notifications::OpenDelivered(j["id"].get<int>(), foreground, err)) {
                // OpenDelivered gives its own reason; err is still empty only when "id" was not an
                // integer.
                if (err.empty()) err = "\"id\" is the number of a delivered notification";
                return false;
            }
        } else {
            // Content given directly never enters the list: its id stays 0 and nothing is saved.
            OpenedNotification opened;
            opened.foreground = foreground;
            opened.userOpened = j.value("opened", true);
            if (!ContentFrom(j, opened.content, err)) return false;
            Notifications::Open(opened);
        }
        // Opened from the tray, the app comes back to the front.
        if (!foreground) FrameLoop::Instance().QueueFocusChange(true);
        out["opened"] = true;
        out["foreground"] = foreground;
        return true;
    }
    err = "usage: notification list | notification open JSON";
    return false;
}
}  // namespace

void RegisterNotificationCommands() {
    ConsoleRegistry::Register({"notification", "notification list | notification open JSON", CmdNotification});
}

}  // namespace platform
