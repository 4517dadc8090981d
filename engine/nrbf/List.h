#pragma once
// A growable list that behaves like the .NET generic list it is saved as: it remembers its capacity
// (the file writes the backing array at that length) and a version that counts changes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::nrbf {

template <class T>
class List {
public:
    using value_type = T;
    List() = default;
    explicit List(int32_t capacity) : capacity_(std::max<int32_t>(0, capacity)) {}

    // A list as read from a file: items, the backing array length and the version, kept as they were.
    static List FromFile(std::vector<T> items, int32_t capacity, int32_t version) {
        List list;
        list.items_ = std::move(items);
        list.capacity_ = std::max<int32_t>(capacity, static_cast<int32_t>(list.items_.size()));
        list.version_ = version;
        return list;
    }

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    int32_t Capacity() const { return capacity_; }
    int32_t Version() const { return version_; }
    const std::vector<T>& Items() const { return items_; }

    // By value for bool, whose vector holds bits.
    std::conditional_t<std::is_same_v<T, bool>, bool, const T&> operator[](size_t i) const {
        return items_[i];
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Set(size_t i, T value) {
        items_[i] = std::move(value);
        ++version_;
    }
    void Add(T value) {
        Grow(Count() + 1);
        items_.push_back(std::move(value));
        ++version_;
    }
    void Insert(size_t i, T value) {
        Grow(Count() + 1);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(value));
        ++version_;
    }
    void RemoveAt(size_t i) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        ++version_;
    }
    // Removes the first equal item; a miss changes nothing.
    bool Remove(const T& value) {
        auto it = std::find(items_.begin(), items_.end(), value);
        if (it == items_.end()) return false;
        RemoveAt(static_cast<size_t>(it - items_.begin()));
        return true;
    }
    // Keeps the capacity, as .NET does.
    void Clear() {
        items_.clear();
        ++version_;
    }
    bool Contains(const T& value) const {
        return std::find(items_.begin(), items_.end(), value) != items_.end();
    }
    int32_t IndexOf(const T& value) const {
        auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
    }
    // Sets the backing array length; never below the count.
    void SetCapacity(int32_t capacity) { capacity_ = std::max(capacity, Count()); }

private:
    // .NET doubles the backing array, starting at 4.
    void Grow(int32_t needed) {
        if (needed <= capacity_) return;
        int64_t next = capacity_ == 0 ? 4 : int64_t{capacity_} * 2;
        next = std::min<int64_t>(next, 0x7FEFFFFF);
        capacity_ = static_cast<int32_t>(std::max<int64_t>(next, needed));
    }

    std::vector<T> items_;
    int32_t capacity_ = 0;
    int32_t version_ = 0;
};

}  // namespace engine::nrbf
