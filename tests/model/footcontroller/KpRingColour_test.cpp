/*
 * Checks which ring colour is the default for a pair of category and function, given a table of
 * eleven stored colours. One test walks every pair in range, one names single cases, and one
 * stores values that are no colour. The answer 12 means off and also covers categories without a
 * default.
 */
#include "model/footcontroller/KpRingColour.h"

#include <gtest/gtest.h>

using kpring::defaultRingColour;

TEST (KpRingColour, DefaultOverCategoriesAndFunctions)
{
    // Distinct defaults per category, so a wrong slot shows: categories 1-7
    // hold 1-7, category 10 holds 8, 11-13 hold 9-11.
    const kpring::CategoryDefaults defaults { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    // The looper's colours depend on the function alone and ignore the stored table; function 6
    // gives 12, the same as off.
    const int looper[] = { 1, 4, 2, 5, 7, 9, 12 };   // functions 0-6 of category 8

    for (int category = 0; category <= 13; ++category)
        for (int function = 0; function <= 6; ++function)
        {
            // Categories 0 and 9 match no branch below and keep this 12.
            int expected = 12;
            if (category >= 1 && category <= 7)
                expected = category;
            else if (category == 8)
                expected = looper[function];
            else if (category == 10)
                expected = 8;
            else if (category >= 11)
                expected = category - 2;
            EXPECT_EQ (defaultRingColour (category, function, defaults), expected)
                << "category " << category << " function " << function;
        }
}

TEST (KpRingColour, NamedCases)
{
    kpring::CategoryDefaults defaults {};
    // Filling with 3 tells a read of a wrong slot (3) from off (12) and from category 10's own 6.
    defaults.fill (3);
    defaults[(size_t) kpring::defaultSlot (10)] = 6;   // global 7426

    struct Case { int category; int function; int expected; };
    const Case cases[] = {
        { 8, 3, 5 },      // looper "Once"
        { 0, 0, 12 },     // no default of its own: off
        { 9, 0, 12 },
        { 10, 0, 6 },     // takes global 7426
        { 10, 5, 6 },     // the function plays no part outside the looper
        { 8, -1, 12 },
        { 14, 0, 12 },
        { -1, 0, 12 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (defaultRingColour (c.category, c.function, defaults), c.expected)
            << c.category << "/" << c.function;
}

TEST (KpRingColour, AnUnreadOrWrongDefaultShowsOff)
{
    // Each of these lies outside 1 to 12, with 0 and 13 just past the ends.
    for (const int stored : { 0, -1, 13, 65535 })
    {
        kpring::CategoryDefaults defaults {};
        defaults.fill (stored);
        EXPECT_EQ (defaultRingColour (1, 0, defaults), 12) << stored;
    }
}
