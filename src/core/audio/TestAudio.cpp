/*
 * Registers the component with its controller reference as a scene field.
 */
#include "core/audio/TestAudio.h"

#include "platform/data/Registration.h"

namespace KilnCore::Audio {

BOARDCUT_REGISTER_COMPONENT(TestAudio, "TestAudio") { type.Field("audioController", &TestAudio::audioController); }

}  // namespace KilnCore::Audio
