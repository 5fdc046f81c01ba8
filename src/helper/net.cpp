/*
 * A coroutine that finishes at once, whatever flag it is given.
 */
#include "helper/net.h"

QCoro::Task<> Net::checkUpdates(bool showUpdatedMsg)
{
    Q_UNUSED(showUpdatedMsg)
    co_return;
}
