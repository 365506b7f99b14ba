#pragma once

#include "core/data/DataController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Data {

// A developer's handle on the score store: buttons of a test scene bind its two calls.
class TestData : public platform::Component {
  public:
    platform::Ref<DataController> data;  // scene-set

    void TestAddScore(int _delta);  // the score grows by _delta
    void TestResetScore();          // the score goes back to 0
};

}  // namespace KilnCore::Data
