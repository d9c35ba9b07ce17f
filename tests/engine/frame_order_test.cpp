#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <utility>

namespace sidethink::enginetest {
namespace {

using Record = std::vector<std::string>;

Record taken() { return std::exchange(callRecord(), {}); }

// Notes, when it is created, whether an object of the scene's last root is found.
class Finder : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Finder";

    void onCreated() override { note(owner(), owner().world().findByName("Far") ? "found Far" : "missed Far"); }
};

// Notes where in the frame its timed sequences resume, and on one frame asks for
// another object's removal.
class Stepper : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Stepper";

    static void describe(ClassBuilder<Stepper>& d) { d.field("doomed", &Stepper::doomed).field("removeOnFrame", &Stepper::removeOnFrame); }

    ObjectRef doomed;
    std::int32_t removeOnFrame = 0;

    void onSceneStart() override
    {
        start(everyFrame());
        start(everyEndOfFrame());
    }
    void onFrame() override
    {
        if (engine().clock().frame == static_cast<std::uint64_t>(removeOnFrame))
            if (GameObject* object = doomed.get())
                object->requestRemoval();
    }

private:
    Sequence everyFrame()
    {
        for (;;) {
            co_await waitFrame();
            note(owner(), "sequence");
        }
    }
    Sequence everyEndOfFrame()
    {
        for (;;) {
            co_await waitEndOfFrame();
            note(owner(), "end of frame");
        }
    }
};

// Asks for scene loads, in the order given, from its per-frame callback of one frame.
class Loader : public Behaviour {
public:
    static constexpr ContentName kTypeName = "Loader";

    static void describe(ClassBuilder<Loader>& d) { d.field("requests", &Loader::requests).field("atFrame", &Loader::atFrame); }

    std::vector<std::string> requests;
    std::int32_t atFrame = 1;

    void onFrame() override
    {
        if (engine().clock().frame != static_cast<std::uint64_t>(atFrame))
            return;
        for (const std::string& name : requests)
            engine().scenes().load(name);
    }
};

// Stays across scene loads and, from its first scene-loaded listener, subscribes a
// second one, as a manager that wires itself up on arrival does.
class ListenerHub : public Behaviour {
public:
    static constexpr ContentName kTypeName = "ListenerHub";

    void onCreated() override
    {
        owner().keepAcrossSceneLoads();
        engine().scenes().onSceneLoaded(owner().ref(), [this](const std::string& name) {
            if (!std::exchange(m_subscribed, true))
                engine().scenes().onSceneLoaded(owner().ref(), [this](const std::string& later) { note(owner(), "second listener " + later); });
            note(owner(), "first listener " + name);
        });
    }

private:
    bool m_subscribed = false;
};

void addFrameBehaviours(ComponentRegistry& registry)
{
    registry.add<Stepper>();
    registry.add<Loader>();
    registry.add<ListenerHub>();
    registry.add<Finder>();
}

TEST(FrameOrder, EveryStepOfAFrameComesInItsPlace)
{
    // First:  Ticker [Recorder, Stepper: removes Doomed on frame 2]
    //         Doomed [Recorder]
    // Second: Arrival [Recorder]
    TestGame game({ "First",
                      { scene("First",
                            { object("Ticker", { { { "type", "Recorder" } }, { { "type", "Stepper" }, { "doomed", "Doomed" }, { "removeOnFrame", 2 } } }),
                                object("Doomed", { { { "type", "Recorder" } } }) }),
                          scene("Second", { object("Arrival", { { { "type", "Recorder" } } }) }) } },
        addFrameBehaviours);
    game.engine().setRenderer([](const FrameOutput&) { callRecord().push_back("draw"); });
    game.engine().mainThread().post([] { callRecord().push_back("posted work"); });

    EXPECT_TRUE(taken().empty()) << "start only asks for the first scene";
    game.frame();
    EXPECT_EQ(taken(),
        (Record {
            "Ticker created", "Ticker enabled", "Doomed created", "Doomed enabled",
            "Ticker scene loaded First", "Doomed scene loaded First",
            "Ticker start", "Doomed start",
            "posted work",
            "Ticker frame", "Doomed frame",
            "Ticker late frame", "Doomed late frame",
            "draw",
            "Ticker end of frame",
        }));

    game.frame();
    EXPECT_EQ(taken(),
        (Record {
            "Ticker frame", "Doomed frame",
            "Ticker sequence",
            "Ticker late frame", "Doomed late frame",
            "draw",
            "Ticker end of frame",
            "Doomed disabled", "Doomed removed",
        }));

    game.engine().scenes().load("Second");
    game.frame();
    EXPECT_EQ(taken(),
        (Record {
            "Ticker disabled", "Ticker removed",
            "Arrival created", "Arrival enabled",
            "Arrival scene loaded Second",
            "Arrival start",
            "Arrival frame",
            "Arrival late frame",
            "draw",
        }));
    EXPECT_EQ(game.engine().scenes().activeScene(), "Second");
    EXPECT_EQ(SequenceRunner::of(game.world()).running(), 0u) << "the old scene's sequences end with it";
}

TEST(FrameOrder, ASceneAskedForDuringAFrameArrivesAtTheStartOfTheNext)
{
    // First:  Switcher [Recorder, Loader: the case's requests on frame 1]
    // Second: Second Arrival [Recorder]      Third: Third Arrival [Recorder]
    struct Case {
        const char* name;
        std::vector<std::string> requests;
        std::string sceneAfter;
        std::size_t logLines;
        Record nextFrame;
    };
    const Record arrivalOfThird { "Switcher disabled", "Switcher removed", "Third Arrival created", "Third Arrival enabled",
        "Third Arrival scene loaded Third", "Third Arrival start", "Third Arrival frame", "Third Arrival late frame" };
    const Case cases[] {
        { "the last request wins", { "Second", "Third" }, "Third", 0, arrivalOfThird },
        { "an unknown name is refused and the scene goes on", { "Nowhere" }, "First", 1, { "Switcher frame", "Switcher late frame" } },
        { "an unknown name does not undo an earlier request", { "Third", "Nowhere" }, "Third", 1, arrivalOfThird },
        { "the scene itself loads afresh", { "First" }, "First", 0,
            { "Switcher disabled", "Switcher removed", "Switcher created", "Switcher enabled", "Switcher scene loaded First", "Switcher start",
                "Switcher frame", "Switcher late frame" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game({ "First",
                          { scene("First", { object("Switcher", { { { "type", "Recorder" } }, { { "type", "Loader" }, { "requests", c.requests }, { "atFrame", 1 } } }) }),
                              scene("Second", { object("Second Arrival", { { { "type", "Recorder" } } }) }),
                              scene("Third", { object("Third Arrival", { { { "type", "Recorder" } } }) }) } },
            addFrameBehaviours);
        const std::size_t linesBefore = game.log().lineCount();
        game.frame();
        const Record first = taken();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.back(), "Switcher late frame") << "the frame that asks goes on in the old scene";

        game.frame();
        EXPECT_EQ(taken(), c.nextFrame);
        EXPECT_EQ(game.engine().scenes().activeScene(), c.sceneAfter);
        ASSERT_EQ(game.log().lineCount() - linesBefore, c.logLines);
        if (c.logLines > 0) {
            EXPECT_NE(game.log().line(linesBefore)->find("\"Nowhere\""), std::string::npos) << *game.log().line(linesBefore);
        }
    }
}

TEST(FrameOrder, ASceneLoadedListenerMaySubscribeAnotherThatHearsTheNextLoad)
{
    // First: Hub [ListenerHub, kept across loads]      Second: Arrival [Recorder]
    TestGame game({ "First", { scene("First", { object("Hub", { { { "type", "ListenerHub" } } }) }), scene("Second", { object("Arrival", { { { "type", "Recorder" } } }) }) } },
        addFrameBehaviours);
    game.frame();
    EXPECT_EQ(taken(), (Record { "Hub first listener First" }));

    game.engine().scenes().load("Second");
    game.frame();
    EXPECT_EQ(taken(),
        (Record { "Arrival created", "Arrival enabled", "Hub first listener Second", "Hub second listener Second", "Arrival scene loaded Second", "Arrival start",
            "Arrival frame", "Arrival late frame" }));
}

TEST(FrameOrder, AllOfASceneIsThereBeforeItsFirstCreatedCallback)
{
    // Only: Near [Finder], Last/Far
    TestGame game({ "Only", { scene("Only", { object("Near", { { { "type", "Finder" } } }), object("Last", {}, { object("Far") }) }) } }, addFrameBehaviours);
    game.frame();
    EXPECT_EQ(taken(), (Record { "Near found Far" }));
}

}
}
