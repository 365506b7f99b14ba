#pragma once

#include "core/audio/AudioController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Audio {

// Holds an audio controller for a developer's test scene; no behaviour of its own.
class TestAudio : public platform::Component {
  public:
    platform::Ref<AudioController> audioController;  // scene-set
};

}  // namespace KilnCore::Audio
