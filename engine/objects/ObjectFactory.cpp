#include "engine/objects/ObjectFactory.h"

namespace DEVizedu2 {

ObjectFactory* ObjectFactory::instance = nullptr;

void ObjectFactory::update(float) {}

void ObjectFactory::removeAllObjects() {}

} // namespace DEVizedu2
