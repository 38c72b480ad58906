#pragma once
// A named table of values that stays empty: a "Data" section in an archetype only gives the object an empty
// data component.

#include <map>
#include <string>

#include "engine/objects/IComponent.h"
#include "engine/objects/Variant.h"

namespace DEVizedu2 {

class DataComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Data;

    DataComponent() : IComponent(Type) {}

    // A new empty data component.
    [[nodiscard]] DataComponent* clone() const override { return new DataComponent; }
    // The section's contents are not read.
    void read(Serializer&) override {}
    void write(Serializer&) override {}

    std::map<std::string, Variant> values;
};

} // namespace DEVizedu2
