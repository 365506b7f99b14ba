#include "platform/core/TypeFacts.h"

#include <memory>
#include <unordered_map>

namespace platform {

// Keyed by the type's record itself: a type whose record is duplicated (across shared libraries) just gets
// two sets of facts, each right.
TypeFacts& TypeFacts::Of(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, std::unique_ptr<TypeFacts>> known;
    std::unique_ptr<TypeFacts>& facts = known[&type];
    if (!facts) facts = std::make_unique<TypeFacts>();
    return *facts;
}

std::size_t TypeFacts::NextQuestion() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace platform
