// Sets and maps keyed by element pointers, kept in one array (open
// addressing, linear probing, backward-shift deletion). A whole-document
// import keeps several of them over every element or DOP-BASE of a layer and
// asks them for each element it meets: here a look-up reads one slot instead
// of a bucket and a node, and an entry costs no allocation of its own, so
// that tens of thousands of entries neither scatter over the heap nor come
// back to the allocator one by one when the set goes.
//
// Keys are non-null pointers. No order of the entries is defined.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace NODX220::SmidgetsImport {

template <class TKey, class TValue>
class VPointerMap {
public:
    using VKey = TKey const*;

    std::size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }

    // Keeps the room it has unless that is far more than the entries took,
    // so that clearing costs no more than the entries did.
    void clear()
    {
        if (mSlots.size() > 8 * std::max<std::size_t>(mCount, std::size_t{1} << kMinBits)) {
            mSlots = std::vector<VSlot>();
            mBits = 0;
        } else if (mCount != 0) {
            std::fill(mSlots.begin(), mSlots.end(), VSlot{});
        }
        mCount = 0;
    }

    // Room for p_count entries without growing.
    void reserve(std::size_t p_count)
    {
        unsigned bits = kMinBits;
        while ((std::size_t{1} << bits) * kMaxLoadPercent / 100 < p_count) {
            ++bits;
        }
        if (bits > mBits) {
            Rebuild(bits);
        }
    }

    // The value of the key, or null.
    TValue* find(VKey p_key)
    {
        if (mCount == 0) {
            return nullptr;
        }
        for (std::size_t slot = Home(p_key);; slot = Next(slot)) {
            if (mSlots[slot].mKey == p_key) {
                return &mSlots[slot].mValue;
            }
            if (mSlots[slot].mKey == nullptr) {
                return nullptr;
            }
        }
    }
    TValue const* find(VKey p_key) const { return const_cast<VPointerMap*>(this)->find(p_key); }
    bool contains(VKey p_key) const { return find(p_key) != nullptr; }
    std::size_t count(VKey p_key) const { return contains(p_key) ? 1 : 0; }

    // The value of the key, made from p_value when the key is new; true when
    // it is.
    std::pair<TValue*, bool> try_emplace(VKey p_key, TValue p_value = TValue())
    {
        if ((mCount + 1) * 100 > Capacity() * kMaxLoadPercent) {
            Rebuild(mBits == 0 ? kMinBits : mBits + 1);
        }
        std::size_t slot = Home(p_key);
        for (; mSlots[slot].mKey != nullptr; slot = Next(slot)) {
            if (mSlots[slot].mKey == p_key) {
                return {&mSlots[slot].mValue, false};
            }
        }
        mSlots[slot] = VSlot{p_key, std::move(p_value)};
        ++mCount;
        return {&mSlots[slot].mValue, true};
    }
    TValue& operator[](VKey p_key) { return *try_emplace(p_key).first; }

    // Takes the key out; 1 when it was there.
    std::size_t erase(VKey p_key)
    {
        if (mCount == 0) {
            return 0;
        }
        std::size_t hole = Home(p_key);
        for (; mSlots[hole].mKey != p_key; hole = Next(hole)) {
            if (mSlots[hole].mKey == nullptr) {
                return 0;
            }
        }
        // Entries behind the hole that probed past it move up into it, so
        // that no probe ever stops early at a slot freed by an erase.
        for (std::size_t slot = Next(hole); mSlots[slot].mKey != nullptr; slot = Next(slot)) {
            std::size_t const home = Home(mSlots[slot].mKey);
            bool const reachesHole = hole <= slot ? (home <= hole || home > slot) : (home <= hole && home > slot);
            if (reachesHole) {
                mSlots[hole] = std::move(mSlots[slot]);
                hole = slot;
            }
        }
        mSlots[hole] = VSlot{};
        --mCount;
        return 1;
    }

    // Calls p_function(key, value) for every entry.
    template <class TFunction>
    void ForEach(TFunction&& p_function) const
    {
        for (VSlot const& slot : mSlots) {
            if (slot.mKey != nullptr) {
                p_function(slot.mKey, slot.mValue);
            }
        }
    }

private:
    struct VSlot {
        VKey mKey = nullptr;
        TValue mValue{};
    };
    static constexpr unsigned kMinBits = 4;
    static constexpr std::size_t kMaxLoadPercent = 70;

    std::size_t Capacity() const { return mSlots.size(); }
    std::size_t Next(std::size_t p_slot) const { return (p_slot + 1) & (Capacity() - 1); }
    std::size_t Home(VKey p_key) const
    {
        // Fibonacci hashing of the address; the low bits are alignment.
        auto const bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p_key) >> 3);
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - mBits));
    }
    void Rebuild(unsigned p_bits)
    {
        std::vector<VSlot> old(std::size_t{1} << p_bits);
        old.swap(mSlots);
        mBits = p_bits;
        for (VSlot& entry : old) {
            if (entry.mKey != nullptr) {
                std::size_t slot = Home(entry.mKey);
                while (mSlots[slot].mKey != nullptr) {
                    slot = Next(slot);
                }
                mSlots[slot] = std::move(entry);
            }
        }
    }

    std::vector<VSlot> mSlots;
    std::size_t mCount = 0;
    unsigned mBits = 0;
};

// The set form: only the keys.
template <class TKey>
class VPointerSet {
public:
    using VKey = TKey const*;

    std::size_t size() const { return mMap.size(); }
    bool empty() const { return mMap.empty(); }
    void clear() { mMap.clear(); }
    void reserve(std::size_t p_count) { mMap.reserve(p_count); }
    bool contains(VKey p_key) const { return mMap.contains(p_key); }
    std::size_t count(VKey p_key) const { return mMap.count(p_key); }
    // True when the key is new.
    bool insert(VKey p_key) { return mMap.try_emplace(p_key).second; }
    std::size_t erase(VKey p_key) { return mMap.erase(p_key); }

private:
    struct VNothing {};
    VPointerMap<TKey, VNothing> mMap;
};

}  // namespace NODX220::SmidgetsImport
