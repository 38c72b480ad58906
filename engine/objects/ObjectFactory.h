#pragma once
// Creates, updates and deletes the game objects. Holds no objects yet.

namespace DEVizedu2 {

class ObjectFactory {
public:
    ObjectFactory() = default;
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;
    virtual ~ObjectFactory() = default;

    void update(float dt);
    void removeAllObjects();

    static ObjectFactory* instance; // the Core's factory
};

} // namespace DEVizedu2
