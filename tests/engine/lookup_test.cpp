#include "support/engine_fixture.h"

#include "platform/scene/world.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace sidethink::enginetest {
namespace {

using Names = std::vector<std::string>;

Names namesOf(const std::vector<GameObject*>& objects)
{
    Names names;
    for (const GameObject* object : objects)
        names.push_back(object->name());
    return names;
}

TEST(Lookups, FindByNameAndTagSkipInactiveObjects)
{
    // Coins
    // ├── A, tag coin
    // │   └── A1, tag coin, off
    // ├── B, tag coin, off
    // │   └── B1, tag coin
    // └── C, tag coin
    // Spare, tag coin, built but never brought to life
    // Stamp, tag coin, a template
    World world(nullptr);
    GameObject& coins = world.build("Coins", nullptr);
    auto tagged = [&](const char* name, GameObject& parent, bool on) -> GameObject& {
        GameObject& made = world.build(name, &parent);
        made.setTag("coin");
        made.setActive(on);
        return made;
    };
    GameObject& a = tagged("A", coins, true);
    tagged("A1", a, false);
    GameObject& b = tagged("B", coins, false);
    tagged("B1", b, true);
    GameObject& c = tagged("C", coins, true);
    world.build("Spare", nullptr).setTag("coin");
    world.buildTemplate("Stamp", nullptr).setTag("coin");
    world.bringToLife(coins);

    const struct {
        const char* name;
        GameObject* found;
    } byName[] { { "Coins", &coins }, { "A", &a }, { "A1", nullptr }, { "B", nullptr }, { "B1", nullptr }, { "C", &c }, { "Spare", nullptr }, { "Stamp", nullptr } };
    for (const auto& lookup : byName)
        EXPECT_EQ(world.findByName(lookup.name), lookup.found) << lookup.name;

    EXPECT_EQ(world.findByTag("coin"), &a) << "the first in hierarchy order";
    EXPECT_EQ(world.findByTag(""), nullptr) << "an empty tag names nothing, though Coins has none";
    EXPECT_EQ(world.findByTag("gem"), nullptr);
    std::vector<GameObject*> all { &coins }; // the list is filled afresh
    world.findAllByTag("coin", all);
    EXPECT_EQ(namesOf(all), (Names { "A", "C" }));

    b.setActive(true);
    world.findAllByTag("coin", all);
    EXPECT_EQ(namesOf(all), (Names { "A", "B", "B1", "C" }));
}

TEST(Lookups, ComponentSearchesWalkTheTreeInTheirOrder)
{
    // Top
    // ├── Left
    // │   └── Deep [Image "deep"]
    // └── Right [Image "right"]
    //     └── Tip
    World world(nullptr);
    GameObject& top = world.create("Top");
    GameObject& left = world.create("Left", &top);
    GameObject& deep = world.create("Deep", &left);
    GameObject& right = world.create("Right", &top);
    GameObject& tip = world.create("Tip", &right);
    Image& deepImage = deep.addComponent<Image>();
    Image& rightImage = right.addComponent<Image>();

    EXPECT_EQ(top.componentInChildren<Image>(), &deepImage) << "depth first: Left's subtree before Right";
    EXPECT_EQ(right.componentInChildren<Image>(), &rightImage) << "the object itself first";
    EXPECT_EQ(tip.componentInChildren<Image>(), nullptr);
    std::vector<Image*> images;
    top.componentsInChildren(images);
    EXPECT_EQ(images, (std::vector<Image*> { &deepImage, &rightImage }));

    EXPECT_EQ(tip.componentInParent<Image>(), &rightImage);
    EXPECT_EQ(right.componentInParent<Image>(), &rightImage) << "the object itself first";
    Image& topImage = top.addComponent<Image>();
    EXPECT_EQ(deep.componentInParent<Image>(), &deepImage);
    EXPECT_EQ(left.componentInParent<Image>(), &topImage);
    EXPECT_EQ(top.componentInChildren<Image>(), &topImage);
}

// Notes each score message it hears and adds its digit to the score, so the
// sender can read back who handled it, in which order.
class ScoreKeeper : public Behaviour {
public:
    static constexpr ContentName kTypeName = "ScoreKeeper";

    static void describe(ClassBuilder<ScoreKeeper>& d)
    {
        d.field("digit", &ScoreKeeper::digit).message("Score", &ScoreKeeper::onScore).message("Shout", &ScoreKeeper::onShout);
    }
    std::int32_t digit = 0;
    void onScore(std::int32_t& score)
    {
        note(owner(), "score");
        score = score * 10 + digit;
    }
    void onShout(std::string& words) { words += " " + owner().name(); }
};

// Handles a message of the same name with another argument type, which a score never reaches.
class TextScorer : public Behaviour {
public:
    static constexpr ContentName kTypeName = "TextScorer";

    static void describe(ClassBuilder<TextScorer>& d) { d.message("Score", &TextScorer::onScore); }
    void onScore(std::string&) { note(owner(), "text score"); }
};

TEST(Lookups, AMessageGoesUpFromTheSenderAndItsArgumentComesBack)
{
    // Grand [ScoreKeeper 3]
    // └── Parent [TextScorer, ScoreKeeper 2, ScoreKeeper 5]
    //     └── Child [ScoreKeeper 1]       sends
    //         └── Below [ScoreKeeper 9]  never hears it
    // Aside [ScoreKeeper 7]
    ComponentRegistry registry;
    registry.add<ScoreKeeper>();
    registry.add<TextScorer>();
    World world(nullptr);
    auto keeper = [&](GameObject& object, std::int32_t digit) { addRegistered<ScoreKeeper>(object, registry).digit = digit; };
    GameObject& grand = world.create("Grand");
    GameObject& parent = world.create("Parent", &grand);
    GameObject& child = world.create("Child", &parent);
    GameObject& below = world.create("Below", &child);
    GameObject& aside = world.create("Aside");
    keeper(grand, 3);
    addRegistered<TextScorer>(parent, registry);
    keeper(parent, 2);
    keeper(parent, 5);
    keeper(child, 1);
    keeper(below, 9);
    keeper(aside, 7);
    callRecord().clear();

    std::int32_t score = 4;
    child.sendMessageUpwards("Score", score);
    EXPECT_EQ(score, 41253);
    EXPECT_EQ(callRecord(), (std::vector<std::string> { "Child score", "Parent score", "Parent score", "Grand score" }));

    std::string words = "hello";
    parent.sendMessageUpwards("Shout", words);
    EXPECT_EQ(words, "hello Parent Parent Grand");

    callRecord().clear();
    std::int32_t unheard = 0;
    child.sendMessageUpwards("Nobody listens", unheard);
    EXPECT_EQ(unheard, 0);
    EXPECT_TRUE(callRecord().empty());
}

}
}
