#pragma once
#include "PortOpening.h"

// The status text of a start that could not open its port, into the caller's 256-byte buffer:
// the step that failed, and a port that another program holds named as taken, so that the
// operator knows to choose another one.
void writePortFailure(char* status, const char* protocol, int port, const PortOpening& opening);
