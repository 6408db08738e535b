// gdi/text/lru_cache.h — a map that keeps what was used last within a
// budget: every entry has a cost, and inserting past the budget drops the
// entries used longest ago. Lookups may use any key type that the hash and
// the equality accept (transparent), so a lookup need not build a Key.
// mix_hash combines the hashes of a key's fields.
//
// Not thread-safe: each owner guards its cache with a mutex of its own.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace wincompat::gdi {

// Folds `value` into the hash `seed`, for keys of several fields.
inline std::size_t mix_hash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

template <class Key, class Value, class Hash, class Equal>
class LruCache {
public:
    explicit LruCache(std::size_t budget) : budget_(budget) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value under `key`, now the most recently used; null when absent.
    // The pointer is valid until the next insert or clear.
    template <class K>
    Value* find(const K& key) {
        auto found = entries_.find(key);
        if (found == entries_.end()) return nullptr;
        order_.splice(order_.begin(), order_, found->second.place);
        return &found->second.value;
    }

    // Adds `value` under `key` unless the key is present already (the
    // present value stays). An entry that costs more than the whole budget
    // is not kept. Returns the value now stored, or null.
    Value* insert(Key key, Value value, std::size_t cost) {
        if (cost > budget_) return nullptr;
        if (Value* present = find(key)) return present;
        while (!order_.empty() && used_ + cost > budget_) evict_oldest();
        auto [it, added] = entries_.emplace(std::move(key), Entry{std::move(value), cost, {}});
        order_.push_front(&it->first);
        it->second.place = order_.begin();
        used_ += cost;
        return &it->second.value;
    }

    void clear() {
        entries_.clear();
        order_.clear();
        used_ = 0;
    }

    std::size_t used() const { return used_; }
    std::size_t budget() const { return budget_; }

private:
    using Order = std::list<const Key*>;  // most recent first; keys live in entries_, whose nodes never move
    struct Entry {
        Value value;
        std::size_t cost;
        typename Order::iterator place;
    };

    void evict_oldest() {
        auto found = entries_.find(*order_.back());
        used_ -= found->second.cost;
        order_.pop_back();
        entries_.erase(found);
    }

    std::size_t budget_;
    std::size_t used_ = 0;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    Order order_;
};

}  // namespace wincompat::gdi
