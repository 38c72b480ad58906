// A game-object class registered from a static initialiser in a file that nothing else references, the way
// every level-object class of the game registers itself. The registry tests look it up by name only: should
// the test program's link ever drop this file, levels would silently fill with plain objects, and they fail.

#include "engine/objects/GameObject.h"
#include "engine/objects/TypeRegistry.h"

namespace {

class RegistrationProbe : public DEVizedu2::GameObject {
public:
    void update(float) override { ++updates; }

    int updates = 0;
};

const DEVizedu2::TypeRegistration<RegistrationProbe> registration("RegistrationProbe");

} // namespace
