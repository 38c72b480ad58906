#pragma once
// A component of any type with no data of its own, for tests of objects, systems and archetypes. It can
// count its deletions and remember what its section said.

#include <string>

#include "engine/objects/IComponent.h"
#include "engine/serialization/Serializer.h"

namespace testsupport {

class ProbeComponent : public DEVizedu2::IComponent {
public:
    explicit ProbeComponent(DEVizedu2::ComponentType type, int* deletions = nullptr)
        : IComponent(type), deletions(deletions)
    {
    }
    ~ProbeComponent() override
    {
        if (deletions) {
            ++*deletions;
        }
    }

    [[nodiscard]] ProbeComponent* clone() const override { return new ProbeComponent(*this); }
    // Reads the string "Value" of its section.
    void read(DEVizedu2::Serializer& serializer) override
    {
        if (serializer.reader) {
            serializer.reader->read("Value", value);
        }
        ++reads;
    }
    void write(DEVizedu2::Serializer&) override {}

    int* deletions; // incremented by the destructor, when set
    std::string value;
    int reads = 0;
};

} // namespace testsupport
