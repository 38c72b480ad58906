#pragma once
// A bare action list for tests of single actions and short scripts: actions go into its lanes and the list
// is updated as the action system would update it, a fixed step at a time.

#include "engine/actions/ActionList.h"

namespace testsupport {

// The action system's step at 60 updates a second.
inline constexpr float SixtiethOfASecond = 1.0f / 60.0f;

class ActionRunner {
public:
    // The list owns the action from now on; it is returned as given.
    template <class T>
    T* add(T* action, int lane = 0)
    {
        list.addAction(action, lane);
        return action;
    }

    // count updates of dt each.
    void update(float dt, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            list.update(dt);
        }
    }

    // Updates by dt until the list holds no action, at most limit times; returns the updates it took, or -1
    // when the list still holds actions after limit updates.
    int runToEnd(float dt = SixtiethOfASecond, int limit = 100000)
    {
        for (int i = 1; i <= limit; ++i) {
            list.update(dt);
            if (list.isEmpty()) {
                return i;
            }
        }
        return -1;
    }

    DEVizedu2::ActionList list;
};

} // namespace testsupport
