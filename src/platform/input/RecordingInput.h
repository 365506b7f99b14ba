#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/input/InputFrame.h"
#include "platform/input/InputRecording.h"

namespace platform {

// Records a run: passes on what the wrapped source (the window, a bot, a script; none reads as no input)
// says each frame and appends it to a replay file. The file is written as the run goes, flushed every
// second of frames, and closed by Finish (or the destructor) with its end record.
class RecordingInput : public InputSource {
  public:
    RecordingInput(std::unique_ptr<InputSource> inner, const std::filesystem::path& file, const RecordingHeader& header);
    ~RecordingInput() override;
    RecordingInput(const RecordingInput&) = delete;
    RecordingInput& operator=(const RecordingInput&) = delete;

    bool Ok() const { return out_.good(); }  // the file opened and every write so far succeeded
    std::uint64_t Frames() const { return frames_; }
    bool Finish();                            // writes the end record and closes; false if the file failed

    InputFrame Poll() override;

  private:
    static constexpr std::uint64_t kFlushEvery = 60;
    void Write(const std::string& bytes);

    std::unique_ptr<InputSource> inner_;
    std::ofstream out_;
    std::uint32_t checksum_ = InputRecording::Checksum({});
    std::uint64_t frames_ = 0;
    bool finished_ = false;
};

}  // namespace platform
