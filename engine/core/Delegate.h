#pragma once
// Owned callables: a free function, or a member function bound to an object. Event handlers, menu callbacks,
// scripted calls and state-transition conditions are all delegates. Copying a delegate clones its call object.

#include <memory>
#include <utility>

#include "engine/core/PooledAllocation.h"

namespace DEVizedu2 {

template <typename Signature>
class IDelegate_Call;

// The call-object interface of one signature.
template <typename R, typename... Args>
class IDelegate_Call<R(Args...)> {
public:
    // Pooled: an event's handlers are called every step, through the call objects of their delegates.
    static void* operator new(std::size_t size) { return poolAllocate<IDelegate_Call>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<IDelegate_Call>(block, size); }
    static constexpr int StaticCall = 0;
    static constexpr int MemberCall = 1;

    virtual ~IDelegate_Call() = default;
    virtual R invoke(Args... args) = 0;
    [[nodiscard]] virtual IDelegate_Call* clone() const = 0;
    // MemberCall or StaticCall.
    [[nodiscard]] virtual int callType() const = 0;
    // True when the other call object holds the same function; the bound object is not compared.
    [[nodiscard]] virtual bool equals(const IDelegate_Call& other) const = 0;
};

template <typename Signature, typename T>
class Delegate_Member_Call;

template <typename R, typename... Args, typename T>
class Delegate_Member_Call<R(Args...), T> : public IDelegate_Call<R(Args...)> {
public:
    using Method = R (T::*)(Args...);

    Delegate_Member_Call(T* object, Method method) : object(object), method(method) {}

    R invoke(Args... args) override { return (object->*method)(std::forward<Args>(args)...); }
    [[nodiscard]] Delegate_Member_Call* clone() const override { return new Delegate_Member_Call(*this); }
    [[nodiscard]] int callType() const override { return IDelegate_Call<R(Args...)>::MemberCall; }
    [[nodiscard]] bool equals(const IDelegate_Call<R(Args...)>& other) const override
    {
        // Member pointers of different classes cannot be compared, so the class must match first.
        const auto* same = dynamic_cast<const Delegate_Member_Call*>(&other);
        return same && same->method == method;
    }

    T* object;
    Method method;
};

template <typename Signature>
class Delegate_Static_Call;

template <typename R, typename... Args>
class Delegate_Static_Call<R(Args...)> : public IDelegate_Call<R(Args...)> {
public:
    using Function = R (*)(Args...);

    explicit Delegate_Static_Call(Function function) : function(function) {}

    R invoke(Args... args) override { return function(std::forward<Args>(args)...); }
    [[nodiscard]] Delegate_Static_Call* clone() const override { return new Delegate_Static_Call(*this); }
    [[nodiscard]] int callType() const override { return IDelegate_Call<R(Args...)>::StaticCall; }
    [[nodiscard]] bool equals(const IDelegate_Call<R(Args...)>& other) const override
    {
        const auto* same = dynamic_cast<const Delegate_Static_Call*>(&other);
        return same && same->function == function;
    }

    Function function;
};

template <typename Signature>
class Delegate;

// Delegate<void(const Event*)> handler(this, &Shrine::onVaskming);  or  Delegate<void()> call(&quitGame);
template <typename R, typename... Args>
class Delegate<R(Args...)> {
public:
    using Call = IDelegate_Call<R(Args...)>;

    Delegate() = default;
    Delegate(R (*function)(Args...)) : call(new Delegate_Static_Call<R(Args...)>(function)) {}
    template <typename T>
    Delegate(T* object, R (T::*method)(Args...)) : call(new Delegate_Member_Call<R(Args...), T>(object, method))
    {
    }
    Delegate(const Delegate& other) : call(other.call ? other.call->clone() : nullptr) {}
    // Moving takes the call object over; the source is left empty.
    Delegate(Delegate&& other) noexcept = default;
    Delegate& operator=(const Delegate& other)
    {
        if (this != &other) {
            call.reset(other.call ? other.call->clone() : nullptr);
        }
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept = default;
    virtual ~Delegate() = default;

    // An empty delegate does nothing and returns R's default value.
    R operator()(Args... args) const
    {
        if (!call) {
            return R();
        }
        return call->invoke(std::forward<Args>(args)...);
    }

    [[nodiscard]] explicit operator bool() const { return call != nullptr; }

    // Same kind of call and same function; the bound objects are not compared. Two empty delegates match.
    [[nodiscard]] bool sameFunction(const Delegate& other) const
    {
        if (!call || !other.call) {
            return !call && !other.call;
        }
        return call->callType() == other.call->callType() && other.call->equals(*call);
    }

    [[nodiscard]] const Call* callObject() const { return call.get(); }

private:
    std::unique_ptr<Call> call; // the owned call object; null when empty
};

} // namespace DEVizedu2
