#pragma once

#include <string>

// A drag source that dies mid-drag: its offer (XdndEnter, XdndPosition) comes from a
// window that is already gone, so the answer the program owes it cannot be delivered.
bool OfferFromAGoneWindow(const std::string& display_name, unsigned long target);
