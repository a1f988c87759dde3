#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace swirl
{

// Identity of an engine object: a slot index and the generation the slot had when the object
// was made. A stale id (its object destroyed) never matches again because the slot's generation moves on.
struct ObjectId
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNone() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of every engine object that others may hold a weak reference to: game objects, components,
// materials, clips. Lives in the process-wide object table from construction to destruction.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    /// True once destruction was requested; the object still exists until the end-of-frame sweep,
    /// but no tween, routine or callback runs on it any more.
    bool IsPendingDestroy() const { return pendingDestroy; }
    /// Alive and not marked for destruction.
    bool IsUsable() const { return !pendingDestroy; }

    /// The live object for an id, or null when it was destroyed (or the id is none).
    static Object* Find(ObjectId id);
    /// Like Find, but also null while the object is marked for destruction.
    static Object* FindUsable(ObjectId id)
    {
        Object* o = Find(id);
        return o && !o->pendingDestroy ? o : nullptr;
    }
    /// Number of live objects in the table (for leak checks in tests).
    static std::size_t LiveCount();
    /// How many objects have so far been destroyed or marked for destruction. What FindUsable said about
    /// any id still holds while this number stays the same, so a caller can skip asking again.
    static std::uint64_t Endings() { return endings; }

protected:
    void MarkPendingDestroy()
    {
        pendingDestroy = true;
        ++endings;
    }

private:
    static inline std::uint64_t endings = 0;
    ObjectId id;
    bool pendingDestroy = false;
};

// A weak reference to an engine object of type T: reads as empty once the object is destroyed.
// Copyable and cheap; check it (`if (ref)`) before use, as the game's rules say ("when it still exists").
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : id(object.Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id(other.Id()) {}

    /// The object, or null once it was destroyed (objects marked for destruction still read as present
    /// until the end of the frame, as a scene object does).
    T* Get() const { return static_cast<T*>(static_cast<Object*>(Object::Find(id))); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// The object when it is alive and not marked for destruction.
    T* GetUsable() const { return static_cast<T*>(Object::FindUsable(id)); }

    ObjectId Id() const { return id; }
    void Reset() { id = {}; }
    bool operator==(const Ref& o) const { return id == o.id; }
    bool operator==(const T* o) const { return Get() == o; }

private:
    ObjectId id;
};

} // namespace swirl
