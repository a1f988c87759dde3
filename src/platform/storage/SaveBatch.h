#pragma once

namespace swirl
{

class PreferenceStore;

// One player action, one commit: while a batch is alive the store keeps every change in memory (reads see
// it at once) and commits them all together when the outermost batch ends, so a purchase or a settled
// level is on disk whole or not at all. Batches nest; a batch may be moved into a closure or a member to
// span the frames an action takes (the end screen's choice to the level's settlement).
class SaveBatch
{
public:
    /// Opens a batch on the game's store.
    explicit SaveBatch(PreferenceStore& store);
    ~SaveBatch() { Commit(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;
    SaveBatch(SaveBatch&& other) noexcept : store(other.store) { other.store = nullptr; }
    SaveBatch& operator=(SaveBatch&& other) noexcept;

    /// Ends the batch now (commits when it is the outermost); later calls do nothing.
    void Commit();

private:
    PreferenceStore* store;
};

} // namespace swirl
