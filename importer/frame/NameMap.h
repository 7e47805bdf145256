// Maps and sets keyed by names, for the names one PARAM list gives out: its
// members may be tens of thousands, each asks for several names, and the
// list's names go all at once when the conversion ends. The texts lie back to
// back in large blocks that never move, and the table (open addressing,
// linear probing) holds their hashes, so that a look-up compares a text only
// when the hashes agree, and no name costs an allocation of its own or a free
// when the map goes.
//
// Entries are only added; no order of them is defined.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace NODX220::SmidgetsImport {

template <class TValue>
class VNameMap {
public:
    std::size_t size() const { return mCount; }

    void clear()
    {
        mBlocks.clear();
        mBlockLength = 0;
        mBlockUsed = 0;
        mSlots.clear();
        mCount = 0;
        mBits = 0;
    }

    // The value of the name, or null.
    TValue* find(std::wstring_view p_name)
    {
        if (mCount == 0) {
            return nullptr;
        }
        std::size_t const hash = Hash(p_name);
        for (std::size_t slot = Home(hash); mSlots[slot].mLength != kFree; slot = Next(slot)) {
            if (Matches(mSlots[slot], hash, p_name)) {
                return &mSlots[slot].mValue;
            }
        }
        return nullptr;
    }
    bool contains(std::wstring_view p_name) const { return const_cast<VNameMap*>(this)->find(p_name) != nullptr; }

    // The value of the name, made from p_value when the name is new; true
    // when it is.
    std::pair<TValue*, bool> try_emplace(std::wstring_view p_name, TValue p_value = TValue())
    {
        if ((mCount + 1) * 10 > mSlots.size() * 7) {
            Grow();
        }
        std::size_t const hash = Hash(p_name);
        std::size_t slot = Home(hash);
        for (; mSlots[slot].mLength != kFree; slot = Next(slot)) {
            if (Matches(mSlots[slot], hash, p_name)) {
                return {&mSlots[slot].mValue, false};
            }
        }
        VSlot& made = mSlots[slot];
        made.mHash = hash;
        made.mpText = Store(p_name);
        made.mLength = p_name.size();
        made.mValue = std::move(p_value);
        ++mCount;
        return {&made.mValue, true};
    }

private:
    static constexpr std::size_t kFree = ~std::size_t{0};
    // Blocks grow from small ones, as most lists are short, up to a size
    // past which a new block costs little beside the names it holds.
    static constexpr std::size_t kFirstBlockLength = 128;
    static constexpr std::size_t kMaxBlockLength = 16384;
    struct VSlot {
        std::size_t mHash = 0;
        wchar_t const* mpText = nullptr;
        std::size_t mLength = kFree;  // kFree: an empty slot
        TValue mValue{};
    };

    // A copy of the text that stays where it is while the map lives.
    wchar_t const* Store(std::wstring_view p_name)
    {
        if (mBlocks.empty() || p_name.size() > mBlockLength - mBlockUsed) {
            std::size_t const next = mBlocks.empty() ? kFirstBlockLength : std::min(2 * mBlockLength, kMaxBlockLength);
            mBlockLength = std::max(next, p_name.size());
            mBlocks.push_back(std::make_unique_for_overwrite<wchar_t[]>(mBlockLength));
            mBlockUsed = 0;
        }
        wchar_t* pText = mBlocks.back().get() + mBlockUsed;
        std::copy(p_name.begin(), p_name.end(), pText);
        mBlockUsed += p_name.size();
        return pText;
    }

    static std::size_t Hash(std::wstring_view p_name) { return std::hash<std::wstring_view>{}(p_name); }
    std::size_t Home(std::size_t p_hash) const
    {
        return static_cast<std::size_t>((std::uint64_t{p_hash} * 0x9E3779B97F4A7C15ull) >> (64 - mBits));
    }
    std::size_t Next(std::size_t p_slot) const { return (p_slot + 1) & (mSlots.size() - 1); }
    bool Matches(VSlot const& p_slot, std::size_t p_hash, std::wstring_view p_name) const
    {
        return p_slot.mHash == p_hash && p_slot.mLength == p_name.size() &&
               std::wstring_view(p_slot.mpText, p_slot.mLength) == p_name;
    }
    void Grow()
    {
        std::vector<VSlot> old(std::size_t{1} << (mBits == 0 ? 4 : mBits + 1));
        old.swap(mSlots);
        mBits = mBits == 0 ? 4 : mBits + 1;
        for (VSlot& entry : old) {
            if (entry.mLength != kFree) {
                std::size_t slot = Home(entry.mHash);
                while (mSlots[slot].mLength != kFree) {
                    slot = Next(slot);
                }
                mSlots[slot] = std::move(entry);
            }
        }
    }

    std::vector<std::unique_ptr<wchar_t[]>> mBlocks;
    std::size_t mBlockLength = 0;  // of the last block
    std::size_t mBlockUsed = 0;    // of the last block
    std::vector<VSlot> mSlots;
    std::size_t mCount = 0;
    unsigned mBits = 0;
};

// The set form: only the names.
class VNameSet {
public:
    std::size_t size() const { return mMap.size(); }
    void clear() { mMap.clear(); }
    bool contains(std::wstring_view p_name) const { return mMap.contains(p_name); }
    std::size_t count(std::wstring_view p_name) const { return contains(p_name) ? 1 : 0; }
    // True when the name is new.
    bool insert(std::wstring_view p_name) { return mMap.try_emplace(p_name).second; }

private:
    struct VNothing {};
    VNameMap<VNothing> mMap;
};

}  // namespace NODX220::SmidgetsImport
