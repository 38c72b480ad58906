/*
 * Checks the counter's "count/total" text after each setter, and that the score font is read from
 * a settings file.
 */
#include "game/flow/level/ScoreCounter.h"

#include <gtest/gtest.h>

#include "engine/graphics/Label.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using ZarkinVask::ScoreCounter;

TEST(ScoreCounterTest, ShowsCountSlashTotalWhicheverIsSetAndWhateverTheyAre)
{
    testsupport::LevelSession session;
    ScoreCounter counter;
    EXPECT_EQ(counter.label->text, "0/0");
    counter.setCount(3);
    counter.setTotal(12);
    EXPECT_EQ(counter.label->text, "3/12");
    // The count is not clamped to the total, so 13 of 12 is shown as it is.
    counter.setCount(13);
    EXPECT_EQ(counter.label->text, "13/12");
    EXPECT_EQ(counter.count, 13u);
    EXPECT_EQ(counter.total, 12u);
}

TEST(ScoreCounterTest, TheScoreFontIsTheSettingsFileEntryOrNothing)
{
    testsupport::TempFolder folder;
    EXPECT_EQ(ZarkinVask::readScoreFontFile(folder.write("a.cfg", R"({"ScoreFontFile": "f.json"})")), "f.json");
    EXPECT_EQ(ZarkinVask::readScoreFontFile(folder.write("b.cfg", R"({"Other": 1})")), "");
    // A value that is not a string counts as no entry.
    EXPECT_EQ(ZarkinVask::readScoreFontFile(folder.write("c.cfg", R"({"ScoreFontFile": 4})")), "");
    // The folder only names this path and nothing is written to it, so the file does not exist.
    EXPECT_EQ(ZarkinVask::readScoreFontFile(folder.file("none.cfg")), "");
}

} // namespace
