/*
 * Keeps two indexes over the same type records, one by name and one by type descriptor, and makes
 * objects through a record's "constructor". The maps store pointers, so a record must outlive its
 * lookups, and methods added after registerType, as TypeRegistration does, are still found.
 */
#include "engine/objects/TypeRegistry.h"

#include <map>

#include "engine/objects/GameObject.h"

namespace DEVizedu2 {

namespace {

// Built on first use, so registrations from any static initialiser find them ready; kept until exit.
std::map<std::string, TypeRecord*>& recordsByName()
{
    static std::map<std::string, TypeRecord*> records;
    return records;
}

std::map<std::type_index, TypeRecord*>& recordsByType()
{
    static std::map<std::type_index, TypeRecord*> records;
    return records;
}

} // namespace

GameObject* TypeRecord::callConstructor() const
{
    const auto method = methods.find(ConstructorName);
    if (method == methods.end() || !method->second.invoker) {
        return nullptr;
    }
    Variant result;
    method->second.invoker(method->second.function, {}, result);
    // The variant does not own the object, so its destruction here leaves the object alive for the
    // caller.
    return result.get<GameObject>();
}

void TypeRegistry::registerType(TypeRecord* record)
{
    if (!record || !record->name) {
        return;
    }
    recordsByName()[record->name] = record;
    // When another class takes over a name, the earlier class's record stays reachable by its
    // type.
    recordsByType()[std::type_index(*record->type)] = record;
}

TypeRecord* TypeRegistry::findType(const char* name)
{
    if (!name) {
        return nullptr;
    }
    const auto& records = recordsByName();
    const auto found = records.find(name);
    return found != records.end() ? found->second : nullptr;
}

TypeRecord* TypeRegistry::findType(const std::type_info& type)
{
    const auto& records = recordsByType();
    const auto found = records.find(std::type_index(type));
    return found != records.end() ? found->second : nullptr;
}

void invokeCreator(ReflectedMethod::Function function, const ReflectedArguments&, Variant& result)
{
    using Creator = GameObject* (*)();
    // The pointer was stored as a generic function type and must be cast back to its real type
    // before the call.
    result.hold(reinterpret_cast<Creator>(function)(), false);
}

} // namespace DEVizedu2
