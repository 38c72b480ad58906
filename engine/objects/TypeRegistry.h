#pragma once
// The classes of game objects registered at start-up under a name, each with a "constructor". The object
// factory makes an archetype's object through the record of the archetype's "Type".
//
// A class registers itself from a static initialiser in its own source file:
//     static const DEVizedu2::TypeRegistration<Shrine> shrineRegistration("Shrine");
// Nothing references such a registration, so the library holding it must be linked whole into the program.

#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/objects/Variant.h"

namespace DEVizedu2 {

class GameObject;

using ReflectedArguments = std::vector<Variant*>;

// A function of a registered class, called through its invoker with the function pointer, the arguments and
// the variant that receives the result.
struct ReflectedMethod {
    using Function = void (*)();
    using Invoker = void (*)(Function function, const ReflectedArguments& arguments, Variant& result);

    Function function = nullptr;
    Invoker invoker = nullptr;
};

// One static record per registered class.
struct TypeRecord {
    static constexpr const char* ConstructorName = "constructor";

    TypeRecord(const char* name, unsigned size, const std::type_info& type) : name(name), size(size), type(&type) {}
    TypeRecord(const TypeRecord&) = delete;
    TypeRecord& operator=(const TypeRecord&) = delete;

    // The new object made by the "constructor" method, or null when the record has none.
    [[nodiscard]] GameObject* callConstructor() const;
    [[nodiscard]] bool hasConstructor() const { return methods.contains(ConstructorName); }

    const char* name;
    unsigned size;                                      // the object's size in bytes
    unsigned reserved = 0;
    const std::type_info* type;                         // the class's type descriptor
    std::unordered_map<std::string, void*> properties;  // stays empty
    std::unordered_map<std::string, ReflectedMethod> methods; // only "constructor"
};

namespace TypeRegistry {

// Enters the record under its name and its type descriptor; a later record of the same name replaces it.
void registerType(TypeRecord* record);
// The record registered under that name, or null.
[[nodiscard]] TypeRecord* findType(const char* name);
[[nodiscard]] TypeRecord* findType(const std::type_info& type);

} // namespace TypeRegistry

// The invoker of "constructor": stores the object made by the function in the result, not owned.
void invokeCreator(ReflectedMethod::Function function, const ReflectedArguments& arguments, Variant& result);

// Makes a T in memory filled with zero bytes first, as the registered constructors always have; the memory
// comes from the class's own operator new (pooled, as for every game object), which its delete gives back.
template <class T>
GameObject* createZeroFilled()
{
    void* memory = T::operator new(sizeof(T));
    std::memset(memory, 0, sizeof(T));
    return static_cast<GameObject*>(::new (memory) T);
}

template <class T>
class TypeRegistration {
public:
    explicit TypeRegistration(const char* name) : record(name, sizeof(T), typeid(T))
    {
        static_assert(std::is_base_of_v<GameObject, T>, "only game objects are made through the registry");
        TypeRegistry::registerType(&record);
        using Creator = GameObject* (*)();
        const Creator creator = &createZeroFilled<T>;
        record.methods[TypeRecord::ConstructorName] =
            ReflectedMethod{reinterpret_cast<ReflectedMethod::Function>(creator), &invokeCreator};
    }
    TypeRegistration(const TypeRegistration&) = delete;
    TypeRegistration& operator=(const TypeRegistration&) = delete;

    TypeRecord record;
};

} // namespace DEVizedu2
