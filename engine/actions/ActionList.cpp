#include "engine/actions/ActionList.h"

#include <algorithm>

namespace DEVizedu2 {

ActionList::~ActionList()
{
    // Lane by lane, then what was cleared, before the lanes themselves go.
    for (auto& [number, lane] : lanes) {
        for (auto& action : lane->actions) {
            action.reset();
        }
    }
    discarded.clear();
}

void ActionList::update(float dt)
{
    if (paused) {
        return;
    }
    ++walkDepth;
    // A lane made during the walk with a larger number than the one being walked is reached in this walk.
    for (auto& [number, lane] : lanes) {
        walkLane(*lane, dt);
    }
    if (--walkDepth == 0) {
        sweep();
    }
    if (actionCount == 0) {
        finished = true;
    }
}

void ActionList::walkLane(Lane& lane, float dt)
{
    std::list<std::unique_ptr<Action>>& entries = lane.actions;
    // The actions sent to the end of the lane in this walk, once per move.
    std::vector<const Action*> moved;
    for (auto entry = entries.begin(); entry != entries.end();) {
        Action* action = entry->get();
        if (!action) {
            ++entry;
            continue;
        }
        if (std::count(moved.begin(), moved.end(), action) >= MaxVisitsPerWalk) {
            break;
        }
        if (!action->paused) {
            if (!action->started) {
                action->start();
            }
            // A start that cleared the action's own lane has taken it out of the script.
            if (*entry) {
                action->update(dt);
            }
        }
        // Read after the update: even a blocking action that has just finished ends this lane's walk.
        const bool blocks = action->blocking;
        const auto next = std::next(entry);
        if (*entry && action->finished) {
            action->stop();
            if (action->looping) {
                if (next != entries.end()) {
                    entries.splice(entries.end(), entries, entry);
                    moved.push_back(action);
                }
                action->finished = false;
            } else {
                // Out of the lane first: its destructor may reach this list.
                const std::unique_ptr<Action> done = std::move(*entry);
                entries.erase(entry);
                --actionCount;
            }
        }
        if (blocks) {
            break;
        }
        entry = next;
    }
}

ActionList::Lane* ActionList::getLane(int lane)
{
    std::unique_ptr<Lane>& record = lanes[lane];
    if (!record) {
        record = std::make_unique<Lane>();
        record->number = lane;
    }
    return record.get();
}

void ActionList::addAction(Action* action, int lane)
{
    if (!action) {
        return;
    }
    getLane(lane)->actions.emplace_back(action);
    ++actionCount;
}

void ActionList::addActionFront(Action* action, int lane)
{
    if (!action) {
        return;
    }
    getLane(lane)->actions.emplace_front(action);
    ++actionCount;
}

void ActionList::discardActions(Lane& lane)
{
    int count = 0;
    for (std::unique_ptr<Action>& action : lane.actions) {
        if (!action) {
            continue;
        }
        ++count;
        if (walkDepth > 0) {
            discarded.push_back(std::move(action));
        } else {
            action.reset();
        }
    }
    // During a walk the emptied entries stay until it ends, so the walk's place in the lane stays valid.
    if (walkDepth == 0) {
        lane.actions.clear();
    }
    actionCount -= count;
}

void ActionList::clearLane(int lane)
{
    const auto found = lanes.find(lane);
    if (found != lanes.end()) {
        discardActions(*found->second);
    }
}

void ActionList::clear()
{
    for (auto& [number, lane] : lanes) {
        discardActions(*lane);
    }
    if (walkDepth > 0) {
        clearPending = true;
    } else {
        lanes.clear();
    }
}

bool ActionList::isEmpty() const
{
    for (const auto& [number, lane] : lanes) {
        for (const auto& action : lane->actions) {
            if (action) {
                return false;
            }
        }
    }
    return true;
}

void ActionList::sweep()
{
    for (auto& [number, lane] : lanes) {
        lane->actions.remove(nullptr);
    }
    if (clearPending) {
        clearPending = false;
        std::erase_if(lanes, [](const auto& entry) { return entry.second->actions.empty(); });
    }
    // Deleting may run actions' destructors that touch this list; take the batch first.
    std::vector<std::unique_ptr<Action>> batch;
    batch.swap(discarded);
    batch.clear();
}

} // namespace DEVizedu2
