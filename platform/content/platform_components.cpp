#include "platform/content/platform_components.h"

#include "platform/access/decoration.h"
#include "platform/access/way_out.h"
#include "platform/behaviour/component_registry.h"
#include "platform/ui/animation.h"
#include "platform/media/sound_source.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sidethink {

void registerPlatformComponents(ComponentRegistry& registry)
{
    registry.add<RectTransform>();
    registry.add<Canvas>();
    registry.add<CanvasGroup>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<SoundSource>();
    registry.add<Animation>();
    registry.add<BoxCollider2D>();
    registry.add<Rigidbody2D>();
    registry.add<WayOut>();
    registry.add<Decoration>();
}

}
