// The iterator that both lists of the intermediate DTC model hand out. It
// walks the owned entries in list order and yields a reference to each.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>

namespace NODXIM {

template <class T>
class VExternalIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    using Position = typename std::list<std::unique_ptr<T>>::const_iterator;

    VExternalIterator() = default;
    explicit VExternalIterator(Position p_position) : mPosition(p_position) {}

    T& operator*() const { return **mPosition; }
    T* operator->() const { return mPosition->get(); }

    VExternalIterator& operator++()
    {
        ++mPosition;
        return *this;
    }
    VExternalIterator operator++(int)
    {
        VExternalIterator old(*this);
        ++mPosition;
        return old;
    }

    bool operator==(VExternalIterator const& p_other) const { return mPosition == p_other.mPosition; }
    bool operator!=(VExternalIterator const& p_other) const { return mPosition != p_other.mPosition; }

    Position GetPosition() const { return mPosition; }

private:
    Position mPosition{};
};

}  // namespace NODXIM
