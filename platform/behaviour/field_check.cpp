#include "platform/behaviour/field_check.h"

namespace sidethink {

FieldCheck FieldCheck::within(double lowest, double highest)
{
    FieldCheck check(&testWithin, {});
    check.m_lowest = lowest;
    check.m_highest = highest;
    return check;
}

FieldCheck FieldCheck::above(double lowest)
{
    FieldCheck check(&testAbove, {});
    check.m_lowest = lowest;
    return check;
}

std::string FieldCheck::testWithin(const FieldCheck& check, const FieldValue& value)
{
    const double number = numberIn(value);
    if (number >= check.m_lowest && number <= check.m_highest)
        return {};
    return "must lie in " + formatNumber(check.m_lowest) + ".." + formatNumber(check.m_highest);
}

std::string FieldCheck::testAbove(const FieldCheck& check, const FieldValue& value)
{
    return numberIn(value) > check.m_lowest ? std::string() : "must be above " + formatNumber(check.m_lowest);
}

}
