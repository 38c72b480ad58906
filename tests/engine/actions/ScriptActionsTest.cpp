/*
 * Checks the actions that scripts are built from: waiting, calling a function, tweening a float,
 * switching a state machine and deleting an object. Most tests drive one short list with an
 * ActionRunner and count calls or compare values after each update. The last one puts a whole
 * script on an object's ActionComponent in a running core, where lanes advance side by side and a
 * blocking action holds back only what follows it in its own lane.
 */
#include "engine/actions/ScriptActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/behavior/State.h"
#include "engine/behavior/StateMachine.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/ActionRunner.h"
#include "tests/support/HeadlessCore.h"

namespace {

using namespace DEVizedu2;
using testsupport::ActionRunner;
using testsupport::SixtiethOfASecond;

class Counter {
public:
    void count() { ++calls; }
    int calls = 0;
};

// Logs its enter and exit calls to a list it shares with other states, so their order can be
// compared. The log is held by reference and has to outlive the state. The step passed to enter is
// part of the entry because one test is about its value.
class NamedState : public State {
public:
    NamedState(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void enter(GameObject*, float dt) override { log.push_back("enter " + name + " " + std::to_string(dt)); }
    void update(GameObject*, float) override {}
    void exit(GameObject*, float) override { log.push_back("exit " + name); }

    std::string name;
    std::vector<std::string>& log;
};

TEST(ScriptActionsTest, ABlockingWaitHoldsTheRestOfItsLaneForItsDuration)
{
    ActionRunner run;
    Counter counter;
    run.add(new Wait(0.5f, true));
    run.add(new CallFunc(Delegate<void()>(&counter, &Counter::count)));
    run.update(0.25f, 2);
    EXPECT_EQ(counter.calls, 0); // the wait finished in the second update, which ended the lane's walk there
    // A step of 0 is enough: the wait has left the list, so the walk now reaches the call, which
    // needs no time of its own.
    run.update(0.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(run.list.isEmpty());
}

TEST(ScriptActionsTest, ALoopingCallFuncRunsOncePerUpdateAndNeverBlocks)
{
    ActionRunner run;
    Counter counter;
    // The pointer stays usable after the add because a looping action is not finished by an update
    // and stays in the list.
    auto* call = run.add(new CallFunc(Delegate<void()>(&counter, &Counter::count), true));
    EXPECT_FALSE(call->blocking);
    EXPECT_TRUE(call->looping);
    run.update(SixtiethOfASecond, 5);
    EXPECT_EQ(counter.calls, 5);
    EXPECT_FALSE(run.list.isEmpty());
}

TEST(ScriptActionsTest, CallFuncTakesItsDelegatesCallObjectOver)
{
    Counter counter;
    Delegate<void()> delegate(&counter, &Counter::count);
    // The address is noted before the move. Finding the same one inside the action shows that the
    // call object changed hands and was not copied, and the source delegate has to be empty
    // afterwards.
    const auto* callObject = delegate.callObject();
    CallFunc call(std::move(delegate));
    EXPECT_EQ(call.function.callObject(), callObject);
    EXPECT_FALSE(delegate);

    CallFunc empty{Delegate<void()>()};
    empty.start(); // an empty delegate calls nothing
    EXPECT_EQ(counter.calls, 0);
}

TEST(ScriptActionsTest, MathToTweensTheFloatFromItsValueAtTheStart)
{
    ActionRunner run;
    float value = 0.0f;
    // The value changes to 1 only after the tween was added, so 1 is where it must start. EaseOut
    // with rate 1.5 raises the progress to the power 1 / 1.5: 0.125 becomes 0.25, which gives 1 +
    // 2 x 0.25 = 1.5.
    run.add(new EaseOut(new MathTo(&value, 1.0f, 3.0f, true), 1.5f));
    value = 1.0f;
    run.update(0.125f);
    EXPECT_FLOAT_EQ(value, 1.0f + 2.0f * 0.25f);
    run.update(0.875f);
    EXPECT_EQ(value, 3.0f);
}

TEST(ScriptActionsTest, ChangeStatesSwitchesTheMachineWithAZeroStep)
{
    std::vector<std::string> log;
    NamedState idle("idle", log);
    NamedState falling("falling", log);
    GameObject object;
    StateMachine machine(&object);
    machine.changeState(&idle, 0.5f);
    // Drops the entry that idle's own start logged, so only the action's switch is compared.
    log.clear();

    ActionRunner run;
    run.add(new ChangeStates(&machine, &falling, true));
    run.update(SixtiethOfASecond);
    EXPECT_EQ(machine.currentState, &falling);
    // The update ran with 1/60 s, yet the new state is entered with 0: the action does not pass
    // the frame's step on.
    EXPECT_EQ(log, (std::vector<std::string>{"exit idle", "enter falling " + std::to_string(0.0f)}));
}

TEST(ScriptActionsTest, KillOnlyAsksForTheDeletion)
{
    GameObject object;
    ActionRunner run;
    run.add(new Kill(&object, false));
    run.add(new Kill(nullptr, false));
    // The object lives on the stack, so the action may only set its request flag here; deleting it
    // would be an error. The null target beside it has to be ignored.
    run.update(0.0f);
    EXPECT_TRUE(object.destroyRequested);
}

// A summoned ghost's script as game code writes it, run by the core's action system on the object's own action
// component: lane 0 is the main script, lane 1 an effect beside it.
TEST(ScriptActionsTest, AnObjectsScriptRunsOnItsActionComponentUntilItsKill)
{
    testsupport::HeadlessCore headless;
    headless.start();
    auto* object = new GameObject;
    ObjectFactory::instance->registerObject(
        ResourceManager::getArchetypeFromText(R"({"Type": "Plain", "Transform": {}, "Graphics": {}})"), object);
    // Copied while the object exists, because the last check asks for the object after it was
    // deleted and may not read through the pointer any more.
    const unsigned id = object->id;
    auto* actions = new ActionComponent;
    object->addComponent(actions);
    auto* transform = object->getComponent<TransformComponent>();
    auto* graphics = object->getComponent<GraphicsComponent>();
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(graphics, nullptr);

    Counter arrived;
    // In frames of 1/60 s lane 0 takes about 15 for the first wait, 30 for the move and 15 for the
    // second wait, so the kill comes a little after frame 60. The checks below stand at frames 1,
    // 10, 20, 40, 50 and 75.
    actions->addAction(new Hide(object, false), 0);
    actions->addAction(new Wait(0.25f, true), 0);
    actions->addAction(new Show(object, false), 0);
    actions->addAction(new EaseInOut(new MoveTo(object, 0.5f, 100.0f, 50.0f, true), 2.0f), 0);
    actions->addAction(new CallFunc(Delegate<void()>(&arrived, &Counter::count)), 0);
    actions->addAction(new Wait(0.25f, true), 0);
    actions->addAction(new Kill(object, true), 0);
    // Starts in the first frame, since the waits block lane 0 only, and needs about 30 frames, so
    // it is over by frame 40.
    actions->addAction(new FadeTo(object, 0.5f, 0.0f, false), 1);

    // Frames of 1/60 s; the checks stand clear of the frames in which an action ends.
    headless.step(SixtiethOfASecond);
    EXPECT_FALSE(graphics->visible);
    EXPECT_LT(graphics->color.a, 1.0f);

    headless.steps(9, SixtiethOfASecond);
    EXPECT_FALSE(graphics->visible);

    headless.steps(10, SixtiethOfASecond); // the first wait is over, the move under way
    EXPECT_TRUE(graphics->visible);
    EXPECT_GT(transform->position.x, 0.0f);
    EXPECT_LT(transform->position.x, 50.0f);

    headless.steps(20, SixtiethOfASecond); // the fade on lane 1 is over
    EXPECT_EQ(graphics->color.a, 0.0f);
    EXPECT_GT(transform->position.x, 50.0f);
    EXPECT_LT(transform->position.x, 100.0f);
    EXPECT_EQ(arrived.calls, 0);

    headless.steps(10, SixtiethOfASecond);
    EXPECT_EQ(transform->position.x, 100.0f);
    EXPECT_EQ(transform->position.y, 50.0f);
    EXPECT_EQ(arrived.calls, 1);
    // At frame 50 the call has run but the second wait still holds the kill back, so the object
    // has to be registered still.
    ASSERT_EQ(ObjectFactory::instance->getObject(id), object);

    headless.steps(25, SixtiethOfASecond);
    EXPECT_EQ(ObjectFactory::instance->getObject(id), nullptr);
    EXPECT_EQ(arrived.calls, 1);
}

} // namespace
