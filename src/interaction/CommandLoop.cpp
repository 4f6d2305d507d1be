#include "interaction/CommandLoop.h"

#include "interaction/Zor.h"

void CommandLoop(Zor&) {}
