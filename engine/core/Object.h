#pragma once
// Base of everything the engine owns by name, and the weak reference game code keeps to it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every Ref to it; outlives the object.
struct ObjectControl {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // False once destroyed (the memory may still be valid until the end of the frame).
    bool alive() const { return control_->alive; }
    // Creation order, unique for the process.
    uint64_t instanceId() const { return instanceId_; }
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

    // Deferred to the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* object, float delay = 0.0f);
    // At once; meant for the single-instance rule.
    static void DestroyImmediate(Object* object);

protected:
    // Destroys the object's own content; called once by the destroy paths.
    virtual void DestroyNow() { MarkDead(); }
    void MarkDead() { control_->alive = false; }

    std::string name_;

private:
    friend class World;
    std::shared_ptr<ObjectControl> control_;
    uint64_t instanceId_;
};

namespace detail {
template <class T>
Object* AsObject(T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        return const_cast<Object*>(static_cast<const Object*>(p));
    else
        return const_cast<Object*>(dynamic_cast<const Object*>(p));
}
}  // namespace detail

// Weak reference to an engine object (or an interface it implements): reads as empty once
// the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (Object* o = detail::AsObject(p))
            control_ = o->control();
        else
            ptr_ = nullptr;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.raw()), control_(other.control()) {}

    T* get() const { return control_ && control_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        control_.reset();
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Identity comparisons, valid even after destruction.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return control_ == o.control();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // For engine code: the pointer whatever the liveness.
    T* raw() const { return ptr_; }
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine
