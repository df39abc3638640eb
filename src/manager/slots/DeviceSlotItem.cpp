/*
 * Returns a slot's edit record to the values of a new item.
 */
#include "manager/slots/DeviceSlotItem.h"

void DeviceSlotItem::reset()
{
    flags = 0;
    name.clear();
    hasColour = false;
    colour = 0;
    resolution = -1;
    data.reset();
}
