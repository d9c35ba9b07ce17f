#include "support/engine_fixture.h"

#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <utility>

namespace sidethink::enginetest {
namespace {

using Record = std::vector<std::string>;

// Switches an object off from its first enabled callback, as a level piece that
// hides part of itself on arrival does.
class SwitchOffOnEnable : public Behaviour {
public:
    GameObject* target = nullptr;
    void onEnabled() override
    {
        if (std::exchange(m_done, true))
            return;
        target->setActive(false);
    }

private:
    bool m_done = false;
};

// Reads the state of another object from inside its own callbacks.
class Peeker : public Behaviour {
public:
    GameObject* watched = nullptr;
    std::vector<bool> seen;
    void onEnabled() override { seen.push_back(watched->activeInHierarchy()); }
    void onDisabled() override { seen.push_back(watched->activeInHierarchy()); }
};

// Takes another object with it when it goes.
class RemovesNext : public Behaviour {
public:
    ObjectRef next;
    void onRemoved() override
    {
        note(owner(), "removed");
        if (GameObject* object = next.get())
            object->requestRemoval();
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { callRecord().clear(); }
    ~LifecycleTest() override { callRecord().clear(); }

    // Root
    // ├── Left
    // │   └── Leaf
    // └── Right
    // Each has a Recorder. Built only: nothing is alive until bringToLife.
    void buildTree()
    {
        root = &recorded(world.build("Root", nullptr));
        left = &recorded(world.build("Left", root));
        leaf = &recorded(world.build("Leaf", left));
        right = &recorded(world.build("Right", root));
    }
    // The tree alive and started, with the record emptied.
    void liveTree()
    {
        buildTree();
        world.bringToLife(*root);
        world.runPendingStarts();
        taken();
    }
    static GameObject& recorded(GameObject& object)
    {
        object.addComponent<Recorder>();
        return object;
    }
    static Record taken() { return std::exchange(callRecord(), {}); }

    World world { nullptr };
    GameObject* root = nullptr;
    GameObject* left = nullptr;
    GameObject* leaf = nullptr;
    GameObject* right = nullptr;
};

TEST_F(LifecycleTest, ATreeComesToLifeInHierarchyOrderAndStartsOnce)
{
    buildTree();
    EXPECT_TRUE(taken().empty()) << "building alone runs no callback";
    EXPECT_FALSE(root->activeInHierarchy());

    world.bringToLife(*root);
    EXPECT_EQ(taken(), (Record { "Root created", "Root enabled", "Left created", "Left enabled", "Leaf created", "Leaf enabled", "Right created", "Right enabled" }));
    EXPECT_TRUE(leaf->isLive());
    EXPECT_TRUE(leaf->activeInHierarchy());

    world.runPendingStarts();
    EXPECT_EQ(taken(), (Record { "Root start", "Left start", "Leaf start", "Right start" }));
    world.runPendingStarts();
    EXPECT_TRUE(taken().empty());
}

TEST_F(LifecycleTest, SwitchingOffAndOnRunsOnlyDisabledAndEnabled)
{
    liveTree();
    root->setActive(false);
    EXPECT_EQ(taken(), (Record { "Root disabled", "Left disabled", "Leaf disabled", "Right disabled" }));
    root->setActive(false);
    EXPECT_TRUE(taken().empty()) << "setting the switch it already has changes nothing";

    root->setActive(true);
    EXPECT_EQ(taken(), (Record { "Root enabled", "Left enabled", "Leaf enabled", "Right enabled" }));
    world.runPendingStarts();
    EXPECT_TRUE(taken().empty()) << "scene-start runs once in a behaviour's life";
}

TEST_F(LifecycleTest, AnObjectSwitchedOffStaysOffWhenItsParentComesBack)
{
    liveTree();
    left->setActive(false);
    EXPECT_EQ(taken(), (Record { "Left disabled", "Leaf disabled" }));
    root->setActive(false);
    EXPECT_EQ(taken(), (Record { "Root disabled", "Right disabled" }));
    root->setActive(true);
    EXPECT_EQ(taken(), (Record { "Root enabled", "Right enabled" }));
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());

    left->setActive(true);
    EXPECT_EQ(taken(), (Record { "Left enabled", "Leaf enabled" }));
}

TEST_F(LifecycleTest, AnObjectIsActiveOnlyWhenItAndEveryAncestorAre)
{
    struct Case {
        bool rootOn, leftOn, leafOn;
        bool rootActive, leftActive, leafActive;
    };
    const Case cases[] {
        { true, true, true, true, true, true },
        { true, true, false, true, true, false },
        { true, false, true, true, false, false },
        { true, false, false, true, false, false },
        { false, true, true, false, false, false },
        { false, true, false, false, false, false },
        { false, false, true, false, false, false },
        { false, false, false, false, false, false },
    };
    liveTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switches root " << c.rootOn << ", left " << c.leftOn << ", leaf " << c.leafOn);
        // The order the switches are set in must not matter: top down, then bottom up.
        for (bool topDown : { true, false }) {
            root->setActive(true);
            left->setActive(true);
            leaf->setActive(true);
            if (topDown) {
                root->setActive(c.rootOn);
                left->setActive(c.leftOn);
                leaf->setActive(c.leafOn);
            } else {
                leaf->setActive(c.leafOn);
                left->setActive(c.leftOn);
                root->setActive(c.rootOn);
            }
            EXPECT_EQ(root->activeInHierarchy(), c.rootActive);
            EXPECT_EQ(left->activeInHierarchy(), c.leftActive);
            EXPECT_EQ(leaf->activeInHierarchy(), c.leafActive);
            EXPECT_EQ(leaf->activeSelf(), c.leafOn);
            EXPECT_TRUE(right->activeInHierarchy() == c.rootOn);
        }
    }
}

TEST_F(LifecycleTest, CallbacksSeeTheWholeSubtreeAlreadySwitched)
{
    liveTree();
    auto made = std::make_unique<Peeker>();
    made->watched = leaf;
    auto& peeker = static_cast<Peeker&>(root->adoptComponent(std::move(made)));
    peeker.seen.clear(); // its own arrival
    root->setActive(false);
    root->setActive(true);
    EXPECT_EQ(peeker.seen, (std::vector<bool> { false, true }));
}

TEST_F(LifecycleTest, ABehaviourAddedLaterIsCreatedOnceItsObjectIsActive)
{
    liveTree();
    right->addComponent<Recorder>();
    EXPECT_EQ(taken(), (Record { "Right created", "Right enabled" }));
    world.runPendingStarts();
    EXPECT_EQ(taken(), (Record { "Right start" }));

    left->setActive(false);
    taken();
    leaf->addComponent<Recorder>();
    EXPECT_TRUE(taken().empty()) << "its object is off";
    left->setActive(true);
    EXPECT_EQ(taken(), (Record { "Left enabled", "Leaf enabled", "Leaf created", "Leaf enabled" }));
    world.runPendingStarts();
    EXPECT_EQ(taken(), (Record { "Leaf start" }));
}

TEST_F(LifecycleTest, ObjectsNotBroughtToLifeHearNothing)
{
    buildTree();
    root->setActive(false);
    root->setActive(true);
    left->addComponent<Recorder>();
    world.runPendingStarts();
    leaf->requestRemoval();
    world.carryOutRemovals();
    EXPECT_TRUE(taken().empty());
    EXPECT_FALSE(left->isLive());
    EXPECT_FALSE(left->activeInHierarchy());
}

TEST_F(LifecycleTest, AnObjectSwitchedOffBeforeItsTreeComesToLifeIsNotCreated)
{
    buildTree();
    left->setActive(false);
    world.bringToLife(*root);
    world.runPendingStarts();
    EXPECT_EQ(taken(), (Record { "Root created", "Root enabled", "Right created", "Right enabled", "Root start", "Right start" }));

    left->setActive(true);
    world.runPendingStarts();
    EXPECT_EQ(taken(), (Record { "Left created", "Left enabled", "Leaf created", "Leaf enabled", "Left start", "Leaf start" }));
}

TEST_F(LifecycleTest, AnObjectSwitchedOffByAnEarlierCallbackIsNotCreated)
{
    // Parent [SwitchOffOnEnable -> Child]     Own [SwitchOffOnEnable -> Own, Recorder]
    // └── Child [Recorder]
    {
        SCOPED_TRACE("the parent switches its child off");
        GameObject& parent = world.build("Parent", nullptr);
        parent.addComponent<SwitchOffOnEnable>();
        GameObject& child = recorded(world.build("Child", &parent));
        parent.component<SwitchOffOnEnable>()->target = &child;
        world.bringToLife(parent);
        EXPECT_TRUE(taken().empty());
        EXPECT_FALSE(child.activeInHierarchy());
        child.setActive(true);
        EXPECT_EQ(taken(), (Record { "Child created", "Child enabled" }));
    }
    {
        SCOPED_TRACE("an object switches itself off");
        GameObject& own = world.build("Own", nullptr);
        own.addComponent<SwitchOffOnEnable>().target = &own;
        own.addComponent<Recorder>();
        world.bringToLife(own);
        EXPECT_TRUE(taken().empty());
        own.setActive(true);
        EXPECT_EQ(taken(), (Record { "Own created", "Own enabled" }));
    }
}

TEST_F(LifecycleTest, RemovalWaitsForCarryOutRemovals)
{
    liveTree();
    const ObjectRef leftRef = left->ref();
    const ObjectRef leafRef = leaf->ref();
    const std::size_t before = world.objectCount();

    left->requestRemoval();
    EXPECT_TRUE(taken().empty());
    EXPECT_TRUE(left->removalRequested());
    EXPECT_EQ(leftRef.get(), left);
    EXPECT_EQ(world.resolve(leaf->id()), leaf);
    EXPECT_EQ(world.findByName("Leaf"), leaf) << "still in the scene until the removals are carried out";

    world.carryOutRemovals();
    EXPECT_EQ(taken(), (Record { "Left disabled", "Leaf disabled", "Left removed", "Leaf removed" }));
    EXPECT_EQ(leftRef.get(), nullptr);
    EXPECT_EQ(leafRef.get(), nullptr);
    EXPECT_EQ(world.objectCount(), before - 2);
    EXPECT_EQ(root->children(), (std::vector<GameObject*> { right }));

    world.carryOutRemovals();
    EXPECT_TRUE(taken().empty());
}

TEST_F(LifecycleTest, RemovingATreeRunsEachCallbackOnceInHierarchyOrder)
{
    liveTree();
    root->requestRemoval();
    left->requestRemoval();
    root->requestRemoval();
    world.carryOutRemovals();
    EXPECT_EQ(taken(),
        (Record { "Root disabled", "Left disabled", "Leaf disabled", "Right disabled", "Root removed", "Left removed", "Leaf removed", "Right removed" }));
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, OnlyBehavioursThatWereCreatedHearTheirRemoval)
{
    buildTree();
    left->setActive(false);
    world.bringToLife(*root);
    root->setActive(false);
    taken();
    root->requestRemoval();
    world.carryOutRemovals();
    EXPECT_EQ(taken(), (Record { "Root removed", "Right removed" })) << "already off: no disabled callbacks; Left and Leaf never lived";
}

TEST_F(LifecycleTest, RemovalsAskedForByRemovalCallbacksHappenInTheSamePass)
{
    GameObject& first = world.create("First");
    GameObject& second = world.create("Second");
    GameObject& third = world.create("Third");
    first.addComponent<RemovesNext>().next = second.ref();
    second.addComponent<RemovesNext>().next = third.ref();
    third.addComponent<RemovesNext>();
    const ObjectRef thirdRef = third.ref();

    first.requestRemoval();
    world.carryOutRemovals();
    EXPECT_EQ(taken(), (Record { "First removed", "Second removed", "Third removed" }));
    EXPECT_FALSE(thirdRef);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, TakingDownTheSceneSparesObjectsKeptAcrossLoads)
{
    // Board [Recorder]         after keepAcrossSceneLoads:   Board
    // └── Keeper [Recorder]                                 Keeper
    GameObject& board = recorded(world.build("Board", nullptr));
    GameObject& keeper = recorded(world.build("Keeper", &board));
    world.bringToLife(board);
    keeper.keepAcrossSceneLoads();
    EXPECT_EQ(keeper.parent(), nullptr);
    taken();

    world.removeSceneObjects();
    EXPECT_EQ(taken(), (Record { "Board disabled", "Board removed" }));
    EXPECT_EQ(world.roots(), (std::vector<GameObject*> { &keeper }));
    EXPECT_TRUE(keeper.activeInHierarchy());
}

TEST_F(LifecycleTest, ARemovalAskedForWhileTheSceneIsTakenDownIsNotLost)
{
    GameObject& keeper = world.create("Keeper");
    keeper.keepAcrossSceneLoads();
    GameObject& board = world.create("Board");
    board.addComponent<RemovesNext>().next = keeper.ref();
    const ObjectRef keeperRef = keeper.ref();

    world.removeSceneObjects();
    EXPECT_TRUE(keeperRef) << "removal waits for the end of the frame, as always";
    world.carryOutRemovals();
    EXPECT_FALSE(keeperRef);
}

TEST(ObjectHandles, NoticeRemovalAndTheReuseOfTheirSlot)
{
    World world(nullptr);
    GameObject& first = world.create("First");
    Image& image = first.addComponent<Image>();
    const ObjectRef handle = first.ref();
    const ComponentRef<Image> picture(image);
    const ObjectId firstId = first.id();
    EXPECT_EQ(handle.get(), &first);
    EXPECT_EQ(picture.get(), &image);

    first.requestRemoval();
    world.carryOutRemovals();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.isSet());
    EXPECT_FALSE(picture);
    EXPECT_EQ(world.resolve(firstId), nullptr);

    // The freed slot is taken again, under a new generation.
    GameObject& second = world.create("Second");
    second.addComponent<Image>();
    EXPECT_EQ(second.id().index, firstId.index);
    EXPECT_NE(second.id().generation, firstId.generation);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(picture.get(), nullptr);
    EXPECT_FALSE(handle == second.ref());
    EXPECT_EQ(second.ref().get(), &second);
}

TEST(ObjectHandles, AComponentHandleAnswersOnlyForItsTypeAndPlace)
{
    World world(nullptr);
    GameObject& label = world.create("Label");
    Image& image = label.addComponent<Image>();
    label.addComponent<Text>();

    EXPECT_EQ(ComponentRef<Image>(label.ref(), 0).get(), &image);
    EXPECT_EQ(ComponentRef<Image>(label.ref(), 1).get(), nullptr) << "a Text sits there";
    EXPECT_EQ(ComponentRef<Image>(label.ref(), 7).get(), nullptr);
    EXPECT_EQ(ComponentRef<Image>().get(), nullptr);
    EXPECT_EQ(ObjectRef().get(), nullptr);
    EXPECT_FALSE(ObjectRef().isSet());
}

}
}
