#pragma once
// A member's place in a system's list of pointers kept in the order the members joined: joining appends and
// remembers the place, leaving erases it (or, while the list is being walked, empties it for the walk's end
// to erase), both in constant time, so that making or dropping many objects costs no search of the list.
// A copy of a member starts outside every list.

#include <list>

#include "engine/core/PooledAllocation.h"

namespace DEVizedu2 {

// A system's list of its members: walked every step, so its nodes are pooled and lie in joining order.
template <class T>
using MemberList = std::list<T*, PoolAllocator<T*>>;

template <class T>
class ListPlace {
public:
    ListPlace() = default;
    ListPlace(const ListPlace&) {}
    ListPlace& operator=(const ListPlace&) { return *this; }

    [[nodiscard]] bool listed() const { return isListed; }

    void join(MemberList<T>& list, T* member)
    {
        at = list.insert(list.end(), member);
        isListed = true;
    }

    // walking: the entry is emptied (null) instead, to be erased when the walk is over.
    void leave(MemberList<T>& list, bool walking = false)
    {
        if (!isListed) {
            return;
        }
        if (walking) {
            *at = nullptr;
        } else {
            list.erase(at);
        }
        isListed = false;
    }

private:
    typename MemberList<T>::iterator at;
    bool isListed = false;
};

} // namespace DEVizedu2
