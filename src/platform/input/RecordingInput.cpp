/*
 * Wraps an input source so that frames pass through unchanged and, until Finish, are also appended
 * to the replay file. The constructor writes the header, Poll the frames and Finish the end
 * record, each through Write, which keeps the running checksum.
 */
#include "platform/input/RecordingInput.h"

namespace platform {

RecordingInput::RecordingInput(std::unique_ptr<InputSource> inner, const std::filesystem::path& file,
                               const RecordingHeader& header)
    : inner_(std::move(inner)), out_(file, std::ios::binary | std::ios::trunc) {
    Write(InputRecording::EncodeHeader(header));
    out_.flush();
}

RecordingInput::~RecordingInput() { Finish(); }

void RecordingInput::Write(const std::string& bytes) {
    if (!out_.good()) return;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    checksum_ = InputRecording::Checksum(bytes, checksum_);
}

InputFrame RecordingInput::Poll() {
    InputFrame frame = inner_ ? inner_->Poll() : InputFrame{};
    if (finished_) return frame;
    Write(InputRecording::EncodeFrame(frame));
    if (++frames_ % kFlushEvery == 0) out_.flush();
    return frame;
}

bool RecordingInput::Finish() {
    if (finished_) return Ok();
    finished_ = true;
    // checksum_ is read before Write folds this record in, so it covers just the header and
    // frames.
    Write(InputRecording::EncodeEnd(frames_, checksum_));
    out_.close();
    return !out_.fail();
}

}  // namespace platform
