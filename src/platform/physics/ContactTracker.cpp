#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// Calls f on every awake behaviour of the object; disabled ones included, so
// a hook can switch its behaviour on in answer (as game engines do).
template <typename F>
void ForEachBehaviour(GameObject* go, F&& f) {
    if (!go) return;
    // Only behaviours with a contact hook of their own hear of contacts: a
    // pack of zombies passes many a trigger every step, and most of their
    // components have none. The registry tells a behaviour without a cast.
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        const TypeInfo* type = c->typeInfo();
        auto* b = type ? (type->isBehaviour ? static_cast<Behaviour*>(c) : nullptr) : dynamic_cast<Behaviour*>(c);
        if (b && (b->hookMask() & kHookContacts) && b->HasAwoken() && !b->IsPendingDestroy()) f(*b);
    }
}

// The collider's object, then its body's object when that is another one.
template <typename F>
void ForEachReceiver(Collider& c, F&& f) {
    GameObject* own = c.gameObject();
    ForEachBehaviour(own, f);
    Rigidbody* rb = c.attachedRigidbody();
    if (rb && rb->gameObject() != own) ForEachBehaviour(rb->gameObject(), f);
}

}  // namespace

ContactTracker::ContactTracker() {
    contacts_.reserve(64);
    previousContacts_.reserve(64);
    contactKeys_.reserve(64);
    // A horde of 200 pressed around the player overlaps about a thousand
    // trigger pairs (the dirt throwers' clods against the capsules around
    // them), 400 about twice that: room for them from the start, so the lists
    // do not grow in play.
    triggers_.reserve(4096);
    previousTriggers_.reserve(4096);
    events_.reserve(4096);
    exitLists_.resize(4);
    for (auto& list : exitLists_) list.reserve(256);  // a thrown clod leaves every capsule of a pack at once
}

uint64_t ContactTracker::Key(const Collider& c) {
    const ObjectId id = c.Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

ContactTracker::Pair ContactTracker::MakePair(Collider& a, Collider& b) {
    Pair p{Key(a), Key(b), &a, &b};
    if (p.b < p.a) {
        std::swap(p.a, p.b);
        std::swap(p.ca, p.cb);
    }
    return p;
}

bool ContactTracker::IsLive(uint64_t key, const Collider* c) {
    const ObjectId id{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xFFFFFFFFu)};
    return Object::Resolve(id) == c;
}

bool ContactTracker::Alive(const Pair& p) { return IsLive(p.a, p.ca) && IsLive(p.b, p.cb); }

bool ContactTracker::StillOverlapping(const Pair& p) const {
    return std::binary_search(previousTriggers_.begin(), previousTriggers_.end(), p);
}

void ContactTracker::BeginStep() {
    triggers_.clear();
    contacts_.clear();
}

void ContactTracker::AddTriggerPair(Collider& a, Collider& b) {
    if (&a != &b) triggers_.push_back(MakePair(a, b));
}

void ContactTracker::AddContact(Collider& a, Collider& b, Vec3 point, Vec3 normalOnA, Vec3 velocityA, Vec3 velocityB) {
    if (&a == &b) return;
    Contact c{MakePair(a, b), point, normalOnA, velocityA, velocityB};
    if (c.pair.ca != &a) {  // stored as (a, b) in id order: turn the normal and velocities with it
        c.normalOnA = -normalOnA;
        std::swap(c.velocityA, c.velocityB);
    }
    contacts_.push_back(c);
}

void ContactTracker::AddEvents(Kind kind) {
    size_t i = 0, j = 0;
    while (i < triggers_.size() || j < previousTriggers_.size()) {
        if (j == previousTriggers_.size() || (i < triggers_.size() && triggers_[i] < previousTriggers_[j])) {
            if (kind == Kind::Enter) events_.push_back({Kind::Enter, triggers_[i]});
            ++i;
        } else if (i == triggers_.size() || previousTriggers_[j] < triggers_[i]) {
            if (kind == Kind::Exit) events_.push_back({Kind::Exit, previousTriggers_[j]});
            ++j;
        } else {
            if (kind == Kind::Stay) events_.push_back({Kind::Stay, triggers_[i]});
            ++i;
            ++j;
        }
    }
}

void ContactTracker::Deliver() {
    // Trigger pairs: this step against what the game was told.
    std::sort(triggers_.begin(), triggers_.end());
    triggers_.erase(
        std::unique(triggers_.begin(), triggers_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
        triggers_.end());
    // Exits first, then enters, then stays, each in pair order: a stable
    // order tests can count on. One merge per kind instead of a stable sort,
    // which would allocate a buffer every step.
    events_.clear();
    for (Kind kind : {Kind::Exit, Kind::Enter, Kind::Stay}) AddEvents(kind);
    previousTriggers_.swap(triggers_);
    triggers_.clear();

    // Contacts: only the new ones are reported.
    std::sort(contacts_.begin(), contacts_.end(), [](const Contact& x, const Contact& y) { return x.pair < y.pair; });
    contactKeys_.clear();
    for (const Contact& c : contacts_)
        if (contactKeys_.empty() || !contactKeys_.back().SameAs(c.pair)) contactKeys_.push_back(c.pair);

    for (delivering_ = 0; delivering_ < events_.size(); ++delivering_) {
        const Event e = events_[delivering_];
        if (!e.cancelled && Alive(e.pair)) SendTrigger(e.kind, e.pair);
    }
    delivering_ = events_.size();

    // New contacts against the previous step's (hooks may forget colliders meanwhile: walk a copy of the keys).
    size_t k = 0;
    for (size_t c = 0; c < contacts_.size(); ++c) {
        if (c > 0 && contacts_[c].pair.SameAs(contacts_[c - 1].pair)) continue;  // first contact of a pair only
        while (k < previousContacts_.size() && previousContacts_[k] < contacts_[c].pair) ++k;
        const bool known = k < previousContacts_.size() && previousContacts_[k].SameAs(contacts_[c].pair);
        if (!known && Alive(contacts_[c].pair)) SendCollision(contacts_[c]);
    }
    previousContacts_.swap(contactKeys_);
    contactKeys_.clear();
    contacts_.clear();
}

void ContactTracker::SendSide(Kind kind, Collider& self, Collider& other) {
    ForEachReceiver(self, [&](Behaviour& behaviour) {
        switch (kind) {
            case Kind::Enter: behaviour.OnTriggerEnter(other); break;
            case Kind::Stay: behaviour.OnTriggerStay(other); break;
            case Kind::Exit: behaviour.OnTriggerExit(other); break;
        }
    });
}

void ContactTracker::SendTrigger(Kind kind, const Pair& p) {
    const Sending saved = sending_;
    sending_ = {p, kind, 1, true};
    SendSide(kind, *p.ca, *p.cb);
    // The first side's hooks may have taken a collider out of the world; its
    // exit has gone out then, and nothing may follow it.
    if (Alive(p) && (kind == Kind::Exit || StillOverlapping(p))) {
        sending_.sidesStarted = 2;
        SendSide(kind, *p.cb, *p.ca);
    }
    sending_ = saved;
}

void ContactTracker::SendCollision(const Contact& c) {
    Collider& a = *c.pair.ca;
    Collider& b = *c.pair.cb;
    auto describe = [](Collider& other, Vec3 point, Vec3 normal, Vec3 relative) {
        Collision col;
        col.collider = &other;
        col.rigidbody = other.attachedRigidbody();
        col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other.gameObject();
        col.point = point;
        col.normal = normal;
        col.relativeVelocity = relative;
        return col;
    };
    const Collision forA = describe(b, c.point, c.normalOnA, c.velocityB - c.velocityA);
    const Collision forB = describe(a, c.point, -c.normalOnA, c.velocityA - c.velocityB);
    ForEachReceiver(a, [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(forA); });
    if (Alive(c.pair)) ForEachReceiver(b, [&](Behaviour& behaviour) { behaviour.OnCollisionEnter(forB); });
}

void ContactTracker::Forget(Collider& collider, bool deliverExits) {
    const uint64_t id = Key(collider);
    std::erase_if(previousContacts_, [id](const Pair& p) { return p.Has(id); });
    std::erase_if(contacts_, [id](const Contact& c) { return c.pair.Has(id); });
    std::erase_if(triggers_, [id](const Pair& p) { return p.Has(id); });

    // Events of this step not delivered yet: an enter the game never saw needs
    // no exit; a pending exit goes out now; pending stays are dropped.
    // The exits' hooks may forget other colliders meanwhile: each nesting
    // level collects into its own list, and the lists keep their capacity.
    const size_t slot = forgetDepth_++;
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{forgetDepth_};
    if (exitLists_.size() <= slot) exitLists_.emplace_back();
    exitLists_[slot].clear();
    auto exits = [this, slot]() -> std::vector<Pair>& { return exitLists_[slot]; };
    for (size_t i = delivering_ + 1; i < events_.size() && delivering_ < events_.size(); ++i) {
        Event& e = events_[i];
        if (e.cancelled || !e.pair.Has(id)) continue;
        e.cancelled = true;
        if (e.kind == Kind::Enter)
            std::erase_if(previousTriggers_, [&](const Pair& p) { return p.SameAs(e.pair); });
        else if (e.kind == Kind::Exit)
            exits().push_back(e.pair);
    }
    // An enter going out right now reached only its first side so far: only that side hears the exit.
    bool firstSideOnly = false;
    Pair current{};
    for (const Pair& p : previousTriggers_) {
        if (!p.Has(id)) continue;
        if (sending_.active && sending_.kind == Kind::Enter && sending_.sidesStarted == 1 && sending_.pair.SameAs(p)) {
            firstSideOnly = true;
            current = p;
        } else {
            exits().push_back(p);
        }
    }
    std::erase_if(previousTriggers_, [id](const Pair& p) { return p.Has(id); });
    if (!deliverExits) return;
    if (firstSideOnly && Alive(current)) SendSide(Kind::Exit, *current.ca, *current.cb);
    for (size_t k = 0; k < exits().size(); ++k) {
        const Pair p = exits()[k];
        if (Alive(p)) SendTrigger(Kind::Exit, p);
    }
}

void ContactTracker::Clear() {
    triggers_.clear();
    previousTriggers_.clear();
    contacts_.clear();
    previousContacts_.clear();
    contactKeys_.clear();
    events_.clear();
    delivering_ = 0;
    sending_ = {};
}

}  // namespace platform
