#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace platform {

// The broadphase's stage lists, doubly linked through links[0] = previous and links[1] = next, as
// Bullet links them: for the code that moves proxies between stages itself.
struct StageList {
    static void Push(btDbvtProxy& item, btDbvtProxy*& list) {  // at the front
        item.links[0] = nullptr;
        item.links[1] = list;
        if (list) list->links[0] = &item;
        list = &item;
    }
    static void Unlink(btDbvtProxy& item, btDbvtProxy*& list) {
        if (item.links[0])
            item.links[0]->links[1] = item.links[1];
        else
            list = item.links[1];
        if (item.links[1]) item.links[1]->links[0] = item.links[0];
    }
};

}  // namespace platform
