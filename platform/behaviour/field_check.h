#pragma once

#include "platform/behaviour/field_value.h"
#include "platform/behaviour/stored_call.h"

#include <string>
#include <string_view>

namespace sidethink {

// What a field refuses before it is set (a number out of its range, a name the game
// does not know): the reason, or an empty text. Plain data, so that every field of
// every class shares the code that tests it.
class FieldCheck {
public:
    FieldCheck() = default;

    // Numbers from `lowest` to `highest`.
    static FieldCheck within(double lowest, double highest);
    // Numbers above `lowest`.
    static FieldCheck above(double lowest);
    // Values of type T for which `problem` answers no text.
    template<typename T>
    static FieldCheck of(std::string (*problem)(const T&))
    {
        return FieldCheck(&askAbout<T, std::string (*)(const T&)>, StoredCall::of(problem));
    }
    // Texts for which `problem`, which reads any text, answers none.
    static FieldCheck ofText(std::string (*problem)(std::string_view))
    {
        return FieldCheck(&askAbout<std::string, std::string (*)(std::string_view)>, StoredCall::of(problem));
    }

    explicit operator bool() const { return m_test != nullptr; }
    std::string operator()(const FieldValue& value) const { return m_test(*this, value); }

private:
    using Test = std::string (*)(const FieldCheck&, const FieldValue&);

    FieldCheck(Test test, StoredCall problem)
        : m_test(test)
        , m_problem(problem)
    {
    }

    template<typename T, typename Problem>
    static std::string askAbout(const FieldCheck& check, const FieldValue& value)
    {
        return check.m_problem.as<Problem>()(std::get<T>(value));
    }
    static std::string testWithin(const FieldCheck& check, const FieldValue& value);
    static std::string testAbove(const FieldCheck& check, const FieldValue& value);

    Test m_test = nullptr;
    StoredCall m_problem;
    double m_lowest = 0;
    double m_highest = 0;
};

}
