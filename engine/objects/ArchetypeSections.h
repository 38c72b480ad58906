#pragma once
// The component sections of archetype files, in the fixed order in which an archetype reads them, and what
// each section does in a level's instance overrides. Each component class installs its own section from a
// static initialiser in its source file, so a new component plugs in without the readers changing:
//     static const bool installed = ArchetypeSections::install("Graphics",
//         {ComponentType::Graphics, &createGraphicsComponent, &overrideGraphics});
// The order matters: the graphics component reads its section differently when its owner already holds an
// animation component.

#include <array>

#include "engine/objects/ComponentType.h"

namespace DEVizedu2 {

class IComponent;
class Serializer;

namespace ArchetypeSections {

inline constexpr std::array<const char*, 6> Order{"Transform", "Animation", "Graphics", "Kinematics", "Collider",
                                                  "Data"};

struct Section {
    ComponentType componentType = ComponentType::Undefined;
    // A new component holding the defaults it has before its section is read; null leaves the section unread.
    IComponent* (*create)() = nullptr;
    // Applies a level instance's section to the object's component of componentType; the reader's current
    // value is the instance's section. An override that must take the component out of its system while it
    // changes does so itself. Null when instances cannot override the section.
    void (*applyOverride)(IComponent& component, Serializer& serializer) = nullptr;
};

// Installs the section of that name; false, and nothing installed, for a name outside Order.
bool install(const char* name, const Section& section);
// The installed section of that name; null when the name is outside Order or nothing is installed there.
[[nodiscard]] const Section* find(const char* name);

} // namespace ArchetypeSections
} // namespace DEVizedu2
