/*
 * Checks the shrine's seal: hits fill its progress until it breaks and the level finishes, while
 * passing time drains it. play writes a level with a chosen number of needed collectables and runs
 * one frame. The tests then send contact and hit events and set the score directly. A hit counts
 * only after enter and with the score at the needed number, and leave puts the progress back to
 * zero.
 */
#include "game/objects/Shrine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EventSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/physics/CollisionEvent.h"
#include "game/flow/level/Level.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

constexpr const char* Hero = R"({"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]})";
constexpr const char* TheShrine =
    R"({"Type": "Resources/Objects/Shrine.qfo", "Instances": [{"Transform": {"Position": {"x": 400, "y": 0}}}]})";
constexpr const char* Crate = R"({"Type": "tests/support/objects/Crate.qfo", "Instances": [{}]})";

struct ShrineTest : ::testing::Test {
    Shrine& play(unsigned needed, const std::string& extra = "")
    {
        // extra is pasted straight after the shrine in the object list, so it has to begin with
        // its own comma.
        const std::string text = std::string(R"({"Objects": [)") + Hero + ", " + TheShrine + extra +
                                 R"(], "LevelConstants": {"CollectablesNeeded": )" + std::to_string(needed) + "}}";
        level = &session.enterLevel(folder.write("level.qfl", text));
        session.frames(1);
        shrine = dynamic_cast<Shrine*>(session.findObject("Shrine"));
        EXPECT_NE(shrine, nullptr);
        EXPECT_NE(Zarkin::instance, nullptr);
        return *shrine;
    }
    void contact(const char* name, unsigned a, unsigned b)
    {
        CollisionEvent event(name, nullptr, static_cast<int>(a), static_cast<int>(b), {}, 0.0f);
        EventSystem::dispatchNow(&event);
    }
    void enter() { contact(CollisionStartEvent, Zarkin::instance->id, shrine->id); }
    void leave() { contact(CollisionEndEvent, shrine->id, Zarkin::instance->id); }
    // The hits are dispatched with no frame between them, so nothing drains and the progress is an
    // exact multiple of one hit.
    void hit(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            VaskmingEvent event(Zarkin::instance, 0.0f, 0.0f);
            EventSystem::dispatchNow(&event);
        }
    }
    // Sets the total outright instead of adding to it. A frame has to follow before magicStarted
    // is checked, as the shrine lights up in its update.
    void collect(unsigned count) { level->hud->scoreCounter.setCount(count); }
    // The seal's opacity follows its progress, so this reads what the player sees of it.
    float sealAlpha() { return shrine->sealNode->getComponent<GraphicsComponent>()->color.a; }

    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    Levels::Level* level = nullptr;
    Shrine* shrine = nullptr;
};

TEST_F(ShrineTest, TheShrineAndTheLevelEndTriggerAreRegisteredWithConstructors)
{
    for (const char* name : {"Shrine", "TriggerLevelEnd"}) {
        const TypeRecord* record = TypeRegistry::findType(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_TRUE(record->hasConstructor()) << name;
    }
    EXPECT_EQ(TypeRegistry::findType("Trigger"), nullptr); // a level cannot place a bare trigger
}

TEST_F(ShrineTest, EightHitsInsideWithEnoughCollectablesShatterTheSealAndFinishTheLevel)
{
    play(0);
    EXPECT_TRUE(shrine->magicStarted); // nothing needed: lit at the first update
    EXPECT_NE(shrine->sparkEmitter, nullptr);
    EXPECT_EQ(shrine->countLabel->text, "0");
    enter();
    hit(7);
    // Each hit adds an eighth: seven give 0.875 and the eighth gives 1.0. An eighth is exact in
    // binary, so the sum reaches 1.0 with no rounding.
    EXPECT_FLOAT_EQ(shrine->progress, 0.875f);
    EXPECT_FALSE(shrine->broken);
    EXPECT_FALSE(level->finished);
    // Taken just before the breaking hit and compared with no frame between, so the one extra
    // emitter can only come from that hit.
    const std::size_t emittersBefore = ParticleManager::current()->emitters.size();

    hit(); // exactly 1.0 breaks it
    EXPECT_TRUE(shrine->broken);
    EXPECT_TRUE(Zarkin::instance->inputLocked);
    EXPECT_TRUE(level->finished);
    EXPECT_EQ(shrine->sparkEmitter, nullptr);
    EXPECT_EQ(shrine->kanjiEmitter, nullptr);
    EXPECT_EQ(ParticleManager::current()->emitters.size(), emittersBefore + 1); // the shatter
    EXPECT_FALSE(shrine->sealNode->getComponent<GraphicsComponent>()->visible);

    // Kept as a variable because only the lack of change matters, not the value that the progress
    // has after the break.
    const float progress = shrine->progress;
    hit(3);
    EXPECT_FLOAT_EQ(shrine->progress, progress); // a broken seal takes no more hits
    EXPECT_FALSE(shrine->sealNode->getComponent<GraphicsComponent>()->visible);
}

TEST_F(ShrineTest, HitsCountOnlyWithThePlayerInsideAndEnoughCollectables)
{
    play(3);
    EXPECT_EQ(shrine->countLabel->text, "3");
    EXPECT_FALSE(shrine->magicStarted);

    // The first hit fails both conditions and the second only the count. The hit after leave
    // further down fails only the place, so each condition is tried alone.
    hit(); // outside, count short
    enter();
    hit(); // inside, count short
    EXPECT_FLOAT_EQ(shrine->progress, 0.0f);

    collect(3);
    session.frames(1);
    EXPECT_TRUE(shrine->magicStarted);
    EXPECT_EQ(shrine->countLabel->text, "3"); // the need, not the count
    hit();
    EXPECT_FLOAT_EQ(shrine->progress, 0.125f);

    leave();
    // Leaving drops the progress from 0.125 to zero at once; no frame has run that could have
    // drained it.
    EXPECT_FLOAT_EQ(shrine->progress, 0.0f);
    hit();
    EXPECT_FLOAT_EQ(shrine->progress, 0.0f);
}

TEST_F(ShrineTest, ContactsOfOtherBodiesDoNotPutThePlayerInside)
{
    // With nothing needed, the count is met from the start, so only the player's absence can hold
    // the hit back.
    play(0, std::string(", ") + Crate);
    const GameObject* crate = session.findObject("Crate");
    ASSERT_NE(crate, nullptr);
    contact(CollisionStartEvent, crate->id, shrine->id);          // another body in the shrine
    contact(CollisionStartEvent, Zarkin::instance->id, crate->id); // the player elsewhere
    EXPECT_FALSE(shrine->playerInside);
    hit();
    EXPECT_FLOAT_EQ(shrine->progress, 0.0f);
}

TEST_F(ShrineTest, TheSealDrainsAQuarterASecondAndShowsItsProgress)
{
    play(0);
    enter();
    // Four hits give 0.5. One frame takes 0.25 / 60, about 0.0042, and the seal is left at about
    // 0.4958.
    hit(4);
    session.frames(1);
    EXPECT_NEAR(sealAlpha(), 0.5f - 0.25f / 60.0f, 1e-5f);
    // With the frame above this makes 60, one full second, so 0.5 falls to 0.25. The tolerance is
    // wider because small rounding errors add up over the steps.
    session.frames(59);
    EXPECT_NEAR(shrine->progress, 0.25f, 1e-4f);
    // Two more seconds would take another 0.5 and end at -0.25 if the progress were not stopped at
    // zero.
    session.frames(120);
    EXPECT_FLOAT_EQ(shrine->progress, 0.0f); // never below empty
    EXPECT_FLOAT_EQ(sealAlpha(), 0.0f);
}

} // namespace
