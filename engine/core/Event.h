#pragma once
// The base of every event: a name to dispatch by, the sender, then the kind's payload in the derived class.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace DEVizedu2 {

class Event {
public:
    explicit Event(std::string name, void* sender = nullptr) : name(std::move(name)), sender(sender) {}
    virtual ~Event() = default;

    std::string name;
    void* sender; // set by whoever posts the event; never read by the event system
    // The objects the event is about (ids), when it is about objects: besides every handler of its name,
    // the handlers connected for one of these objects hear it.
    std::array<int, 2> objects{};
    int objectCount = 0;
};

// A console command "con_" + command, with the command's words.
class ConsoleEvent : public Event {
public:
    ConsoleEvent(std::string name, std::vector<std::string> words, void* sender = nullptr)
        : Event(std::move(name), sender), words(std::move(words))
    {
    }

    std::vector<std::string> words;
};

} // namespace DEVizedu2
