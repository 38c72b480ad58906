#pragma once
// An object template read from an archetype file (.qfo) or a built-in JSON text: the class name to make and
// the template components every object made from it gets a copy of.

#include <istream>
#include <string>
#include <unordered_map>

namespace DEVizedu2 {

class GameObject;
class IComponent;
class Serializer;

class Archetype {
public:
    // The name an archetype built from text carries instead of a file name.
    static constexpr const char* TextName = "NULL";
    // The source name a text is parsed under.
    static constexpr const char* TextSourceName = "Archetype Data";

    // Reads the archetype file; a file that does not open gives an archetype with no prototype and no
    // components.
    explicit Archetype(const std::string& fileName);
    // Reads the archetype from a text.
    explicit Archetype(std::istream& text);
    Archetype(const Archetype&) = delete;
    Archetype& operator=(const Archetype&) = delete;
    // Deletes the prototype, and with it the template components.
    virtual ~Archetype();

    std::string type;  // the "Type" value: the class looked up in the type registry
    std::string name;  // the file read, or "NULL" for a text
    std::unordered_map<std::string, IComponent*> components; // by section name; owned by the prototype
    GameObject* prototype = nullptr; // id 0 and not live, so its components reach no system

private:
    // "Type" and the sections in their fixed order; the reader's current value is the document's root.
    void read(Serializer& serializer);
};

} // namespace DEVizedu2
