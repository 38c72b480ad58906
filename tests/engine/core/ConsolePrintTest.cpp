/*
 * Checks that console printing fills in printf-style arguments and ends each call's text with one
 * newline.
 */
#include "engine/core/ConsolePrint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsolePrintTest, PrintsTheFormattedTextAsOneLine)
{
    testing::internal::CaptureStdout();
    DEVizedu2::consolePrint("Layer %s does not exist (%d)", "Ghosts", 3);
    DEVizedu2::consolePrint("done");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Layer Ghosts does not exist (3)\ndone\n");
}

} // namespace
