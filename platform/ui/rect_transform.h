#pragma once

#include "platform/behaviour/class_builder.h"
#include "platform/core/vector.h"
#include "platform/scene/builtin_component.h"
#include "platform/scene/game_object.h"

namespace sidethink {

// A UI object's rectangle. Anchors are fractions of the parent's rectangle; the
// pivot is the point of this rectangle that the object's position stands for. The
// object's local position stays the one truth: the anchored position is the pivot's
// offset from the anchors' reference point, read and written through it.
class RectTransform final : public BuiltinComponent<RectTransform> {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    void claimUiPart(UiParts& parts) override { UiParts::claim(parts.rect, *this); }
    static void describe(ClassBuilder<RectTransform>& d);

    Vec2 pivot { 0.5f, 0.5f };
    Vec2 anchorMin { 0.5f, 0.5f };
    Vec2 anchorMax { 0.5f, 0.5f };
    // Added to the anchors' span: the whole size when both anchors are the same point.
    Vec2 sizeDelta { 100, 100 };

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    // The rectangle's size in its parent's units.
    Vec2 size() const;
    Vec2 sizeWithin(Vec2 parentSize) const { return anchorMin == anchorMax ? sizeDelta : parentSize * (anchorMax - anchorMin) + sizeDelta; }
    // The rectangle on the logical screen.
    Rect screenRect() const;

    void attached() override;

private:
    friend class GameObject;
    Vec2 anchorReference() const;
    // Set in the content file before the parent exists; applied when attached.
    bool m_hasInitialAnchoredPosition = false;
    Vec2 m_initialAnchoredPosition;
};

// The size of the rectangle an object's children are laid out in: its own
// rectangle, the screen for a canvas, or nothing for a plain object.
Vec2 layoutSize(const GameObject& object);

}
