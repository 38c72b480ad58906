#pragma once
// Archetype sections served by probe components, for tests of the section table that stand in for the
// component sections later parts of the engine install. Each probe component is made with the section's
// component type, reads the string "Value" of its section, and remembers which types its owner held when it
// read. An instance override reads into the object's probe the same way.

#include <string>
#include <vector>

#include "engine/objects/ArchetypeSections.h"
#include "tests/support/ProbeComponent.h"

namespace testsupport {

// Installs probe sections under the given names, of "Animation", "Graphics", "Kinematics" and "Collider", and
// leaves the others of these four unserved, for as long as it lives; then puts back what was there.
class ScopedProbeSections {
public:
    explicit ScopedProbeSections(std::vector<std::string> names);
    ScopedProbeSections(const ScopedProbeSections&) = delete;
    ScopedProbeSections& operator=(const ScopedProbeSections&) = delete;
    ~ScopedProbeSections();

    // Every probe component a section made or an override reached, in order: "<section>:<value>", with
    // the component types the owner held at that moment after a slash, e.g. "Graphics:red/1,5".
    static std::vector<std::string>& reads();
    // Probe components deleted since the last clear of this counter.
    static int& deletions();

private:
    std::vector<std::string> names;
    std::vector<DEVizedu2::ArchetypeSections::Section> previous;
};

} // namespace testsupport
