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

    /// The object for an id while it exists, marked for destruction or not; null once it was destroyed
    /// (or the id is none). For the engine's own bookkeeping (the destruction sweep, caches keyed by
    /// object); game rules reach objects through Ref, which never hands out a marked one.
    static Object* FindIncludingMarked(ObjectId id);
    /// The object for an id while it is alive and not marked for destruction, else null.
    static Object* FindUsable(ObjectId id)
    {
        Object* o = FindIncludingMarked(id);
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

// A weak reference to an engine object of type T: reads as empty (false, null) once the object is
// marked for destruction, so no rule, tween or callback reaches an object that is on its way out.
// Copyable and cheap. The one way to the object is `if (T* x = ref.Get())`, as the game's rules say
// ("when it still exists"): a handle has no `->` or `*` that could skip the check.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : id(object.Id()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id(other.Id()) {}

    /// The object while it is alive and not marked for destruction; null otherwise.
    T* Get() const { return static_cast<T*>(Object::FindUsable(id)); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id; }
    void Reset() { id = {}; }
    bool operator==(const Ref& o) const { return id == o.id; }
    /// Same object (by identity, marked or not); a null pointer matches a handle that reads as empty.
    bool operator==(const T* o) const { return o ? id == o->Id() : Get() == nullptr; }

private:
    ObjectId id;
};

/// The object behind a handle even while it is marked for destruction: for the engine's own bookkeeping
/// (the sweep runs OnDestroy on marked components, the physics world takes marked bodies out). Game rules
/// use Ref::Get.
template <class T> T* FindIncludingMarked(const Ref<T>& ref)
{
    return static_cast<T*>(Object::FindIncludingMarked(ref.Id()));
}

} // namespace swirl
