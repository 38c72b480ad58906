#include "engine/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/PhysicsWorld.h"

// Designated initializers name only the fields a case sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using DEVizedu2::ColliderComponent;
using DEVizedu2::ColliderPair;
using DEVizedu2::CollisionManager;
using DEVizedu2::CollisionResponse;
using DEVizedu2::Vec2;
using testsupport::BodyPlan;
using testsupport::PhysicsWorld;
using testsupport::Shape;

struct TestedPair {
    const ColliderComponent* a;
    const ColliderComponent* b;
    CollisionResponse response;
    bool operator==(const TestedPair&) const = default;
};

// The walk over every pair of the buckets: each bucket with itself when its layer meets itself, then with
// each later bucket its layer meets, in list order.
std::vector<TestedPair> walkedPairs(CollisionManager& manager)
{
    std::vector<TestedPair> pairs;
    for (auto bucket = manager.buckets.begin(); bucket != manager.buckets.end(); ++bucket) {
        if (bucket->colliders.empty()) {
            continue;
        }
        const int layer = bucket->colliders.front()->layerId;
        if (manager.layersPair(layer, layer)) {
            const auto response = manager.layerSolid(layer) ? CollisionResponse::Solid : CollisionResponse::LogicOnly;
            for (auto a = bucket->colliders.begin(); a != bucket->colliders.end(); ++a) {
                for (auto b = std::next(a); b != bucket->colliders.end(); ++b) {
                    pairs.push_back({*a, *b, response});
                }
            }
        }
        for (auto later = std::next(bucket); later != manager.buckets.end(); ++later) {
            if (later->colliders.empty()) {
                continue;
            }
            const int other = later->colliders.front()->layerId;
            if (!manager.layersPair(layer, other)) {
                continue;
            }
            const auto response = manager.layerSolid(layer) && manager.layerSolid(other) ? CollisionResponse::Solid
                                                                                         : CollisionResponse::LogicOnly;
            for (ColliderComponent* a : bucket->colliders) {
                for (ColliderComponent* b : later->colliders) {
                    pairs.push_back({a, b, response});
                }
            }
        }
    }
    return pairs;
}

// The pairs whose shapes touch, which are the ones a contact comes from, in the order given.
std::vector<TestedPair> touching(const std::vector<TestedPair>& pairs)
{
    std::vector<TestedPair> out;
    for (const TestedPair& pair : pairs) {
        auto& a = const_cast<ColliderComponent&>(*pair.a);
        auto& b = const_cast<ColliderComponent&>(*pair.b);
        if (!a.testable() || !b.testable() || (!a.body() && !b.body())) {
            continue;
        }
        DEVizedu2::Contact* contact = nullptr;
        if (DEVizedu2::collideShapes(a, b, contact)) {
            out.push_back(pair);
        }
        delete contact;
    }
    return out;
}

std::vector<TestedPair> asTested(const std::vector<ColliderPair>& pairs)
{
    std::vector<TestedPair> out;
    for (const ColliderPair& pair : pairs) {
        out.push_back({pair.a, pair.b, pair.response});
    }
    return out;
}

// Random scenes of boxes and circles of every size on every layer, static and moving, crowded enough that
// many touch (some exactly edge to edge, on a grid of whole units), moved between rounds so contacts start,
// continue and end: the broad phase finds every touching pair of the full walk, in the walk's order, and the
// collision pass keeps making the contacts the walk made.
TEST(BroadPhaseTest, YieldsTheTouchingPairsOfTheFullWalkInItsOrderOnRandomScenes)
{
    const char* layers[] = {"World", "Player", "Objects", "Ghost", "Trigger", "DefaultLayer"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        PhysicsWorld world;
        std::mt19937 random(seed);
        auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
        auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
        std::vector<DEVizedu2::GameObject*> objects;
        const int count = 60 + 20 * static_cast<int>(seed);
        for (int i = 0; i < count; ++i) {
            BodyPlan plan;
            const bool onGrid = pick(3) == 0;
            plan.position = onGrid ? Vec2{32.0f * static_cast<float>(pick(12)), 32.0f * static_cast<float>(pick(12))}
                                   : Vec2{uniform(-50.0f, 400.0f), uniform(-50.0f, 400.0f)};
            plan.scale = onGrid ? Vec2{32.0f, 32.0f} : Vec2{uniform(4.0f, 90.0f), uniform(4.0f, 90.0f)};
            plan.shape = pick(2) == 0 ? Shape::Box : Shape::Circle;
            plan.offset = pick(4) == 0 ? Vec2{uniform(-10.0f, 10.0f), uniform(-10.0f, 10.0f)} : Vec2{};
            plan.circleScale = uniform(0.5f, 1.5f);
            plan.layer = layers[pick(6)];
            plan.dynamic = pick(3) != 0;
            plan.body = {.hasGravity = false};
            objects.push_back(&world.add(plan));
        }
        CollisionManager& manager = world.manager();
        DEVizedu2::BroadPhase broadPhase;
        for (int round = 0; round < 4; ++round) {
            const std::vector<TestedPair> expected = touching(walkedPairs(manager));
            const std::vector<TestedPair> found = touching(asTested(broadPhase.findPairs(manager)));
            EXPECT_FALSE(expected.empty()) << "seed " << seed;
            EXPECT_EQ(found, expected) << "seed " << seed << ", round " << round;

            manager.detect(world.physics().settings);
            std::size_t pairContacts = 0;
            for (const auto& contact : manager.contacts) {
                pairContacts += contact->colliderB != nullptr && contact->state != DEVizedu2::ContactState::Ended;
            }
            EXPECT_EQ(pairContacts, expected.size()) << "seed " << seed << ", round " << round;
            for (DEVizedu2::GameObject* object : objects) {
                if (pick(2) == 0) {
                    testsupport::transformOf(*object).position += Vec2{uniform(-20.0f, 20.0f), uniform(-20.0f, 20.0f)};
                }
            }
        }
    }
}

} // namespace
