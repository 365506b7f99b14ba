#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The field visitor that records serialise themselves with, for both directions: a record lists its
// fields once, `void Serialize(Archive& archive) { archive(a, b, c); }`, and the same list writes and
// reads. Saving reads the fields; loading overwrites them. The byte format lives behind this interface.
class Archive {
  public:
    virtual ~Archive() = default;

    virtual bool Loading() const = 0;  // true when the fields are being filled in
    virtual void Value(std::int32_t& value) = 0;
    virtual void Value(float& value) = 0;
    virtual void Value(bool& value) = 0;
    virtual void Value(std::string& value) = 0;
    virtual void Value(std::vector<std::int32_t>& values) = 0;

    template <class... Fields>
    void operator()(Fields&... fields) {  // each field in order
        (Value(fields), ...);
    }
};

}  // namespace platform
