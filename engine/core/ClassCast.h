#pragma once
// A cast down a class hierarchy for what is asked for many times a step (the core's systems, the event of
// every contact): an object of exactly the class asked for is told by its type record, and only an object of
// another class goes through dynamic_cast.

#include <typeinfo>

namespace DEVizedu2 {

// The object as a Derived (const-qualified when the object is), or null when it is none or is null.
template <class Derived, class Base>
[[nodiscard]] Derived* classCast(Base* object)
{
    if (!object) {
        return nullptr;
    }
    if (typeid(*object) == typeid(Derived)) {
        return static_cast<Derived*>(object);
    }
    return dynamic_cast<Derived*>(object);
}

} // namespace DEVizedu2
