#pragma once
// A game state that logs each of its operations, and its deletion, as "<name>.<operation>".

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameState.h"

namespace testsupport {

class ProbeState : public DEVizedu2::GameState {
public:
    ProbeState(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    ~ProbeState() override { log.push_back(name + ".delete"); }

    void load() override { record("load"); }
    void initialize() override { record("initialize"); }
    void update(float) override { record("update"); }
    void free() override { record("free"); }
    void unload() override { record("unload"); }

    // Runs after the named operation is logged ("load", "update", ...), to act from inside it.
    std::function<void(const std::string& operation)> onCall;

private:
    void record(const char* operation)
    {
        log.push_back(name + "." + operation);
        if (onCall) {
            onCall(operation);
        }
    }

    std::string name;
    std::vector<std::string>& log;
};

} // namespace testsupport
