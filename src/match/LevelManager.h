#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The level's flow manager. For now it only records that the grid asked for the level's end; deciding
// the winner comes with the match flow. Scene manager singleton.
class LevelManager : public platform::Component {
public:
    static platform::Ref<LevelManager> Instance;

    void Awake() override;  // takes Instance

    void LevelEnd();  // called when a capture leaves fewer free blocks than the grid's threshold
    int LevelEndCalls() const { return levelEndCalls_; }  // how often LevelEnd ran

private:
    int levelEndCalls_ = 0;
};
