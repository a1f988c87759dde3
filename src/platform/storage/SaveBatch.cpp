/*
 * Pairs each BeginBatch with one EndBatch, made by whichever object holds the store pointer last.
 */
#include "platform/storage/SaveBatch.h"

#include "platform/storage/PreferenceStore.h"

namespace swirl
{

SaveBatch::SaveBatch(PreferenceStore& store) : store(&store)
{
    store.BeginBatch();
}

SaveBatch& SaveBatch::operator=(SaveBatch&& other) noexcept
{
    if (this != &other)
    {
        // Ends the batch held here first; overwriting its pointer would leave that batch open for
        // ever.
        Commit();
        store = other.store;
        other.store = nullptr;
    }
    return *this;
}

void SaveBatch::Commit()
{
    if (!store)
        return;
    PreferenceStore* ending = store;
    // Cleared before the call, so a Commit re-entered from EndBatch returns at once.
    store = nullptr;
    ending->EndBatch();
}

} // namespace swirl
