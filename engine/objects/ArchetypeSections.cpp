/*
 * Keeps one slot for each name in Order, filled by install and looked up by find, both of which
 * turn the name into an index with indexOf. The table lives inside a function, so whichever call
 * comes first builds it.
 */
#include "engine/objects/ArchetypeSections.h"

#include <cstring>

#include "engine/objects/DataComponent.h"
#include "engine/objects/TransformComponent.h"

namespace DEVizedu2::ArchetypeSections {

namespace {

IComponent* createTransform()
{
    return new TransformComponent;
}

void overrideTransform(IComponent& component, Serializer& serializer)
{
    component.read(serializer);
}

IComponent* createData()
{
    return new DataComponent;
}

int indexOf(const char* name)
{
    if (!name) {
        return -1;
    }
    for (std::size_t i = 0; i < Order.size(); ++i) {
        if (std::strcmp(Order[i], name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Built on first use, so components installing their sections from static initialisers find it ready. The
// two sections of this folder's own components are there from the start.
std::array<Section, Order.size()>& table()
{
    static std::array<Section, Order.size()> sections = [] {
        std::array<Section, Order.size()> initial{};
        // "Transform" is at index 0 of Order and "Data" at 5. Taking either name out of Order
        // would make indexOf return -1, and the cast would turn that into an index far outside the
        // array.
        initial[static_cast<std::size_t>(indexOf("Transform"))] = {ComponentType::Transform, &createTransform,
                                                                    &overrideTransform};
        initial[static_cast<std::size_t>(indexOf("Data"))] = {ComponentType::Data, &createData, nullptr};
        return initial;
    }();
    return sections;
}

} // namespace

bool install(const char* name, const Section& section)
{
    const int index = indexOf(name);
    if (index < 0) {
        return false;
    }
    // A later install under the same name replaces the earlier section, including the two filled
    // in at the start.
    table()[static_cast<std::size_t>(index)] = section;
    return true;
}

const Section* find(const char* name)
{
    const int index = indexOf(name);
    if (index < 0) {
        return nullptr;
    }
    const Section& section = table()[static_cast<std::size_t>(index)];
    // A null create marks an empty slot, so a section installed without one is not found either.
    return section.create ? &section : nullptr;
}

} // namespace DEVizedu2::ArchetypeSections
