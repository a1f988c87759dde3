#include "platform/core/Object.h"

#include <gtest/gtest.h>
#include <memory>

namespace swirl
{
namespace
{
struct Thing : Object
{
    void Mark() { MarkPendingDestroy(); }
};

TEST(ObjectRef, ReadsEmptyOnceTheObjectIsDestroyedEvenWhenTheSlotIsReused)
{
    auto a = std::make_unique<Thing>();
    Ref<Thing> ref(a.get());
    EXPECT_EQ(ref.Get(), a.get());
    a.reset();
    EXPECT_FALSE(ref);
    auto b = std::make_unique<Thing>(); // likely takes the freed slot
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Thing>(b.get()).Get(), b.get());
    EXPECT_FALSE(Ref<Thing>());
}

TEST(ObjectRef, AMarkedObjectReadsEmptyAtOnceButKeepsItsIdentityUntilItIsFreed)
{
    auto a = std::make_unique<Thing>();
    Ref<Thing> ref(a.get()), copy = ref;
    a->Mark();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    // Identity still holds: an object on its way out finds its own entry in a list.
    EXPECT_TRUE(ref == a.get());
    EXPECT_TRUE(ref == copy);
    EXPECT_FALSE(Ref<Thing>() == a.get());
    // Only the engine's lookup still sees it, until it is freed.
    EXPECT_EQ(FindIncludingMarked(ref), a.get());
    a.reset();
    EXPECT_EQ(FindIncludingMarked(ref), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

} // namespace
} // namespace swirl
