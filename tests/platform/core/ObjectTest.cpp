#include "platform/core/Object.h"

#include <gtest/gtest.h>
#include <memory>

namespace swirl
{
namespace
{
struct Thing : Object
{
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
} // namespace
} // namespace swirl
