#include "platform/behaviour/component_registry.h"

#include "platform/media/animation.h"
#include "platform/media/sound_source.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cassert>

namespace sidethink {

ComponentClass& ComponentRegistry::insert(std::unique_ptr<ComponentClass> described)
{
    assert(!m_classes.contains(described->name()) && "two component classes under one name");
    ComponentClass& inserted = *described;
    m_byType.emplace(inserted.type(), &inserted);
    m_classes.emplace(inserted.name(), std::move(described));
    return inserted;
}

const ComponentClass* ComponentRegistry::find(std::string_view name) const
{
    auto found = m_classes.find(name);
    return found == m_classes.end() ? nullptr : found->second.get();
}

const ComponentClass* ComponentRegistry::find(std::type_index type) const
{
    auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

void registerPlatformComponents(ComponentRegistry& registry)
{
    registry.add<RectTransform>("RectTransform");
    registry.add<Canvas>("Canvas");
    registry.add<CanvasGroup>("CanvasGroup");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<SoundSource>("SoundSource");
    registry.add<Animation>("Animation");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
}

}
