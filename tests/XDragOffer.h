#pragma once

#include <string>

// A drag source that dies mid-drag: its offer (XdndEnter, XdndPosition) comes from a
// window that is already gone, so the answer the program owes it cannot be delivered.
// With a type list (more types than the offer holds) the program also asks the gone
// window for that list, a second kind of request refused.
bool OfferFromAGoneWindow(const std::string& display_name, unsigned long target, bool type_list = false);
