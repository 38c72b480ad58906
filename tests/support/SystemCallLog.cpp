#include "tests/support/SystemCallLog.h"

#include <memory>

namespace testsupport {
namespace {

using DEVizedu2::IComponent;
using DEVizedu2::ISystem;
using DEVizedu2::SystemType;

class RecordingSystem : public ISystem {
public:
    // The base class is initialized before the members, so the type is read while wrapped still
    // holds the system; only then does it move into inner.
    RecordingSystem(std::unique_ptr<ISystem> wrapped, std::string name, std::shared_ptr<SystemCallLog> log)
        : ISystem(static_cast<SystemType>(wrapped->type)), inner(std::move(wrapped)), name(std::move(name)),
          log(std::move(log))
    {
        // Copied once, at wrapping. A later change to the inner system's own flags does not show
        // on the recorder, nor the other way round.
        flags = inner->flags;
        handledTypes = inner->handledTypes;
    }

    void initialize() override
    {
        // Logged before it is passed on, so recorded calls that the inner system sets off in turn
        // stand after this one in the log.
        log->calls.push_back({name, "initialize"});
        inner->initialize();
    }
    void update(float dt) override
    {
        log->calls.push_back({name, "update", dt});
        inner->update(dt);
    }
    void shutdown() override
    {
        log->calls.push_back({name, "shutdown"});
        inner->shutdown();
    }
    void addComponent(IComponent* component) override
    {
        log->calls.push_back({name, "addComponent"});
        inner->addComponent(component);
    }
    void removeComponent(IComponent* component) override
    {
        log->calls.push_back({name, "removeComponent"});
        inner->removeComponent(component);
    }

private:
    std::unique_ptr<ISystem> inner;
    std::string name;
    std::shared_ptr<SystemCallLog> log;
};

class ObservedSystem : public ISystem {
public:
    ObservedSystem(std::unique_ptr<ISystem> wrapped, std::function<void(float)> afterUpdate)
        : ISystem(static_cast<SystemType>(wrapped->type)), inner(std::move(wrapped)),
          afterUpdate(std::move(afterUpdate))
    {
        flags = inner->flags;
        handledTypes = inner->handledTypes;
    }

    void initialize() override { inner->initialize(); }
    void update(float dt) override
    {
        // The inner system goes first, so the callback sees what this update left behind. The
        // callback is called unconditionally and must hold a function: an empty std::function
        // throws.
        inner->update(dt);
        afterUpdate(dt);
    }
    void shutdown() override { inner->shutdown(); }
    void addComponent(IComponent* component) override { inner->addComponent(component); }
    void removeComponent(IComponent* component) override { inner->removeComponent(component); }

private:
    std::unique_ptr<ISystem> inner;
    std::function<void(float)> afterUpdate;
};

} // namespace

const char* slotName(int slot)
{
    // The names stand in the order of SystemSlot. A slot added to the enum needs its name at the
    // same position here, or later names shift and the last entry is null.
    static const char* const names[SlotCount] = {"gameState", "objects", "events", "interface", "input",  "behavior",
                                                 "sound",     "physics", "graphics", "actions", "level"};
    // Any index outside the enum, negative ones included, gives "extra", so systems registered
    // past the level slot share one name in the log.
    return slot >= 0 && slot < SlotCount ? names[slot] : "extra";
}

std::vector<float> SystemCallLog::updatesOf(const std::string& system) const
{
    std::vector<float> dts;
    for (const SystemCall& call : calls) {
        if (call.system == system && call.call == "update") {
            dts.push_back(call.dt);
        }
    }
    return dts;
}

std::vector<std::string> SystemCallLog::updateOrder() const
{
    std::vector<std::string> order;
    for (const SystemCall& call : calls) {
        // Repeats are kept: two frames list each updated system twice.
        if (call.call == "update") {
            order.push_back(call.system);
        }
    }
    return order;
}

std::shared_ptr<SystemCallLog> recordSystemCalls(DEVizedu2::Core& core)
{
    auto log = std::make_shared<SystemCallLog>();
    for (std::size_t slot = 0; slot < core.systems.size(); ++slot) {
        // The recorder takes the system out of the slot, then the slot takes the recorder, so
        // ownership passes along without a copy.
        core.systems[slot] =
            std::make_unique<RecordingSystem>(std::move(core.systems[slot]), slotName(static_cast<int>(slot)), log);
    }
    return log;
}

} // namespace testsupport

namespace testsupport {

void observeSystem(DEVizedu2::Core& core, int slot, std::function<void(float dt)> afterUpdate)
{
    // at() throws for a slot outside the container; a negative slot becomes a huge index and
    // throws as well.
    auto& system = core.systems.at(static_cast<std::size_t>(slot));
    system = std::make_unique<ObservedSystem>(std::move(system), std::move(afterUpdate));
}

} // namespace testsupport
