#pragma once
// Objects addressed by generation-checked handles (platform/Audio.h). A slot is free, live, or retired: a
// retired slot no longer answers to any handle but still holds its object until it is freed, so an object
// that ends on the audio thread is destroyed later on the main thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Audio.h"

namespace platform::audio {

template <typename Handle, typename Object>
class SlotTable {
public:
    [[nodiscard]] Object* find(Handle handle)
    {
        if (!handle || handle.slot >= slots.size()) {
            return nullptr;
        }
        Slot& slot = slots[handle.slot];
        return slot.state == State::Live && slot.generation == handle.generation ? &*slot.object : nullptr;
    }

    [[nodiscard]] const Object* find(Handle handle) const
    {
        return const_cast<SlotTable*>(this)->find(handle);
    }

    // Reuses a free slot, or grows the table.
    Handle add(Object object)
    {
        std::size_t index = 0;
        while (index < slots.size() && slots[index].state != State::Free) {
            ++index;
        }
        if (index == slots.size()) {
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.object.emplace(std::move(object));
        slot.state = State::Live;
        return Handle{static_cast<std::uint32_t>(index), slot.generation};
    }

    // The handle goes stale; the object stays until free() or freeRetired().
    void retire(std::size_t index)
    {
        Slot& slot = slots[index];
        if (slot.state == State::Live) {
            slot.state = State::Retired;
            advance(slot);
        }
    }

    void free(std::size_t index)
    {
        Slot& slot = slots[index];
        if (slot.state == State::Live) {
            advance(slot);
        }
        slot.state = State::Free;
        slot.object.reset();
    }

    void freeRetired()
    {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            if (slots[index].state == State::Retired) {
                free(index);
            }
        }
    }

    void freeAll()
    {
        for (std::size_t index = 0; index < slots.size(); ++index) {
            free(index);
        }
    }

    [[nodiscard]] std::size_t size() const { return slots.size(); }
    [[nodiscard]] bool isLive(std::size_t index) const { return slots[index].state == State::Live; }
    [[nodiscard]] Object& at(std::size_t index) { return *slots[index].object; }
    [[nodiscard]] const Object& at(std::size_t index) const { return *slots[index].object; }
    [[nodiscard]] Handle handleOf(std::size_t index) const
    {
        return Handle{static_cast<std::uint32_t>(index), slots[index].generation};
    }

private:
    enum class State { Free, Live, Retired };

    struct Slot {
        std::optional<Object> object; // set while live or retired
        std::uint32_t generation = 1; // advanced each time a live object ends; never 0
        State state = State::Free;
    };

    static void advance(Slot& slot)
    {
        if (++slot.generation == 0) {
            slot.generation = 1;
        }
    }

    std::vector<Slot> slots; // never shrinks, so a slot's generation outlives every handle made for it
};

} // namespace platform::audio
