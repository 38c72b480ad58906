/*
 * Builds an object template from JSON: the prototype gets one component for each installed section
 * present in the document, and the components map points at those same components by section name.
 * Both constructors end in read, but the file one skips it when the file does not open.
 */
#include "engine/objects/Archetype.h"

#include "engine/objects/ArchetypeSections.h"
#include "engine/objects/GameObject.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

Archetype::Archetype(const std::string& fileName) : name(fileName)
{
    JsonFile file(fileName);
    if (file.opened()) {
        read(file.serializer());
    }
}

Archetype::Archetype(std::istream& text) : name(TextName)
{
    Serializer serializer(Serializer::ReadMode);
    serializer.reader->parse(text, TextSourceName);
    read(serializer);
}

Archetype::~Archetype()
{
    delete prototype;
}

void Archetype::read(Serializer& serializer)
{
    prototype = new GameObject(0);
    // Must be cleared before the first addComponent, which would otherwise announce the template
    // components to the systems.
    prototype->live = false;
    VirtualReader& reader = *serializer.reader;
    reader.read("Type", type);
    for (const char* sectionName : ArchetypeSections::Order) {
        const ArchetypeSections::Section* section = ArchetypeSections::find(sectionName);
        if (!section || !reader.hasKey(sectionName)) {
            continue;
        }
        IComponent* component = section->create();
        if (!component) {
            continue;
        }
        // Attached before it reads, so a section can see the components read before it.
        prototype->addComponent(component);
        if (reader.enter(sectionName, VirtualReader::KindObject)) {
            component->read(serializer);
            reader.leave();
        }
        // Reached even when enter fails, so the component then keeps its defaults and is still
        // copied into new objects.
        components[sectionName] = component;
    }
}

} // namespace DEVizedu2
