/*
 * Lets test buttons change the score through the referenced DataController; without one, both
 * calls do nothing.
 */
#include "core/data/TestData.h"

#include "platform/data/Registration.h"

namespace KilnCore::Data {

void TestData::TestAddScore(const int _delta) {
    // SetScore applies its floor to the sum: a score of 10 with a delta of -15 becomes 0.
    if (DataController* d = data.Get()) d->SetScore(d->Score() + _delta);
}

void TestData::TestResetScore() {
    if (DataController* d = data.Get()) d->SetScore(0);
}

BOARDCUT_REGISTER_COMPONENT(TestData, "TestData") {
    type.Field("data", &TestData::data)
        .Method("TestAddScore", &TestData::TestAddScore)
        .Method("TestResetScore", &TestData::TestResetScore);
}

}  // namespace KilnCore::Data
