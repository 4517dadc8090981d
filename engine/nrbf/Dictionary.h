#pragma once
// A dictionary that behaves like the .NET generic dictionary it is saved as: entries enumerate in
// slot order (a removed slot is reused by the next insert), and the file keeps the bucket count and
// a version that counts changes.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

// The bucket counts .NET uses: the smallest listed prime at least `min`, and the next size up.
int32_t HashPrime(int32_t min);
int32_t ExpandHashPrime(int32_t oldSize);

template <class K, class V>
class Dictionary {
public:
    using key_type = K;
    using mapped_type = V;

    Dictionary() = default;
    explicit Dictionary(int32_t capacity) {
        if (capacity > 0) hashSize_ = HashPrime(capacity);
    }

    // A dictionary as read from a file: pairs in file order, inserted as .NET inserts them.
    // Keys must be distinct (the reader checks).
    static Dictionary FromFile(std::vector<std::pair<K, V>> pairs, int32_t hashSize, int32_t version) {
        Dictionary d;
        d.hashSize_ = hashSize;
        for (auto& [k, v] : pairs) d.Insert(std::move(k), std::move(v));
        d.version_ = version;
        return d;
    }

    int32_t Count() const { return count_ - static_cast<int32_t>(free_.size()); }
    int32_t Version() const { return version_; }
    // Buckets of the hash table; 0 while nothing was ever added.
    int32_t HashSize() const { return hashSize_; }

    const V* Find(const K& key) const {
        int32_t i = IndexOf(key);
        return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)]->second;
    }
    V* Find(const K& key) {
        int32_t i = IndexOf(key);
        return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)]->second;
    }
    bool Contains(const K& key) const { return IndexOf(key) >= 0; }

    // Adds or replaces, like the indexer setter.
    void Set(K key, V value) {
        int32_t i = IndexOf(key);
        if (i >= 0) {
            slots_[static_cast<size_t>(i)]->second = std::move(value);
            ++version_;
            return;
        }
        Insert(std::move(key), std::move(value));
    }
    // Adds a new key; false (and no change) when it is there already.
    bool Add(K key, V value) {
        if (IndexOf(key) >= 0) return false;
        Insert(std::move(key), std::move(value));
        return true;
    }
    bool Remove(const K& key) {
        int32_t i = IndexOf(key);
        if (i < 0) return false;
        slots_[static_cast<size_t>(i)].reset();
        index_.erase(key);
        free_.push_back(i);
        ++version_;
        return true;
    }
    void Clear() {
        slots_.clear();
        index_.clear();
        free_.clear();
        count_ = 0;
        ++version_;
    }

    // Calls f(key, value) in enumeration order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& slot : slots_)
            if (slot) f(slot->first, slot->second);
    }
    std::vector<std::pair<K, V>> Pairs() const {
        std::vector<std::pair<K, V>> out;
        ForEach([&](const K& k, const V& v) { out.emplace_back(k, v); });
        return out;
    }

private:
    int32_t IndexOf(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? -1 : it->second;
    }
    void Insert(K key, V value) {
        if (hashSize_ == 0) hashSize_ = HashPrime(0);
        if (!free_.empty()) {
            int32_t i = free_.back();
            free_.pop_back();
            index_.emplace(key, i);
            slots_[static_cast<size_t>(i)].emplace(std::move(key), std::move(value));
        } else {
            if (count_ == hashSize_) hashSize_ = ExpandHashPrime(count_);
            index_.emplace(key, count_);
            slots_.emplace_back(std::in_place, std::move(key), std::move(value));
            ++count_;
        }
        ++version_;
    }

    std::vector<std::optional<std::pair<K, V>>> slots_;
    std::unordered_map<K, int32_t> index_;
    std::vector<int32_t> free_;  // freed slots, the last freed is reused first
    int32_t count_ = 0;          // slots ever used
    int32_t hashSize_ = 0;
    int32_t version_ = 0;
};

}  // namespace engine::nrbf
