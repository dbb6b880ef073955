#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace twinspot {

// A map from 64-bit integer keys (ids, addresses) to small values: open addressing with linear probing
// and backward-shift deletion. It keeps its storage, so that adding and removing in steady use allocate
// nothing.
template <class Value>
class FlatIntMap {
public:
    Value* Find(std::uint64_t key) {
        if (_slots.empty()) {
            return nullptr;
        }
        for (std::size_t i = Home(key);; i = Next(i)) {
            Slot& slot = _slots[i];
            if (!slot.used) {
                return nullptr;
            }
            if (slot.key == key) {
                return &slot.value;
            }
        }
    }

    // Adds or replaces the value for the key.
    void Set(std::uint64_t key, Value value) {
        if ((_count + 1) * 2 > _slots.size()) {
            Grow();
        }
        for (std::size_t i = Home(key);; i = Next(i)) {
            Slot& slot = _slots[i];
            if (!slot.used) {
                slot = Slot{key, value, true};
                ++_count;
                return;
            }
            if (slot.key == key) {
                slot.value = value;
                return;
            }
        }
    }

    bool Erase(std::uint64_t key) {
        if (_slots.empty()) {
            return false;
        }
        std::size_t hole = Home(key);
        while (true) {
            if (!_slots[hole].used) {
                return false;
            }
            if (_slots[hole].key == key) {
                break;
            }
            hole = Next(hole);
        }
        // Shift back the entries of the same probe run so that lookups never stop at the hole.
        for (std::size_t i = Next(hole); _slots[i].used; i = Next(i)) {
            const std::size_t home = Home(_slots[i].key);
            const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (movable) {
                _slots[hole] = _slots[i];
                hole = i;
            }
        }
        _slots[hole].used = false;
        --_count;
        return true;
    }

    void Clear() {
        for (auto& slot : _slots) {
            slot.used = false;
        }
        _count = 0;
    }

    std::size_t Count() const { return _count; }

private:
    struct Slot {
        std::uint64_t key = 0;
        Value value{};
        bool used = false;
    };

    std::size_t Home(std::uint64_t key) const {
        // Fibonacci hashing spreads consecutive keys (and aligned addresses) over the table.
        const std::uint64_t hash = key * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(hash >> _shift);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (_slots.size() - 1); }

    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        const std::size_t size = old.empty() ? 16 : old.size() * 2;
        _slots.assign(size, Slot{});
        _shift = 64;
        for (std::size_t s = size; s > 1; s >>= 1) {
            --_shift;
        }
        _count = 0;
        for (const Slot& slot : old) {
            if (slot.used) {
                Set(slot.key, slot.value);
            }
        }
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
    unsigned _shift = 64;
};

} // namespace twinspot
