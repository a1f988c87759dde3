#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace swirl
{

// A flat hash map from 64-bit keys to 32-bit values, sized once for the number of keys expected. Mesh
// work looks up every edge and vertex of a prop in one frame, so it keeps to one allocation and open
// addressing. The all-ones key is reserved as the empty slot.
class KeyIndexMap
{
public:
    static constexpr std::uint64_t EMPTY = ~std::uint64_t{0};

    /// Room for `expected` keys at a low load.
    explicit KeyIndexMap(std::size_t expected)
    {
        std::size_t size = 16;
        while (size < expected * 2 + 2)
            size <<= 1;
        mask = size - 1;
        keys.assign(size, EMPTY);
        values.resize(size);
    }

    /// The value kept for `key`, or null when absent.
    const std::uint32_t* Find(std::uint64_t key) const
    {
        for (std::size_t i = Slot(key);; i = (i + 1) & mask)
        {
            if (keys[i] == key)
                return &values[i];
            if (keys[i] == EMPTY)
                return nullptr;
        }
    }
    /// Keeps `value` under `key` unless the key is already there; either way returns the kept value and
    /// whether it was added now. Growing past the expected count doubles the table.
    std::pair<std::uint32_t*, bool> Insert(std::uint64_t key, std::uint32_t value)
    {
        if ((count + 1) * 2 > keys.size())
            Grow();
        std::size_t i = Slot(key);
        for (; keys[i] != EMPTY; i = (i + 1) & mask)
            if (keys[i] == key)
                return {&values[i], false};
        keys[i] = key;
        values[i] = value;
        ++count;
        return {&values[i], true};
    }
    /// Number of keys held.
    std::size_t Size() const { return count; }

    /// The key of a directed edge between two vertex ids.
    static constexpr std::uint64_t EdgeKey(std::uint32_t from, std::uint32_t to)
    {
        return (std::uint64_t{from} << 32) | to;
    }

private:
    std::size_t Slot(std::uint64_t key) const
    {
        // A full 64-bit mix (every input bit reaches every slot bit): edge keys of neighbouring
        // vertices differ in a few low bits of each half and would otherwise crowd together.
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & mask;
    }
    void Grow()
    {
        std::vector<std::uint64_t> oldKeys = std::move(keys);
        std::vector<std::uint32_t> oldValues = std::move(values);
        mask = oldKeys.size() * 2 - 1;
        keys.assign(oldKeys.size() * 2, EMPTY);
        values.assign(oldKeys.size() * 2, 0);
        count = 0;
        for (std::size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != EMPTY)
                Insert(oldKeys[i], oldValues[i]);
    }

    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> values;
    std::size_t mask = 0;
    std::size_t count = 0;
};

} // namespace swirl
