#pragma once
// The window interface the user-interface system drives once per frame.

namespace DEVizedu2 {

class VirtualUserInterface {
public:
    virtual ~VirtualUserInterface() = default;
    virtual void update(float dt) = 0;
};

} // namespace DEVizedu2
