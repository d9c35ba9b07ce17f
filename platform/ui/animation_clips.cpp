#include "platform/ui/animation_clips.h"

#include <algorithm>
#include <utility>

namespace sidethink {

const AnimationClip* findClip(const AnimationClips& clips, std::string_view name)
{
    auto found = std::find_if(clips.begin(), clips.end(), [&](const NamedClip& named) { return named.name == name; });
    return found == clips.end() ? nullptr : &found->clip;
}

AnimationClip* findClip(AnimationClips& clips, std::string_view name)
{
    return const_cast<AnimationClip*>(findClip(std::as_const(clips), name));
}

std::string clipNameProblem(std::string_view name)
{
    if (name.empty() || findClip(kAnimationClips, name))
        return {};
    std::string names;
    for (const NamedClip& named : kAnimationClips)
        names += (names.empty() ? "\"" : ", \"") + std::string(named.name) + "\"";
    return "no clip is named \"" + std::string(name) + "\"; the clips are " + names;
}

}
