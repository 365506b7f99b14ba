#pragma once

#include <string>
#include <vector>

namespace platform {

// A sound held in memory: mono float samples in -1..1 at a sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }  // its length
};

}  // namespace platform
