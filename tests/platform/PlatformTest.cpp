/*
 * Checks the order in which a Bundle destroys its parts: wrappers around the headless backends
 * write their names to a shared log as they are destroyed.
 */
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/FakeWindow.h"
#include "platform/headless/RecordingDrawDevice.h"

namespace {

using Log = std::vector<std::string>;

// A backend that notes its end in the log.
template <class Backend>
class Logged : public Backend {
public:
    Logged(Log& log, std::string name) : log(log), name(std::move(name)) {}
    ~Logged() override { log.push_back(name); }

private:
    Log& log;
    std::string name;
};

TEST(PlatformTest, TheDrawDeviceGoesBeforeTheWindow)
{
    // Outlives the inner scope because the wrappers hold a reference to it and write there while
    // the bundle is destroyed.
    Log log;
    {
        platform::Bundle bundle;
        bundle.window = std::make_unique<Logged<platform::headless::FakeWindow>>(log, "window");
        bundle.drawDevice = std::make_unique<Logged<platform::headless::RecordingDrawDevice>>(log, "draw device");
    }
    EXPECT_EQ(log, (Log{"draw device", "window"}));
}

} // namespace
