#include "support/engine_fixture.h"

#include "platform/content/platform_components.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <utility>

namespace sidethink::enginetest {
namespace {

using Record = std::vector<std::string>;

// A part of a level piece laid out before its behaviour, with a field content sets:
// the places of a class's fields count from the class's start, not its behaviour's.
struct Counted {
    virtual ~Counted() = default;
    std::int32_t count = 0;
};

// A level piece wired to others, with every kind of reference content can set.
class Wired : public Counted, public Behaviour {
public:
    static constexpr ContentName kTypeName = "Wired";

    static void describe(ClassBuilder<Wired>& d)
    {
        d.field("partner", &Wired::partner).field("crowd", &Wired::crowd).field("picture", &Wired::picture).operation("poke", &Wired::poke);
        d.field<std::int32_t>("count", &Wired::count);
        d.field<std::int32_t>("limit", &Wired::limit, &Wired::setLimit);
        d.field<ObjectRef>("leader", &Wired::leader, [](Wired& wired, ObjectRef leader) {
            wired.m_leader = leader;
            return std::string();
        });
    }

    ObjectRef partner;
    std::vector<ObjectRef> crowd;
    ComponentRef<Image> picture;
    int pokes = 0;

    void poke() { ++pokes; }

    // Fields kept behind setters, as those that check their value are.
    std::int32_t limit() const { return m_limit; }
    std::string setLimit(std::int32_t limit)
    {
        if (limit < 0)
            return "must not be negative";
        m_limit = limit;
        return {};
    }
    ObjectRef leader() const { return m_leader; }

private:
    std::int32_t m_limit = 0;
    ObjectRef m_leader;
};

std::vector<std::string_view> componentTypes(const GameObject& object)
{
    std::vector<std::string_view> types;
    for (auto& component : object.components())
        types.push_back(component->typeName());
    return types;
}

std::vector<std::string> childNames(const GameObject& object)
{
    std::vector<std::string> names;
    for (GameObject* child : object.children())
        names.push_back(child->name());
    return names;
}

class CopyTest : public ::testing::Test {
protected:
    // Outside [Wired]
    // Shelf at (100, 50), scale 2                   where copies go
    // Rack at (500, 500)
    // └── Panel at (10, 20), tag "panel" [Recorder, Wired: partner -> Outside, count 7, limit 3, leader -> Outside]
    //     ├── Label [Image]
    //     ├── Tile [Wired: partner -> Label, crowd -> (Panel, Outside, none), picture -> Label's Image, leader -> Label,
    //     │         Button -> Panel's Wired.poke, Button -> Outside's Wired.poke]
    //     └── Hidden, switched off [Recorder]
    CopyTest()
    {
        registerPlatformComponents(registry);
        registry.add<Recorder>();
        registry.add<Wired>();

        outside = &world.build("Outside", nullptr);
        addRegistered<Wired>(*outside, registry);
        shelf = &world.build("Shelf", nullptr);
        shelf->setLocalPosition({ 100, 50, 0 });
        shelf->setLocalScale(2);
        GameObject& rack = world.build("Rack", nullptr);
        rack.setLocalPosition({ 500, 500, 0 });

        panel = &world.build("Panel", &rack);
        panel->setTag("panel");
        panel->setLocalPosition({ 10, 20, 0 });
        addRegistered<Recorder>(*panel, registry);
        auto& panelWiring = addRegistered<Wired>(*panel, registry);
        panelWiring.partner = outside->ref();
        panelWiring.count = 7;
        setField(panelWiring, "limit", std::int32_t { 3 });
        setField(panelWiring, "leader", outside->ref());

        label = &world.build("Label", panel);
        Image& image = label->addComponent<Image>();

        tile = &world.build("Tile", panel);
        auto& tileWiring = addRegistered<Wired>(*tile, registry);
        tileWiring.partner = label->ref();
        tileWiring.crowd = { panel->ref(), outside->ref(), ObjectRef() };
        tileWiring.picture = ComponentRef<Image>(image);
        setField(tileWiring, "leader", label->ref());
        pressTo(*panel);
        pressTo(*outside);

        GameObject& hidden = world.build("Hidden", panel);
        hidden.setActive(false);
        addRegistered<Recorder>(hidden, registry);

        world.bringToLife(*outside);
        world.bringToLife(*shelf);
        world.bringToLife(rack);
        callRecord().clear();
    }
    ~CopyTest() override { callRecord().clear(); }

    // As content sets a field: through the field's description.
    void setField(Wired& wired, std::string_view name, FieldValue value)
    {
        const FieldInfo* field = registry.classOf<Wired>()->field(name);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->set(wired, std::move(value)), "");
    }
    void pressTo(GameObject& target)
    {
        auto& button = tile->addComponent<Button>();
        button.target = target.ref();
        button.behaviour = "Wired";
        button.operation = "poke";
        ASSERT_EQ(button.bind(registry), "");
    }
    static GameObject& child(const GameObject& parent, std::string_view name)
    {
        for (GameObject* found : parent.children())
            if (found->name() == name)
                return *found;
        throw std::runtime_error(parent.name() + " has no child " + std::string(name));
    }

    ComponentRegistry registry;
    World world { nullptr };
    GameObject* outside = nullptr;
    GameObject* shelf = nullptr;
    GameObject* panel = nullptr;
    GameObject* label = nullptr;
    GameObject* tile = nullptr;
};

TEST_F(CopyTest, CopiesTheTreeWithItsComponentsAndSettings)
{
    GameObject& copy = world.copy(*panel, shelf, CopyPlacement::KeepLocalPlacement);
    ASSERT_NE(&copy, panel);
    EXPECT_EQ(copy.name(), "Panel");
    EXPECT_EQ(copy.tag(), "panel");
    EXPECT_EQ(copy.parent(), shelf);
    EXPECT_EQ(childNames(copy), (std::vector<std::string> { "Label", "Tile", "Hidden" }));
    EXPECT_FALSE(child(copy, "Hidden").activeSelf());
    EXPECT_EQ(copy.component<Wired>()->count, 7);
    EXPECT_EQ(copy.component<Wired>()->limit(), 3) << "a field set through its setter is copied too";
    for (const GameObject* original : { panel, label, tile }) {
        SCOPED_TRACE(original->name());
        const GameObject& copied = original == panel ? copy : child(copy, original->name());
        EXPECT_EQ(componentTypes(copied), componentTypes(*original));
        for (std::size_t i = 0; i < copied.components().size(); ++i)
            EXPECT_NE(copied.components()[i].get(), original->components()[i].get());
    }
    EXPECT_EQ(childNames(*panel), (std::vector<std::string> { "Label", "Tile", "Hidden" })) << "the original keeps its children";
}

TEST_F(CopyTest, ReferencesInsideTheTreePointIntoTheCopyAndOthersKeepTheirTarget)
{
    GameObject& copy = world.copy(*panel, shelf, CopyPlacement::KeepLocalPlacement);
    GameObject& copiedLabel = child(copy, "Label");
    GameObject& copiedTile = child(copy, "Tile");
    const auto& wiring = *copiedTile.component<Wired>();

    EXPECT_EQ(wiring.partner.get(), &copiedLabel);
    EXPECT_EQ(wiring.crowd, (std::vector<ObjectRef> { copy.ref(), outside->ref(), ObjectRef() }));
    EXPECT_EQ(wiring.picture.get(), copiedLabel.component<Image>());
    EXPECT_EQ(copy.component<Wired>()->partner.get(), outside);
    EXPECT_EQ(wiring.leader().get(), &copiedLabel) << "a reference set through a setter";
    EXPECT_EQ(copy.component<Wired>()->leader().get(), outside);

    const auto& original = *tile->component<Wired>();
    EXPECT_EQ(original.partner.get(), label) << "the original's references are left alone";
    EXPECT_EQ(original.picture.get(), label->component<Image>());

    // A copied button calls the copy when it pointed inside the tree, else its old target.
    std::vector<Button*> buttons;
    copiedTile.componentsInChildren(buttons);
    ASSERT_EQ(buttons.size(), 2u);
    for (Button* button : buttons)
        button->press();
    EXPECT_EQ(copy.component<Wired>()->pokes, 1);
    EXPECT_EQ(panel->component<Wired>()->pokes, 0);
    EXPECT_EQ(outside->component<Wired>()->pokes, 1);
}

TEST_F(CopyTest, ACopyIsPlacedAsAsked)
{
    struct Case {
        const char* name;
        bool underShelf;
        CopyPlacement placement;
        Vec3 at;
        Vec3 local;
        Vec3 worldPosition;
    };
    // The original sits at (10, 20) in a rack at (500, 500); the shelf is at (100, 50) with scale 2.
    const Case cases[] {
        { "local placement under a parent", true, CopyPlacement::KeepLocalPlacement, {}, { 10, 20, 0 }, { 120, 90, 0 } },
        { "local placement at the top", false, CopyPlacement::KeepLocalPlacement, {}, { 10, 20, 0 }, { 10, 20, 0 } },
        { "a world position under a parent", true, CopyPlacement::AtWorldPosition, { 300, 250, 4 }, { 100, 100, 2 }, { 300, 250, 4 } },
        { "a world position at the top", false, CopyPlacement::AtWorldPosition, { 300, 250, 0 }, { 300, 250, 0 }, { 300, 250, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& copy = world.copy(*panel, c.underShelf ? shelf : nullptr, c.placement, c.at);
        EXPECT_EQ(copy.localPosition(), c.local);
        EXPECT_EQ(copy.worldPosition(), c.worldPosition);
        EXPECT_EQ(copy.parent(), c.underShelf ? shelf : nullptr);
        EXPECT_TRUE(copy.placementChanged());
    }
}

TEST_F(CopyTest, ACopyComesToLifeAfreshWhileABuiltCopyWaits)
{
    GameObject& built = world.buildCopy(*panel, shelf, BuiltAs::SceneObject);
    EXPECT_TRUE(callRecord().empty());
    EXPECT_FALSE(built.isLive());
    EXPECT_FALSE(built.isTemplate());

    GameObject& copy = world.copy(*panel, shelf, CopyPlacement::KeepLocalPlacement);
    EXPECT_EQ(callRecord(), (Record { "Panel created", "Panel enabled" })) << "Hidden is off, so it is not created";
    EXPECT_TRUE(copy.isLive());
    EXPECT_EQ(copy.component<Wired>()->pokes, 0) << "only what content sets is copied";
}

TEST_F(CopyTest, ATemplateCopyStaysOutOfTheScene)
{
    const std::size_t roots = world.roots().size();
    GameObject& made = world.buildCopy(*panel, nullptr, BuiltAs::Template);
    EXPECT_TRUE(made.isTemplate());
    EXPECT_TRUE(child(made, "Tile").isTemplate());
    EXPECT_EQ(world.roots().size(), roots);
    EXPECT_EQ(world.findTemplate("Panel"), &made);
    world.bringToLife(made);
    EXPECT_TRUE(callRecord().empty()) << "templates never come to life";
    EXPECT_FALSE(child(made, "Label").activeInHierarchy());
}

TEST_F(CopyTest, ACopyPlacedUnderItsOriginalCopiesTheTreeAsItWas)
{
    GameObject& copy = world.copy(*panel, panel, CopyPlacement::KeepLocalPlacement);
    EXPECT_EQ(copy.parent(), panel);
    EXPECT_EQ(childNames(*panel), (std::vector<std::string> { "Label", "Tile", "Hidden", "Panel" }));
    EXPECT_EQ(childNames(copy), (std::vector<std::string> { "Label", "Tile", "Hidden" }));
    EXPECT_EQ(child(copy, "Tile").component<Wired>()->crowd.front().get(), &copy);
}

}
}
