// A table of objects reached through checked handles.
//
// A handle packs a slot index, the table's kind tag and the slot's generation into one
// pointer-sized value. Removing an object bumps its slot's generation, so a stale, destroyed or
// foreign handle is recognised and refused: Find answers null and no freed memory is touched.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Kind tags keep the handle spaces of different tables apart.
enum class HandleKind : uint8_t {
  Find = 1,
  Device = 2,
  Window = 3,
  DeviceContext = 4,
  GdiObject = 5,
  Icon = 6,
  Accelerators = 7,
  DeferPos = 8,
};

template <class T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : kind_(kind) {}

  // Stores `value` and answers its handle (never 0 and never all bits set).
  uintptr_t Add(T value) {
    uint32_t index;
    if (!freeSlots_.empty()) {
      index = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      assert(slots_.size() < kMaxSlots);
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    slot.value.emplace(std::move(value));
    return Encode(index, slot.generation);
  }

  // The object behind `handle`, or null when the handle is stale or not of this table.
  T* Find(uintptr_t handle) {
    Slot* slot = SlotOf(handle);
    return slot ? &*slot->value : nullptr;
  }
  const T* Find(uintptr_t handle) const { return const_cast<HandleTable*>(this)->Find(handle); }

  // Removes the object; false when the handle was not live.
  bool Remove(uintptr_t handle) {
    Slot* slot = SlotOf(handle);
    if (!slot) return false;
    slot->value.reset();
    slot->generation = (slot->generation + 1) & kGenerationMask;
    if (slot->generation == 0) slot->generation = 1;
    freeSlots_.push_back(IndexOf(handle));
    return true;
  }

  // Calls f(handle, object) for every live object, in slot order.
  template <class F>
  void ForEach(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].value) f(Encode(i, slots_[i].generation), *slots_[i].value);
    }
  }

  size_t LiveCount() const { return slots_.size() - freeSlots_.size(); }

 private:
  static constexpr uint32_t kMaxSlots = 0xFFFFFF;  // 24 bits of index (stored plus one)
  static constexpr uint32_t kGenerationMask = 0x7FFFFFFF;

  struct Slot {
    uint32_t generation = 1;
    std::optional<T> value;
  };

  uintptr_t Encode(uint32_t index, uint32_t generation) const {
    return (static_cast<uintptr_t>(generation) << 32) |
           (static_cast<uintptr_t>(static_cast<uint8_t>(kind_)) << 24) | (index + 1);
  }
  static uint32_t IndexOf(uintptr_t handle) { return static_cast<uint32_t>(handle & 0xFFFFFF) - 1; }

  Slot* SlotOf(uintptr_t handle) {
    if (((handle >> 24) & 0xFF) != static_cast<uint8_t>(kind_)) return nullptr;
    if ((handle & 0xFFFFFF) == 0) return nullptr;
    uint32_t index = IndexOf(handle);
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.value || slot.generation != static_cast<uint32_t>(handle >> 32)) return nullptr;
    return &slot;
  }

  HandleKind kind_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
};

// Converts between the typed handles of the interface and the table's integer handles.
template <class H>
H ToHandle(uintptr_t value) {
  return reinterpret_cast<H>(value);
}
template <class H>
uintptr_t FromHandle(H handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

}  // namespace platform
