#pragma once
// Turns each fixed step's overlaps and contacts into the hooks game code
// sees: OnTriggerEnter / Stay / Exit and OnCollisionEnter, to every behaviour
// on both colliders' objects and on their bodies' objects. Pairs are keyed by
// the colliders' ids, so a body rebuilt inside the world keeps its pairs.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class Collider;

class ContactTracker {
public:
    ContactTracker();

    // Collecting one step (after the physics step).
    void BeginStep();
    void AddTriggerPair(Collider& a, Collider& b);
    // A touching contact: `normalOnA` points from b toward a; velocities just before the step.
    void AddContact(Collider& a, Collider& b, Vec3 point, Vec3 normalOnA, Vec3 velocityA, Vec3 velocityB);
    // Compares with the previous step and calls the hooks (exits, enters, stays, then collisions).
    void Deliver();

    // A collider left the world: its trigger pairs end now, with exits delivered
    // once to both sides when `deliverExits` (disable, destroy).
    void Forget(Collider& collider, bool deliverExits);
    void Clear();
    size_t TriggerPairCount() const { return previousTriggers_.size(); }

private:
    struct Pair {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        Collider* ca = nullptr;
        Collider* cb = nullptr;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
        bool Has(uint64_t id) const { return a == id || b == id; }
    };
    struct Contact {
        Pair pair;
        Vec3 point, normalOnA, velocityA, velocityB;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Pair pair;
        bool cancelled = false;
    };
    // The trigger hook going out right now, and how many sides it has reached.
    struct Sending {
        Pair pair;
        Kind kind = Kind::Stay;
        int sidesStarted = 0;
        bool active = false;
    };

    static uint64_t Key(const Collider& c);
    static Pair MakePair(Collider& a, Collider& b);
    static bool IsLive(uint64_t key, const Collider* c);
    static bool Alive(const Pair& p);
    bool StillOverlapping(const Pair& p) const;
    void AddEvents(Kind kind);  // this step's events of one kind, in pair order
    void SendTrigger(Kind kind, const Pair& p);
    static void SendSide(Kind kind, Collider& self, Collider& other);
    void SendCollision(const Contact& c);

    std::vector<Pair> triggers_;          // this step, being collected
    std::vector<Pair> previousTriggers_;  // what the game has been told overlaps
    std::vector<Contact> contacts_;
    std::vector<Pair> previousContacts_;
    std::vector<Pair> contactKeys_;
    std::vector<Event> events_;
    size_t delivering_ = 0;  // index of the event being delivered while inside Deliver, else events_.size()
    Sending sending_;
    std::vector<std::vector<Pair>> exitLists_;  // Forget's exits, one list per nesting level
    size_t forgetDepth_ = 0;
};

}  // namespace platform
