#pragma once
// The result of a call made through the class registry: a pointer to a value, deleted with the variant only
// when the variant owns it.

namespace DEVizedu2 {

class Variant {
public:
    Variant() = default;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    Variant(Variant&& other) noexcept { *this = static_cast<Variant&&>(other); }
    Variant& operator=(Variant&& other) noexcept
    {
        if (this != &other) {
            release();
            value = other.value;
            owned = other.owned;
            destroy = other.destroy;
            other.value = nullptr;
            other.owned = false;
        }
        return *this;
    }
    virtual ~Variant() { release(); }

    // Holds the value, deleting whatever was held before (when owned).
    template <class T>
    void hold(T* held, bool takeOwnership)
    {
        release();
        value = held;
        owned = takeOwnership;
        destroy = [](void* p) { delete static_cast<T*>(p); };
    }

    template <class T>
    [[nodiscard]] T* get() const
    {
        return static_cast<T*>(value);
    }

    void* value = nullptr;
    bool owned = false;

private:
    void release()
    {
        if (owned && value && destroy) {
            destroy(value);
        }
        value = nullptr;
        owned = false;
    }

    void (*destroy)(void*) = nullptr; // deletes the value as the type it was held as
};

} // namespace DEVizedu2
