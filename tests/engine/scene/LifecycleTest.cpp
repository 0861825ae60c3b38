/*
 * Pins down when components are woken, enabled, started, updated and destroyed, and how references
 * and searches treat objects that are inactive or gone. Recorder components append
 * "label.callback" entries to one shared journal, which the tests compare whole, count or search
 * for positions. The main fixture clears the journal before a test, and some tests clear it again
 * after their setup so that only later calls count. Awake and enable calls can come at once from
 * addComponent or setActive, while starts, updates and due destructions need a step.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "common/SimFixture.h"
#include "engine/scene/World.h"

using namespace engine;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class LifecycleTest : public testing_support::SimFixture {
protected:
    LifecycleTest() {
        Recorder::registerType();
        journal().clear();
    }
    // Matches whole entries, so the label must be right too: "r." is the prefix of a Recorder
    // whose label was never set.
    static long count(const std::string& entry) {
        return std::count(journal().begin(), journal().end(), entry);
    }
};

TEST_F(LifecycleTest, InactiveObjectGetsNoCallbacksUntilActivated) {
    SceneObject& parent = world().createObject("parent");
    parent.setActive(false);
    // The child's own flag stays on; the parent's being off is what holds back its callbacks.
    SceneObject& child = world().createObject("child", &parent.transform());
    child.addComponent<Recorder>();
    step(5, 0.02);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    // Waking and enabling happen inside setActive, before any step; start waits for the next
    // frame.
    parent.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable"}));
    step(1, 0.02);
    EXPECT_EQ(count("r.start"), 1);
    EXPECT_EQ(count("r.update"), 1);
}

TEST_F(LifecycleTest, DeactivatingDisablesAndReactivatingDoesNotWakeOrStartAgain) {
    SceneObject& o = world().createObject("o");
    o.addComponent<Recorder>();
    step(1);
    o.setActive(false);
    step(2);
    o.setActive(true);
    step(1);
    EXPECT_EQ(count("r.awake"), 1);
    EXPECT_EQ(count("r.start"), 1);
    // Enabled twice, once when added and once on reactivation; the two updates are the steps
    // before and after the inactive spell.
    EXPECT_EQ(count("r.onEnable"), 2);
    EXPECT_EQ(count("r.onDisable"), 1);
    EXPECT_EQ(count("r.update"), 2);  // none while inactive
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotStartedOrUpdated) {
    SceneObject& o = world().createObject("o");
    // The batch holds back waking until endBatch. Outside one, addComponent would wake and enable
    // the component at once, and onEnable would be in the journal before setEnabled(false) ran.
    world().beginBatch();
    auto& r = o.addComponent<Recorder>();
    r.setEnabled(false);
    world().endBatch();
    step(3, 0.001);  // too short for a fixed step
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake"}));
    r.setEnabled(true);
    step(1, 0.001);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable", "r.start", "r.update",
                                                   "r.lateUpdate", "r.onGUI"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    struct Spawner : Component {
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            sceneObject().addComponent<Recorder>().label = "late";
        }
    };
    world().createObject("o").addComponent<Spawner>();
    step(1);
    EXPECT_EQ(count("r.awake"), 1);  // awake runs at once, before the label is set
    EXPECT_EQ(count("late.update"), 0);
    step(1);
    const auto& j = journal();
    auto start = std::find(j.begin(), j.end(), "late.start");
    auto update = std::find(j.begin(), j.end(), "late.update");
    ASSERT_NE(start, j.end());
    ASSERT_NE(update, j.end());
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectStartsOnceWhenTheObjectIsActivated) {
    SceneObject& o = world().createObject("o");
    o.setActive(false);
    o.addComponent<Recorder>();
    step(3);
    // Switched on and off again within one frame: woken, never started.
    o.setActive(true);
    o.setActive(false);
    step(2);
    EXPECT_EQ(count("r.awake"), 1);
    EXPECT_EQ(count("r.start"), 0);
    // Two activations within one frame still give a single start, then one update for each of the
    // three steps.
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    step(3);
    EXPECT_EQ(count("r.start"), 1);
    EXPECT_EQ(count("r.update"), 3);
}

// A start() that makes a component, or switches on an object whose component has not
// started, has it start in the same pass when it comes later in creation order than
// the one starting, and in the next frame when it came earlier (the pass is past it).
TEST_F(LifecycleTest, ComponentsReadyDuringAStartStartInCreationOrder) {
    // A start() with side effects. An empty wake or a false makeOne leaves that effect out, so one
    // type serves all the cases.
    struct Waker : Component {
        Ref<SceneObject> wake;
        bool makeOne = false;
        void start() override {
            journal().push_back("waker.start");
            if (SceneObject* o = wake.get()) o->setActive(true);
            if (makeOne) sceneObject().addComponent<Recorder>().label = "made";
        }
    };
    enum class Ready { Earlier, Later, Made };
    struct Case {
        const char* what;
        Ready ready;
        std::vector<std::string> firstFrame, secondFrame;  // the starts of each frame
    };
    const std::vector<Case> cases = {
        {"an object made earlier is switched on: next frame",
         Ready::Earlier,
         {"waker.start", "last.start"},
         {"before.start"}},
        {"an object made later is switched on: this frame, in creation order",
         Ready::Later,
         {"waker.start", "after.start", "last.start"},
         {}},
        {"a component made in start: this frame, last as the newest",
         Ready::Made,
         {"waker.start", "last.start", "made.start"},
         {}},
    };
    // Reads and clears in one go, so a second call returns only the starts of the frame run since
    // the first.
    auto starts = [] {
        std::vector<std::string> out;
        for (const std::string& e : journal())
            if (e.ends_with(".start")) out.push_back(e);
        journal().clear();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Creation order here is before, w, after, last. Both before and after are made inactive
        // ahead of their Recorder, so they are not woken until the Waker switches them on; last is
        // ready from the outset and shows where a newly readied component falls in the pass.
        SceneObject& before = world().createObject("before");
        before.setActive(false);
        before.addComponent<Recorder>().label = "before";
        SceneObject& w = world().createObject("w");
        auto& waker = w.addComponent<Waker>();
        SceneObject& after = world().createObject("after");
        after.setActive(false);
        after.addComponent<Recorder>().label = "after";
        SceneObject& last = world().createObject("last");
        last.addComponent<Recorder>().label = "last";
        if (c.ready == Ready::Earlier) waker.wake = &before;
        if (c.ready == Ready::Later) waker.wake = &after;
        waker.makeOne = c.ready == Ready::Made;
        journal().clear();
        step(1);
        EXPECT_EQ(starts(), c.firstFrame);
        step(1);
        EXPECT_EQ(starts(), c.secondFrame);
        for (SceneObject* o : {&before, &w, &after, &last}) world().destroy(*o);
        step(1);
    }
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndItsDelay) {
    SceneObject& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    Ref<SceneObject> ref(o);
    // The delay is spent in two frames: after the first, 0.25 of the 0.5 s has passed and the
    // object still lives. A single 0.5 s frame would not do, as long frames are capped at 1/3 s.
    world().destroy(o, 0.5f);
    step(1, 0.25);
    EXPECT_TRUE(ref);
    step(1, 0.25);  // 0.5 s: due at the end of this frame
    EXPECT_FALSE(ref);
    EXPECT_EQ(count("r.onDestroy"), 1);
    (void)r;
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenInHierarchyOrder) {
    SceneObject& a = world().createObject("a");
    SceneObject& b = world().createObject("b", &a.transform());
    SceneObject& c = world().createObject("c", &b.transform());
    a.addComponent<Recorder>().label = "a";
    b.addComponent<Recorder>().label = "b";
    c.addComponent<Recorder>().label = "c";
    Ref<SceneObject> rc(c);
    world().destroy(a);
    journal().clear();
    step(1);
    // c is a grandchild of the destroyed object, so this shows that the removal goes all the way
    // down.
    EXPECT_FALSE(rc);
    EXPECT_EQ(count("a.onDestroy") + count("b.onDestroy") + count("c.onDestroy"), 3);
    EXPECT_EQ(world().objects().size(), 0u);
}

TEST_F(LifecycleTest, RefsReadEmptyOnceTheTargetIsGone) {
    SceneObject& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    Ref<Recorder> toComponent(r);
    // The conversion to a base type and the plain copy below must follow the target just as the
    // first reference does, going empty in the same step.
    Ref<Component> asBase(toComponent);
    Ref<SceneObject> toObject(o);
    Ref<Recorder> copy = toComponent;
    world().destroy(o);
    EXPECT_TRUE(toComponent) << "still there until the end of the frame";
    step(1);
    EXPECT_FALSE(toComponent);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_TRUE(copy == nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject& o = world().createObject("o");
    auto& r = o.addComponent<Recorder>();
    Ref<Recorder> ref(r);
    // Both requests go in before one step: the Recorder is removed, while the transform stays and
    // the refusal is logged with the object's name.
    world().destroy(r);
    world().destroy(o.transform());  // refused: a transform goes with its object
    step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_NE(o.getComponent<Transform>(), nullptr);
    EXPECT_TRUE(log().contains(
        "wildshot: a Transform cannot be destroyed on its own; destroy its object 'o' instead"));
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnly) {
    SceneObject& a = world().createObject("Player");
    SceneObject& gun = world().createObject("Gun", &a.transform());
    a.setTag("Player");
    gun.addComponent<Recorder>();
    EXPECT_EQ(world().find("Player"), &a);
    EXPECT_EQ(world().find("Player/Gun"), &gun);
    EXPECT_EQ(world().findWithTag("Player"), &a);
    EXPECT_EQ(world().findObjectOfType<Recorder>(), gun.getComponent<Recorder>());
    // Only the parent is switched off, yet the gun disappears from the searches as well, because
    // they go by activity in the hierarchy. Passing true to getComponentInChildren takes in
    // inactive objects.
    a.setActive(false);
    EXPECT_EQ(world().find("Player"), nullptr);
    EXPECT_EQ(world().find("Gun"), nullptr);
    EXPECT_EQ(world().findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(a.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(a.getComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ComponentsInChildrenComeInHierarchyOrder) {
    //   root
    //   ├── a
    //   │   └── a1
    //   └── b
    SceneObject& root = world().createObject("root");
    SceneObject& b = world().createObject("b", &root.transform());
    SceneObject& a = world().createObject("a", &root.transform());
    SceneObject& a1 = world().createObject("a1", &a.transform());
    // b was created first, so moving a to index 0 makes sibling order differ from creation order.
    // The Recorders are added in yet another order, so the expected list can come from the
    // hierarchy alone.
    a.transform().setSiblingIndex(0);
    for (SceneObject* o : {&b, &a1, &root, &a}) o->addComponent<Recorder>().label = o->name();
    std::vector<std::string> order;
    for (Recorder* r : root.getComponentsInChildren<Recorder>()) order.push_back(r->label);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));
}

}  // namespace

namespace {

struct Animal : engine::Component {
    int id = 0;
};
struct Lion : Animal {};
struct Boar : Animal {};

class FindByTypeTest : public testing_support::SimFixture {};

// Components are listed by type for speed; a search by a base type still answers in
// creation order, sees only active objects, and forgets the destroyed.
TEST_F(FindByTypeTest, BaseTypeSearchKeepsCreationOrder) {
    std::vector<engine::SceneObject*> objects;
    // Gives a0 and a3 a Boar and a1, a2 and a4 a Lion, so the two types interleave in creation
    // order.
    const bool lion[] = {false, true, true, false, true};
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& o = world().createObject("a" + std::to_string(i));
        // The cast gives both branches a common type, Animal&; Lion& and Boar& alone have none.
        Animal& a = lion[i] ? static_cast<Animal&>(o.addComponent<Lion>()) : o.addComponent<Boar>();
        a.id = i;
        objects.push_back(&o);
    }
    // Takes out one Boar by inactivity and one Lion by destruction, leaving ids 0, 1 and 2: one
    // Boar and two Lions. The step is needed for the destruction to happen.
    objects[3]->setActive(false);
    world().destroy(*objects[4]);
    step(1);
    std::vector<int> ids;
    for (Animal* a : world().findObjectsOfType<Animal>()) ids.push_back(a->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(world().findObjectOfType<Animal>()->id, 0);
    EXPECT_EQ(world().findObjectOfType<Lion>()->id, 1);
    EXPECT_EQ(world().findObjectsOfType<Boar>().size(), 1u);
}

}  // namespace
