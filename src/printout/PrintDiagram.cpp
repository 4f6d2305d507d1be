#include "printout/PrintDiagram.h"

#include "interaction/Zor.h"

void PrintDiagram(Zor&) {}
