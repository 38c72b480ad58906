#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/FakeWindow.h"
#include "platform/headless/RecordingDrawDevice.h"

namespace {

using Log = std::vector<std::string>;

class LoggedWindow : public platform::headless::FakeWindow {
public:
    explicit LoggedWindow(Log& log) : log(log) {}
    ~LoggedWindow() override { log.push_back("window"); }

private:
    Log& log;
};

class LoggedDrawDevice : public platform::headless::RecordingDrawDevice {
public:
    explicit LoggedDrawDevice(Log& log) : log(log) {}
    ~LoggedDrawDevice() override { log.push_back("draw device"); }

private:
    Log& log;
};

TEST(PlatformTest, TheDrawDeviceGoesBeforeTheWindow)
{
    Log log;
    {
        platform::Bundle bundle;
        bundle.window = std::make_unique<LoggedWindow>(log);
        bundle.drawDevice = std::make_unique<LoggedDrawDevice>(log);
    }
    EXPECT_EQ(log, (Log{"draw device", "window"}));
}

} // namespace
