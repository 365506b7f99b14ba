#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

// What is known of one dynamic type: for each type it was asked about, whether it is one (whether
// dynamic_cast to it succeeds). The per-frame lookups (a component of a type, a handler among an object's
// components) ask this instead of casting: a failed dynamic_cast walks the whole class chain comparing
// type names, while the answer depends on the dynamic type alone, so it is worked out once per pair of
// types. Main thread only, like the engine.
class TypeFacts {
public:
    static TypeFacts& Of(const std::type_info& type);  // the one record of that dynamic type

    // Whether an object of this record's type is a T; `object` is such an object, cast the first time.
    template <class T, class Object>
    bool Is(const Object& object) {
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Object>) return true;  // an upcast: always so
        const std::size_t question = QuestionOf<std::remove_cv_t<T>>();
        if (question >= answers_.size()) answers_.resize(question + 1, kUnknown);
        signed char& answer = answers_[question];
        if (answer == kUnknown) answer = dynamic_cast<const T*>(&object) != nullptr ? 1 : 0;
        return answer == 1;
    }

private:
    static constexpr signed char kUnknown = -1;
    static std::size_t NextQuestion();
    template <class T>
    static std::size_t QuestionOf() {
        static const std::size_t question = NextQuestion();
        return question;
    }

    std::vector<signed char> answers_;  // by question: kUnknown, 0 or 1
};

}  // namespace platform
