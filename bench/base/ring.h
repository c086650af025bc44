// A log of bounded size: the last `capacity` entries in order, oldest first.
// When full, a new entry replaces the oldest and the dropped count grows, so
// a long run (an hour of frames, a fuzzer) keeps a fixed amount of memory.
// The room is made up front: pushing never allocates (beyond what T's own
// copy does). T must be default-constructible.
//
// Every entry ever pushed has a sequence number (0, 1, 2, ...): a reader that
// remembers where it stopped (`pushed()`) finds the entries since then with
// `since(seq)` and learns how many of them were dropped before it read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace bench {

template <typename T>
class Ring {
public:
    explicit Ring(std::size_t capacity) { reset(capacity); }

    // Empties the ring and gives it a new capacity (at least 1); counts
    // start again.
    void reset(std::size_t capacity) {
        capacity_ = capacity ? capacity : 1;
        items_ = std::make_unique<T[]>(capacity_);
        head_ = size_ = 0;
        pushed_ = dropped_ = 0;
    }

    void push(const T& v) {
        std::size_t at = head_ + size_;
        if (at >= capacity_) at -= capacity_;
        items_[at] = v;
        if (size_ < capacity_) {
            ++size_;
        } else {
            head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
            ++dropped_;
        }
        ++pushed_;
    }
    // Forgets the entries kept; sequence numbers and the dropped count go on.
    void clear() { head_ = size_ = 0; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    // Entries pushed since the ring was made or reset; and those of them
    // pushed out by newer ones.
    std::uint64_t pushed() const { return pushed_; }
    std::uint64_t dropped() const { return dropped_; }
    // The sequence number of the oldest entry kept (== pushed() when empty).
    std::uint64_t first() const { return pushed_ - size_; }

    // The i-th entry kept, oldest first.
    const T& operator[](std::size_t i) const {
        const std::size_t k = head_ + i;
        return items_[k < capacity_ ? k : k - capacity_];
    }
    const T& back() const { return (*this)[size_ - 1]; }

    // Entries with sequence numbers from `seq` on: `lost` says how many of
    // those were pushed out before this call.
    struct Since {
        std::size_t from;  // index of the first kept one
        std::uint64_t lost;
    };
    Since since(std::uint64_t seq) const {
        const std::uint64_t f = first();
        if (seq >= pushed_) return {size(), 0};
        if (seq < f) return {0, f - seq};
        return {static_cast<std::size_t>(seq - f), 0};
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const Ring* r, std::size_t i) : r_(r), i_(i) {}
        reference operator*() const { return (*r_)[i_]; }
        pointer operator->() const { return &(*r_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const Ring* r_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::unique_ptr<T[]> items_;
    std::size_t capacity_ = 1;
    std::size_t head_ = 0, size_ = 0;  // the oldest entry, and how many are kept
    std::uint64_t pushed_ = 0, dropped_ = 0;
};

}  // namespace bench
