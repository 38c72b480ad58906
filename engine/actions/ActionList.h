#pragma once
// An action that runs other actions in numbered lanes. Lanes are walked in increasing number; within a lane the
// actions run side by side up to and including the first blocking one, and the rest wait for it to go.

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace DEVizedu2 {

class ActionList : public Action {
public:
    // An action stands at most this often in one walk of its lane: a looping action moved to the end of its
    // lane is reached once more, and two looping actions that would keep swapping ends stop there.
    static constexpr int MaxVisitsPerWalk = 2;

    struct Lane {
        int number = 0;
        // An entry is null once its action was cleared away during a walk of the list; the walk drops such
        // entries when it ends.
        std::list<std::unique_ptr<Action>> actions;
    };

    // Blocking, every other flag clear, no lanes.
    ActionList() : Action(true, false) {}
    ~ActionList() override;

    // Walks every lane once; the list is finished once no action is left in it (and stays so).
    void update(float dt) override;

    // The lane of that number, made empty when absent.
    Lane* getLane(int lane);
    // Appends the action to the lane; the list owns it from now on.
    void addAction(Action* action, int lane);
    // Puts the action in front of the lane; the list owns it from now on.
    void addActionFront(Action* action, int lane);
    // Deletes every action of the lane; the lane itself stays. Nothing happens when there is no such lane.
    void clearLane(int lane);
    // Deletes every action and every lane.
    void clear();
    // No lane holds an action.
    [[nodiscard]] bool isEmpty() const;

    std::map<int, std::unique_ptr<Lane>> lanes; // by increasing lane number
    int actionCount = 0;                        // actions in all lanes together

private:
    void walkLane(Lane& lane, float dt);
    // Takes every action out of the lane; deleted at once, or when the walk ends if one is under way.
    void discardActions(Lane& lane);
    // After the outermost walk: drops the emptied entries and deletes what was cleared during it.
    void sweep();

    int walkDepth = 0;               // walks of this list under way
    std::vector<std::unique_ptr<Action>> discarded; // cleared during a walk, deleted when it ends
    bool clearPending = false;       // clear was called during a walk: its emptied lanes go when it ends
};

} // namespace DEVizedu2
