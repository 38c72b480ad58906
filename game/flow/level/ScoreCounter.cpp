/*
 * Keeps the two collectable numbers and rewrites the label's text whenever either is set, so code
 * that changes count or total directly leaves the old text showing.
 */
#include "game/flow/level/ScoreCounter.h"

#include "engine/graphics/Label.h"
#include "engine/serialization/GameSettings.h"

namespace ZarkinVask {

using namespace DEVizedu2;

std::string readScoreFontFile(const std::string& settingsFile)
{
    std::string fontFile;
    JsonFile settings(settingsFile);
    // A settings file that did not open leaves the name empty, as does a missing key.
    if (settings.opened()) {
        settings.reader().read("ScoreFontFile", fontFile);
    }
    return fontFile;
}

ScoreCounter::ScoreCounter() : label(std::make_unique<Label>(readScoreFontFile(GameSettingsFile), "0"))
{
    // Replaces the plain "0" the label was built with by "0/0".
    setCount(0);
}

ScoreCounter::~ScoreCounter() = default;

void ScoreCounter::setCount(unsigned value)
{
    count = value;
    showNumbers();
}

void ScoreCounter::setTotal(unsigned value)
{
    total = value;
    showNumbers();
}

void ScoreCounter::showNumbers()
{
    label->setText(std::to_string(count) + "/" + std::to_string(total));
}

} // namespace ZarkinVask
