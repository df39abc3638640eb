/*
 * Keeps codes waiting in line behind at most one current code, which blocks takeNext until
 * endCurrent names it or reset clears both.
 */
#include "app/DeferredActions.h"

#include <algorithm>

void DeferredActionQueue::queue (int code)
{
    // The current code is not compared, so it can be queued again while it runs.
    if (std::find (waiting.begin(), waiting.end(), code) == waiting.end())
        waiting.push_back (code);
}

int DeferredActionQueue::takeNext()
{
    if (current != DEFERRED_NONE || waiting.empty())
        return DEFERRED_NONE;
    current = waiting.front();
    waiting.pop_front();
    return current;
}

void DeferredActionQueue::endCurrent (int code) noexcept
{
    if (current == code)
        current = DEFERRED_NONE;
}

void DeferredActionQueue::reset()
{
    waiting.clear();
    current = DEFERRED_NONE;
}
