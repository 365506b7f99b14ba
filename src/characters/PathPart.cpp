/*
 * Turns a touch on a laid trail part into the end of that trail's excursion.
 */
#include "characters/PathPart.h"

#include "characters/MovmenetPath.h"
#include "platform/data/Registration.h"
#include "platform/render/MaterialField.h"
#include "platform/scene/SceneObject.h"

void PathPart::OnTriggerEnter(const platform::Contact& other) {
    MovmenetPath* trail = path.Get();
    if (!trail || !trail->Contains(this)) return;
    const platform::SceneObject& owner = trail->gameObject();
    // Tested before the tag, which would let the owner through everywhere. A count of 3 is still
    // tolerated; 4 cancels.
    if (other.other.Get() == &owner && trail->GetCountAtfer(this) > kOwnerGrace) {
        trail->PathHit();
        return;
    }
    if (other.otherTag == owner.Tag()) return;
    trail->PathHit();
}

BOARDCUT_REGISTER_COMPONENT(PathPart, "PathPart") {
    type.Field("mesh", &PathPart::mesh).Field("player", &PathPart::player).Field("enemy", &PathPart::enemy);
}
