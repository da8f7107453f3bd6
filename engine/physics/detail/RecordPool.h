#pragma once
// Private to engine/physics: storage for the module's per-collider and per-body records. A
// step walks all of them several times (sync, write-back, contacts), so they are kept in
// blocks, side by side in the order they were made, instead of one heap allocation each
// among the objects and components made with them. Addresses stay put until a record is
// freed; freed slots are reused.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine::detail {

template <class T, size_t kPerBlock = 64>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    /// A new record, default-constructed.
    T* Make() {
        if (free_.empty()) Grow();
        T* slot = free_.back();
        free_.pop_back();
        return new (slot) T();
    }
    /// Destroys a record made here; its slot is reused.
    void Free(T* record) {
        record->~T();
        free_.push_back(record);
    }

private:
    struct alignas(T) Slot {
        unsigned char bytes[sizeof(T)];
    };
    void Grow() {
        blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
        Slot* block = blocks_.back().get();
        // Taken from the back: the first record made is the block's first slot.
        for (size_t i = kPerBlock; i-- > 0;) free_.push_back(std::launder(reinterpret_cast<T*>(&block[i])));
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<T*> free_;
};

}  // namespace engine::detail
