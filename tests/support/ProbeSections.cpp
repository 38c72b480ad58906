/*
 * Swaps the engine's four component sections for probes that log what they read, and puts the old
 * ones back at the end. The constructor saves each installed section before replacing it; loading
 * an archetype then makes probes through createProbe, and an instance override reaches an existing
 * probe through overrideProbe. The log and the deletion count are static and start afresh with
 * each scope, so a second scope clears what an outer one recorded.
 */
#include "tests/support/ProbeSections.h"

#include <algorithm>

#include "engine/objects/GameObject.h"

namespace testsupport {

using DEVizedu2::ComponentType;
using DEVizedu2::IComponent;
using DEVizedu2::Serializer;

namespace {

const char* sectionNameOf(int type)
{
    switch (static_cast<ComponentType>(type)) {
    case ComponentType::Animation: return "Animation";
    case ComponentType::Graphics: return "Graphics";
    case ComponentType::Kinematics: return "Kinematics";
    case ComponentType::Collider: return "Collider";
    default: return "Other";
    }
}

class SectionProbe : public ProbeComponent {
public:
    // Cloning copies the counter's address, so clones are counted on deletion too.
    explicit SectionProbe(ComponentType type) : ProbeComponent(type, &ScopedProbeSections::deletions()) {}

    [[nodiscard]] SectionProbe* clone() const override { return new SectionProbe(*this); }
    void read(Serializer& serializer) override
    {
        ProbeComponent::read(serializer);
        std::string held;
        // An entry without a component is left out, and a probe with no owner logs nothing after
        // the slash.
        if (owner) {
            for (const auto& entry : owner->components) {
                if (entry.component) {
                    held += (held.empty() ? "" : ",") + std::to_string(entry.type);
                }
            }
        }
        ScopedProbeSections::reads().push_back(std::string(sectionNameOf(type)) + ":" + value + "/" + held);
    }
};

template <ComponentType Type>
IComponent* createProbe()
{
    return new SectionProbe(Type);
}

void overrideProbe(IComponent& component, Serializer& serializer)
{
    component.read(serializer);
}

DEVizedu2::ArchetypeSections::Section probeSection(const std::string& name)
{
    if (name == "Animation") {
        // Animation has no override function, unlike the other three.
        return {ComponentType::Animation, &createProbe<ComponentType::Animation>, nullptr};
    }
    if (name == "Graphics") {
        return {ComponentType::Graphics, &createProbe<ComponentType::Graphics>, &overrideProbe};
    }
    if (name == "Kinematics") {
        return {ComponentType::Kinematics, &createProbe<ComponentType::Kinematics>, &overrideProbe};
    }
    // Any other name ends up here; the constructor passes only its four names.
    return {ComponentType::Collider, &createProbe<ComponentType::Collider>, &overrideProbe};
}

} // namespace

ScopedProbeSections::ScopedProbeSections(std::vector<std::string> sectionNames)
{
    // The component sections not asked for are left unserved meanwhile, whichever components the engine
    // installs there, so a test sees exactly its probes.
    for (const char* name : {"Animation", "Graphics", "Kinematics", "Collider"}) {
        const bool probed = std::find(sectionNames.begin(), sectionNames.end(), name) != sectionNames.end();
        const auto* installed = DEVizedu2::ArchetypeSections::find(name);
        names.emplace_back(name);
        // A copy is kept, since the install below replaces the entry; a section that was not there
        // is saved as an empty one.
        previous.push_back(installed ? *installed : DEVizedu2::ArchetypeSections::Section{});
        DEVizedu2::ArchetypeSections::install(name, probed ? probeSection(name) : DEVizedu2::ArchetypeSections::Section{});
    }
    reads().clear();
    deletions() = 0;
}

ScopedProbeSections::~ScopedProbeSections()
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        DEVizedu2::ArchetypeSections::install(names[i].c_str(), previous[i]);
    }
}

std::vector<std::string>& ScopedProbeSections::reads()
{
    static std::vector<std::string> log;
    return log;
}

int& ScopedProbeSections::deletions()
{
    static int count = 0;
    return count;
}

} // namespace testsupport
