#pragma once
// A member's place in a system's list of pointers kept in the order the members joined: joining appends and
// remembers the place, leaving erases it (or, while the list is being walked, empties it for the walk's end
// to erase), both in constant time, so that making or dropping many objects costs no search of the list.
// A copy of a member starts outside every list.

#include <list>

#include "engine/core/PooledAllocation.h"

namespace DEVizedu2 {

// A system's list of its members: walked every step, so its nodes are pooled and lie in joining order. It
// remembers whether a member left during a walk, so the walk's end erases the emptied entries only then
// instead of going over the whole list again every step.
template <class T>
class MemberList : public std::list<T*, PoolAllocator<T*>> {
public:
    using std::list<T*, PoolAllocator<T*>>::list;

    // Erases the entries emptied since the last call, if any.
    void dropEmptied()
    {
        if (hasEmptied) {
            this->remove(nullptr);
            hasEmptied = false;
        }
    }

private:
    template <class>
    friend class ListPlace;
    bool hasEmptied = false;
};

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
            list.hasEmptied = true;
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
