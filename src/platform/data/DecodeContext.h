#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/data/DataNode.h"
#include "platform/data/ReferenceSlot.h"

namespace platform {

class Prefab;

// What a field reader may ask of the file being read. The first failure is the one reported; readers
// return an empty decoder after calling Fail.
class DecodeContext {
public:
    virtual ~DecodeContext() = default;

    virtual void Fail(const DataNode& at, std::string_view reason) = 0;  // "file: pointer: reason"
    virtual bool Failed() const = 0;
    // A reference to the object at the path (a string node) and, given a filter, to its first component
    // that passes it, or to its first component of the named type (a string node). Null on failure.
    virtual std::shared_ptr<const ReferenceSlot> Refer(const DataNode& path, const std::optional<DataNode>& component,
                                                       ComponentFilter filter) = 0;
    // A template by plain name, loaded from the templates folder (once). Null on failure.
    virtual std::shared_ptr<const Prefab> Template(const DataNode& at) = 0;
};

}  // namespace platform
