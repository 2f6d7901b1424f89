/*
 * Builds small physics scenes in one call per object and records what the engine dispatches to
 * them. The factories set layer, position and collider; only Ball adds a Rigidbody2D, so the other
 * shapes stay put. A test attaches a ContactRecorder, steps the world and then reads the stored
 * events, or sets a callback to act from inside the dispatch. Collision and trigger hooks alike
 * end in Record.
 */
#pragma once
// Shared helpers of the physics tests: bodies made in code, and a behaviour that records
// the contacts it hears of.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

struct Heard {
    std::string what;  // "enter", "stay", "exit", "trigger enter", "trigger exit"
    // A plain pointer that does not keep the collider alive; once the collider may be destroyed,
    // do not dereference it.
    engine::Collider2D* other = nullptr;
    engine::Vector2 relativeVelocity;
    std::vector<engine::ContactPoint2D> contacts;
};

class ContactRecorder : public engine::Behaviour {
public:
    std::vector<Heard> heard;
    std::function<void(const Heard&)> onHeard;

    void OnCollisionEnter2D(engine::Collision2D& c) override { Record("enter", c); }
    void OnCollisionStay2D(engine::Collision2D& c) override { Record("stay", c); }
    void OnCollisionExit2D(engine::Collision2D& c) override { Record("exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Record("trigger enter", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Record("trigger exit", other); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }
    // The result points into heard, so a later event can invalidate it when the vector grows. It
    // is null when nothing matches.
    const Heard* First(const std::string& what) const {
        for (const Heard& h : heard)
            if (h.what == what) return &h;
        return nullptr;
    }
    // The sequence without stays, for order checks.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const Heard& h : heard)
            if (h.what != "stay") out.push_back(h.what);
        return out;
    }

private:
    // Stores the event before the callback runs, so a callback that throws still leaves it
    // recorded. The callback gets the local copy, which stays valid even if heard grows meanwhile.
    void Record(const char* what, engine::Collision2D& c) {
        Heard h{what, c.collider(), c.relativeVelocity(), {c.contacts().begin(), c.contacts().end()}};
        heard.push_back(h);
        if (onHeard) onHeard(h);
    }
    // Trigger hooks deliver only the other collider, so velocity and contact points are left
    // empty.
    void Record(const char* what, engine::Collider2D& other) {
        Heard h{what, &other, {}, {}};
        heard.push_back(h);
        if (onHeard) onHeard(h);
    }
};

inline engine::SceneObject* Ball(engine::Vector2 at, float radius = 0.5f, int layer = 0) {
    auto* o = engine::SceneObject::Create("Ball");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return o;
}

inline engine::SceneObject* StaticBox(engine::Vector2 at, engine::Vector2 size, int layer = 0) {
    auto* o = engine::SceneObject::Create("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
}

inline engine::SceneObject* StaticCircle(engine::Vector2 at, float radius, int layer = 0,
                                         bool trigger = false) {
    auto* o = engine::SceneObject::Create("Circle");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return o;
}

}  // namespace physics_test
